#pragma once
// "Check the status of writing to FROM": waits, blinking its label, until the unit has written
// its FROM, failed, or about 30 s have passed.
#include <QBasicTimer>
#include <QDialog>
#include <QString>

#include "link/FromWrite.h"
#include "resources/ids.h"

class CUnitLink;
class QLabel;

class CFromWriteWaitDlg : public QDialog {
public:
    static constexpr int IDD = IDD_FROM_WRITE_WAIT;
    static constexpr int IDC_LABEL = 1730;

    explicit CFromWriteWaitDlg(CUnitLink* link, QWidget* parent = nullptr);

    int DoModal();
    // The first look at the unit; ends the dialog at once unless the unit is still writing.
    void OnInitDialog();
    // One tick of the 500 ms timer.
    void OnTimer();
    bool IsRunning() const { return m_bRunning; }

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Finish(int result);

    CFromWriteWatch m_watch;
    QBasicTimer m_timer;
    QLabel* m_label;
    QString m_strLabel;
    bool m_bInitialised = false;
    bool m_bRunning = false;
};
