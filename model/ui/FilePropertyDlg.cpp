/*
 * Shows a project's path and date and lets the user edit its creator and comment, both limited by
 * their size in UTF-8 bytes. The texts pass through members: the setters fill them, showEvent
 * copies them into the controls, OnOK takes edited texts back, and the getters return them. The
 * setters therefore have to run before the dialog is shown. RunFilePropertyDialog goes through
 * this whole sequence for a FileProperties.
 */
#include "model/ui/FilePropertyDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/AppHelpers.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/DialogFont.h"
#include "platform/Utf8Text.h"
#include "model/ui/Utf8LimitValidator.h"
#include "resources/ids.h"
#include "document/DocumentHooks.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "platform/Resources.h"

namespace {
constexpr int IDC_FILE_CREATOR = 1453;
constexpr int IDC_FILE_COMMENT = 1454;
constexpr int IDC_FILE_DATE = 1455;
constexpr int IDC_FILE_NAME = 1462;
constexpr int IDC_FILE_HELP = 1477;

// The limit counts UTF-8 bytes, not characters: ten letters é take twenty bytes. The text is
// therefore cut in its UTF-8 form and then converted back.
QString LimitBytes(const QString& text, int maxBytes) {
    return QString::fromStdString(std::string(Utf8Prefix(text.toStdString(), std::size_t(maxBytes))));
}
}  // namespace

CFilePropertyDlg::CFilePropertyDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_FILE_PROPERTY_CAPTION));
    m_editFileName = new QLineEdit(this);
    m_editFileName->setReadOnly(true);
    m_editFileName->setMinimumWidth(320);
    SetControlId(m_editFileName, IDC_FILE_NAME);
    m_editCreator = new QLineEdit(this);
    // A byte limit needs a validator, because setMaxLength counts UTF-16 units. The line edit does
    // not take ownership of a validator, so it is passed as the parent and deletes it.
    m_editCreator->setValidator(new CUtf8LimitValidator(kCreatorMaxBytes, m_editCreator));
    SetControlId(m_editCreator, IDC_FILE_CREATOR);
    m_editComment = new QLineEdit(this);
    m_editComment->setValidator(new CUtf8LimitValidator(kCommentMaxBytes, m_editComment));
    SetControlId(m_editComment, IDC_FILE_COMMENT);
    m_lblDate = new QLabel(this);
    // Plain text shows the stored date as it stands; the label would otherwise interpret markup in
    // it.
    m_lblDate->setTextFormat(Qt::PlainText);
    SetControlId(m_lblDate, IDC_FILE_DATE);

    auto* form = new QFormLayout;
    form->addRow(Resources::LoadString(IDS_FILE_PROPERTY_NAME), m_editFileName);
    form->addRow(Resources::LoadString(IDS_FILE_PROPERTY_CREATOR), m_editCreator);
    form->addRow(Resources::LoadString(IDS_FILE_PROPERTY_COMMENT), m_editComment);
    form->addRow(Resources::LoadString(IDS_FILE_PROPERTY_DATE), m_lblDate);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* help = buttons->addButton(Resources::LoadString(IDS_HELP_BUTTON), QDialogButtonBox::HelpRole);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    SetControlId(help, IDC_FILE_HELP);
    // The help button has HelpRole and triggers neither accepted nor rejected, so the dialog stays
    // open while help is shown.
    connect(buttons, &QDialogButtonBox::accepted, this, &CFilePropertyDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(IDH_FILE_PROPERTY, true); });
    SetHelpContext(this, IDH_FILE_PROPERTY);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The setters only store their text. A call made while the dialog is already visible changes the
// member but not the control.
void CFilePropertyDlg::SetFilePath(const QString& path) { m_strFilePath = path; }
void CFilePropertyDlg::SetCreator(const QString& creator) { m_strCreator = creator; }
void CFilePropertyDlg::SetComment(const QString& comment) { m_strComment = comment; }
void CFilePropertyDlg::SetDate(const QString& date) { m_strDate = date; }

void CFilePropertyDlg::showEvent(QShowEvent* event) {
    ApplyDialogFont(this, true, {IDC_FILE_NAME, IDC_FILE_CREATOR, IDC_FILE_COMMENT});
    m_editFileName->setText(m_strFilePath);
    // setText leaves the cursor at the end; moving it to the start shows the beginning of a path
    // that is too long for the field.
    m_editFileName->setCursorPosition(0);
    m_editCreator->setText(m_strCreator);
    m_editComment->setText(m_strComment);
    m_lblDate->setText(m_strDate);
    // The base class comes last, when the controls already hold their texts.
    QDialog::showEvent(event);
}

// The cut matters for a text that was over the limit when it was shown: setText accepts what the
// validator refuses from the keyboard, so an edited version may still be too long.
void CFilePropertyDlg::OnOK() {
    // A text left as it was shown comes back whole, so that an untouched field never counts as
    // a change.
    if (m_editCreator->text() != m_strCreator)
        m_strCreator = LimitBytes(m_editCreator->text(), kCreatorMaxBytes);
    if (m_editComment->text() != m_strComment)
        m_strComment = LimitBytes(m_editComment->text(), kCommentMaxBytes);
    // Both members are final before the dialog closes, and the caller reads them through the
    // getters afterwards.
    done(IDOK);
}

// The path and the date go in for display only and are not read back. On Cancel properties is left
// unchanged.
bool RunFilePropertyDialog(FileProperties& properties, QWidget* parent) {
    CFilePropertyDlg dlg(parent);
    dlg.SetFilePath(properties.m_strFilePath);
    dlg.SetCreator(properties.m_strCreator);
    dlg.SetComment(properties.m_strComment);
    dlg.SetDate(properties.m_strDate);
    if (ExecModalDialog(&dlg, IDD_FILE_PROPERTY) != IDOK)
        return false;
    properties.m_strCreator = dlg.GetCreator();
    properties.m_strComment = dlg.GetComment();
    return true;
}
