#pragma once
// "Import from CSV", the inverse of the export: the parameter file and one file per positioning
// sheet, named by the export's rules, read back into a copy of the project. Every cell goes in
// as if it were typed into its grid; a cell that would be refused there is reported as
// "FILE line N, column TITLE: reason".
#include <QString>
#include <QStringList>
#include <string_view>

#include "model/ConfigDataSet.h"
#include "model/CsvImportReport.h"
#include "model/ParamSet.h"

struct ProjectContent;

enum class CsvImportOutcome {
    Imported,      // every cell converted
    CellsRefused,  // the report lists the cells that did not
    WrongFiles,    // a file is missing, unreadable or of another configuration: nothing is taken
};

struct CsvImportResult {
    CsvImportOutcome outcome = CsvImportOutcome::WrongFiles;
    // Why the files were not taken (WrongFiles), else empty.
    QString message;
    CCsvImportReport report;
    // The project's parameters and rows with every converted cell in them.
    CParamSet params;
    PosList rows;

    // Whether the caller may take params and rows: everything converted, or partial was asked.
    bool MayApply(bool partial) const {
        return outcome == CsvImportOutcome::Imported || (partial && outcome == CsvImportOutcome::CellsRefused);
    }
    // The text to show: the outcome and the refused cells.
    QString Summary(bool partial) const;
};

// folder and name as the export takes them; cornerTitle is the first title of the sheet files.
CsvImportResult ImportCsvFiles(const ProjectContent& project, const QString& folder, const QString& name,
                               std::string_view cornerTitle);

// The reason a cell would be refused by a column of the grid (the column refused text).
QString GridRefusalReason(bool combo, std::string_view text);
