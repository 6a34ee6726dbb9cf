/*
 * Saves projects to memory, inspects or alters the bytes, and loads them again to check the
 * layout, the result codes and what a failed load leaves behind. Save, Load, NewDoc and RichDoc
 * from the support header do the round trips, into a document, a ConfigDataSet or both. Tests that
 * need a file without certain chunks pass a mask, and those that need a damaged one patch bytes at
 * offsets taken from its directory. A device with a byte budget and a real file on disk cover the
 * failures reported through FileExceptionRecord.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include "ProjectFileTestSupport.h"
#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"
#include "platform/FileAccess.h"
#include "resources/ProgramResources.h"

using namespace projecttest;

namespace {

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }
};

// An ASSERT here leaves only this function, not the calling test. The row counts must agree before
// the loop, since both documents are indexed by the count of the first. The first differing row
// ends the comparison, so creator, comment and widths then go unchecked.
void ExpectSameProject(const CVelmoraDoc& a, const CVelmoraDoc& b) {
    EXPECT_EQ(a.m_axisConfig, b.m_axisConfig);
    EXPECT_TRUE(a.m_params == b.m_params);
    ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
    for (int i = 0; i < a.GetRowCount(); ++i)
        ASSERT_TRUE(*a.GetRow(i) == *b.GetRow(i)) << "row " << i;
    EXPECT_EQ(a.GetCreator(), b.GetCreator());
    EXPECT_EQ(a.GetComment(), b.GetComment());
    EXPECT_EQ(a.m_paramColumnWidths, b.m_paramColumnWidths);
}

// FillRow derives the values from the row index, so a lost or exchanged row shows up in a
// comparison.
PosList Rows(int count) {
    PosList rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(std::make_unique<CPosData>());
        FillRow(*rows.back(), i);
    }
    return rows;
}

// A device that takes a given number of bytes and then fails, as a full disk does.
class FailingDevice : public QIODevice {
public:
    // Opens itself, so the device can be handed to SaveProject straight away.
    explicit FailingDevice(qint64 budget) : m_budget(budget) { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The write that crosses the budget is accepted in part and the next one fails. With a budget
    // of 1000 and 990 bytes written, a write of 50 returns 10, and the one after it returns -1
    // with the error text set.
    qint64 writeData(const char*, qint64 len) override {
        const qint64 n = std::min(len, m_budget - written);
        if (n <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written += n;
        return n;
    }

private:
    // The total allowance, which stays fixed; what remains is m_budget - written.
    qint64 m_budget;
};

}  // namespace

TEST_F(ProjectFileTest, DefaultProjectHasTheTabledLayout) {
    const auto doc = NewDoc();
    const QByteArray bytes = Save(*doc);
    // The last two bytes are the count of the empty width list, which starts at 348274.
    ASSERT_EQ(bytes.size(), 348274 + 2);
    EXPECT_EQ(bytes.left(4), QByteArray("VLMF"));
    // Two little-endian words: the byte order word 0xEFFE and the format version 0x0100.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray::fromHex("feef0001"));
    EXPECT_EQ(ReadAt<std::uint32_t>(bytes, 8), 82u);
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 12), 4u);
    EXPECT_EQ(bytes.mid(14, 68), QByteArray(68, '\0'));
    // The chunks follow each other without gaps. The 82-byte header and four directory entries of
    // 7 bytes end at 110, and 80 bytes of axis information end at 190. Then 2 + 8 * 160 bytes of
    // parameters end at 1472, and 2 + 600 * (2 + 8 * 72) bytes of rows end at 348274.
    const std::uint32_t offsets[] = {110, 190, 1472, 348274};
    for (int i = 0; i < 4; ++i) {
        // A directory entry is a 16-bit type, a version byte and a 32-bit offset from the start of
        // the file.
        EXPECT_EQ(ReadAt<std::uint16_t>(bytes, DirEntry(i)), i + 1);
        EXPECT_EQ(std::uint8_t(bytes[DirEntry(i) + 2]), 0x10);
        EXPECT_EQ(ChunkOffset(bytes, i), offsets[i]);
    }
    // Axis information: count 1, axis 1 independent, the rest zero.
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 110), 1u);
    EXPECT_EQ(ReadAt<std::uint32_t>(bytes, 112), 0x00010001u);
    EXPECT_EQ(bytes.mid(116, 74), QByteArray(74, '\0'));
    // Parameters: eight fresh blocks, each followed by 42 zero bytes.
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 190), 8u);
    const ParamBlock freshBlock = CParamSet::FreshBlock();
    const auto fresh = freshBlock.bytes();
    for (int axis = 0; axis < 8; ++axis) {
        const qsizetype at = 192 + 160 * axis;
        EXPECT_EQ(bytes.mid(at, 118), QByteArray(reinterpret_cast<const char*>(fresh.data()), 118));
        EXPECT_EQ(bytes.mid(at + 118, 42), QByteArray(42, '\0'));
    }
    // Rows: 600 of 8 default slots of 72 bytes.
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 1472), 600u);
    // Each row begins with its own slot count; this is the one of the first row.
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 1474), 8u);
    const qsizetype slot = 1476;
    // The length does not count its own four bytes, so the record takes 72 in all. The + 4 in the
    // offsets below skips it.
    EXPECT_EQ(ReadAt<std::uint32_t>(bytes, slot), 68u);
    EXPECT_EQ(ReadAt<std::uint32_t>(bytes, slot + 4 + 22), 100u);
    EXPECT_EQ(ReadAt<std::uint32_t>(bytes, slot + 4 + 26), 100u);
    EXPECT_EQ(ReadAt<std::int64_t>(bytes, slot + 4 + 30), 1000);
    // The comment length sits 66 bytes into the record body and ends it at 68; the text would
    // follow and add to the record length.
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, slot + 70), 0u);
    // Widths: none.
    EXPECT_EQ(ReadAt<std::uint16_t>(bytes, 348274), 0u);
}

TEST_F(ProjectFileTest, EveryFieldSurvivesARoundTrip) {
    const auto rich = RichDoc();
    const QByteArray bytes = Save(*rich);
    // A 40-byte comment fills its field without a terminator; the creator is NUL-padded.
    EXPECT_EQ(bytes.mid(14, 40), QByteArray(40, 'c'));
    // The name has ten bytes, so this also covers the two zero bytes after it. The explicit length
    // is needed, as QByteArray would otherwise stop at the first NUL.
    EXPECT_EQ(bytes.mid(54, 12), QByteArray("Creator 10\0\0", 12));

    auto loaded = NewDoc();
    ASSERT_EQ(Load(bytes, loaded.get()), 0);
    ExpectSameProject(*rich, *loaded);
    // Saving again also catches a difference that the field comparison above does not look at.
    EXPECT_EQ(Save(*loaded), bytes);
}

TEST_F(ProjectFileTest, ExtensionIsCheckedBeforeAnythingIsRead) {
    const QByteArray good = Save(*NewDoc());
    auto doc = NewDoc();
    // Empty data would be reported as damaged if it were read, so this code shows that the name is
    // judged first.
    EXPECT_EQ(Load(QByteArray(), doc.get(), nullptr, QStringLiteral("project.txt")), kProjectWrongType);
    EXPECT_EQ(Load(good, doc.get(), nullptr, QStringLiteral("project")), kProjectWrongType);
    // The suffix is matched without regard to case, and the dot in the directory name does no
    // harm.
    EXPECT_EQ(Load(good, doc.get(), nullptr, QStringLiteral("dir.vlm/project.VLM")), 0);
}

// One way to spoil a good file and the code LoadProject must return for it. std::function lets
// lambdas with and without captures share one array.
struct DamageCase {
    const char* name;
    std::function<void(QByteArray&)> damage;
    int expected;
};

TEST_F(ProjectFileTest, DamagedFilesAreRefusedWithTheirCodes) {
    auto source = NewDoc();
    // Makes the first slot record 68 + 3 = 71 bytes long, so that the case writing 68 back
    // contradicts the comment length.
    source->GetRow(0)->SetComment(0, "abc");
    const QByteArray good = Save(*source);
    const qsizetype rows = ChunkOffset(good, 2);
    // Each case makes one change, and the rest of the file stays valid, so the code can be traced
    // to that change. The counts of 9 are one above the limit of 8. The last case raises the width
    // count at the very end from 0 to 1, with no width behind it.
    const DamageCase cases[] = {
        {"short header", [](QByteArray& b) { b.truncate(81); }, kProjectDamaged},
        {"magic", [](QByteArray& b) { b[3] = 'X'; }, kProjectNotProjectFile},
        {"byte order word", [](QByteArray& b) { WriteAt<std::uint16_t>(b, 4, 0xFFFE); }, kProjectNotProjectFile},
        {"format version", [](QByteArray& b) { WriteAt<std::uint16_t>(b, 6, 0x0101); }, kProjectNewerFormat},
        {"no chunks", [](QByteArray& b) { WriteAt<std::uint16_t>(b, 12, 0); }, kProjectNoData},
        {"directory past the end", [](QByteArray& b) { WriteAt<std::uint32_t>(b, 8, 0x7FFFFFFF); }, kProjectDamaged},
        {"chunk version", [](QByteArray& b) { b[DirEntry(2) + 2] = 0x11; }, kProjectNewerChunk},
        {"chunk past the end", [](QByteArray& b) { WriteAt<std::uint32_t>(b, DirEntry(1) + 3, 0xFFFFFFF0); }, kProjectDamaged},
        {"record length 68 with a comment of 3", [rows](QByteArray& b) { WriteAt<std::uint32_t>(b, rows + 4, 68); },
         kProjectDamaged},
        {"entry count 9", [&good](QByteArray& b) { WriteAt<std::uint16_t>(b, ChunkOffset(good, 0), 9); }, kProjectDamaged},
        {"block count 9", [&good](QByteArray& b) { WriteAt<std::uint16_t>(b, ChunkOffset(good, 1), 9); }, kProjectDamaged},
        {"slot count 9", [rows](QByteArray& b) { WriteAt<std::uint16_t>(b, rows + 2, 9); }, kProjectDamaged},
        {"last width missing", [](QByteArray& b) { WriteAt<std::uint16_t>(b, b.size() - 2, 1); }, kProjectDamaged},
    };
    for (const DamageCase& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        // The document differs from the file in rows, parameters and texts, so even a partly
        // applied load would change its saved bytes.
        auto doc = RichDoc();
        const QByteArray before = Save(*doc);
        EXPECT_EQ(Load(bytes, doc.get()), c.expected) << c.name;
        // A failed load never reaches the document.
        EXPECT_EQ(Save(*doc), before) << c.name;
    }
}

TEST_F(ProjectFileTest, EveryTruncationIsDamageAndLeavesTheSetEmpty) {
    const AxisConfig config = AxisConfig::Default();
    const CParamSet params;
    const PosList rows = Rows(5);
    const std::vector<std::uint16_t> widths{10, 20};
    const QByteArray bytes = Save(ProjectContent{config, params, rows, widths, "me", "short"});
    ASSERT_FALSE(bytes.isEmpty());
    // Stops one byte short of the full file. The widths are the last chunk, so even losing a
    // single byte cuts into data that the reader needs.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        // A new set for each length, so nothing can be left over from the previous round.
        ConfigDataSet set;
        ASSERT_EQ(Load(bytes.left(length), nullptr, &set), kProjectDamaged) << length;
        EXPECT_TRUE(set.m_posList.empty());
        EXPECT_TRUE(set.m_columnWidths.empty());
    }
}

TEST_F(ProjectFileTest, RowCountsBelowAndAboveTheTableSize) {
    const AxisConfig config = AxisConfig::Default();
    const CParamSet params;
    const std::vector<std::uint16_t> widths;
    for (const int count : {5, 700}) {
        const PosList rows = Rows(count);
        auto doc = NewDoc();
        ASSERT_EQ(Load(Save(ProjectContent{config, params, rows, widths, "", ""}), doc.get()), 0) << count;
        // 5 rows stay 5, while 700 are cut to the 600 of the table.
        const int kept = std::min(count, 600);
        ASSERT_EQ(doc->GetRowCount(), kept);
        // Comparing the last kept row shows that the surplus is dropped from the end: for 700
        // rows, row 599 must still be row 599.
        EXPECT_TRUE(*doc->GetRow(kept - 1) == *rows[std::size_t(kept - 1)]);
    }
}

// Comments of every short length, with the rows chunk last so that the final comment ends the
// file: a short comment must take neither the bytes that follow it nor any past the end.
TEST_F(ProjectFileTest, ShortCommentsReadBackExactlyUpToTheEndOfTheFile) {
    const AxisConfig config = AxisConfig::Default();
    const CParamSet params;
    const std::vector<std::uint16_t> widths;
    // Has 18 characters, so taking the length modulo 18 below gives comments of 0 to 17 bytes, and
    // the 24 slots cover each of these lengths.
    const std::string pattern = "0123456789ABCDEFGH";
    for (const std::size_t last : {0u, 1u, 2u, 14u, 15u, 16u, 17u}) {
        PosList rows;
        for (int i = 0; i < 3; ++i) {
            rows.push_back(std::make_unique<CPosData>());
            for (int k = 0; k < kPosSlotCount; ++k)
                rows.back()->SetComment(k, pattern.substr(0, std::size_t(i * kPosSlotCount + k) % 18));
        }
        // Takes the tail of the pattern, so the final comment differs from the others, which start
        // at "0". For last = 2 it is "GH"; for last = 0, substr(18) is still valid and gives an
        // empty text.
        rows.back()->SetComment(kPosSlotCount - 1, pattern.substr(pattern.size() - last));
        const QByteArray bytes =
            Save(ProjectContent{config, params, rows, widths, "", ""}, kChunkAxisInfo | kChunkParams | kChunkRows);
        // Guards the premise of the test: if another chunk came after the rows, a read past the
        // comment would stay inside the file.
        ASSERT_TRUE(bytes.endsWith(QByteArray::fromStdString(std::string(rows.back()->GetComment(kPosSlotCount - 1)))));
        ConfigDataSet set;
        ASSERT_EQ(Load(bytes, nullptr, &set), 0) << last;
        ASSERT_EQ(set.m_posList.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(*set.m_posList[i] == *rows[i]) << "last " << last << ", row " << i;
    }
}

TEST_F(ProjectFileTest, ARowOfFewerSlotsKeepsTheDefaultsInTheRest) {
    const AxisConfig config = AxisConfig::Default();
    const CParamSet params;
    const std::vector<std::uint16_t> widths;
    const PosList rows = Rows(1);
    // The widths are left out because the helper truncates the file after the kept slots, which
    // works only while the rows chunk is the last.
    QByteArray bytes = Save(ProjectContent{config, params, rows, widths, "", ""}, kChunkAxisInfo | kChunkParams | kChunkRows);
    // Three slot records of the one row, the rest cut off.
    KeepFirstSlotsOfTheOnlyRow(bytes, 3);

    ConfigDataSet set;
    ASSERT_EQ(Load(bytes, nullptr, &set), 0);
    ASSERT_EQ(set.m_posList.size(), 1u);
    for (int k = 0; k < kPosSlotCount; ++k)
        EXPECT_EQ(set.m_posList[0]->Slots()[std::size_t(k)], k < 3 ? rows[0]->Slots()[std::size_t(k)] : PosSlot()) << k;
}

TEST_F(ProjectFileTest, ChunkOrderDoesNotMatterAndUnknownTypesAreSkipped) {
    const auto rich = RichDoc();
    QByteArray bytes = Save(*rich);
    // A new directory at the end: an unknown type first, then the chunks in the order 3, 1, 2, 4.
    const QByteArray old = bytes.mid(82, 28);
    // The directory offset must be taken before the new entries are appended, as the old size is
    // where they will start. The chunks do not move, so their own offsets stay valid.
    WriteAt<std::uint32_t>(bytes, 8, std::uint32_t(bytes.size()));
    WriteAt<std::uint16_t>(bytes, 12, 5);
    QByteArray unknown(7, '\0');
    WriteAt<std::uint16_t>(unknown, 0, 7);
    // Version and offset of the unknown entry are both impossible for a known chunk. The load
    // succeeds only if the type is looked at first and neither of them is checked.
    unknown[2] = char(0xFF);
    WriteAt<std::uint32_t>(unknown, 3, 0xFFFFFFFF);
    bytes += unknown + old.mid(14, 7) + old.mid(0, 7) + old.mid(7, 7) + old.mid(21, 7);

    auto loaded = NewDoc();
    ASSERT_EQ(Load(bytes, loaded.get()), 0);
    ExpectSameProject(*rich, *loaded);
}

TEST_F(ProjectFileTest, ChunksLeftOutLeaveTheSetAsCreated) {
    const auto rich = RichDoc();
    ConfigDataSet set;
    ASSERT_EQ(Load(Save(*rich, kChunkParams | kChunkColumnWidths), nullptr, &set), 0);
    // A new document has one axis entry, so a count of 0 shows that the set did not fall back to
    // the default configuration.
    EXPECT_EQ(set.m_axisConfig.m_nCount, 0);
    EXPECT_TRUE(set.m_posList.empty());
    EXPECT_TRUE(set.m_params == rich->m_params);
    EXPECT_EQ(set.m_columnWidths, rich->m_paramColumnWidths);

    // The bits 0x30 stand for no chunk: they must neither add a directory entry nor make the save
    // fail.
    const QByteArray axisOnly = Save(*rich, kChunkAxisInfo | 0x30);
    EXPECT_EQ(ReadAt<std::uint16_t>(axisOnly, 12), 1u);
}

TEST_F(ProjectFileTest, SaveWithoutChunksIsRefused) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileExceptionRecord ex;
    // With only unknown bits there is nothing to save, and this is found before the first byte
    // goes out.
    EXPECT_EQ(SaveProject(buffer, ex, *NewDoc(), 0x30), kProjectNoDataToSave);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(ProjectFileTest, ADeviceFailingPartWayIsAFileException) {
    // A default project needs 348276 bytes, so the device fails early in the save.
    FailingDevice device(1000);
    FileExceptionRecord ex;
    EXPECT_EQ(SaveProject(device, ex, *NewDoc()), kFileException);
    EXPECT_EQ(device.written, 1000);
    EXPECT_TRUE(ex.m_bWriting);
    EXPECT_EQ(ex.m_strError, QStringLiteral("No space left on device"));
    // A plain device has no file name, which the message replaces with "(unnamed)".
    EXPECT_EQ(FileErrorText(kFileException, ex), QStringLiteral("The file (unnamed) could not be written.\nNo space left on device"));
}

// A file is read through its descriptor: from its start, whatever its device read before, and a
// descriptor that cannot be read gives the system's reason.
TEST_F(ProjectFileTest, AFileIsReadFromItsStartAndItsReadFailureHasTheSystemsReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.vlm"));
    const auto doc = RichDoc();
    {
        // The inner scope closes the file, so its buffered data is on disk before it is opened for
        // reading.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Save(*doc));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Moves the file position away from 0; a load that continued from there would miss the header.
    ASSERT_EQ(file.read(100).size(), 100);
    CVelmoraDoc read;
    FileExceptionRecord ex;
    ASSERT_EQ(LoadProject(file, path, ex, nullptr, &read), 0);
    ExpectSameProject(*doc, read);

    QFile writeOnly(path);
    // Append keeps the contents, which WriteOnly alone would truncate. The open succeeds, so the
    // failure comes from reading a descriptor that has no read access.
    ASSERT_TRUE(writeOnly.open(QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_EQ(LoadProject(writeOnly, path, ex, nullptr), kFileException);
    // The record must say that reading failed, although the file was opened for writing.
    EXPECT_FALSE(ex.m_bWriting);
    EXPECT_EQ(ex.m_strFileName, path);
    EXPECT_EQ(ex.m_strError, SystemErrorText(EBADF));
}

TEST_F(ProjectFileTest, LongTextsAreCutAtCharacterBoundaries) {
    auto doc = NewDoc();
    // The creator field holds 10 bytes: a 3-byte character at bytes 9..11 is left out whole.
    doc->SetCreator("abcdefghi\xE8\xBB\xB8");
    // The text has 12 bytes; a plain cut at 10 would leave one byte of the last character, so the
    // cut moves back to 9.
    EXPECT_EQ(doc->GetCreator(), "abcdefghi");
    // A comment longer than its 16-bit length field is cut, so the file stays readable.
    std::string huge(70000, 'y');
    // The character takes bytes 65534 to 65536, across the largest 16-bit length of 65535, so the
    // cut has to fall before it at 65534.
    huge.replace(65534, 3, "\xE8\xBB\xB8");
    // The row itself keeps all 70000 bytes; the comment is shortened on its way through the file.
    doc->GetRow(3)->SetComment(2, huge);
    auto loaded = NewDoc();
    ASSERT_EQ(Load(Save(*doc), loaded.get()), 0);
    EXPECT_EQ(loaded->GetRow(3)->GetComment(2), huge.substr(0, 65534));
}

TEST_F(ProjectFileTest, MessagesAreTheStringTableTexts) {
    const FileExceptionRecord ex;
    EXPECT_EQ(FileErrorText(kProjectWrongType, ex), QStringLiteral("This type of file cannot be read."));
    EXPECT_EQ(FileErrorText(kProjectDamaged, ex),
              QStringLiteral("An error occurred in reading the file.\nThe file may be damaged."));
}
