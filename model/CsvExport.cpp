/*
 * Builds the CSV text of the parameters and of each position sheet, and writes one file for each.
 * The order of the target list ties a path to its content: parameters first, then the sheets by
 * index, so the list must come from the same sheets that are written. Checking the name and asking
 * which targets are protected or exist are separate steps that the writers do not repeat. Each
 * text is complete in memory before its file is opened, and each file is replaced as a whole, but
 * the set of files is not: a failure at the third leaves the first two new.
 */
#include "model/CsvExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/AxisGroupSet.h"
#include "model/ParamSet.h"
#include "model/PosRowText.h"
#include "model/ProjectFile.h"
#include "platform/AtomicFile.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

constexpr char kCrLf[] = "\r\n";
// Both path separators are in the list, so an accepted name stays a single component inside the
// chosen folder.
constexpr QLatin1StringView kForbiddenNameChars("\\/:,;*?\"<>|");

std::string Utf8(const QString& text) { return text.toStdString(); }

// Doubling the inner quotes lets a reader tell them from the closing one: 5" pipe becomes "5""
// pipe".
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

// The title lines are quoted whatever they hold.
std::string QuotedTitle(const QString& title) {
    std::string out;
    AppendQuoted(out, Utf8(title));
    return out + kCrLf;
}

// A choice leaves as its text, not as the stored number. The kind is asked for each axis, so one
// line can hold dashes under one axis and a value under the next.
QString ParamCellText(const CParamSet& params, int param, int axis) {
    switch (params.GetParamKind(param, axis)) {
    case ParamKind::Choice: return params.GetChoiceText(param, params.GetParamValue(param, axis));
    case ParamKind::NotApplicable: return Resources::LoadString(IDS_NOT_AVAILABLE_DASHES);
    default: return params.FormatParamValue(param, axis);
    }
}

// Written beside the target and renamed over it, so that a failure leaves the previous file whole;
// a symbolic link or anything but a regular file at the path is refused, never written through.
bool WriteWholeFile(const QString& path, const std::string& bytes, const QString& cannotOpen, CsvExportError& error) {
    CAtomicFile file(path, CAtomicFile::Links::Refuse);
    if (!file.open(QIODevice::WriteOnly)) {
        error = {cannotOpen, MB_OK | MB_ICONHAND};
        return false;
    }
    // A short write and a failed commit share the error path below. Nothing changes at the target
    // path before commit succeeds.
    if (file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit())
        return true;
    FileExceptionRecord ex;
    ex.m_cause = QFileDevice::WriteError;
    ex.m_strFileName = path;
    // Taken before cancelWriting, so that the text is the one of the write or commit that failed.
    ex.m_strError = file.errorString();
    ex.m_bWriting = true;
    file.cancelWriting();
    error = {FileErrorText(kFileException, ex), MB_OK | MB_ICONEXCLAMATION};
    return false;
}

// The labels keep the order of the targets. The test is a plain function pointer, so a lambda
// passed here cannot capture anything.
QStringList LabelsWhere(const std::vector<CsvTarget>& targets, bool (*test)(const QString&)) {
    QStringList labels;
    for (const CsvTarget& t : targets)
        if (test(t.path))
            labels << t.label;
    return labels;
}

}  // namespace

QString CsvParamLabel() { return Resources::LoadString(IDS_CSV_PARAM_LABEL); }

QString CsvSheetLabel(const QString& sheetName) {
    return Resources::LoadString(IDS_CSV_SHEET_LABEL).replace(QStringLiteral("%s"), sheetName);
}

// The group decides first. For an independent axis the index counts from 0, so index 2 gives '3';
// a negative index is held at 0 and gives '1'.
QChar CsvSheetLetter(AxisEntry sheetData) {
    const GroupNo group = EntryGroup(sheetData);
    if (group >= 1 && group <= kGroupCount)
        return QLatin1Char(GroupLetter(group));
    return QLatin1Char(char('1' + std::max(EntryFirstAxis(sheetData), 0)));
}

QString CsvParamFileName(const QString& name) {
    return name + QLatin1Char('P') + Resources::LoadString(IDS_CSV_EXTENSION);
}

QString CsvSheetFileName(const QString& name, AxisEntry sheetData) {
    return name + CsvSheetLetter(sheetData) + Resources::LoadString(IDS_CSV_EXTENSION);
}

// "/data" and "/data/" lead to the same path, because the separator is added only where it is
// missing.
QString CsvFilePath(const QString& folder, const QString& fileName) {
    QString path = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + fileName;
}

// The empty test must come first, since an empty name is also empty after trimming and would get
// the message about spaces. Spaces around a name pass here; CsvTargetsFor trims them.
UINT CheckCsvOutputName(const QString& name) {
    if (name.isEmpty())
        return IDS_CSV_NAME_EMPTY;
    if (name.trimmed().isEmpty())
        return IDS_CSV_NAME_SPACES;
    for (const QChar c : name)
        if (kForbiddenNameChars.contains(c))
            return IDS_CSV_NAME_BAD_CHARS;
    return 0;
}

// Sheet s lands at index s + 1. The export loop and the importer both index the list that way, so
// a new kind of file cannot simply be put in between.
std::vector<CsvTarget> CsvTargetsFor(const QString& folder, const QString& name, const CSheetModel& sheets) {
    const QString trimmed = name.trimmed();
    std::vector<CsvTarget> targets;
    targets.push_back({CsvParamLabel(), CsvFilePath(folder, CsvParamFileName(trimmed))});
    for (int s = 0; s < sheets.GetSheetCount(); ++s)
        targets.push_back({CsvSheetLabel(QString::fromStdString(sheets.GetSheetName(s))),
                           CsvFilePath(folder, CsvSheetFileName(trimmed, sheets.GetSheetData(s)))});
    return targets;
}

// lstat describes a link itself and not what it points to, so even a dangling link reaches the
// file type test. A path with nothing there is not protected, as the export may create it.
bool IsProtectedCsvTarget(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return false;
    // A link, a folder, a FIFO or a device is never written: it could lead outside the folder or
    // block the export.
    if (!S_ISREG(st.st_mode))
        return true;
    // The user bits would ask access(), which says yes to the superuser.
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return true;
    // The final test is a real open. Without O_TRUNC it leaves the content alone, O_NONBLOCK keeps
    // it from waiting should a FIFO have taken the place since lstat, and O_NOFOLLOW refuses a
    // link that appeared in the meantime.
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

QStringList ProtectedCsvLabels(const std::vector<CsvTarget>& targets) {
    return LabelsWhere(targets, IsProtectedCsvTarget);
}

// QFileInfo::exists follows links, so a dangling link is missing from this list;
// ProtectedCsvLabels names it.
QStringList ExistingCsvLabels(const std::vector<CsvTarget>& targets) {
    return LabelsWhere(targets, [](const QString& path) { return QFileInfo::exists(path); });
}

QString CsvListMessage(UINT id, const QStringList& labels) {
    return Resources::LoadString(id) + QStringLiteral("\n\n") + labels.join(QLatin1Char('\n'));
}

namespace {
// Blanks at either end do not ask for quotes; such a cell goes out bare.
bool NeedsQuotes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

void AppendCsvCell(std::string& out, std::string_view text) {
    if (NeedsQuotes(text))
        AppendQuoted(out, text);
    else
        out += text;
}
}  // namespace

std::string CsvCell(std::string_view text) {
    std::string out;
    AppendCsvCell(out, text);
    return out;
}

// The caption line starts with a comma because its corner cell is empty. With three used axes, the
// caption line and each parameter line have four cells, while the title line has one.
std::string ParametersCsv(const AxisConfig& config, const CParamSet& params) {
    CAxisGroupSet axes;
    FillAxisGroupSet(config, axes);
    const int columns = axes.Count();
    std::vector<AxisIndex> axisOfColumn;
    std::string out = QuotedTitle(Resources::LoadString(IDS_CSV_PARAM_TITLE));
    for (int c = 0; c < columns; ++c) {
        int group = 0;
        // AxisOfColumn counts axes from 1 and the parameter set from 0. The list keeps the column
        // order, so that each value stands under its own caption.
        axisOfColumn.push_back(axes.AxisOfColumn(c, group) - 1);
        out += ',' + CsvCell(Utf8(axes.AxisCaption(c)));
    }
    out += kCrLf;
    for (int p = 0; p < params.GetParamCount(); ++p) {
        out += CsvCell(Utf8(params.GetParamName(p)));
        for (const AxisIndex axis : axisOfColumn)
            out += ',' + CsvCell(Utf8(ParamCellText(params, p, axis)));
        out += kCrLf;
    }
    return out;
}

std::string SheetCsv(const CSheetModel& sheets, int sheet, std::string_view cornerTitle) {
    QString title = Resources::LoadString(IDS_CSV_SHEET_TITLE);
    title.replace(QLatin1String("%s"), QString::fromStdString(sheets.GetSheetName(sheet)));
    std::string out = QuotedTitle(title);
    const int columns = sheets.GetColumnCount(sheet);
    out += CsvCell(cornerTitle);
    for (int c = 0; c < columns; ++c)
        out += ',' + CsvCell(sheets.GetColumnProp(sheet, c)->m_strTitle);
    out += kCrLf;
    const int lines = sheets.GetLineCount(sheet);
    std::size_t size = out.size();
    for (int l = 0; l < lines; ++l)
        size += sheets.GetLineProp(sheet, l)->m_strText.size() + 8;
    out.reserve(size);
    // These are views into the line's own text, so they hold only while that line is unchanged.
    // The one vector serves all lines and keeps its storage.
    std::vector<std::string_view> cells;
    for (int l = 0; l < lines; ++l) {
        // The cells as GetCellText gives them, the line split once rather than once a cell.
        LineText::Split(sheets.GetLineProp(sheet, l)->m_strText, cells);
        out += std::to_string(l + 1);
        for (std::size_t c = 0; c < std::size_t(columns); ++c) {
            out += ',';
            // The comma is already out at this point, so a short line is still as wide as the
            // header: with five columns and three cells, the last two come out empty.
            if (c >= cells.size())
                continue;
            // The sheet holds comments in their visible form, and the file gets them converted
            // back. A line break that returns this way makes AppendCsvCell quote the cell.
            if (sheets.GetColumnData(sheet, int(c)) == POS_COMMENT)
                AppendCsvCell(out, CommentFromVisible(cells[c]));
            else
                AppendCsvCell(out, cells[c]);
        }
        out += kCrLf;
    }
    return out;
}

bool ExportParametersCsv(const ProjectContent& project, const QString& path, CsvExportError& error) {
    return WriteWholeFile(path, ParametersCsv(project.axisConfig, project.params),
                          Resources::LoadString(IDS_CSV_PARAM_CANNOT_OPEN), error);
}

bool ExportSheetCsv(const CSheetModel& sheets, int sheet, std::string_view cornerTitle, const QString& path,
                    CsvExportError& error) {
    QString cannotOpen = Resources::LoadString(IDS_CSV_SHEET_CANNOT_OPEN);
    cannotOpen.replace(QLatin1String("%s"), QString::fromStdString(sheets.GetSheetName(sheet)));
    return WriteWholeFile(path, SheetCsv(sheets, sheet, cornerTitle), cannotOpen, error);
}

bool ExportCsvFiles(const ProjectContent& project, const CSheetModel& sheets, std::string_view cornerTitle,
                    const std::vector<CsvTarget>& targets, CsvExportError& error) {
    if (targets.empty() || !ExportParametersCsv(project, targets.front().path, error))
        return false;
    // Three sheets need four targets, the first being the parameter file. The second bound keeps
    // the index inside a shorter list.
    for (int s = 0; s < sheets.GetSheetCount() && std::size_t(s) + 1 < targets.size(); ++s)
        if (!ExportSheetCsv(sheets, s, cornerTitle, targets[std::size_t(s) + 1].path, error))
            return false;
    return true;
}
