#pragma once
// "Change group": moves one axis to the Independent area or to a group A to D.
#include <QDialog>
#include <array>

class QRadioButton;

class CChangeGroupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CChangeGroupDlg(QWidget* parent = nullptr);

    // -1 Independent, 0..3 groups A to D.
    void SetGroup(int group);
    int GetGroup() const { return m_nGroup; }
    // Marks a choice that may not take another axis; -1 marks the Independent choice.
    void MarkFull(int group);
    bool IsFull(int group) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();
    int ChosenGroup() const;

    int m_nGroup = -1;
    unsigned m_nFullMask = 0;  // bit g for group g, bit 7 for Independent
    std::array<QRadioButton*, 5> m_radios{};  // Independent, A, B, C, D
};
