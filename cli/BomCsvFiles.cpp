/*
 * Writes the CSV export with a UTF-8 mark at the head of each file. The first target receives the
 * parameters and target s + 1 receives sheet s, one after the other. The first failure ends the
 * run with its message in error, and files committed before it stay in place.
 */
#include "cli/BomCsvFiles.h"

#include <QFileInfo>
#include <QSaveFile>

#include "model/ProjectFile.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Written beside the target and renamed over it, never through a link or into a non-file.
bool WriteWithBom(const QString& path, const std::string& text, const QString& cannotOpen, CsvExportError& error) {
    const QFileInfo info(path);
    QSaveFile file(path);
    // For an existing link or non-file the open is not even tried, and the caller's cannot-open
    // message serves for both cases.
    if ((info.exists() && (info.isSymLink() || !info.isFile())) || !file.open(QIODevice::WriteOnly)) {
        error = {cannotOpen, MB_OK | MB_ICONHAND};
        return false;
    }
    const std::string bytes = std::string(kBom) + text;
    // The commit is tried only after a full write. After a short one, QSaveFile drops its
    // temporary file and the old target remains.
    if (file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit())
        return true;
    FileExceptionRecord ex;
    ex.m_cause = file.error();
    ex.m_strFileName = path;
    ex.m_strError = file.errorString();
    ex.m_bWriting = true;
    error = {FileErrorText(kFileException, ex), MB_OK | MB_ICONEXCLAMATION};
    return false;
}

}  // namespace

bool ExportCsvFilesWithBom(const ProjectContent& project, const CSheetModel& sheets, std::string_view cornerTitle,
                           const std::vector<CsvTarget>& targets, CsvExportError& error) {
    // The empty test has to come first, since front() needs an element.
    if (targets.empty() || !WriteWithBom(targets.front().path, ParametersCsv(project.axisConfig, project.params),
                                         Resources::LoadString(IDS_CSV_PARAM_CANNOT_OPEN), error))
        return false;
    // The shorter list ends the loop: with three sheets and three targets, sheets 0 and 1 are
    // written.
    for (int s = 0; s < sheets.GetSheetCount() && std::size_t(s) + 1 < targets.size(); ++s) {
        QString cannotOpen = Resources::LoadString(IDS_CSV_SHEET_CANNOT_OPEN);
        cannotOpen.replace(QLatin1String("%s"), QString::fromStdString(sheets.GetSheetName(s)));
        if (!WriteWithBom(targets[std::size_t(s) + 1].path, SheetCsv(sheets, s, cornerTitle), cannotOpen, error))
            return false;
    }
    return true;
}
