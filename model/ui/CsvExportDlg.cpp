/*
 * Collects a folder and one output name and derives from them the path of the parameter file and
 * of each sheet's file. Typing a name refreshes the read-only file names at once, while the paths
 * are built on demand from m_strFolder and the text of the name field. OK runs Validate, which
 * builds the same target list that the caller fetches through Targets after the dialog has closed.
 * The dialog writes no file itself. It keeps only a pointer to the sheets, so they must outlive
 * it.
 */
#include "model/ui/CsvExportDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/VelmoraApp.h"
#include "model/ui/FolderDialog.h"
#include "platform/Messages.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"
#include "platform/Resources.h"

namespace {
constexpr int IDC_CSV_FOLDER = 1735;
constexpr int IDC_CSV_SELECT = 1736;
constexpr int IDC_CSV_NAME = 1737;
constexpr int IDC_CSV_PARAM_LABEL = 1738;
constexpr int IDC_CSV_PARAM_FILE = 1739;
// Labels take the even ids and edits the odd ones: sheet 0 has 1740 and 1741, sheet 7 has 1754 and
// 1755.
constexpr int IDC_CSV_SHEET_LABEL = 1740;  // + 2i
constexpr int IDC_CSV_SHEET_FILE = 1741;   // + 2i

QLineEdit* ReadOnlyEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    SetControlId(edit, id);
    return edit;
}

QLabel* Label(const QString& text, QWidget* parent, int id = 0, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text, parent);
    // Sheet names end up in these labels. With the default automatic format a name such as
    // <b>A</b> would be shown as a bold A instead of as written.
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    if (id != 0)
        SetControlId(label, id);
    return label;
}
}  // namespace

CCsvExportDlg::CCsvExportDlg(const CSheetModel* sheets, QWidget* parent) : QDialog(parent), m_pSheets(sheets) {
    setWindowTitle(Resources::LoadString(IDS_CSV_EXPORT_CAPTION));
    auto* grid = new QGridLayout;
    m_editFolder = ReadOnlyEdit(this, IDC_CSV_FOLDER);
    m_editFolder->setMinimumWidth(360);
    m_btnSelect = new QPushButton(Resources::LoadString(IDS_CSV_SELECT_FOLDER), this);
    SetControlId(m_btnSelect, IDC_CSV_SELECT);
    m_editName = new QLineEdit(this);
    m_editName->setMaxLength(kCsvNameMaxLength);
    SetControlId(m_editName, IDC_CSV_NAME);
    grid->addWidget(Label(Resources::LoadString(IDS_CSV_FOLDER_LABEL), this, 0, m_editFolder), 0, 0);
    grid->addWidget(m_editFolder, 0, 1);
    grid->addWidget(m_btnSelect, 0, 2);
    grid->addWidget(Label(Resources::LoadString(IDS_CSV_NAME_LABEL), this, 0, m_editName), 1, 0);
    grid->addWidget(m_editName, 1, 1);

    m_lblParam = Label(CsvParamLabel(), this, IDC_CSV_PARAM_LABEL);
    m_editParamName = ReadOnlyEdit(this, IDC_CSV_PARAM_FILE);
    grid->addWidget(m_lblParam, 2, 0);
    grid->addWidget(m_editParamName, 2, 1);
    // Rows of sheets that do not exist stay hidden and disabled; the fixed-size layout then
    // shortens the dialog and moves the buttons up.
    const int shown = SheetCount();
    // The loop runs over all eight rows, not only the existing sheets, so that every entry of both
    // arrays points to a widget. m_pSheets is touched only for i < shown, which is 0 when the
    // pointer is null.
    for (int i = 0; i < kMaxSheets; ++i) {
        const QString name = i < shown ? QString::fromStdString(m_pSheets->GetSheetName(i)) : QString();
        m_lblSheet[i] = Label(i < shown ? CsvSheetLabel(name) : Resources::LoadString(IDS_CSV_SHEET_LABEL), this,
                              IDC_CSV_SHEET_LABEL + 2 * i);
        m_editSheetName[i] = ReadOnlyEdit(this, IDC_CSV_SHEET_FILE + 2 * i);
        grid->addWidget(m_lblSheet[i], 3 + i, 0);
        grid->addWidget(m_editSheetName[i], 3 + i, 1);
        if (i >= shown) {
            // The casts give the braced list a single element type; with a QLabel* and a
            // QLineEdit* side by side the loop would not compile.
            for (QWidget* w : {static_cast<QWidget*>(m_lblSheet[i]), static_cast<QWidget*>(m_editSheetName[i])}) {
                w->setVisible(false);
                w->setEnabled(false);
            }
        }
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Resources::LoadString(IDS_OK_MNEMONIC), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Resources::LoadString(IDS_CANCEL_MNEMONIC), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    SetControlId(ok, IDOK);
    SetControlId(cancel, IDCANCEL);
    connect(ok, &QPushButton::clicked, this, &CCsvExportDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(m_btnSelect, &QPushButton::clicked, this, &CCsvExportDlg::OnSelectFolder);
    // The signal also fires when code sets the text, so the derived names follow the name field
    // however it changes.
    connect(m_editName, &QLineEdit::textChanged, this, &CCsvExportDlg::OnNameChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // SetFolder writes to m_editFolder, so it can run only once that control exists.
    SetFolder(QString());
}

// Caps the count at the number of rows: 10 sheets give 8, and a null model gives 0. The loops that
// use it therefore stay inside the row arrays and never reach a null m_pSheets.
int CCsvExportDlg::SheetCount() const { return m_pSheets ? std::min(m_pSheets->GetSheetCount(), int(kMaxSheets)) : 0; }

// Takes the first folder that is not empty: the argument, then the application's current path if
// there is an application object, then the current directory of the process.
void CCsvExportDlg::SetFolder(const QString& folder) {
    m_strFolder = folder;
    if (m_strFolder.isEmpty())
        if (const CVelmoraApp* app = GetVelmoraApp())
            m_strFolder = app->m_strCurrentPath;
    // Never no folder: the files would go into the program's folder.
    if (m_strFolder.isEmpty())
        m_strFolder = QDir::currentPath();
    m_editFolder->setText(m_strFolder);
}

// Trims the name just as the path getters do, so the names shown are those of the paths they
// return: " run1 " counts as "run1". A blank name clears every row instead of showing names made
// from nothing.
void CCsvExportDlg::OnNameChanged(const QString& text) {
    const QString name = text.trimmed();
    m_editParamName->setText(name.isEmpty() ? QString() : CsvParamFileName(name));
    for (int i = 0; i < SheetCount(); ++i)
        m_editSheetName[i]->setText(name.isEmpty() ? QString() : CsvSheetFileName(name, m_pSheets->GetSheetData(i)));
}

void CCsvExportDlg::OnSelectFolder() {
    CFolderDialog chooser(m_strFolder);
    if (chooser.DoModal() != IDOK)
        return;
    // No fallback is needed here as in SetFolder, because DoModal returns IDOK only with a folder
    // that is not empty.
    m_strFolder = chooser.GetFolder();
    m_editFolder->setText(m_strFolder);
}

// A blank name gives an empty path, not one made of the folder alone.
QString CCsvExportDlg::GetParamFilePath() const {
    const QString name = m_editName->text().trimmed();
    return name.isEmpty() ? QString() : CsvFilePath(m_strFolder, CsvParamFileName(name));
}

// The range check comes before GetSheetData, so a bad index or a null model ends in an empty
// string.
QString CCsvExportDlg::GetSheetFilePath(int sheet) const {
    const QString name = m_editName->text().trimmed();
    if (sheet < 0 || sheet >= SheetCount() || name.isEmpty())
        return QString();
    return CsvFilePath(m_strFolder, CsvSheetFileName(name, m_pSheets->GetSheetData(sheet)));
}

// The parameter file is always the first entry and the sheets follow in their own order; Validate
// relies on this when it looks at front(). Each path is paired with the label text of its row,
// which the messages about protected and existing files can then list.
std::vector<CsvTarget> CCsvExportDlg::Targets() const {
    std::vector<CsvTarget> targets{{m_lblParam->text(), GetParamFilePath()}};
    for (int i = 0; i < SheetCount(); ++i)
        targets.push_back({m_lblSheet[i]->text(), GetSheetFilePath(i)});
    return targets;
}

// The name is selected whichever control gets the focus. When that is the name field, the next key
// typed replaces the refused text.
void CCsvExportDlg::Refuse(QWidget* focus) {
    m_editName->selectAll();
    focus->setFocus();
}

// The name is settled before any path is built from it. The question about existing files comes
// last, so the user is not asked to agree to an export that another check would refuse.
bool CCsvExportDlg::Validate() {
    // A result other than zero is the id of the message to show; zero lets the name pass.
    if (const UINT refusal = CheckCsvOutputName(m_editName->text())) {
        ShowMessageId(refusal);
        Refuse(m_editName);
        return false;
    }
    const std::vector<CsvTarget> targets = Targets();
    if (targets.front().path.size() > kCsvMaxPathLength) {
        ShowMessageId(IDS_CSV_PATH_TOO_LONG);
        Refuse(m_btnSelect);
        return false;
    }
    if (const QStringList labels = ProtectedCsvLabels(targets); !labels.isEmpty()) {
        ShowMessage(CsvListMessage(IDS_CSV_FILES_PROTECTED, labels));
        Refuse(m_editName);
        return false;
    }
    if (const QStringList labels = ExistingCsvLabels(targets); !labels.isEmpty()) {
        // Any answer but Yes keeps the dialog open with the name selected, so that another one can
        // be typed. Yes falls through to the final return.
        if (ShowMessage(CsvListMessage(IDS_CSV_FILES_EXIST, labels), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            Refuse(m_editName);
            return false;
        }
    }
    return true;
}

void CCsvExportDlg::OnOK() {
    if (Validate())
        done(IDOK);
}
