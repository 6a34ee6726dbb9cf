/*
 * Turns refusals into finished message lines, kept in the order of the calls.
 */
#include "model/CsvImportReport.h"

#include "platform/Resources.h"
#include "resources/ids.h"

void CCsvImportReport::Cell(const QString& file, int line, const QString& column, const QString& reason) {
    // One arg call fills all places, so a "%1" inside a file name is not replaced in turn.
    m_lines << Resources::LoadString(IDS_CSV_IMPORT_CELL_LINE).arg(file, QString::number(line), column, reason);
}

void CCsvImportReport::Line(const QString& file, int line, const QString& reason) {
    m_lines << Resources::LoadString(IDS_CSV_IMPORT_LINE_LINE).arg(file, QString::number(line), reason);
}
