#pragma once
// "Specify the axis to copy": a source and a destination among the used axes, in column order.
#include <QDialog>

#include "model/AxisGroupSet.h"

class QListWidget;

class CCopyAxisDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSourceListId = 2071;
    static constexpr int kDestinationListId = 2072;

    explicit CCopyAxisDlg(const CAxisGroupSet& axes, QWidget* parent = nullptr);

    // The chosen 0-based axes; -1 before OK.
    int GetSourceAxis() const { return m_nSource < 0 ? -1 : m_nSource & 0xFFFF; }
    int GetDestinationAxis() const { return m_nDestination < 0 ? -1 : m_nDestination & 0xFFFF; }

private:
    QListWidget* MakeList(int id);
    void OnOK();

    CAxisGroupSet m_axes;
    QListWidget* m_source = nullptr;
    QListWidget* m_destination = nullptr;
    // Item data of the chosen entries: group × 65536 + 0-based axis.
    int m_nSource = -1;
    int m_nDestination = -1;
};
