/*
 * Edits three settings held in public members that the caller fills before the dialog runs. The
 * constructor builds the controls, initDialog copies the members into them once, and onOk checks
 * the input and copies it back before accepting. Cancel goes straight to reject, so the members
 * then keep the values they came with. A changed language is also stored from here, and the user
 * is told when it went somewhere less than ideal or nowhere.
 */
#include "app/ui/ConfigurationDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/AppHelpers.h"
#include "document/LanguageChoice.h"
#include "document/LanguageResolution.h"
#include "platform/Messages.h"
#include "document/VelmoraApp.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/DialogFont.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "velgrid/Utilities.h"

namespace {

// A language is listed in its own name: its text in its own table, that of the program's
// resources for English, of its module for the others (the current table's text when the
// module is missing).
QString OwnLanguageName(UINT id, const char* module) {
    // A null module stands for the program's own table, which needs no loading.
    if (!module)
        return ProgramResourceHandle()->string(id);
    QString name;
    if (HINSTANCE handle = Resources::LoadModule(QString::fromLatin1(module))) {
        // The string is read while the module is loaded; an empty result falls through to the
        // current table below.
        name = handle->string(id);
        Resources::FreeModule(handle);
    }
    return name.isEmpty() ? Resources::LoadString(id) : name;
}

// Reports two outcomes; with other values of where the store passes in silence.
void ReportLanguageStored(LanguageStored where) {
    if (where == LanguageStored::User)
        ShowMessageId(IDS_LANGUAGE_STORED_FOR_USER, MB_OK | MB_ICONINFORMATION);
    else if (where == LanguageStored::Nowhere)
        ShowMessageId(IDS_LANGUAGE_NOT_STORED, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CConfigurationDlg::CConfigurationDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_CONFIG_CAPTION));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* folderGroup = new QGroupBox(Resources::LoadString(IDS_CONFIG_FOLDER), this);
    m_pFolder = new QLineEdit(folderGroup);
    SetControlId(m_pFolder, IDC_CONFIG_FOLDER);
    m_pFolder->setMinimumWidth(320);
    auto* browse = new QPushButton(Resources::LoadString(IDS_CONFIG_BROWSE), folderGroup);
    SetControlId(browse, IDC_CONFIG_BROWSE);
    // Without this, Browse would take Enter from OK while it has the focus.
    browse->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout(folderGroup);
    folderRow->addWidget(m_pFolder, 1);
    folderRow->addWidget(browse);

    auto* timeoutGroup = new QGroupBox(Resources::LoadString(IDS_CONFIG_TIMEOUT), this);
    m_pTimeout = new QComboBox(timeoutGroup);
    SetControlId(m_pTimeout, IDC_CONFIG_TIMEOUT);
    m_pTimeout->setMaxVisibleItems(10);
    auto* seconds = new QLabel(Resources::LoadString(IDS_CONFIG_SECONDS), timeoutGroup);
    auto* timeoutRow = new QHBoxLayout(timeoutGroup);
    timeoutRow->addWidget(m_pTimeout);
    timeoutRow->addWidget(seconds);
    timeoutRow->addStretch(1);

    m_pLanguageGroup = new QGroupBox(Resources::LoadString(IDS_CONFIG_LANGUAGE), this);
    SetControlId(m_pLanguageGroup, IDC_CONFIG_LANGUAGE_GROUP);
    m_pLanguage = new QComboBox(m_pLanguageGroup);
    SetControlId(m_pLanguage, IDC_CONFIG_LANGUAGE);
    auto* languageRow = new QHBoxLayout(m_pLanguageGroup);
    languageRow->addWidget(m_pLanguage);
    languageRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(Resources::LoadString(IDS_CONFIG_OK), QDialogButtonBox::AcceptRole);
    SetControlId(ok, IDOK);
    ok->setDefault(true);
    auto* cancel = buttons->addButton(Resources::LoadString(IDS_CONFIG_CANCEL), QDialogButtonBox::RejectRole);
    SetControlId(cancel, IDCANCEL);
    auto* help = buttons->addButton(Resources::LoadString(IDS_CONFIG_HELP), QDialogButtonBox::HelpRole);
    SetControlId(help, IDC_CONFIG_HELP);
    help->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderGroup);
    layout->addWidget(timeoutGroup);
    layout->addWidget(m_pLanguageGroup);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // The dialog follows its layout's size hint, so it shrinks when initDialog hides the language
    // group, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browse, &QPushButton::clicked, this, &CConfigurationDlg::onBrowse);
    // OK goes to onOk and not to accept, so that a folder that is too long can keep the dialog
    // open.
    connect(ok, &QPushButton::clicked, this, &CConfigurationDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(IDH_CONFIGURATION, true); });
    SetHelpContext(this, IDH_CONFIGURATION);
}

// Fills the controls before the dialog runs; showEvent does the same for a dialog opened with
// show(), and the flag in initDialog lets just the first call through.
int CConfigurationDlg::DoModal() {
    initDialog();
    return ExecModalDialog(this, IDD_CONFIGURATION);
}

void CConfigurationDlg::showEvent(QShowEvent* event) {
    initDialog();
    QDialog::showEvent(event);
}

// Runs once per object, because a second pass would add the list entries again. Changes made to
// the public members after it no longer reach the controls.
void CConfigurationDlg::initDialog() {
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    ApplyDialogFont(this, true, {IDC_CONFIG_FOLDER, IDC_CONFIG_LANGUAGE});
    m_pFolder->setText(m_strFolder);
    m_strBrowseStart = m_strFolder;
    for (int seconds = 1; seconds <= kTimeoutMax; ++seconds) {
        m_pTimeout->addItem(QString::number(seconds), seconds);
        // The entry for n seconds sits at index n - 1: a time-out of 5 selects index 4.
        if (seconds == m_nToolOprTimes)
            m_pTimeout->setCurrentIndex(seconds - 1);
    }
    // A combo box selects its first entry by itself, so a value outside 1 to 30 has to be shown as
    // no selection. onOk then leaves the member alone: 45 is still 45 after OK.
    if (m_nToolOprTimes < 1 || m_nToolOprTimes > kTimeoutMax)
        m_pTimeout->setCurrentIndex(-1);
    m_pLanguage->addItem(OwnLanguageName(IDS_LANGUAGE_ENGLISH, nullptr), 0);
    m_pLanguage->addItem(OwnLanguageName(IDS_LANGUAGE_JAPANESE, kJapaneseModuleName), 1);
    const int match = m_pLanguage->findData(m_nLanguage);
    // A language that is not in the list falls back to index 1, Japanese, and OK then takes that
    // over.
    m_pLanguage->setCurrentIndex(match < 0 ? 1 : match);
    // Hiding the group does not clear the combo box, so onOk still reads its selection and
    // compares it with the stored language.
    if (GetLanguageListRegistry(nullptr, 1) < 2) {
        m_pLanguageGroup->setVisible(false);
        m_pLanguageGroup->setEnabled(false);
    }
}

void CConfigurationDlg::onBrowse() {
    FolderRequest request;
    request.title = Resources::LoadString(IDS_CHOOSE_FOLDER_ELLIPSIS);
    request.folder = m_strBrowseStart;
    if (Modal::FolderDialog(request) != IDOK || request.folder.isEmpty())
        return;
    // The next Browse starts from the folder last picked here, not from text typed into the field.
    m_strBrowseStart = request.folder;
    m_pFolder->setText(request.folder);
}

void CConfigurationDlg::onOk() {
    const QString folder = m_pFolder->text();
    // Checked before a member is written, so a refused OK changes nothing: 256 characters pass,
    // 257 bring the message and select the text for correction.
    if (folder.size() > kFolderMax) {
        ShowMessage(Resources::LoadString(IDS_TEXT_TOO_LONG).replace(QStringLiteral("%d"), QString::number(kFolderMax)),
                    MB_OK | MB_ICONEXCLAMATION);
        m_pFolder->setFocus();
        m_pFolder->selectAll();
        return;
    }
    m_strFolder = folder;
    if (m_pTimeout->currentIndex() >= 0)
        m_nToolOprTimes = m_pTimeout->currentData().toInt();
    if (m_pLanguage->currentIndex() >= 0) {
        m_nLanguage = m_pLanguage->currentData().toInt();
        // Only a change is stored, so that a user who cannot write the machine's file is told
        // once, when choosing, and not at every OK.
        if (m_nLanguage != StoredLanguage())
            ReportLanguageStored(StoreLanguage(m_nLanguage));
    }
    accept();
}
