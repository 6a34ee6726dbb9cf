/*
 * Lets the user type one number and checks it against a rule before the dialog can end with OK.
 * SetType, SetValue and SetExtraCaption have to be called before the first show, because
 * OnInitDialog turns them into texts and limits once. On OK the text is parsed with the same rule,
 * and m_nValue changes only when it is accepted.
 */
#include "online/ui/ValueInputDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"

CValueInputDlg::CValueInputDlg(QWidget* parent)
    : QDialog(parent), m_prompt(new QLabel(this)), m_edit(new QLineEdit(this)), m_range(new QLabel(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetControlId(m_prompt, IDC_INPUT_PROMPT);
    SetControlId(m_edit, IDC_INPUT_EDIT);
    SetControlId(m_range, IDC_INPUT_RANGE);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Resources::LoadString(IDS_CONFIG_OK), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Resources::LoadString(IDS_CONFIG_CANCEL), QDialogButtonBox::RejectRole);
    SetControlId(ok, IDOK);
    SetControlId(cancel, IDCANCEL);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CValueInputDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CValueInputDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addWidget(m_range);
    layout->addWidget(buttons);
    // The dialog keeps to the size its contents need, so it closes up when OnInitDialog hides an
    // empty prompt.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CValueInputDlg::SetType(int type, std::int64_t minimum, std::int64_t maximum, int decimals) {
    m_rule = ValueInputRuleOf(type, minimum, maximum, decimals);
}

void CValueInputDlg::SetValue(std::int64_t value) {
    m_nValue = value;
    // The flag tells a value of 0 from no value at all; without one the edit starts empty.
    m_bValueSet = true;
}

int CValueInputDlg::DoModal() { return ExecModalDialog(this, IDD); }

void CValueInputDlg::showEvent(QShowEvent* event) {
    // Only the first show fills the fields, so hiding and showing the dialog again keeps what was
    // typed.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CValueInputDlg::OnInitDialog() {
    m_bInitialised = true;
    if (m_bValueSet)
        m_edit->setText(ValueInputText(m_nValue, m_rule.decimals));
    // The pattern also matches an empty text, so the edit can be cleared while typing; whether it
    // may stay empty is decided on OK.
    if (ValueInputDigitsOnly(m_rule))
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->setMaxLength(ValueInputTextLimit(m_rule));
    setWindowTitle(ValueInputTitle(m_rule, m_strExtra));
    m_prompt->setText(ValueInputPrompt(m_rule));
    m_prompt->setVisible(!m_prompt->text().isEmpty());
    m_range->setText(ValueInputRangeText(m_rule));
    m_edit->setFocus();
    m_edit->selectAll();
}

void CValueInputDlg::Refuse(UINT messageId) {
    m_edit->setFocus();
    m_edit->selectAll();
    ShowMessage(Resources::LoadString(messageId), MB_OK);
}

void CValueInputDlg::accept() {
    const ValueInputResult result = ParseValueInput(m_edit->text(), m_rule);
    // Returning here skips QDialog::accept, so the dialog stays open and the earlier value is
    // kept.
    if (!result.Accepted())
        return Refuse(result.errorId);
    m_nValue = result.value;
    QDialog::accept();
}
