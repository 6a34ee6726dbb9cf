/*
 * Shows the caller's lines in a read-only text box below a head text. The constructor sets all the
 * content, and DoModal then runs the dialog. Close ends it with IDCANCEL, so the result carries no
 * answer.
 */
#include "model/ui/TextListDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

CTextListDlg::CTextListDlg(const QString& title, const QString& head, const QStringList& lines, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    m_head = new QLabel(head, this);
    // The head may be a name passed in from outside, such as the target of a verification, and
    // plain text shows it literally.
    m_head->setTextFormat(Qt::PlainText);
    m_head->setWordWrap(true);
    SetControlId(m_head, IDC_HEAD);
    m_list = new QPlainTextEdit(this);
    m_list->setReadOnly(true);
    // Without wrapping each entry stays on one row, and long ones are reached by scrolling
    // sideways.
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_list->setPlainText(lines.join(QLatin1Char('\n')));
    m_list->setMinimumSize(560, 280);
    SetControlId(m_list, IDC_LIST);
    auto* close = new QPushButton(Resources::LoadString(IDS_CLOSE_BUTTON), this);
    close->setDefault(true);
    SetControlId(close, IDCANCEL);
    connect(close, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

int CTextListDlg::DoModal() { return ExecModalDialog(this, IDD_TEXT_LIST); }
