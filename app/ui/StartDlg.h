#pragma once
// The start dialog: begin a new project, open one, upload the unit's data, or exit.
#include <QDialog>

class CStartDlg : public QDialog {
    Q_OBJECT
public:
    explicit CStartDlg(QWidget* parent = nullptr);

    // 1523, 1524 or 1525 for the three buttons, IDCANCEL for Exit and Escape.
    int DoModal();

    // Escape and the window's close button end it as Exit does.
    void reject() override;
};
