// The CSV export's name rules, file checks and writers.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "TempConfig.h"
#include "TestConfigs.h"
#include "model/CsvExport.h"
#include "model/SheetBuilder.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

namespace {

// Checks the CSV export at three levels: the rules for names and targets, the text of a parameter
// or sheet file, and the files written to a temporary folder. The fixture makes a document with
// group A on axes 1 and 2 and axis 3 on its own, then builds position sheets from it. Sheet text
// comes from those sheets and not from the document, so a test that edits a row must rebuild them
// before it reads the CSV. Parameter text comes straight from the document's axis configuration
// and parameters.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion returns from this helper only, so a failed open marks the test as failed but the
// caller carries on. The bytes are sure to be in the file once f is closed on return.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Splits on CR LF only, so a lone CR or LF inside a quoted cell stays in its line, while a CR LF
// inside a cell would split it. After the last match start stands just past the final line end; it
// equals the text size only when nothing follows. Empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line must end with CR LF";
    return lines;
}

class CsvExportTest : public ::testing::Test {
protected:
    // The axis configuration must be set before the sheets are built, since it decides them: sheet
    // 0 is the group of axes 1 and 2, sheet 1 is axis 3. Tests use these indexes directly.
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig = GroupAWithAxis3();
        BuildPositionSheets(sheets, doc.Content());
    }
    // Needed after each change to a row that a test wants to see in SheetCsv; without it the
    // sheets still hold the values from the last build.
    void Rebuild() { BuildPositionSheets(sheets, doc.Content()); }
    QString Dir() const { return config.path(); }

    TempConfig config;
    CVelmoraDoc doc;
    CSheetModel sheets;
};

}  // namespace

TEST_F(CsvExportTest, FileNamesDeriveFromTheTrimmedName) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
    };
    // Three files each: the parameters first, then one per sheet in sheet order. Spaces are cut at
    // the ends only, so "  job  " gives jobP.csv while "a b" keeps its inner space.
    const Case cases[] = {
        {"line1", {"line1P.csv", "line1A.csv", "line13.csv"}},
        {"  job  ", {"jobP.csv", "jobA.csv", "job3.csv"}},
        {"a b", {"a bP.csv", "a bA.csv", "a b3.csv"}},
    };
    for (const Case& c : cases) {
        const std::vector<CsvTarget> targets = CsvTargetsFor(QStringLiteral("/data/out"), QString::fromLatin1(c.name), sheets);
        ASSERT_EQ(targets.size(), c.files.size()) << c.name;
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(targets[i].path, QStringLiteral("/data/out/") + QLatin1String(c.files[i])) << c.name;
    }
    // A folder that already ends in a slash gets no second one. With an empty folder the file name
    // must stay the last part of the path, but the path must not become /xP.csv, which would point
    // at the root directory.
    const std::vector<CsvTarget> targets = CsvTargetsFor(QStringLiteral("/data/out/"), QStringLiteral("x"), sheets);
    EXPECT_EQ(targets[0].label, QStringLiteral("Parameter setting data"));
    EXPECT_EQ(targets[1].label, QStringLiteral("Positioning data [A] 1,2Axis"));
    EXPECT_EQ(targets[2].label, QStringLiteral("Positioning data 3Axis"));
    EXPECT_EQ(targets[0].path, QStringLiteral("/data/out/xP.csv"));
    EXPECT_EQ(CsvFilePath(QString(), QStringLiteral("xP.csv")).section(QLatin1Char('/'), -1), QStringLiteral("xP.csv"));
    EXPECT_NE(CsvFilePath(QString(), QStringLiteral("xP.csv")), QStringLiteral("/xP.csv"));
}

// A group gives its letter by number, 1 to A and 4 to D, whatever axes its mask holds: 0xE0 sets
// bits 5 to 7, which are axes 6 to 8. An independent entry takes a zero-based axis, so 0 gives the
// digit 1 and 7 gives 8.
TEST_F(CsvExportTest, SheetLettersAreGroupLettersOrAxisNumbers) {
    EXPECT_EQ(CsvSheetLetter(MakeGroupEntry(1, 2, 0x3)), QLatin1Char('A'));
    EXPECT_EQ(CsvSheetLetter(MakeGroupEntry(4, 3, 0xE0)), QLatin1Char('D'));
    EXPECT_EQ(CsvSheetLetter(MakeIndependentEntry(0)), QLatin1Char('1'));
    EXPECT_EQ(CsvSheetLetter(MakeIndependentEntry(7)), QLatin1Char('8'));
}

// The result is a message number, or 0 for an accepted name. An empty name and one of spaces only
// have different numbers, so the check must tell them apart before or while trimming.
TEST_F(CsvExportTest, OutputNameRules) {
    EXPECT_EQ(CheckCsvOutputName(QString()), 29051u);
    EXPECT_EQ(CheckCsvOutputName(QStringLiteral("   ")), 29053u);
    // Each forbidden character is tried alone between two letters, so one that is let through
    // shows up by itself. Going through a std::string leaves out the terminating null that a loop
    // over the literal would include.
    for (const char c : std::string("\\/:,;*?\"<>|"))
        EXPECT_EQ(CheckCsvOutputName(QStringLiteral("a") + QLatin1Char(c) + QStringLiteral("b")), 29052u) << c;
    for (const char* ok : {"job", " job ", "a.b", "a-b_c", "\xE8\xBB\xB8"})
        EXPECT_EQ(CheckCsvOutputName(QString::fromUtf8(ok)), 0u) << ok;
}

TEST_F(CsvExportTest, CellsWithSeparatorsAreQuoted) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A comma, a quote, a CR or an LF puts the whole cell in quotes, and each quote inside is
    // doubled: say "hi" has two quotes and comes out with six, two of them around the cell.
    // Semicolons, tabs, apostrophes and outer spaces do not call for quotes.
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        // Each character that needs the quotes on its own.
        {",", "\",\""},
        {"\"", "\"\"\"\""},
        {"line\rend", "\"line\rend\""},
        {"line\nend", "\"line\nend\""},
        {"cr\r\nlf", "\"cr\r\nlf\""},
        {"semi;colon", "semi;colon"},
        {"tab\there", "tab\there"},
        {" spaces ", " spaces "},
        {"'single'", "'single'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvCell(c.in), c.out) << c.in;
}

TEST_F(CsvExportTest, ParameterFileLayout) {
    const std::vector<std::string> lines = Lines(ParametersCsv(doc.m_axisConfig, doc.m_params));
    // A title line and a header line come before the 34 parameters, so parameter p stands in
    // lines[2 + p]. The other indexes in this test rely on that.
    ASSERT_EQ(lines.size(), 2u + 34u);
    EXPECT_EQ(lines[0], "\"Parameter setting data\"");
    EXPECT_EQ(lines[1], ",1 axis [A],2 axis [A],3 axis");
    EXPECT_EQ(lines[2], "Unit setting,P:pulse,P:pulse,P:pulse");
    // Pulse: the two rotation parameters do not apply.
    EXPECT_EQ(lines[3], "Pulse number per roration,--------,--------,--------");
    EXPECT_EQ(lines[4], "Movement amount per rotation,--------,--------,--------");
    // No limit switch: its connection is a read-only choice with an empty cell.
    EXPECT_EQ(lines[2 + ParamLimitSwitchConnection], "Limit switch connection,,,");
    for (int p = 0; p < 34; ++p) {
        const std::string name = doc.m_params.GetParamName(p).toStdString();
        // rfind with position 0 can match at the start only, which makes it a test for a prefix.
        // The name goes through CsvCell first because the file holds it in quoted form if it has a
        // separator.
        EXPECT_EQ(lines[std::size_t(2 + p)].rfind(CsvCell(name) + ",", 0), 0u) << p;
    }
}

TEST_F(CsvExportTest, ParameterColumnsFollowTheGroupSetOrder) {
    // The independent axis is entered before the group, yet the group's columns come first in the
    // file. Mask 0x6 means axes 2 and 3. The value 1234 is set for zero-based axis 2, which is
    // axis 3, and so lands in the second value column.
    doc.m_axisConfig.m_entries[0] = MakeIndependentEntry(0);
    doc.m_axisConfig.m_entries[1] = MakeGroupEntry(2, 2, 0x6);
    doc.m_axisConfig.m_nCount = 2;
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamHomeAccelTime, 2, 1234));
    const std::vector<std::string> lines = Lines(ParametersCsv(doc.m_axisConfig, doc.m_params));
    EXPECT_EQ(lines[1], ",2 axis [B],3 axis [B],1 axis");
    const std::string accel = lines[2 + ParamHomeAccelTime];
    EXPECT_EQ(accel.substr(accel.find(',')), ",100,1234,100");
}

TEST_F(CsvExportTest, SheetFileLayout) {
    // Slot 2 is axis 3, the only axis of sheet 1. Row 0 is written as table 1 in lines[2], and row
    // 599 as table 600 in lines[601]. An empty comment still leaves its comma at the end of the
    // line.
    doc.GetRow(0)->Slots()[2].m_movement = -42;
    doc.GetRow(0)->SetComment(2, "first");
    Rebuild();
    const std::vector<std::string> lines = Lines(SheetCsv(sheets, 1, "Table No."));
    ASSERT_EQ(lines.size(), 2u + 600u);
    EXPECT_EQ(lines[0], "\"Positioning setting data : 3Axis\"");
    EXPECT_EQ(lines[1], "Table No.,Pattern,Control method,X axis(3) movement amount,Accel./decel. pattern,"
                        "Acceleration time (ms),Deceleration time (ms),Axis Speed,Dwell Time(ms),AUX OUT,Comment");
    EXPECT_EQ(lines[2], "1,E: End,I: Increment,-42,L: Linear,100,100,1000,0,0,first");
    EXPECT_EQ(lines[601], "600,E: End,I: Increment,0,L: Linear,100,100,1000,0,0,");
    EXPECT_EQ(Lines(SheetCsv(sheets, 0, "Table No."))[0], "\"Positioning setting data : [A] 1,2Axis\"");
}

TEST_F(CsvExportTest, CommentWithCommaOrQuoteStaysOneCell) {
    struct Case {
        const char* comment;
        const char* cell;
    };
    const Case cases[] = {
        {"go, fast", "\"go, fast\""},
        {"go \"fast\"", "\"go \"\"fast\"\"\""},
        {"go, \"fast\"", "\"go, \"\"fast\"\"\""},
    };
    for (const Case& c : cases) {
        doc.GetRow(4)->SetComment(2, c.comment);
        Rebuild();
        const std::vector<std::string> lines = Lines(SheetCsv(sheets, 1, "Table No."));
        // Row 4 is table 5 and follows the title, the header and four rows, hence lines[6].
        // Comparing the whole line also shows that the quoted comment adds no extra cell.
        EXPECT_EQ(lines[6], std::string("5,E: End,I: Increment,0,L: Linear,100,100,1000,0,0,") + c.cell) << c.comment;
    }
}

TEST_F(CsvExportTest, ControlCharactersOfACommentReachTheFileAsStored) {
    // The view shows them as symbols; the file quotes the characters themselves.
    doc.GetRow(4)->SetComment(2, "a\nb\tc\x7F");
    Rebuild();
    const std::string csv = SheetCsv(sheets, 1, "Table No.");
    EXPECT_NE(csv.find("5,E: End,I: Increment,0,L: Linear,100,100,1000,0,0,\"a\nb\tc\x7F\"\r\n"), std::string::npos);
}

TEST_F(CsvExportTest, ProtectedAndExistingFiles) {
    const std::vector<CsvTarget> targets = CsvTargetsFor(Dir(), QStringLiteral("job"), sheets);
    EXPECT_TRUE(ProtectedCsvLabels(targets).isEmpty());
    EXPECT_TRUE(ExistingCsvLabels(targets).isEmpty());
    for (const CsvTarget& t : targets)
        Write(t.path, "old");
    // Only the middle target loses its write permission, so the protected list must hold one label
    // while the list of existing files holds all three, in target order.
    QFile::setPermissions(targets[1].path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(ProtectedCsvLabels(targets), QStringList{QStringLiteral("Positioning data [A] 1,2Axis")});
    EXPECT_EQ(ExistingCsvLabels(targets), (QStringList{QStringLiteral("Parameter setting data"),
                                                       QStringLiteral("Positioning data [A] 1,2Axis"),
                                                       QStringLiteral("Positioning data 3Axis")}));
    EXPECT_EQ(CsvListMessage(29055, ProtectedCsvLabels(targets)),
              QStringLiteral("The following type of exported file already exists, and it is protected not to be "
                             "overwritten.\nSpecify a different file name.\n\nPositioning data [A] 1,2Axis"));
    // Asking about the targets must leave their contents alone, even though it concerns whether
    // they can be written.
    EXPECT_EQ(ReadAll(targets[1].path), "old");
    // A folder in the way cannot be written either.
    QFile::remove(targets[2].path);
    ASSERT_TRUE(QDir(Dir()).mkdir(QStringLiteral("job3.csv")));
    EXPECT_TRUE(IsProtectedCsvTarget(targets[2].path));
    QFile::setPermissions(targets[1].path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CsvExportTest, ExportWritesEveryFile) {
    Write(Dir() + QStringLiteral("/jobP.csv"), QByteArray(5000, 'x'));  // truncated, not appended
    const std::vector<CsvTarget> targets = CsvTargetsFor(Dir(), QStringLiteral("job"), sheets);
    CsvExportError error;
    ASSERT_TRUE(ExportCsvFiles(doc.Content(), sheets, "Table No.", targets, error)) << error.message.toStdString();
    // Targets and contents pair up by order: target 0 holds the parameters and target i + 1 holds
    // sheet i. Comparing whole files would reveal any of the 5000 old bytes left behind.
    EXPECT_EQ(ReadAll(targets[0].path).toStdString(), ParametersCsv(doc.m_axisConfig, doc.m_params));
    EXPECT_EQ(ReadAll(targets[1].path).toStdString(), SheetCsv(sheets, 0, "Table No."));
    EXPECT_EQ(ReadAll(targets[2].path).toStdString(), SheetCsv(sheets, 1, "Table No."));
}

TEST_F(CsvExportTest, ExportStopsAtTheFirstFileItCannotCreate) {
    CsvExportError error;
    // The folder does not exist, so the very first target fails and the message names the
    // parameter data.
    const std::vector<CsvTarget> missing = CsvTargetsFor(Dir() + QStringLiteral("/none"), QStringLiteral("job"), sheets);
    EXPECT_FALSE(ExportCsvFiles(doc.Content(), sheets, "Table No.", missing, error));
    EXPECT_EQ(error.message, QStringLiteral("The exported file of parameter setting data cannot be open."));
    EXPECT_EQ(error.flags, UINT(MB_OK | MB_ICONHAND));

    const std::vector<CsvTarget> targets = CsvTargetsFor(Dir(), QStringLiteral("job"), sheets);
    // A folder takes the name of the second target, so the export fails halfway. The parameter
    // file already written stays on disk, and the third file is never created: a failed export
    // neither undoes its work nor goes on.
    ASSERT_TRUE(QDir(Dir()).mkdir(QStringLiteral("jobA.csv")));
    EXPECT_FALSE(ExportCsvFiles(doc.Content(), sheets, "Table No.", targets, error));
    EXPECT_EQ(error.message, QStringLiteral("The exported file of positioning setting data  [A] 1,2Axis  cannot be open."));
    EXPECT_TRUE(QFile::exists(targets[0].path));
    EXPECT_FALSE(QFile::exists(targets[2].path));
}
