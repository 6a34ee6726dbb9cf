#pragma once
// A list of text lines under a head text, read only, with Close: the differences behind a
// verification result and the cells an import refused.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

class CTextListDlg : public QDialog {
public:
    static constexpr int IDC_HEAD = 1801;
    static constexpr int IDC_LIST = 1802;

    CTextListDlg(const QString& title, const QString& head, const QStringList& lines, QWidget* parent = nullptr);

    int DoModal();

private:
    QLabel* m_head;
    QPlainTextEdit* m_list;
};
