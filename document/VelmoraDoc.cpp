/*
 * Keeps one project in memory and carries out the commands that act on all of it. Data comes in
 * through OnNewDocument, or through Serialize and LoadProject, which fill a separate ConfigDataSet
 * and hand it to CopyFromDataSet once reading has succeeded. Serialize returns nothing, so it
 * leaves its error code in m_nLastFileError, which OnOpenDocument and OnSaveDocument clear
 * beforehand and turn into a 0 result afterwards. Dialogs are reached through m_hooks, and the
 * commands that use paramSettings, fileProperty, verifyResult or axisSetup test the hook first, so
 * the document also works without windows.
 */
#include "document/VelmoraDoc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

#include "document/AppHelpers.h"
#include "platform/Messages.h"
#include "platform/AppContext.h"
#include "model/AxisGroupSet.h"
#include "model/Compare.h"
#include "model/ProjectDiff.h"
#include "document/DocChangeAxis.h"
#include "model/UnitCode.h"
#include "platform/Utf8Text.h"
#include "platform/Archive.h"
#include "platform/DocTemplate.h"
#include "platform/FileAccess.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "resources/ids.h"

namespace {

// With no application context this counts as not complete, so OnNewDocument then skips the axis
// setup dialog and the view refresh.
bool startupComplete() {
    const AppContext* app = GetAppContext();
    return app && app->IsStartupComplete();
}

}  // namespace

// A fresh document has no rows at all; OnNewDocument or a load supplies them.
CVelmoraDoc::CVelmoraDoc() {
    Reset();
    RegisterCommands();
}

CVelmoraDoc::~CVelmoraDoc() = default;

// The lambdas read m_hooks when a command runs, not here, so hooks set after construction still
// take effect.
void CVelmoraDoc::RegisterCommands() {
    OnCommand(ID_FILE_PROPERTIES, [this] { OnFileProperty(); });
    OnCommand(ID_VERIFY_FILE, [this] { OnVerifyFile(); });
    OnCommand(ID_CHANGE_AXIS, [this] { OnChangeAxis(); });
    OnCommand(ID_PARAMETER_SETTINGS, [this] { OnParamSettings(false); });
    OnCommand(ID_COMM_SETTINGS, [this] { OnCommunicationSettings(m_link, m_hooks.mainWindow, m_hooks.refreshDestinationPane); });
    OnCommand(ID_SELECT_SLOT, [this] { OnSelectSlot(m_link, m_hooks.refreshDestinationPane); });
    OnCommand(ID_SPECIFY_STATION, [this] { OnSpecifyStation(m_link, m_hooks.mainWindow, m_hooks.refreshDestinationPane); });
}

void CVelmoraDoc::OnChangeAxis() { CDocChangeAxis(*this).Run(); }

// The dialog edits a copy of the parameters, so a false result leaves m_params and the modified
// flag alone. The column widths are passed by address instead, so whatever the hook writes there
// stays even then.
bool CVelmoraDoc::OnParamSettings(bool checkOnOpen) {
    if (!m_hooks.paramSettings)
        return false;
    CAxisGroupSet axes;
    FillAxisGroupSet(axes);
    CParamSet working(m_params);
    if (!m_hooks.paramSettings(axes, working, &m_paramColumnWidths, checkOnOpen))
        return false;
    m_params = working;
    UpdateAllViews(nullptr, -1);
    SetModifiedFlag(true);
    return true;
}

// Empties the project data and restores the download defaults, but leaves the link, the hooks, the
// spare rows and the modified flag as they are. The row list ends up empty, so a caller that needs
// rows must add them.
void CVelmoraDoc::Reset() {
    m_axisConfig = AxisConfig::Default();
    m_nLastFileError = 0;
    m_params = CParamSet();
    m_szCreator.clear();
    m_szComment.clear();
    m_posList.clear();
    m_paramColumnWidths.clear();
    m_nDownloadChoice = 2;
    m_nDownloadFrom = 1;
    m_nDownloadTo = kPosRowCount;
}

void CVelmoraDoc::FillAxisGroupSet(CAxisGroupSet& set) const { ::FillAxisGroupSet(m_axisConfig, set); }

// The document keeps ownership. The pointer must not be held across DeleteAllRows, OnNewDocument
// or a load, which drop or replace the rows.
CPosData* CVelmoraDoc::GetRow(int index) const {
    return index >= 0 && index < GetRowCount() ? m_posList[std::size_t(index)].get() : nullptr;
}

void CVelmoraDoc::AppendRow(std::unique_ptr<CPosData> row) {
    if (row)
        m_posList.push_back(std::move(row));
}

// An entry's row values follow the unit of its first axis, also when the entry has several.
// FormatRow and ParseRow both take their decimals from here, so text written by one is read back
// at the same scale.
RowDecimals CVelmoraDoc::DecimalsOf(AxisEntry entry) const {
    return RowDecimalsOf(m_params.GetUnitCode(EntryFirstAxis(entry)));
}

std::string CVelmoraDoc::FormatRow(AxisEntry entry, int index) const {
    const CPosData* row = GetRow(index);
    return row ? ::FormatRow(entry, *row, DecimalsOf(entry)) : std::string();
}

// An index outside the list is ignored silently. Neither the views nor the modified flag are
// touched, so both are left to the caller.
void CVelmoraDoc::ParseRow(AxisEntry entry, int index, std::string_view text) {
    if (CPosData* row = GetRow(index))
        ::ParseRow(entry, *row, text, DecimalsOf(entry));
}

// Refreshes the one line but does not mark the document modified; that is left to the caller.
bool CVelmoraDoc::SetRecord(int index, const CPosData* source) {
    CPosData* row = GetRow(index);
    if (!row)
        return false;
    if (source)
        row->Copy(*source);
    else
        row->ResetSlot(CPosData::kAllSlots);
    UpdateAllViews(nullptr, index);
    return true;
}

// Takes the rows out of set rather than copying them, so set has none afterwards. Creator, file
// comment and modified flag are not changed here; LoadProject sets the two texts itself.
void CVelmoraDoc::CopyFromDataSet(ConfigDataSet& set, bool takeComments) {
    m_axisConfig = set.m_axisConfig;
    m_params = set.m_params;
    if (!takeComments) {
        for (std::size_t i = 0; i < set.m_posList.size(); ++i) {
            // Must run before the swap, while m_posList still holds the old rows. An incoming row
            // beyond the document's last one gets empty comments.
            const CPosData* mine = GetRow(int(i));
            for (int k = 0; k < kPosSlotCount; ++k)
                set.m_posList[i]->SetComment(k, mine ? mine->GetComment(k) : std::string_view());
        }
    }
    // The rows replaced are kept for the next load to fill again.
    m_posList.swap(set.m_posList);
    // After the swap set holds the document's former rows. They replace any earlier spares, and
    // the clear that follows gives the moved-from list a definite empty state.
    m_spareRows = std::move(set.m_posList);
    set.m_posList.clear();
    m_paramColumnWidths = set.m_columnWidths;
}

int CVelmoraDoc::CompareWith(const ConfigDataSet& set, bool compareComments) const {
    return ::CompareWith(m_axisConfig, m_params, m_posList, set, compareComments);
}

QString CVelmoraDoc::UnitText(AxisIndex axis, bool speed) const {
    const std::uint32_t code = m_params.GetUnitCode(axis);
    if (!speed)
        return CParamSet::UnitName(code, false);
    return CParamSet::UnitName(code, true) + u' ' + Resources::LoadString(IDS_PER_SECOND);
}

int CVelmoraDoc::PositionDecimals(AxisIndex axis) const { return UnitPositionDecimals(m_params.GetUnitCode(axis)); }

int CVelmoraDoc::SpeedDecimals(AxisIndex axis) const { return UnitSpeedDecimals(m_params.GetUnitCode(axis)); }

void CVelmoraDoc::SetCreator(std::string_view creator) { m_szCreator = Utf8Prefix(creator, kCreatorMax); }

void CVelmoraDoc::SetComment(std::string_view comment) { m_szComment = Utf8Prefix(comment, kCommentMax); }

// The observer runs after the base has stored the flag, so it can read the new state. It is called
// even when the value did not change.
void CVelmoraDoc::SetModifiedFlag(bool modified) {
    CDocument::SetModifiedFlag(modified);
    if (m_stateObserver)
        m_stateObserver();
}

void CVelmoraDoc::SetTitle(const QString& title) {
    CDocument::SetTitle(title);
    if (m_stateObserver)
        m_stateObserver();
}

ProjectContent CVelmoraDoc::Content() const {
    return {m_axisConfig, m_params, m_posList, m_paramColumnWidths, m_szCreator, m_szComment};
}

BOOL CVelmoraDoc::OnNewDocument() {
    const bool interactive = startupComplete();
    if (interactive && m_hooks.axisSetup) {
        // The dialog works on a copy, so cancelling returns before Reset and the open project
        // survives. The choice is assigned after Reset because Reset puts the default
        // configuration back.
        AxisConfig chosen = m_axisConfig;
        if (m_hooks.axisSetup(chosen, AxisSetupMode::New) < 1)
            return 0;
        Reset();
        m_axisConfig = chosen;
    } else {
        Reset();
    }
    try {
        m_params.InitializeAxes(0xFFFF);
        DeleteAllRows();
        m_posList.reserve(kPosRowCount);
        for (int i = 0; i < kPosRowCount; ++i)
            m_posList.push_back(std::make_unique<CPosData>());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (const BOOL rc = CDocument::OnNewDocument(); !rc)
        return rc;
    if (interactive)
        UpdateAllViews(nullptr, -1);
    return 1;
}

void CVelmoraDoc::Serialize(CArchive& ar) {
    FileExceptionRecord ex;
    int rc = 0;
    if (ar.IsStoring()) {
        rc = SaveProject(*ar.GetFile(), ex, *this, kAllChunks);
    } else {
        // A null target makes LoadProject use its own temporary set, so a failed read leaves the
        // document's project data as it was.
        rc = LoadProject(*ar.GetFile(), ar.GetPath(), ex, nullptr, this);
        if (rc == 0)
            UpdateAllViews(nullptr, -1);
    }
    if (rc != 0) {
        m_nLastFileError = rc;
        ReportFileError(rc, ex);
        ar.SetFailed();
    }
}

BOOL CVelmoraDoc::OnOpenDocument(const QString& path) {
    m_nLastFileError = 0;
    const BOOL rc = CDocument::OnOpenDocument(path);
    // An error recorded by Serialize overrides whatever the base returned. The code is cleared
    // again so that it cannot count against a later operation.
    if (m_nLastFileError != 0) {
        m_nLastFileError = 0;
        return 0;
    }
    return rc;
}

BOOL CVelmoraDoc::OnSaveDocument(const QString& path) {
    // The base writes beside the target and replaces it only on success, so a failed save leaves
    // the previous file in place and nothing needs deleting here.
    const bool wasModified = IsModified();
    m_nLastFileError = 0;
    const BOOL rc = CDocument::OnSaveDocument(path);
    if (m_nLastFileError != 0) {
        // Puts the flag back to its value before the attempt, whatever the base did to it, so
        // unsaved changes still count as unsaved.
        SetModifiedFlag(wasModified);
        return 0;
    }
    return rc;
}

QString CVelmoraDoc::ProposedSaveName(bool replace) const {
    QString name = GetPathName();
    if (name.isEmpty() && replace) {
        name = GetTitle();
        const auto cut = std::find_if(name.cbegin(), name.cend(), [](QChar c) {
            return QStringView(u" #%;/\\").contains(c);
        });
        // When no such character occurs, cut is the end and the name keeps its full length.
        name.truncate(cut - name.cbegin());
        if (const CDocTemplate* t = GetDocTemplate()) {
            const QString ext = t->GetDocString(CDocTemplate::filterExt);
            if (!ext.isEmpty())
                name += ext;
        }
    }
    // The dialog adds the extension itself.
    const qsizetype dot = name.lastIndexOf(u'.');
    // For "part.vlm" the dot is at 4 and the four characters from there go, leaving "part". The
    // match is case-sensitive, so "part.VLM" stays whole.
    if (dot >= 0 && name.indexOf(QStringLiteral("vlm"), dot) >= 0)
        name.remove(dot, 4);
    return name;
}

// Only an empty path leads to the file prompt; cancelling it returns 0 before the base is called,
// so nothing is written.
BOOL CVelmoraDoc::DoSave(const QString& path, bool replace) {
    if (!path.isEmpty())
        return CDocument::DoSave(path, replace);
    QString chosen;
    if (PromptForFileName(false, chosen, ProposedSaveName(replace), QString()) != IDOK)
        return 0;
    return CDocument::DoSave(chosen, replace);
}

BOOL CVelmoraDoc::SaveModified() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return CDocument::SaveModified();
    // The question carries the product's name as its caption, whatever the application is called.
    const QString saved = app->m_pszAppName;
    app->m_pszAppName = QStringLiteral("Velmora");
    const BOOL rc = CDocument::SaveModified();
    app->m_pszAppName = saved;
    return rc;
}

// A document never saved shows its title in place of a path and has no date.
void CVelmoraDoc::OnFileProperty() {
    if (!m_hooks.fileProperty)
        return;
    FileProperties props;
    props.m_strFilePath = GetPathName().isEmpty() ? GetTitle() : GetPathName();
    props.m_strCreator = QString::fromStdString(m_szCreator);
    props.m_strComment = QString::fromStdString(m_szComment);
    const QFileInfo info(GetPathName());
    if (!GetPathName().isEmpty() && info.exists())
        props.m_strDate = info.lastModified().toString(QStringLiteral("yyyy/MM/dd"));
    const QString shownCreator = props.m_strCreator;
    const QString shownComment = props.m_strComment;
    if (!m_hooks.fileProperty(props))
        return;
    // A text the user left alone keeps its stored bytes, even those that are not UTF-8.
    const auto taken = [](const QString& text, const QString& shown, const std::string& stored, std::size_t max) {
        return text == shown ? stored : std::string(Utf8Prefix(text.toStdString(), max));
    };
    const std::string creator = taken(props.m_strCreator, shownCreator, m_szCreator, kCreatorMax);
    const std::string comment = taken(props.m_strComment, shownComment, m_szComment, kCommentMax);
    // Compares the texts after cutting, before the members are overwritten. With "ABCDEFGHIJ"
    // stored as creator, typing "ABCDEFGHIJK" is cut to the same 10 bytes and does not mark the
    // document modified.
    if (creator != m_szCreator || comment != m_szComment)
        SetModifiedFlag(true);
    m_szCreator = creator;
    m_szComment = comment;
}

// Reads the chosen file into a set of its own, so the open project is only compared, never
// changed. Row comments count as differences here.
void CVelmoraDoc::OnVerifyFile() {
    QString path;
    if (PromptForFileName(true, path, QString(), Resources::LoadString(IDS_VERIFY_CHOOSE_FILE)) != IDOK)
        return;
    QFile file;
    QString error;
    if (!OpenRegularFileForReading(file, path, error)) {
        ShowMessageId(IDS_VERIFY_FILE_CANNOT_OPEN, MB_ICONHAND);
        return;
    }
    ConfigDataSet other;
    FileExceptionRecord ex;
    const int rc = LoadProject(file, path, ex, &other);
    file.close();
    if (rc != 0) {
        ReportFileError(rc, ex);
        return;
    }
    const int mask = CompareWith(other, true);
    if (m_hooks.verifyResult)
        m_hooks.verifyResult(path, 0, mask, DifferenceTexts(DiffProjects({m_axisConfig, m_params, m_posList}, SideOf(other))));
}

int SaveProject(QIODevice& file, FileExceptionRecord& ex, const CVelmoraDoc& doc, int chunkMask) {
    return SaveProject(file, ex, doc.Content(), chunkMask);
}

// Without copyTo this is the plain load into target. With it, the document takes over the rows, so
// a target passed as well ends up without any after success.
int LoadProject(QIODevice& file, const QString& path, FileExceptionRecord& ex, ConfigDataSet* target,
                CVelmoraDoc* copyTo) {
    if (!copyTo)
        return LoadProject(file, path, ex, target);
    ConfigDataSet temporary;
    ConfigDataSet& set = target ? *target : temporary;
    // Lends the rows of the previous replacement to the reader for reuse. They leave the document
    // here, so after a failed load into the temporary set they are destroyed with it.
    set.m_spareRows = copyTo->TakeSpareRows();
    ProjectTexts texts;
    const int rc = LoadProject(file, path, ex, &set, &texts);
    if (rc == 0) {
        copyTo->CopyFromDataSet(set, true);
        copyTo->SetCreator(texts.creator);
        copyTo->SetComment(texts.comment);
    }
    return rc;
}
