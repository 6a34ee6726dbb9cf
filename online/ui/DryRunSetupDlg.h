#pragma once
// "Dry run": which table to start from and which entry runs (an axis, a group, or all of them
// at once), and the step of the simulated clock.
#include <QDialog>
#include <vector>

#include "document/DryRunJob.h"

class QComboBox;
class QSpinBox;

class CDryRunSetupDlg : public QDialog {
public:
    // entries: the document's tables in entry order.
    CDryRunSetupDlg(std::vector<AxisEntry> entries, QWidget* parent = nullptr);

    DryRunSetup Setup() const;
    QComboBox* EntryBox() const { return m_entry; }

private:
    std::vector<AxisEntry> m_entries;
    QSpinBox* m_start;
    QComboBox* m_entry;
    QSpinBox* m_step;
};
