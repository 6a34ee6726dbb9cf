#pragma once
// "Communication error": the link's error text with Continue and End.
#include <QDialog>
#include <QString>

#include "resources/ids.h"

class QLabel;

class CCommErrorDlg : public QDialog {
public:
    static constexpr int IDD = IDD_COMM_ERROR;
    static constexpr int IDC_MESSAGE = 1519;

    explicit CCommErrorDlg(QWidget* parent = nullptr);

    // Continue = 1, End = 2.
    int DoModal();
    void OnInitDialog();

    QString m_strMessage;

private:
    QLabel* m_message;
};
