// The CSV import: the reader's RFC 4180 handling, export -> import round trips on the example
// projects, and the refusals with their report lines.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <functional>

#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "TempConfig.h"
#include "document/CsvImportCommand.h"
#include "model/CsvExport.h"
#include "model/CsvImport.h"
#include "model/CsvReader.h"
#include "model/ProjectDiff.h"
#include "model/SheetBuilder.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

// Names for the bool that Import and Summary take: whether cells that convert are kept although
// others are refused.
constexpr bool kPartial = true;
constexpr bool kAllOrNothing = false;

using Cells = std::vector<std::string>;

// Keeps only the cells, so that they can be compared apart from the line numbers.
std::vector<Cells> CellsOf(const CsvText& text) {
    std::vector<Cells> out;
    for (const CsvRecord& r : text.records)
        out.push_back(r.cells);
    return out;
}

TEST(CsvReaderTest, ReadsQuotingLineEndsAndTheByteOrderMark) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cells> cells;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"LF and no last line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"BOM", "\xEF\xBB\xBFx,y\r\n", {{"x", "y"}}, {1}},
        {"quoted comma and quote", "\"a, \"\"b\"\"\",c\r\n", {{"a, \"b\"", "c"}}, {1}},
        {"quoted line end", "\"one\r\ntwo\",x\r\nnext\r\n", {{"one\r\ntwo", "x"}, {"next"}}, {1, 3}},
        {"empty cells and an empty line", ",,\r\n\r\nz\r\n", {{"", "", ""}, {""}, {"z"}}, {1, 2, 3}},
        {"a lone CR stays in the cell", "a\rb,c\n", {{"a\rb", "c"}}, {1}},
    };
    for (const Case& c : cases) {
        const CsvText text = ReadCsvText(c.text);
        EXPECT_EQ(CellsOf(text), c.cells) << c.name;
        std::vector<int> lines;
        for (const CsvRecord& r : text.records)
            lines.push_back(r.line);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(text.unterminatedLine, 0) << c.name;
    }
}

TEST(CsvReaderTest, AQuoteThatNeverClosesIsReportedWhereItOpens) {
    const CsvText text = ReadCsvText("a,b\r\nc,\"d\r\ne\r\n");
    EXPECT_EQ(CellsOf(text), (std::vector<Cells>{{"a", "b"}}));
    EXPECT_EQ(text.unterminatedLine, 2);
}

// One example project exported, and a project of the same configuration to import into.
class CsvImportTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }

    // Builds fresh sheets from the given document, so edits made just before the call reach the
    // files. The name has to match the one given to Import, as both derive the file names from it.
    void Export(const CVelmoraDoc& from, const QString& name = QStringLiteral("line1")) {
        CSheetModel sheets;
        BuildPositionSheets(sheets, from.Content());
        CsvExportError error;
        ASSERT_TRUE(ExportCsvFiles(from.Content(), sheets, "Table No.", CsvTargetsFor(Dir(), name, sheets), error))
            << error.message.toStdString();
    }
    // Refusals come back in the result and are not checked here, so that each test can state the
    // outcome it expects.
    CsvImportResult Import(CVelmoraDoc& into, bool partial = false, const QString& name = QStringLiteral("line1")) {
        return ImportCsvIntoDocument(into, {Dir(), name, partial});
    }
    QString Dir() const { return config.path(); }
    QString File(const char* name) const { return config.file(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as empty text; an Edit that follows then fails because
    // its search text is not found.
    std::string Read(const char* name) const {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // Opened without the Text flag, so CR LF and lone LF reach the disk exactly as given.
    void WriteText(const char* name, const std::string& text) const {
        QFile f(File(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.data(), qint64(text.size()));
    }
    // Replaces the first occurrence of from in the file.
    void Edit(const char* name, const std::string& from, const std::string& to) const {
        std::string text = Read(name);
        const std::size_t at = text.find(from);
        // Without this check a search text that no longer matches the exported file would leave it
        // unchanged, and the test would import good data.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteText(name, text);
    }
    // What differs, to say why SameData failed.
    static std::string Differences(const CVelmoraDoc& a, const CVelmoraDoc& b) {
        // Cut to the first ten differences to keep the failure message short.
        return DifferenceTexts(
                   DiffProjects({a.m_axisConfig, a.m_params, a.m_posList}, {b.m_axisConfig, b.m_params, b.m_posList}))
            .mid(0, 10)
            .join(QLatin1Char('\n'))
            .toStdString();
    }
    // Compares parameters and rows but not the axis configuration. The row counts are compared
    // first, so the loop never asks b for a row it lacks.
    static bool SameData(const CVelmoraDoc& a, const CVelmoraDoc& b) {
        if (!(a.m_params == b.m_params) || a.GetRowCount() != b.GetRowCount())
            return false;
        for (int r = 0; r < a.GetRowCount(); ++r)
            if (!(*a.GetRow(r) == *b.GetRow(r)))
                return false;
        return true;
    }

    TempConfig config;
};

TEST_F(CsvImportTest, ExportThenImportGivesTheSameProjectOnEveryExample) {
    for (const example::ExampleConfig& c : example::ExampleConfigs()) {
        CVelmoraDoc original, target;
        example::MakeFilled(original, c);
        // The target has the same axes but not the filled-in data, so equality afterwards has to
        // come from the files.
        example::MakeNew(target, c);
        Export(original);
        const CsvImportResult result = Import(target);
        EXPECT_EQ(result.outcome, CsvImportOutcome::Imported)
            << c.name << ": " << result.Summary(kAllOrNothing).toStdString();
        EXPECT_TRUE(SameData(original, target)) << c.name << "\n" << Differences(original, target);
        // A successful import has to mark the document as changed, or its new data could be lost
        // without a question on closing.
        EXPECT_TRUE(target.IsModified()) << c.name;
        // All examples use the same file names, so the files of one must be gone before the next
        // is exported. The folder is made again because the export does not create it.
        QDir(Dir()).removeRecursively();
        QDir().mkpath(Dir());
    }
}

TEST_F(CsvImportTest, CommentsKeepTheirControlCharacters) {
    // The files hold them as the project does; the sheet shows them as pictures.
    const auto config = example::ExampleConfigs()[1];
    CVelmoraDoc original, target;
    example::MakeFilled(original, config);
    // Rows count from 0 and so do the axes: this is table 3, axis 3. The comment holds a CR LF, so
    // its record spans two lines of the file.
    original.GetRow(2)->SetComment(2, "tab\there\r\nnext line");
    original.GetRow(4)->SetComment(0, "bell\a");
    example::MakeFilled(target, config);
    // Cleared in the target, so that the bell found after the import can only come from the file.
    target.GetRow(4)->SetComment(0, "");
    Export(original);
    const CsvImportResult result = Import(target);
    ASSERT_EQ(result.outcome, CsvImportOutcome::Imported) << Text(result.Summary(kAllOrNothing));
    EXPECT_EQ(target.GetRow(2)->GetComment(2), "tab\there\r\nnext line") << "a TAB and a line end";
    EXPECT_EQ(target.GetRow(4)->GetComment(0), "bell\a") << "a bell";
}

TEST_F(CsvImportTest, LineEndsAndAByteOrderMarkDoNotMatter) {
    const auto config = example::ExampleConfigs()[1];
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> forms = {
        {"LF",
         [](std::string t) {
             // Erasing one character at the CR leaves the LF, and the search ends when no CR LF is
             // left.
             for (std::size_t at; (at = t.find("\r\n")) != std::string::npos;)
                 t.erase(at, 1);
             return t;
         }},
        {"BOM", [](std::string t) { return "\xEF\xBB\xBF" + t; }},
        {"spreadsheet padding",
         [](std::string t) {
             // Calc makes every line as wide as the widest, the title lines too.
             for (std::size_t at = 0; (at = t.find("\r\n", at)) != std::string::npos; at += 4)
                 t.insert(at, ",,");
             // The padding loop moves on by 4, over the two commas it put in and the CR LF behind
             // them. A smaller step would find the same line end again and never finish.
             return t;
         }},
    };
    for (const auto& [name, transform] : forms) {
        CVelmoraDoc original, target;
        example::MakeFilled(original, config);
        example::MakeNew(target, config);
        Export(original);
        // All three files are changed, as the parameter file and the sheets both have to accept
        // each form.
        for (const char* file : {"line1P.csv", "line1A.csv", "line13.csv"})
            WriteText(file, transform(Read(file)));
        const CsvImportResult result = Import(target);
        EXPECT_EQ(result.outcome, CsvImportOutcome::Imported)
            << name << ": " << result.Summary(kAllOrNothing).toStdString();
        EXPECT_TRUE(SameData(original, target)) << name;
    }
}

// Group A of axes 1 and 2 (file line1A.csv) and axis 3 (line13.csv), all in pulses.
class CsvImportRefusalTest : public CsvImportTest {
protected:
    // The base class installs the resources first. doc is exported and is also the document
    // imported into; before is built by the same calls and never imported into, so it shows what
    // doc must still look like after a refusal.
    void SetUp() override {
        CsvImportTest::SetUp();
        example::MakeNew(doc, example::ExampleConfigs()[1]);
        example::SetRows(doc);
        Export(doc);
        example::MakeNew(before, example::ExampleConfigs()[1]);
        example::SetRows(before);
    }
    CVelmoraDoc doc;
    CVelmoraDoc before;
};

TEST_F(CsvImportRefusalTest, EachRefusedCellIsReportedAndNothingChanges) {
    struct Case {
        const char* name;
        const char* file;
        std::string from, to;
        QString line;
    };
    // Line 3 holds table 1; the movement of table 1 of the group is "-50000".
    const Case cases[] = {
        {"a bad number", "line1A.csv", "1,E: End,0: Linear (Composite speed),I: Increment,-50000,",
         "1,E: End,0: Linear (Composite speed),I: Increment,x12,",
         "line1A.csv line 3, column X axis(1) movement amount: Not a number."},
        {"a bad choice letter", "line13.csv", "\r\n2,P: Pass,", "\r\n2,Q: Quick,",
         "line13.csv line 4, column Pattern: No choice begins with \"Q\"."},
        {"too many digits", "line13.csv", "\r\n3,C: Continuation,I: Increment,-47532,",
         "\r\n3,C: Continuation,I: Increment,12345678901,",
         "line13.csv line 5, column X axis(3) movement amount: More digits than the column holds."},
        {"a short line", "line13.csv", "\r\n3,C: Continuation,I: Increment,-47532,",
         "\r\n3,C: Continuation,I: Increment,", "line13.csv line 5: The line has 10 cells; the header has 11."},
        {"an unknown column title", "line13.csv", ",AUX OUT,", ",AUX ON,",
         "line13.csv line 2, column AUX ON: No such column in this table."},
        {"a column named twice", "line13.csv", ",AUX OUT,", ",Dwell Time(ms),",
         "line13.csv line 2, column Dwell Time(ms): The column is named twice."},
        {"a table No. out of the project", "line13.csv", "\r\n600,", "\r\n601,",
         "line13.csv line 602, column Table No.: No such table No. in this project."},
        {"a bad parameter number", "line1P.csv", "Home return - Accel. time (ms),100,",
         "Home return - Accel. time (ms),1e3,", "line1P.csv line 23, column 1 axis [A]: Enter the value correctly."},
        {"a parameter out of range", "line1P.csv", "Home return - Accel. time (ms),100,",
         "Home return - Accel. time (ms),10001,",
         "line1P.csv line 23, column 1 axis [A]: The input value is out of the allowable range."},
        {"an unknown choice", "line1P.csv", "\r\nCW/CCW direction setting,0:CW direction +,",
         "\r\nCW/CCW direction setting,Sideways,",
         "line1P.csv line 6, column 1 axis [A]: No choice is named \"Sideways\"."},
        {"a unit that differs in a group", "line1P.csv", "Unit setting,P:pulse,P:pulse,",
         "Unit setting,P:pulse,M:um [Min 0.1],",
         "line1P.csv line 3, column 2 axis [A]: The axes of a group have one unit setting."},
        {"an unknown parameter", "line1P.csv", "\r\nCW/CCW direction setting,", "\r\nCW/CCV direction setting,",
         "line1P.csv line 6: No parameter is named \"CW/CCV direction setting\"."},
        {"an open quote", "line13.csv", "\r\n599,", "\r\n599,\"", "line13.csv line 601: A quoted cell is not closed."},
    };
    // The files are read once while still as exported; every case starts by writing all three
    // back, so no edit carries over into the next case.
    const std::string p = Read("line1P.csv"), a = Read("line1A.csv"), s3 = Read("line13.csv");
    for (const Case& c : cases) {
        WriteText("line1P.csv", p);
        WriteText("line1A.csv", a);
        WriteText("line13.csv", s3);
        Edit(c.file, c.from, c.to);
        // The same doc serves all cases. That works only because a refused import leaves it alone,
        // which the checks below confirm each time.
        const CsvImportResult result = Import(doc);
        EXPECT_EQ(result.outcome, CsvImportOutcome::CellsRefused) << c.name;
        // The whole report is compared, so a second line caused by the same bad cell would fail
        // too.
        EXPECT_EQ(Lines(result.report.Lines()), Text(c.line)) << c.name;
        EXPECT_TRUE(SameData(doc, before)) << c.name;
        EXPECT_FALSE(doc.IsModified()) << c.name;
    }
}

TEST_F(CsvImportRefusalTest, PartialKeepsTheCellsThatConvertAndListsTheRest) {
    // One line gets a pattern that does not exist and two good cells, so the refusal and the
    // accepted values meet in the same row.
    Edit("line13.csv", "\r\n2,P: Pass,A: Absolute,-48766,", "\r\n2,Q: Quick,I: Increment,777,");
    const CsvImportResult result = Import(doc, kPartial);
    // The outcome is the same as without partial, although the document has changed. A caller has
    // to know the mode it asked for to tell the two apart.
    EXPECT_EQ(result.outcome, CsvImportOutcome::CellsRefused);
    EXPECT_EQ(Lines(result.report.Lines()), "line13.csv line 4, column Pattern: No choice begins with \"Q\".");
    const PosSlot& slot = doc.GetRow(1)->Slots()[2];
    // 1 is the stored value of "P: Pass", the pattern from before the import. The cells to its
    // right are still taken: Increment is stored as 0 and the movement as 777.
    EXPECT_EQ(slot.m_controlMethod, 1) << "the refused cell keeps its value";
    EXPECT_EQ(slot.m_absInc, 0);
    EXPECT_EQ(slot.m_movement, 777);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(result.Summary(kPartial).startsWith(Resources::LoadString(IDS_CSV_IMPORT_PARTIAL)));
}

TEST_F(CsvImportRefusalTest, FilesOfAnotherConfigurationChangeNothing) {
    struct Case {
        const char* name;
        int config;
        std::function<void()> editFiles;
        QString message;
    };
    // Shared by the two messages about a different configuration. The missing file and the wrong
    // kind of file have messages of their own.
    const QString head = Resources::LoadString(IDS_CSV_IMPORT_WRONG_CONFIG) + QStringLiteral("\n\n");
    // The number picks the example project imported into. Only the first case changes it, from 1
    // to 3, and leaves the files as they are; the others keep the matching project and change one
    // file.
    const Case cases[] = {
        {"other axes", 3, [] {},
         head + "line1P.csv: the file has the axes 1 axis [A], 2 axis [A], 3 axis; the project has 1 axis [A], "
                "2 axis [A], 4 axis [B], 5 axis [B], 6 axis [B], 3 axis, 8 axis."},
        {"a sheet of another table", 1,
         [this] { Edit("line13.csv", "Positioning setting data : 3Axis", "Positioning setting data : 4Axis"); },
         head + "line13.csv: the file holds the positioning data of 4Axis, not of 3Axis."},
        {"a missing file", 1, [this] { QFile::remove(File("line13.csv")); },
         Resources::LoadString(IDS_CSV_IMPORT_CANNOT_OPEN).arg(File("line13.csv"))},
        {"not a parameter file", 1, [this] { WriteText("line1P.csv", Read("line1A.csv")); },
         "line1P.csv: this is not a file of parameter setting data."},
    };
    const std::string p = Read("line1P.csv"), a = Read("line1A.csv"), s3 = Read("line13.csv");
    for (const Case& c : cases) {
        WriteText("line1P.csv", p);
        WriteText("line1A.csv", a);
        WriteText("line13.csv", s3);
        // Runs after the three files are restored, so each case has just its own change.
        c.editFiles();
        CVelmoraDoc target, untouched;
        example::MakeNew(target, example::ExampleConfigs()[std::size_t(c.config)]);
        example::MakeNew(untouched, example::ExampleConfigs()[std::size_t(c.config)]);
        // Partial is on, yet nothing may change: it lets single cells fail, not files that do not
        // belong to the project.
        const CsvImportResult result = Import(target, kPartial);
        EXPECT_EQ(result.outcome, CsvImportOutcome::WrongFiles) << c.name;
        EXPECT_EQ(Text(result.message), Text(c.message)) << c.name;
        // The reason is in the message. The report lists refused cells, and here the import stops
        // before it has any.
        EXPECT_TRUE(result.report.IsEmpty()) << c.name;
        EXPECT_TRUE(SameData(target, untouched)) << c.name;
        EXPECT_FALSE(target.IsModified()) << c.name;
    }
}

// Columns are found by their titles and rows by their table No., so neither order nor completeness
// matters.
TEST_F(CsvImportRefusalTest, ColumnsInAnotherOrderAndLinesLeftOutAreTaken) {
    // Only tables 5 and 6 of axis 3, their Dwell and Pattern columns swapped.
    WriteText("line13.csv",
              "\"Positioning setting data : 3Axis\"\r\n"
              "Table No.,Dwell Time(ms),Pattern\r\n"
              "6,42,E: End\r\n"
              "\r\n"
              "5,7,C: Continuation\r\n");
    const CsvImportResult result = Import(doc);
    ASSERT_EQ(result.outcome, CsvImportOutcome::Imported) << result.Summary(kAllOrNothing).toStdString();
    // Table 6 is row 5. With the columns taken by position, 42 would have been read as the
    // pattern.
    EXPECT_EQ(doc.GetRow(5)->Slots()[2].m_dwellTime, 42u);
    EXPECT_EQ(doc.GetRow(5)->Slots()[2].m_controlMethod, 0);
    EXPECT_EQ(doc.GetRow(4)->Slots()[2].m_dwellTime, 7u);
    // 2 is the stored value of "C: Continuation", as 0 is that of "E: End" above.
    EXPECT_EQ(doc.GetRow(4)->Slots()[2].m_controlMethod, 2);
    // The file has no movement column, so the value in the project stays.
    EXPECT_EQ(doc.GetRow(4)->Slots()[2].m_movement, before.GetRow(4)->Slots()[2].m_movement);
    // Table 4 has no line in the file, so its whole slot is as before.
    EXPECT_EQ(doc.GetRow(3)->Slots()[2], before.GetRow(3)->Slots()[2]);
}

TEST_F(CsvImportTest, TheSheetsCellsAreInTheUnitsOfTheParameterFile) {
    // The group in um with step 0.1 in the files, in pulses in the project: "12.5" is 125 steps.
    const auto config = example::ExampleConfigs()[1];
    CVelmoraDoc original, target;
    example::MakeFilled(original, config);
    example::MakeNew(target, config);
    Export(original);
    // Only the sheet is edited; the unit it is read in stands in line1P.csv, so the import has to
    // know that unit before it converts this cell.
    Edit("line1A.csv", "\r\n1,E: End,0: Linear (Composite speed),I: Increment,-5000.0,",
         "\r\n1,E: End,0: Linear (Composite speed),I: Increment,12.5,");
    const CsvImportResult result = Import(target);
    ASSERT_EQ(result.outcome, CsvImportOutcome::Imported) << result.Summary(kAllOrNothing).toStdString();
    // The unit itself is taken over from the parameter file. Movements are stored as whole steps
    // of it: 12.5 divided by 0.1 is 125.
    EXPECT_EQ(target.m_params.GetUnitCode(0), std::uint32_t(UnitCode::MicronTenth));
    EXPECT_EQ(target.GetRow(0)->Slots()[0].m_movement, 125);
}

}  // namespace
