// A project file laid out by hand (tests/model/fixtures/make_golden.py): the reader must take
// every field from its place, and the writer must put it there again. Round trips cannot show
// a field that both sides get wrong the same way.
#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include "ProjectFileTestSupport.h"
#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"

using namespace projecttest;

namespace {

// The values make_golden.py writes.
constexpr int kRows = 3;
constexpr int kEntryCount = 5;
constexpr AxisEntry kEntries[kMaxEntries] = {0x01020003, 0x00010004, 0x02030070, 0x00010008, 0x00010080, 0, 0, 0};
// Holds both ends of the 16-bit range, 0 and 65535, so a width read as signed or through a
// narrower type would show.
const std::vector<std::uint16_t> kWidths = {96, 0, 65535, 120, 33};
const std::string kCreator = "Kato R.";
const std::string kComment = "Line 2 \xE8\xBB\xB8 press, station B";

// The factor 7 is odd, so the values repeat only after 256 bytes, and the same byte of two
// neighbouring axes differs by 29 modulo 256. A block read from a shifted place or for the wrong
// axis therefore does not match. Axis 1, byte 40 gives 29 + 280 + 3 = 312, stored as 56.
std::uint8_t BlockByte(int axis, int b) { return std::uint8_t((axis * 29 + b * 7 + 3) % 256); }

// Covers an empty comment in slot 0 of each row, multi-byte UTF-8 text, and a 35-byte text in the
// very last slot. The rest carry their one-based row and slot number, such as "Tbl2 ax4" for r 1,
// k 3, so a swapped comment is recognisable.
std::string SlotComment(int r, int k) {
    if (k == 0)
        return std::string();
    if (r == 0 && k == 1)
        return "\xE5\x8E\x9F\xE7\x82\xB9 Home";
    if (r == 2 && k == 7)
        return "a comment longer than fifteen bytes";
    return "Tbl" + std::to_string(r + 1) + " ax" + std::to_string(k + 1);
}

// n runs from 0 to 23 over the three rows, so most values belong to one slot alone. Movement and
// auxiliary point need more than 32 bits, and the times have four different bytes, which exposes
// truncation or a wrong byte order. The two alternating flags are always opposite: for n = 5,
// m_absInc is 1 and m_accelPattern is 0.
PosSlot GoldenSlot(int r, int k) {
    const int n = kPosSlotCount * r + k;
    PosSlot s;
    s.m_controlMethod = std::uint8_t(n % 3);
    s.m_jumpTableNo = std::uint16_t(0x0201 + n);
    s.m_interpolation = std::uint8_t(0x50 + k);
    s.m_absInc = std::int8_t(n % 2);
    s.m_movement = -1'000'000'007LL * (n + 1);
    s.m_auxPoint = 123'456'789'012LL + 1'000'003LL * n;
    s.m_accelPattern = std::uint8_t((n + 1) % 2);
    s.m_accelTime = 0x01020304u + std::uint32_t(n);
    s.m_decelTime = 0x0A0B0C0Du - std::uint32_t(n);
    s.m_speed = 32'767'000 - 1'001 * n;
    s.m_dwellTime = 0x1234u + 0x0101u * std::uint32_t(n);
    s.m_auxCode = 0xABCDu - std::uint32_t(n);
    return s;
}

// Gives an empty array when the file cannot be opened; SetUp turns that into a failure.
QByteArray GoldenBytes() {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/model/fixtures/golden.vlm"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProjectFileGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        golden = GoldenBytes();
        // A fatal failure in SetUp keeps the test body from running, so neither test works on
        // empty data.
        ASSERT_FALSE(golden.isEmpty()) << "tests/model/fixtures/golden.vlm is missing";
    }
    QByteArray golden;
};

}  // namespace

TEST_F(ProjectFileGoldenTest, TheReaderTakesEveryFieldFromItsPlace) {
    auto doc = NewDoc();
    ASSERT_EQ(Load(golden, doc.get(), nullptr, QStringLiteral("golden.vlm")), 0);

    EXPECT_EQ(doc->GetCreator(), kCreator);
    EXPECT_EQ(doc->GetComment(), kComment);
    EXPECT_EQ(doc->m_axisConfig.m_nCount, kEntryCount);
    // Goes past the five counted entries, so the zeros behind them are checked too.
    for (int i = 0; i < kMaxEntries; ++i)
        EXPECT_EQ(doc->m_axisConfig.m_entries[std::size_t(i)], kEntries[i]) << "entry " << i;
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
        const auto bytes = doc->m_params.GetBlock(axis)->bytes();
        for (std::size_t b = 0; b < ParamBlock::kSize; ++b)
            EXPECT_EQ(bytes[b], BlockByte(axis, int(b))) << "axis " << axis << " byte " << b;
    }
    EXPECT_EQ(doc->m_paramColumnWidths, kWidths);

    ASSERT_EQ(doc->GetRowCount(), kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kPosSlotCount; ++k) {
            SCOPED_TRACE("row " + std::to_string(r) + " slot " + std::to_string(k));
            // Fields are compared one by one instead of as whole slots, so a failure names the
            // field that was misplaced.
            const PosSlot& got = doc->GetRow(r)->Slots()[std::size_t(k)];
            const PosSlot want = GoldenSlot(r, k);
            EXPECT_EQ(got.m_controlMethod, want.m_controlMethod);
            EXPECT_EQ(got.m_jumpTableNo, want.m_jumpTableNo);
            EXPECT_EQ(got.m_interpolation, want.m_interpolation);
            EXPECT_EQ(got.m_absInc, want.m_absInc);
            EXPECT_EQ(got.m_movement, want.m_movement);
            EXPECT_EQ(got.m_auxPoint, want.m_auxPoint);
            EXPECT_EQ(got.m_accelPattern, want.m_accelPattern);
            EXPECT_EQ(got.m_accelTime, want.m_accelTime);
            EXPECT_EQ(got.m_decelTime, want.m_decelTime);
            EXPECT_EQ(got.m_speed, want.m_speed);
            EXPECT_EQ(got.m_dwellTime, want.m_dwellTime);
            EXPECT_EQ(got.m_auxCode, want.m_auxCode);
            EXPECT_EQ(doc->GetRow(r)->GetComment(k), SlotComment(r, k));
        }
    }
}

// Builds the content from the generator functions and never from a loaded document, so an error in
// the reader cannot cancel out one in the writer.
TEST_F(ProjectFileGoldenTest, TheWriterReproducesItByteForByte) {
    AxisConfig config;
    config.m_nCount = kEntryCount;
    std::copy(std::begin(kEntries), std::end(kEntries), config.m_entries.begin());
    CParamSet params;
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
        ParamBlock block;
        for (std::size_t b = 0; b < ParamBlock::kSize; ++b)
            block.bytes()[b] = BlockByte(axis, int(b));
        params.SetBlock(axis, block);
    }
    PosList rows;
    for (int r = 0; r < kRows; ++r) {
        rows.push_back(std::make_unique<CPosData>(std::in_place, [r](std::size_t k) { return GoldenSlot(r, int(k)); }));
        // The in-place constructor fills only the slots, so the comments are set afterwards.
        for (int k = 0; k < kPosSlotCount; ++k)
            rows.back()->SetComment(k, SlotComment(r, k));
    }

    const QByteArray written = Save(ProjectContent{config, params, rows, kWidths, kCreator, kComment});
    // Must stop the test on a mismatch, because the loop below indexes both arrays up to the
    // golden size.
    ASSERT_EQ(written.size(), golden.size());
    qsizetype firstDifference = -1;
    for (qsizetype i = 0; i < golden.size() && firstDifference < 0; ++i)
        if (written[i] != golden[i])
            firstDifference = i;
    // The streamed text is evaluated only on failure, so mid() is not called with -1 when the
    // files agree.
    EXPECT_EQ(firstDifference, -1) << "written " << written.mid(firstDifference, 8).toHex().toStdString()
                                   << ", golden " << golden.mid(firstDifference, 8).toHex().toStdString();
}
