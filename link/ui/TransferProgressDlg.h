#pragma once
// "Please wait...": the window in which a download (mode 0), an upload into the document (mode 1)
// or the upload of a verification (mode 2) runs. The work starts shortly after the first paint,
// keeps the window alive between its steps and ends the dialog with its result.
#include <QBasicTimer>
#include <QDialog>

#include "link/Transfer.h"
#include "resources/ids.h"

class CUnitLink;
class CVelmoraDoc;
class QLabel;
class QProgressBar;
class QPushButton;
struct ConfigDataSet;

class CTransferProgressDlg : public QDialog, public TransferProgress {
public:
    static constexpr int IDD = IDD_TRANSFER_PROGRESS;
    static constexpr int IDC_PROGRESS = 1521;
    static constexpr int IDC_TEXT = 1522;

    CTransferProgressDlg(CVelmoraDoc* doc, CUnitLink* link, int mode, ConfigDataSet* target, QWidget* parent = nullptr);

    int DoModal();
    // Runs the mode's work now and ends the dialog with its result, which it also returns.
    int RunWork();

    void SetRange(int total) override;
    void Step() override;
    bool Wait() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void reject() override;

private:
    void Begin();
    int Work();
    void OnCancel();

    CVelmoraDoc* m_pDoc;
    CUnitLink* m_pLink;
    int m_nMode;
    ConfigDataSet* m_pTarget;
    QBasicTimer m_timer;
    bool m_bStarted = false;
    QLabel* m_text;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
};
