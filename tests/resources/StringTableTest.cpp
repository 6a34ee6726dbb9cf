// The string tables: every line of both table files is well formed, and the program's table,
// once installed, answers the texts the screens and messages rely on.
#include <QFile>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "resources/ProgramResources.h"

namespace {

struct TableFile {
    const char* name;
    const char* path;
};

class StringTableFileTest : public ::testing::TestWithParam<TableFile> {};

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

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
    long long previous = -1;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const std::string where = path.toStdString() + ":" + std::to_string(n + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        EXPECT_FALSE(line.endsWith(u'\r')) << where;
        const qsizetype tab = line.indexOf(u'\t');
        ASSERT_GT(tab, 0) << where << " has no ID and TAB";
        bool ok = false;
        const uint id = line.left(tab).toUInt(&ok, 10);
        ASSERT_TRUE(ok) << where << " ID is not a decimal number";
        EXPECT_FALSE(seen.contains(id)) << where << " repeats ID " << id;
        EXPECT_GT(static_cast<long long>(id), previous) << where << " is out of order";
        seen.insert(id);
        previous = id;
        const QString text = line.mid(tab + 1);
        EXPECT_FALSE(text.isEmpty()) << where << " has no text";
        EXPECT_FALSE(text.contains(u'\t')) << where << " holds a raw TAB";
        EXPECT_TRUE(HasOnlyKnownEscapes(text)) << where << " holds an unknown escape";
    }
    EXPECT_FALSE(seen.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothTables, StringTableFileTest,
                         ::testing::Values(TableFile{"Program", "resources/strings/en.tsv"},
                                           TableFile{"Grid", "gridlib/strings/en.tsv"}),
                         [](const ::testing::TestParamInfo<TableFile>& info) { return std::string(info.param.name); });

class ProgramStringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::ResetForTests();
        InstallProgramResources();
    }
    void TearDown() override { Resources::ResetForTests(); }
};

struct KnownString {
    UINT id;
    const char* text;
};

// Samples from different areas, with line feeds, CR LF pairs, tabs, doubled and trailing spaces.
const KnownString kKnown[] = {
    {10001, "%d axis"},
    {10002, "/ s"},
    {20044, "U: Circular (Pass point)"},
    {20500, "Change the axis. Is it OK?\n(The all data of which attribute was changed will be initialized.)"},
    {21002, "Pulse number per roration"},
    {21052, "Monitor error - Torque judgment value (%)"},
    {21101, "N:Not available"},
    {21118, "I:inch [Min 0.00001]"},
    {21152, "um  Min. unit 0.1 um"},
    {21281, "Setting range: %s"},
    {23040, "Orbis interpolation positioning  Transistor  4-axis type"},
    {29004, "An error occurred in reading the file.\nThe file may be damaged."},
    {29008, "The file cannot be open as the working memory area\n for reading the file is not available."},
    {9017, "Reqeust error/warning history update"},
    {9020, "Undefined  Tool operation error [%02X]"},
    {21305, "System error \n Check the connected unit or the slot number."},
    {21451, "The current No. of writing to FROM is %d times.\n\nIs it OK to execute writing to FROM?"},
    {24001, "Slot No. %d"},
    {29058, "The exported file of positioning setting data  %s  cannot be open."},
    {30155, "Velmora file(*.vlm)|*.vlm|"},
    {30223, "An error was found in the following. : \r\nTable No. ddd: sss"},
    {30290, "%s - %s"},
};

TEST_F(ProgramStringTableTest, KnownIdsLoadTheirExactTexts) {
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
    EXPECT_EQ(ProgramResourceHandle()->stringCount(), entries);
}

TEST_F(ProgramStringTableTest, UnknownIdGivesNothing) {
    QString text;
    EXPECT_FALSE(Resources::TryLoadString(1, text));
    EXPECT_TRUE(Resources::LoadString(1).isEmpty());
}

}  // namespace
