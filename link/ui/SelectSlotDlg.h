#pragma once
// "Select slot": the slot of the destination unit, accepted only when the unit there answers.
#include <QDialog>

#include "platform/WinTypes.h"
#include "resources/ids.h"

class QComboBox;
class CUnitLink;

class CSelectSlotDlg : public QDialog {
public:
    static constexpr int IDD = IDD_SELECT_SLOT;
    static constexpr int IDC_SLOT_LIST = 1520;
    static constexpr int kLastSlot = 28;

    CSelectSlotDlg(QWidget* parent, WORD slot, CUnitLink* link);
    ~CSelectSlotDlg() override;

    int DoModal();
    void OnInitDialog();
    void OnOK();

    WORD m_nSlot;
    CUnitLink* m_pLink;

private:
    QComboBox* m_list;
};
