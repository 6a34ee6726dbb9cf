// The string tables: every line of both table files is well formed, and the program's table,
// once installed, answers the texts the screens and messages rely on.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "model/ParamId.h"
#include "model/ParamSet.h"
#include "model/ParamTable.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

// Checks the tab-separated string tables from two sides. Some tests read the .tsv files and the ID
// headers as plain text through ReadLines: they test the form of each line, look for constants
// without a text, and compare each Japanese entry with its English one by way of ShapeOf.
// ProgramStringTableTest instead installs the program's table and asks Resources for texts by ID.
// Resources is reached through static calls and its state outlives a test, so that fixture resets
// it before and after each one.
struct TableFile {
    const char* name;
    const char* path;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TableFile. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TableFile& file, std::ostream* os) { *os << file.path; }

class StringTableFileTest : public ::testing::TestWithParam<TableFile> {};

// Opened without QIODevice::Text, so a carriage return survives for the check on line ends. A file
// that cannot be opened gives an empty list, but an empty file gives a list with one empty line. A
// final line feed likewise adds an empty line, which the callers skip.
QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// Each backslash is taken together with the character after it, so a doubled backslash followed by
// x passes, while a single one before x or at the end of the text fails.
bool HasOnlyKnownEscapes(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\')
            continue;
        if (i + 1 == text.size() || !QStringLiteral("nrt\\").contains(text[i + 1]))
            return false;
        ++i;
    }
    return true;
}

TEST_P(StringTableFileTest, EveryLineIsAnIdTabTextEntryInAscendingOrder) {
    const QString path = QStringLiteral(VELMORA_SOURCE_DIR "/") + QString::fromUtf8(GetParam().path);
    const QStringList lines = ReadLines(path);
    ASSERT_FALSE(lines.isEmpty()) << path.toStdString();
    QSet<uint> seen;
    // Starts below 0 so that an ID of 0 could come first. The wider signed type holds both -1 and
    // the full range of uint.
    long long previous = -1;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const std::string where = path.toStdString() + ":" + std::to_string(n + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        EXPECT_FALSE(line.endsWith(u'\r')) << where;
        const qsizetype tab = line.indexOf(u'\t');
        // Fatal, because the ID and the text below are cut at this position. A value of -1 means
        // there is no TAB, 0 that nothing stands before it.
        ASSERT_GT(tab, 0) << where << " has no ID and TAB";
        bool ok = false;
        const uint id = line.left(tab).toUInt(&ok, 10);
        ASSERT_TRUE(ok) << where << " ID is not a decimal number";
        EXPECT_FALSE(seen.contains(id)) << where << " repeats ID " << id;
        // A repeated ID fails here too; the check on seen only gives it a message of its own.
        // previous follows even an ID that is out of order: after 5, 9, 7 only the 7 is reported,
        // and an 8 next passes.
        EXPECT_GT(static_cast<long long>(id), previous) << where << " is out of order";
        seen.insert(id);
        previous = id;
        // Cut after the first TAB, so a second one shows up as a raw TAB. A TAB meant for the
        // screen has to be written as \t.
        const QString text = line.mid(tab + 1);
        EXPECT_FALSE(text.isEmpty()) << where << " has no text";
        EXPECT_FALSE(text.contains(u'\t')) << where << " holds a raw TAB";
        EXPECT_TRUE(HasOnlyKnownEscapes(text)) << where << " holds an unknown escape";
    }
    // Catches a file that is empty or holds nothing but comments, where the loop has nothing to
    // check.
    EXPECT_FALSE(seen.isEmpty());
}

// The name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, so the path cannot serve.
INSTANTIATE_TEST_SUITE_P(EveryTable, StringTableFileTest,
                         ::testing::Values(TableFile{"Program", "resources/strings/en.tsv"},
                                           TableFile{"Grid", "gridlib/strings/en.tsv"},
                                           TableFile{"ProgramJapanese", "resources/strings/ja.tsv"},
                                           TableFile{"GridJapanese", "gridlib/strings/ja.tsv"}),
                         [](const ::testing::TestParamInfo<TableFile>& info) { return std::string(info.param.name); });

class ProgramStringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the install, since the reset would otherwise undo it.
        Resources::ResetForTests();
        InstallProgramResources();
    }
    void TearDown() override { Resources::ResetForTests(); }
};

struct KnownString {
    UINT id;
    const char* text;
};

// Samples from every area, with line feeds, CR LF pairs, tabs, doubled and trailing spaces and
// the misspellings the screens show.
const KnownString kKnown[] = {
    {IDR_MAINFRAME, "Velmora\nUntitled\nVelmora\nVelmora file(*.vlm)\n.vlm\nVelmora.Document\nVelmora Document"},
    {IDS_REQ_ALARM_HISTORY_UPDATE, "Reqeust error/warning history update"},
    {IDS_TOOLERR_UNDEFINED, "Undefined  Tool operation error [%02X]"},
    {IDS_AXIS_N, "%d axis"},
    {IDS_PER_SECOND, "/ s"},
    {IDS_COL_MOVEMENT_AXIS5, "%s axis(5) movement amount"},
    {IDS_INTERP2_CIRCULAR_PASS, "U: Circular (Pass point)"},
    {IDS_INTERP3_SPIRAL_CENTER_CW_X, "A: Spiral (Center point/CW direction/X-axis movement)"},
    {IDS_CHANGE_AXIS_CONFIRM,
     "Change the axis. Is it OK?\n(The all data of which attribute was changed will be initialized.)"},
    {IDS_GUIDE_ACCEL_TIME, "Set the acceleration time in the positioning control.\r\nSetting range:\t0 to 10,000 (Default 100) ms"},
    {IDS_GUIDE_DWELL,
     "The operations perfomred after each positioning control of table vary depending on operation modes.\r\n"
     "When the mode is C:Continuation point, stop the motor operation for a dwell time and start the operation of "
     "the next table.\r\nWhen the mode is E:End point, Wait for a dwell time and  turn on the positioning end "
     "contact.\r\nWhen the mode is P:Pass point, this setting is ignored.\r\nSetting range:\t0 to 32,767ms"},
    {IDS_NOT_AVAILABLE_DASHES, "--------"},
    {IDS_PARAM_PULSES_PER_ROTATION, "Pulse number per roration"},
    {IDS_PARAM_TORQUE_JUDGMENT_VALUE, "Monitor error - Torque judgment value (%)"},
    {IDS_CHOICE_NOT_AVAILABLE, "N:Not available"},
    {IDS_CHOICE_UNIT_INCH_100K, "I:inch [Min 0.00001]"},
    {IDS_UNIT_NAME_UM_TENTH, "um  Min. unit 0.1 um"},
    {IDS_SETTING_RANGE, "Setting range: %s"},
    {IDS_DOWNLOAD_CONFIRM_FAILED, "System error \n Check the connected unit or the slot number."},
    {IDS_UPLOAD_NO_MEMORY, "The uploade is not possible as the working memory area is not availble."},
    {IDS_INPUT_PROMPT_SPEED_RATE, "Input the speed rate (unit:%) to change."},
    {IDS_FROM_CONFIRM, "The current No. of writing to FROM is %d times.\n\nIs it OK to execute writing to FROM?"},
    {IDS_MODEL_ORB_INTERP_TR4, "Orbis interpolation positioning  Transistor  4-axis type"},
    {IDS_PANEL_FONT_FACE, "Courier New"},
    {IDS_MONITOR_STOPPED, "Stop monitoring due to the following communication error.\n\n"},
    {IDS_SLOT_NO, "Slot No. %d"},
    {IDS_FILE_DAMAGED, "An error occurred in reading the file.\nThe file may be damaged."},
    {IDS_FILE_LOAD_NO_MEMORY, "The file cannot be open as the working memory area\n for reading the file is not available."},
    {IDS_CSV_SHEET_CANNOT_OPEN, "The exported file of positioning setting data  %s  cannot be open."},
    {IDS_COL_PATTERN, "Pattern"},
    {IDS_NO_ERROR_FOUND, "There was no error."},
    {IDS_PROJECT_FILE_FILTER, "Velmora file(*.vlm)|*.vlm|"},
    {IDS_CHECK_ERROR_AT, "An error was found in the following. : \r\nTable No. ddd: sss"},
    {IDS_RANGE_FORMAT, "%s - %s"},
    {ID_PARAMETER_SETTINGS, "Specify positioning parameters for the basic operations\nParameter Settings (Ctrl+Q)"},
    {ID_STATUS_DISPLAY, "Show the motor status\nStatus Display"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {IDS_APP_TITLE, "Velmora"},
    {ID_INDICATOR_KANA, "KANA"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

TEST_F(ProgramStringTableTest, KnownIdsLoadTheirExactTexts) {
    // The comparison is exact, so a change of wording in en.tsv, even to a misspelling, needs the
    // same change in kKnown.
    for (const KnownString& known : kKnown) {
        QString text;
        EXPECT_TRUE(Resources::TryLoadString(known.id, text)) << known.id;
        EXPECT_EQ(text.toStdString(), std::string(known.text)) << known.id;
    }
}

TEST_F(ProgramStringTableTest, EveryFileEntryIsLoaded) {
    int entries = 0;
    for (const QString& line : ReadLines(QStringLiteral(VELMORA_SOURCE_DIR "/resources/strings/en.tsv")))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            ++entries;
    // The lines are counted by the same rule the line test uses to skip, so an entry lost in
    // loading makes the two numbers differ.
    EXPECT_EQ(ProgramResourceHandle()->stringCount(), entries);
}

// The grid's strings share numbers with the program's but live in the grid library's own table.
TEST_F(ProgramStringTableTest, GridStringsStayOutOfTheProgramTable) {
    EXPECT_EQ(Resources::LoadString(IDS_ALL_COLUMNS).toStdString(), "Pattern");
    QString text;
    EXPECT_FALSE(Resources::TryLoadString(IDS_FIND_NO_MORE, text));
}

QSet<uint> TableIds(const char* relativePath) {
    QSet<uint> ids;
    // toUInt gives 0 for an ID that does not parse; reporting such a line is left to the line
    // test.
    for (const QString& line : ReadLines(QStringLiteral(VELMORA_SOURCE_DIR "/") + QString::fromUtf8(relativePath)))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            ids.insert(line.left(line.indexOf(u'\t')).toUInt());
    return ids;
}

// A string constant whose number has no text would show an empty message.
TEST(StringIdHeaders, EveryStringConstantHasATableEntry) {
    const struct {
        const char* header;
        const char* table;
    } pairs[] = {{"resources/ids.h", "resources/strings/en.tsv"},
                 {"gridlib/include/velgrid/ids.h", "gridlib/strings/en.tsv"}};
    // The header is read as text, since C++ constants cannot be listed at run time. Only a
    // definition on one line with a decimal number matches, so a constant written in another form
    // is not checked.
    const QRegularExpression constant(QStringLiteral(R"(constexpr UINT (IDS_\w+)\s*=\s*(\d+);)"));
    for (const auto& pair : pairs) {
        const QSet<uint> ids = TableIds(pair.table);
        int constants = 0;
        for (const QString& line : ReadLines(QStringLiteral(VELMORA_SOURCE_DIR "/") + QString::fromUtf8(pair.header))) {
            const QRegularExpressionMatch match = constant.match(line);
            if (!match.hasMatch())
                continue;
            ++constants;
            EXPECT_TRUE(ids.contains(match.captured(2).toUInt()))
                << pair.header << ": " << match.captured(1).toStdString() << " has no text in " << pair.table;
        }
        // If the style of a header changed and nothing matched, the loop would pass without having
        // checked anything.
        EXPECT_GT(constants, 0) << pair.header;
    }
}

// The status text shows in the message pane and the tooltip over the button; a command without
// both halves shows nothing, or the whole text as its tooltip.
TEST_F(ProgramStringTableTest, EveryCommandHasAStatusTextAndATooltip) {
    // Panes show their string whole; recent-file entries have no button, so no tooltip.
    const QRegularExpression command(QStringLiteral(R"(constexpr UINT (ID_(?!INDICATOR_|FILE_MRU_)\w+)\s*=\s*(\d+);)"));
    QList<QPair<QString, uint>> commands;
    for (const QString& line : ReadLines(QStringLiteral(VELMORA_SOURCE_DIR "/resources/ids.h"))) {
        // The lookahead drops names such as ID_INDICATOR_KANA and ID_FILE_MRU_FILE1, and the
        // underscore right after ID keeps out the IDS_ and IDR_ names.
        const QRegularExpressionMatch match = command.match(line);
        if (match.hasMatch())
            commands.append({match.captured(1), match.captured(2).toUInt()});
    }
    // Tested before the edit commands are appended, since those would hide that the header gave
    // none.
    ASSERT_FALSE(commands.isEmpty());
    // The grid's edit commands that the program's menus and accelerators use.
    for (const auto& [name, id] : {QPair<QString, uint>{"ID_EDIT_COPY", ID_EDIT_COPY}, {"ID_EDIT_CUT", ID_EDIT_CUT},
                                   {"ID_EDIT_FIND", ID_EDIT_FIND}, {"ID_EDIT_PASTE", ID_EDIT_PASTE},
                                   {"ID_EDIT_REPLACE", ID_EDIT_REPLACE}, {"ID_EDIT_UNDO", ID_EDIT_UNDO}})
        commands.append({name, id});
    for (const auto& [name, id] : commands) {
        QString text;
        EXPECT_TRUE(Resources::TryLoadString(id, text)) << name.toStdString() << " has no text";
        // "Show the motor status\nStatus Display" gives exactly two parts. The checks below use
        // value(), which returns an empty string for a missing part, so a text without a line feed
        // is reported rather than read out of range.
        const QStringList halves = text.split(u'\n');
        EXPECT_EQ(halves.size(), 2) << name.toStdString() << ": " << text.toStdString();
        EXPECT_FALSE(halves.value(0).isEmpty()) << name.toStdString() << " has no status text";
        EXPECT_FALSE(halves.value(1).isEmpty()) << name.toStdString() << " has no tooltip";
    }
}

// A numeric guidance without %s would lose its range; a choice guidance is shown unformatted, so a
// %s in it would show as it stands.
TEST_F(ProgramStringTableTest, EveryParameterGuidanceHasATextThatFitsItsAssembly) {
    for (int param = 0; param < kParamCount; ++param) {
        const ParamDef* def = FindParamDef(param);
        // Fatal, because def is dereferenced below.
        ASSERT_NE(def, nullptr) << param;
        QString text;
        EXPECT_TRUE(Resources::TryLoadString(def->guidanceId, text)) << "parameter " << param;
        EXPECT_FALSE(text.isEmpty()) << "parameter " << param;
        EXPECT_EQ(text.count(QStringLiteral("%s")), def->choices.empty() ? 1 : 0)
            << "parameter " << param << ": " << text.toStdString();
    }
    // A newly built set is enough here: the expected ends hold the range, the default and the
    // unit, the first in whole numbers and the second with one decimal place.
    const CParamSet set;
    EXPECT_TRUE(set.GetParamGuidance(ParamHomeAccelTime, 0)
                    .endsWith(QStringLiteral("\r\nSetting range: 0 - 10000 (Default 100) ms")));
    EXPECT_TRUE(set.GetParamGuidance(ParamTorqueJudgmentValue, 0)
                    .endsWith(QStringLiteral("\r\nSetting range: 0.0 - 500.0 (Default 500.0) %")))
        << set.GetParamGuidance(ParamTorqueJudgmentValue, 0).toStdString();
}

TEST_F(ProgramStringTableTest, UnknownIdGivesNothing) {
    QString text;
    // The table has no entry 1. TryLoadString reports that by its result, while LoadString shows
    // it only as an empty text.
    EXPECT_FALSE(Resources::TryLoadString(1, text));
    EXPECT_TRUE(Resources::LoadString(1).isEmpty());
}

}  // namespace

namespace {

// The table's entries by ID, with their escapes as written.
QMap<uint, QString> ReadTable(const char* relativePath) {
    QMap<uint, QString> table;
    for (const QString& line : ReadLines(QStringLiteral(VELMORA_SOURCE_DIR "/") + QString::fromUtf8(relativePath))) {
        const qsizetype tab = line.indexOf(u'\t');
        // tab <= 0 covers blank lines as well as lines without an ID or a TAB; the line test is
        // the one that reports malformed lines.
        if (line.startsWith(u'#') || tab <= 0)
            continue;
        table.insert(line.left(tab).toUInt(), line.mid(tab + 1));
    }
    return table;
}

// What a translation must keep of its English text: the format specifiers in order, the line
// breaks, the accelerator after a TAB, and the mnemonic letter.
struct TextShape {
    // Each is kept whole, so %3d and %d differ. A %% is listed too.
    QStringList specifiers;
    qsizetype lineBreaks = 0;
    QString accelerator;
    // In upper case, and a null QChar when the text has no mnemonic.
    QChar mnemonic;
};

TextShape ShapeOf(const QString& text) {
    static const QRegularExpression specifier(QStringLiteral("%[-+ 0#]*[0-9]*(\\.[0-9]+)?(l|ll|h)?[diouxXcsfeEgGp%]"));
    // Matches an ampersand with no other beside it and captures the character that follows. The
    // pair in "Save && quit" stands for a visible ampersand and is no mnemonic.
    static const QRegularExpression mnemonic(QStringLiteral("(?<!&)&(?!&)(\\S)"));
    TextShape shape;
    for (auto it = specifier.globalMatch(text); it.hasNext();)
        shape.specifiers << it.next().captured(0);
    // The text still has its escapes as written, so this looks for a backslash and an n, not for a
    // line feed.
    shape.lineBreaks = text.count(QLatin1String("\\n"));
    // A TAB before a key is a menu accelerator; other TABs line up guidance texts.
    static const QRegularExpression key(QStringLiteral("^((Ctrl|Alt|Shift)\\+)*(F[0-9]+|[A-Z0-9]|Del|Ins|Enter)$"));
    // The last TAB is the one that counts, as an accelerator ends the text. The written \t is two
    // characters long, hence tab + 2 below: after "\tCtrl+O" the key test sees Ctrl+O and accepts
    // it, after "\tUnit (pulse)" it sees "Unit (pulse)" and does not.
    const qsizetype tab = text.lastIndexOf(QLatin1String("\\t"));
    if (tab >= 0 && key.match(text.mid(tab + 2)).hasMatch())
        shape.accelerator = text.mid(tab + 2);
    // The accelerator is cut off before the search. tab is a valid position whenever one was
    // found.
    const QRegularExpressionMatch m = mnemonic.match(shape.accelerator.isEmpty() ? text : text.left(tab));
    // Case is dropped, so &o in one language and (&O) in the other count as the same key.
    shape.mnemonic = m.hasMatch() ? m.captured(1).at(0).toUpper() : QChar();
    return shape;
}

struct TranslatedTable {
    const char* name;
    const char* english;
    const char* japanese;
};

void PrintTo(const TranslatedTable& t, std::ostream* os) { *os << t.japanese; }

class TranslationTest : public ::testing::TestWithParam<TranslatedTable> {};

TEST_P(TranslationTest, EveryTranslationKeepsTheShapeOfItsEnglishText) {
    const QMap<uint, QString> english = ReadTable(GetParam().english);
    const QMap<uint, QString> japanese = ReadTable(GetParam().japanese);
    ASSERT_FALSE(japanese.isEmpty());
    // Walks the Japanese entries, so an English text without a translation is no failure, but a
    // translation without an English text is.
    for (auto it = japanese.cbegin(); it != japanese.cend(); ++it) {
        const std::string where = std::to_string(it.key());
        ASSERT_TRUE(english.contains(it.key())) << where << " has no English text";
        const TextShape want = ShapeOf(english.value(it.key()));
        const TextShape got = ShapeOf(it.value());
        // The lists are compared in order because printf-style arguments are taken by position: a
        // translation that swapped %s and %d would read each argument as the wrong type.
        EXPECT_EQ(got.specifiers, want.specifiers) << where;
        EXPECT_EQ(got.lineBreaks, want.lineBreaks) << where;
        EXPECT_EQ(got.accelerator, want.accelerator) << where;
        EXPECT_EQ(got.mnemonic, want.mnemonic) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTranslation, TranslationTest,
                         ::testing::Values(TranslatedTable{"Program", "resources/strings/en.tsv", "resources/strings/ja.tsv"},
                                           TranslatedTable{"Grid", "gridlib/strings/en.tsv", "gridlib/strings/ja.tsv"}),
                         [](const ::testing::TestParamInfo<TranslatedTable>& info) { return std::string(info.param.name); });

TEST(TextShape, SpecifiersBreaksAcceleratorAndMnemonicAreSeen) {
    const TextShape shape = ShapeOf(QStringLiteral("&Open %s of %3d\\nnow\\tCtrl+O"));
    EXPECT_EQ(shape.specifiers, (QStringList{QStringLiteral("%s"), QStringLiteral("%3d")}));
    EXPECT_EQ(shape.lineBreaks, 1);
    EXPECT_EQ(shape.accelerator, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(shape.mnemonic, QChar(u'O'));
    // The Japanese text has its letter in parentheses after the word; the place of the mnemonic
    // plays no part in the comparison.
    EXPECT_EQ(ShapeOf(QStringLiteral("開く(&O)")).mnemonic, QChar(u'O'));
    EXPECT_EQ(ShapeOf(QStringLiteral("Save && quit")).mnemonic, QChar());
    EXPECT_EQ(ShapeOf(QStringLiteral("Range:\\tUnit (pulse)")).accelerator, QString());
}

}  // namespace
