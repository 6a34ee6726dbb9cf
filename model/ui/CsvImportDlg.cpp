/*
 * Asks for the folder, the output name and the choice to keep the cells that convert, and gives
 * them to the caller through getters after OK. The folder is held in m_folder and changes only
 * through SetFolder, which also updates the read-only field; the name and the check box are read
 * straight from their controls. OK checks nothing but the name and leaves the import to the
 * caller.
 */
#include "model/ui/CsvImportDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/VelmoraApp.h"
#include "model/CsvExport.h"
#include "model/ui/FolderDialog.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

QLabel* Label(UINT id, QWidget* parent) {
    auto* label = new QLabel(Resources::LoadString(id), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

CCsvImportDlg::CCsvImportDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_CSV_IMPORT_TITLE));
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setReadOnly(true);
    m_folderEdit->setMinimumWidth(360);
    SetControlId(m_folderEdit, IDC_FOLDER);
    m_selectButton = new QPushButton(Resources::LoadString(IDS_CHOOSE_FOLDER_ELLIPSIS), this);
    SetControlId(m_selectButton, IDC_SELECT);
    m_nameEdit = new QLineEdit(this);
    // The same length limit as in the export dialog, so a name that could be typed there can be
    // typed here.
    m_nameEdit->setMaxLength(kCsvNameMaxLength);
    SetControlId(m_nameEdit, IDC_NAME);
    m_partialBox = new QCheckBox(Resources::LoadString(IDS_CSV_IMPORT_KEEP_GOOD), this);
    SetControlId(m_partialBox, IDC_PARTIAL);

    auto* grid = new QGridLayout;
    grid->addWidget(Label(IDS_CSV_IMPORT_FOLDER, this), 0, 0);
    grid->addWidget(m_folderEdit, 0, 1);
    grid->addWidget(m_selectButton, 0, 2);
    grid->addWidget(Label(IDS_CSV_IMPORT_NAME, this), 1, 0);
    grid->addWidget(m_nameEdit, 1, 1);
    grid->addWidget(m_partialBox, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Resources::LoadString(IDS_CONFIG_OK), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Resources::LoadString(IDS_CONFIG_CANCEL), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    SetControlId(ok, IDOK);
    SetControlId(cancel, IDCANCEL);
    connect(ok, &QPushButton::clicked, this, &CCsvImportDlg::OnOK);
    // Ends with IDCANCEL, and callers go on only after IDOK, so the entries are dropped.
    connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(m_selectButton, &QPushButton::clicked, this, &CCsvImportDlg::OnSelectFolder);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fills the field with the default folder. This has to come after m_folderEdit is created,
    // since SetFolder writes to it.
    SetFolder(QString());
    // The folder is usually the current one: the name is what the user types first.
    m_nameEdit->setFocus();
}

// An empty argument is replaced by the application's current path. The folder stays empty when
// there is no application object or that path is empty too.
void CCsvImportDlg::SetFolder(const QString& folder) {
    m_folder = folder;
    if (m_folder.isEmpty())
        if (const CVelmoraApp* app = GetVelmoraApp())
            m_folder = app->m_strCurrentPath;
    m_folderEdit->setText(m_folder);
}

// The name comes back exactly as typed; nothing is trimmed here.
QString CCsvImportDlg::GetName() const { return m_nameEdit->text(); }

bool CCsvImportDlg::GetPartial() const { return m_partialBox->isChecked(); }

void CCsvImportDlg::OnSelectFolder() {
    CFolderDialog chooser(m_folder);
    if (chooser.DoModal() != IDOK)
        return;
    // The chooser returns IDOK only with a folder that is not empty, so this call never falls back
    // to the current path.
    SetFolder(chooser.GetFolder());
}

void CCsvImportDlg::OnOK() {
    // The check returns the id of a message, or zero for an acceptable name. After a refusal the
    // dialog stays open with the text selected, so that typing replaces it.
    if (const UINT refusal = CheckCsvOutputName(m_nameEdit->text())) {
        ShowMessageId(refusal);
        m_nameEdit->selectAll();
        m_nameEdit->setFocus();
        return;
    }
    done(IDOK);
}
