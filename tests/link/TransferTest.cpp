/*
 * Checks downloads and uploads between a document and the simulated unit, first through the
 * transfer functions and then through the commands around them. A document is downloaded and its
 * words looked at in the unit with Peek, or it is uploaded again and compared. CountingProgress
 * counts the steps of the bar and can cancel, and AccessCount tells how many requests a transfer
 * took. The transfer tests open the link themselves, while the commands open and close it, put
 * their questions to the scripted responder and run the transfer through a hook.
 */
#include <gtest/gtest.h>

#include "TransferFixture.h"
#include "link/PosRecordCodec.h"
#include "unitsim/UnitWords.h"
#include "model/Compare.h"
#include "model/UnitAxisMasks.h"
#include "model/UnitModel.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

using TransferTest = TransferFixture;

QString Text(UINT id) { return Resources::LoadString(id); }

// Needs a unit whose memory starts at zero. A table left at its defaults still counts as written,
// because its record carries the default speed of 1000 and so has a non-zero word.
bool RecordWritten(CSimUnit& unit, int axis, int index) {
    for (int w = 0; w < 16; ++w) {
        if (unit.Peek(unitwords::PosRecord(axis, index) + 2 * w) != 0)
            return true;
    }
    return false;
}

TEST_F(TransferTest, ParametersOnlyWritesMasksAndBlocksAndNoTable) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    doc.m_nDownloadChoice = DOWNLOAD_PARAMS_ONLY;
    CountingProgress progress;
    const int before = unit->AccessCount();
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    EXPECT_EQ(unit->AccessCount() - before, 1 + 8);  // 5 words, then 8 x 59 words
    EXPECT_EQ(progress.range, 9);
    EXPECT_EQ(progress.steps, 9);
    // Byte offset 8 is the fifth mask word, which holds the independent axes: bits 0 and 1 for
    // axes 1 and 2.
    EXPECT_EQ(unit->Peek(unitwords::kAxisMasks + 8), 0x0003);
    for (int k = 0; k < 8; ++k) {
        // Word 58 is the last of the block's 59 and lies at byte 116 of the document's copy, so a
        // block cut short shows here. The blocks of the six unused axes are sent as well.
        EXPECT_EQ(unit->Peek(unitwords::ParamBlock(k) + 2 * 58), doc.m_params.GetBlock(k)->U16(116));
        EXPECT_FALSE(RecordWritten(*unit, k, 0));
    }
}

// The range of the download dialog, cut by the document's rows: only the used axes' records of
// the tables in it are written, one step per table and axis.
TEST_F(TransferTest, RangeWritesTheUsedAxesRecordsOfItsTablesOnly) {
    struct Case {
        const char* name;
        int from, to;   // the dialog's range, 1-based
        int rows;       // the document's rows
        int first, last;  // the tables written, 0-based
    };
    // Both ranges start behind the three tables that FillDocument changes, so the tables written
    // hold default values, on which the speed checks below rely.
    const Case cases[] = {
        {"inside the document", 4, 80, 600, 3, 79},
        {"past the document's last row", 5, 600, 10, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh unit for each case: records left by the case before would look like records
        // written outside the range.
        UseUnit({});
        Connect();
        CVelmoraDoc doc;
        FillDocument(doc);
        doc.m_posList.resize(std::size_t(c.rows));
        doc.m_nDownloadFrom = c.from;
        doc.m_nDownloadTo = c.to;
        CountingProgress progress;
        const int before = unit->AccessCount();
        ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
        // 4 to 80 is 77 tables, so two requests for each used axis and 9 + 2 * 2 = 13 in all. 5 to
        // 600 cut at 10 rows is 6 tables, one request each, 11 in all.
        const int tables = c.last - c.first + 1;
        // The masks, eight blocks, and each used axis's tables in requests of up to 64 records.
        EXPECT_EQ(unit->AccessCount() - before, 9 + 2 * ((tables + 63) / 64));
        // The bar's range follows the dialog and its steps follow the rows that exist. In the
        // second case the range is 9 + 8 * 596 = 4777 but the steps are 9 + 8 * 6 = 57. A table
        // counts eight steps even when two axes are used.
        EXPECT_EQ(progress.range, 9 + 8 * (c.to - c.from + 1));
        EXPECT_EQ(progress.steps, 9 + 8 * tables);
        for (int axis : {0, 1}) {
            EXPECT_FALSE(RecordWritten(*unit, axis, c.first - 1)) << axis;
            EXPECT_TRUE(RecordWritten(*unit, axis, c.first)) << axis;
            EXPECT_TRUE(RecordWritten(*unit, axis, c.last)) << axis;
            EXPECT_FALSE(RecordWritten(*unit, axis, c.last + 1)) << axis;
        }
        EXPECT_FALSE(RecordWritten(*unit, 2, c.first));
        // The default speed of the first and last tables, at the unit's own addresses.
        EXPECT_EQ(unit->Peek(0x10A0 + 32 * c.first + 12), 1000);
        // Byte 12 is word 6 of the record, the low word of the speed. 0x60A0 is 0x10A0 + 0x5000,
        // where the records of axis 2 start.
        EXPECT_EQ(unit->Peek(0x60A0 + 32 * c.last + 12), 1000);
        link.Close();
    }
}

// The record of table i of axis k lies at 0x10A0 + 0x5000 k + 32 i of the unit's memory, both
// ways: a round trip through the unit would not see both sides shifted alike.
TEST_F(TransferTest, RecordsLieAtTheUnitsAddressesOfTheirTableAndAxis) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc, true);
    // The first two and last two tables get movements that differ by table and axis, so a record
    // shifted by one place cannot pass for its neighbour.
    for (int i : {0, 1, 598, 599})
        for (int k = 0; k < 3; ++k)
            doc.GetRow(i)->SetMovement(k, 100000 * (i + 1) + 10 * k + 1);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    for (int i : {0, 1, 598, 599}) {
        for (int k = 0; k < 3; ++k) {
            const PosRecordWords words = PackPosRecord(doc.GetRow(i)->Slots()[std::size_t(k)]);
            // Worked out here and not taken from unitwords, so that a mistake there cannot hide.
            // Table index 599 of axis index 2 is at 0x10A0 + 0xA000 + 0x4AE0 = 0xFB80.
            const std::uint32_t at = 0x10A0 + 0x5000 * std::uint32_t(k) + 32 * std::uint32_t(i);
            for (int w = 0; w < 16; ++w)
                EXPECT_EQ(unit->Peek(at + 2 * std::uint32_t(w)), words[std::size_t(w)])
                    << "table " << i + 1 << " axis " << k + 1 << " word " << w;
        }
    }
    // Nothing goes between the parameter block and the first record, or past the last one.
    for (std::uint32_t at = 0x1080; at < 0x10A0; at += 2)
        EXPECT_EQ(unit->Peek(at), 0) << std::hex << at;
    // The 600 records of axis 1 end at 0x10A0 + 0x4B00 = 0x5BA0, and those of axis 2 start only at
    // 0x60A0.
    for (std::uint32_t at = 0x10A0 + 32 * 600; at < 0x10A0 + 32 * 601; at += 2)
        EXPECT_EQ(unit->Peek(at), 0) << std::hex << at;

    // Words put straight into the unit come back in their own table and axis.
    const struct {
        int table, axis;
    } placed[] = {{0, 0}, {6, 1}, {599, 2}};
    // The high byte tells the table, the next four bits the axis and the last four the word: table
    // index 6 of axis index 1 starts with 0x0710. The remainder by 200 keeps index 599 within 16
    // bits, as 0xC820; 600 * 0x0100 would not fit.
    for (const auto& p : placed) {
        const std::uint32_t at = 0x10A0 + 0x5000 * std::uint32_t(p.axis) + 32 * std::uint32_t(p.table);
        for (int w = 0; w < 16; ++w)
            unit->Poke(at + 2 * std::uint32_t(w), std::uint16_t(0x0100 * (p.table % 200 + 1) + 16 * p.axis + w));
    }
    ConfigDataSet set;
    // The mask words of the download above are still in the unit and name three axes, so the
    // upload takes the record placed for axis 3 too.
    ASSERT_EQ(UploadFromUnit(link, set, progress), 0);
    for (const auto& p : placed) {
        PosRecordWords words{};
        for (int w = 0; w < 16; ++w)
            words[std::size_t(w)] = std::uint16_t(0x0100 * (p.table % 200 + 1) + 16 * p.axis + w);
        PosSlot expected;
        UnpackPosRecord(words, expected);
        EXPECT_EQ(set.m_posList[std::size_t(p.table)]->Slots()[std::size_t(p.axis)], expected)
            << "table " << p.table + 1 << " axis " << p.axis + 1;
    }
    // A table that was not overwritten still has its downloaded movement: 100000 * 2 + 10 * 0 + 1.
    EXPECT_EQ(set.m_posList[1]->GetMovement(0), 200001);
}

TEST_F(TransferTest, NoTableBeyondTheUnitsSixHundredIsWritten) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    while (doc.GetRowCount() < 601)
        doc.AppendRow(std::make_unique<CPosData>());
    // 0 and 601 lie one outside the tables 1 to 600 at either end, and the document really has a
    // row 601, so the cut cannot come from the number of rows.
    doc.m_nDownloadFrom = 0;
    doc.m_nDownloadTo = 601;
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    EXPECT_FALSE(RecordWritten(*unit, 0, 600));
    EXPECT_TRUE(RecordWritten(*unit, 0, 0));
    EXPECT_TRUE(RecordWritten(*unit, 0, 599));
}

TEST_F(TransferTest, UploadBringsBackWhatWasDownloaded) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc, true);
    // A negative movement needs both of its words and the sign to come back right.
    doc.GetRow(1)->SetMovement(1, -5);
    doc.GetRow(2)->SetComment(0, "comment");
    doc.m_params.SetParamValue(0, 2, 1);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);

    ConfigDataSet set;
    CountingProgress up;
    ASSERT_EQ(UploadFromUnit(link, set, up), 0);
    EXPECT_EQ(up.range, kUploadStepCount);
    EXPECT_EQ(up.steps, kUploadStepCount);
    EXPECT_EQ(set.m_axisConfig, doc.m_axisConfig);
    EXPECT_EQ(set.m_params, doc.m_params);
    ASSERT_EQ(set.m_posList.size(), 600u);
    EXPECT_EQ(set.m_posList[1]->GetMovement(1), -5);
    EXPECT_EQ(set.m_posList[0]->GetAuxCode(2), 40000u);
    // A record has no place for a comment, so it is lost on the way. That is why the comparison
    // without comments below finds nothing and the one with them finds a difference.
    EXPECT_EQ(set.m_posList[2]->GetComment(0), "");
    EXPECT_EQ(doc.CompareWith(set, false), 0);
    EXPECT_EQ(doc.CompareWith(set, true), kVerifyPositioningDiffers);
}

TEST_F(TransferTest, UploadOfUnusedAxesKeepsTheirDefaults) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    // Left-overs of an earlier project for axis 3 stay in the unit but are not taken.
    unit->Poke(unitwords::PosRecord(2, 0) + 16, 77);
    ConfigDataSet set;
    ASSERT_EQ(UploadFromUnit(link, set, progress), 0);
    // Byte 16 of the record is the low word of the movement, so the 77 would show here if axis 3
    // were read.
    EXPECT_EQ(set.m_posList[0]->GetMovement(2), 0);
    EXPECT_EQ(set.m_posList[0]->GetSpeed(2), PosSlot{}.m_speed);
}

TEST_F(TransferTest, UploadRefusesAxisInformationThatIsNotValid) {
    Connect();
    // Bit 1 is set in the first word and in the second, which puts one axis into two groups. The
    // five zero words further down name no axis, and get the same error code.
    const WORD masks[5] = {0x0003, 0x0002, 0, 0, 0};  // axis 2 in two groups
    ASSERT_EQ(link.WriteWords(unitwords::kAxisMasks, 5, masks, ERR_SILENT), 0);
    ConfigDataSet set;
    CountingProgress progress;
    EXPECT_EQ(UploadFromUnit(link, set, progress), TRANSFER_E_AXIS_INFO);
    const WORD none[5] = {};
    ASSERT_EQ(link.WriteWords(unitwords::kAxisMasks, 5, none, ERR_SILENT), 0);
    EXPECT_EQ(UploadFromUnit(link, set, progress), TRANSFER_E_AXIS_INFO);
}

TEST_F(TransferTest, UploadEndsOnAReadErrorWithoutRows) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    // The masks and the first three requests of axis 1 pass; its next records fail.
    unit->SetFaults(DropAfter(1 + 3));
    ConfigDataSet set;
    const int rc = UploadFromUnit(link, set, progress);
    EXPECT_NE(rc, 0);
    // A value below the transfer's own code shows that the link's error is passed on as it is.
    EXPECT_LT(rc, TRANSFER_E_AXIS_INFO);
    // Axis 1 was partly read by then; the set must not show rows that are half filled.
    EXPECT_TRUE(set.m_posList.empty());
}

TEST_F(TransferTest, CancelledUploadLeavesTheDocumentAsItWas) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    CVelmoraDoc other;
    other.OnNewDocument();
    other.GetRow(0)->SetComment(0, "mine");
    other.SetModifiedFlag(false);
    const PosList& rows = other.m_posList;
    // A copy, not a reference, since the row itself is what the upload might change.
    const CPosData before = *rows[0];

    CountingProgress cancelling;
    // Late enough that many records have been read, so leaving the document alone is not just a
    // matter of stopping early.
    cancelling.cancelAtWait = 2000;
    // This responder has no answers and records nothing, which proves that a cancelled upload ends
    // before the question about the comments.
    ScriptedResponder local;
    ScopedResponder scope(&local);
    EXPECT_EQ(UploadIntoDocument(link, other, cancelling), TRANSFER_E_CANCELLED);
    EXPECT_TRUE(local.messages.empty());
    EXPECT_EQ(*other.m_posList[0], before);
    EXPECT_EQ(other.m_axisConfig, AxisConfig::Default());
    EXPECT_FALSE(other.IsModified());
}

TEST_F(TransferTest, UploadIntoTheDocumentKeepsCommentsOnYes) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    // The unit holds no comments, so "mine" can only come from the target's old rows: Yes carries
    // it over, No leaves the uploaded empty one. Axis settings are taken from the unit either way.
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        CVelmoraDoc target;
        target.OnNewDocument();
        target.GetRow(4)->SetComment(1, "mine");
        responder.answerMessage(answer);
        ASSERT_EQ(UploadIntoDocument(link, target, progress), 0);
        EXPECT_EQ(responder.messageTexts().back(), Text(IDS_UPLOAD_KEEP_COMMENTS));
        EXPECT_EQ(responder.messages.back().flags, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(target.GetRow(4)->GetComment(1), answer == IDYES ? "mine" : "");
        EXPECT_EQ(target.m_axisConfig, doc.m_axisConfig);
        EXPECT_TRUE(target.IsModified());
    }
}

TEST_F(TransferTest, ConfirmDownloadGivesTheUnitsAnswer) {
    Connect();
    WORD status = 0;
    // Nothing downloaded: the unit cannot take the (empty) axis information.
    ASSERT_EQ(ConfirmDownload(link, status), 0);
    EXPECT_EQ(status, 0xCCCC);
    unit->SetFaults(DownloadAnswer(0x2222));
    ASSERT_EQ(ConfirmDownload(link, status), 0);
    EXPECT_EQ(status, 0x2222);
    // 0x1111 counts as no answer yet. The wait goes on for more than 30000 ticks, over 300 looks
    // of 100 each, and then gives an error code.
    unit->SetFaults(DownloadAnswer(0x1111));
    ticks = 0;
    EXPECT_EQ(ConfirmDownload(link, status), TRANSFER_E_CONFIRM_TIMEOUT);
    EXPECT_GT(ticks, 30000);
}

// ---- The commands ----

struct DownloadCommandTest : TransferFixture {
    CVelmoraDoc doc;
    CountingProgress progress;
    void SetUp() override {
        TransferFixture::SetUp();
        FillDocument(doc, true);
    }
    // The link is not connected beforehand: the command opens it and has to close it again on
    // every path.
    int Run() { return DownloadCommand(doc, link, Hooks(doc, progress)); }
};

TEST_F(DownloadCommandTest, SucceedsConfirmsAndAsksForTheFromWrite) {
    responder.answerMessage(IDOK);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{Text(IDS_DOWNLOAD_DONE)});
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(writeFromFollowed, 1);
    // The accepted answer stays in the handshake word after a success; a refused confirmation
    // clears it to 0.
    EXPECT_EQ(unit->Peek(unitwords::kHandshake), 0x2222);
    EXPECT_FALSE(link.IsConnected());
}

TEST_F(DownloadCommandTest, RefusesAUnitWithFewerAxes) {
    struct Case {
        WORD model;
        QString shown;
    } const cases[] = {{0x1420, QStringLiteral("(") + ModelName(0x1420) + u')'}, {0x7777, QString()}};
    // The document uses three axes. A model with a name is shown in brackets, while for the
    // unknown 0x7777 the place in the text stays empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        UseUnit(ModelUnit(c.model));
        responder.answerMessage(IDOK);
        EXPECT_NE(Run(), 0);
        const QString expected = Text(IDS_DOWNLOAD_TOO_FEW_AXES).replace(QStringLiteral("%s"), c.shown);
        EXPECT_EQ(responder.messageTexts().back(), expected);
        EXPECT_EQ(responder.messages.back().flags, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(transfersRun, 0);
        // The unit's mask words are untouched, so the refusal came before anything was sent.
        EXPECT_EQ(unit->Peek(unitwords::kAxisMasks + 8), 0);
        EXPECT_FALSE(link.IsConnected());
    }
}

TEST_F(DownloadCommandTest, DataCheckAndCancelledChoiceStopBeforeTheTransfer) {
    UnitCommandHooks hooks = Hooks(doc, progress);
    hooks.checkData = [](CVelmoraDoc&) { return false; };
    EXPECT_NE(DownloadCommand(doc, link, hooks), 0);
    hooks = Hooks(doc, progress);
    hooks.chooseDownload = [](DownloadChoice& c) {
        // Changed and then cancelled: the new choice must not reach the document, which keeps its
        // kind 2.
        c = {1, 4, 80};
        return IDCANCEL;
    };
    EXPECT_NE(DownloadCommand(doc, link, hooks), 0);
    EXPECT_EQ(doc.m_nDownloadChoice, 2);
    EXPECT_EQ(transfersRun, 0);
    // Stopping here is not reported by the command, neither after the failed data check nor after
    // the cancelled dialog.
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_FALSE(link.IsConnected());
}

TEST_F(DownloadCommandTest, TheChoiceIsKeptInTheDocument) {
    UnitCommandHooks hooks = Hooks(doc, progress);
    DownloadChoice seen;
    // Keeps what the dialog was offered, the document's own 1 to 600, before the choice is
    // replaced.
    hooks.chooseDownload = [&seen](DownloadChoice& c) {
        seen = c;
        c = {2, 4, 80};
        return IDOK;
    };
    responder.answerMessage(IDOK);
    ASSERT_EQ(DownloadCommand(doc, link, hooks), 0);
    EXPECT_EQ(seen.kind, 2);
    EXPECT_EQ(seen.first, 1);
    EXPECT_EQ(seen.last, 600);
    EXPECT_EQ(doc.m_nDownloadFrom, 4);
    EXPECT_EQ(doc.m_nDownloadTo, 80);
    // 77 tables from 4 to 80 give 9 + 8 * 77 steps, so the stored range also reached the transfer.
    EXPECT_EQ(progress.range, 625);
}

TEST_F(DownloadCommandTest, RefusedConfirmationIsReportedAndTheHandshakeCleared) {
    struct Case {
        WORD answer;
        UINT message;
    } const cases[] = {{0x1234, IDS_DOWNLOAD_CONFIRM_FAILED}, {0xCCCC, IDS_DOWNLOAD_UNIT_CANNOT_OPEN}};
    // The transfer itself succeeds in both cases; the answer to the confirmation decides. 0xCCCC
    // has a message of its own and an unknown answer gets the general one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        unit->SetFaults(DownloadAnswer(c.answer));
        responder.answerMessage(IDOK);
        EXPECT_NE(Run(), 0);
        EXPECT_EQ(responder.messageTexts().back(), Text(c.message));
        EXPECT_EQ(responder.messages.back().flags, UINT(MB_ICONEXCLAMATION));  // as ShowMessage shows a plain box
        EXPECT_EQ(unit->Peek(unitwords::kHandshake), 0);
        EXPECT_EQ(writeFromFollowed, 0);
    }
}

TEST_F(DownloadCommandTest, UnconfirmedAndFailedTransfersAreReportedWithTheStopIcon) {
    unit->SetFaults(DownloadAnswer(0x1111));
    responder.answerMessage(IDOK);
    EXPECT_EQ(Run(), TRANSFER_E_CONFIRM_TIMEOUT);
    EXPECT_EQ(responder.messageTexts().back(), Text(IDS_DOWNLOAD_CONFIRM_TIMEOUT));
    EXPECT_EQ(responder.messages.back().flags, UINT(MB_ICONHAND));

    // These faults replace the silent confirmation: five accesses pass and the next fails, so the
    // result is a link error, whose text can still be made after the link is closed.
    unit->SetFaults(DropAfter(5));
    responder.answerMessage(IDOK);
    const int rc = Run();
    EXPECT_LT(rc, 0);
    EXPECT_EQ(responder.messageTexts().back(), link.FormatError(rc));
    EXPECT_EQ(writeFromFollowed, 0);
    EXPECT_FALSE(link.IsConnected());
}

struct UploadCommandTest : TransferFixture {
    CVelmoraDoc source, doc;
    CountingProgress progress;
    void SetUp() override {
        TransferFixture::SetUp();
        FillDocument(source, true);
        Connect();
        ASSERT_EQ(DownloadToUnit(link, source, progress), 0);
        // Closed again so that the command under test opens the link itself. The target starts
        // empty and unmodified, which lets a test see whether the upload changed it.
        link.Close();
        doc.OnNewDocument();
        doc.SetModifiedFlag(false);
    }
};

TEST_F(UploadCommandTest, AsksUploadsAndReports) {
    // The answers go in the order of the boxes: start the upload, drop the old comments, and close
    // the report.
    responder.answerMessage(IDYES).answerMessage(IDNO).answerMessage(IDOK);
    EXPECT_EQ(UploadCommand(doc, link, Hooks(doc, progress)), 0);
    const QStringList expected = {Text(IDS_UPLOAD_CONFIRM), Text(IDS_UPLOAD_KEEP_COMMENTS), Text(IDS_UPLOAD_DONE)};
    EXPECT_EQ(responder.messageTexts(), expected);
    EXPECT_EQ(responder.messages[2].flags, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(doc.m_axisConfig, source.m_axisConfig);
    EXPECT_EQ(doc.m_params, source.m_params);
    EXPECT_EQ(*doc.GetRow(2), *source.GetRow(2));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(link.IsConnected());
}

TEST_F(UploadCommandTest, NoAtTheQuestionDoesNothing) {
    const int accesses = unit->AccessCount();
    responder.answerMessage(IDNO);
    EXPECT_NE(UploadCommand(doc, link, Hooks(doc, progress)), 0);
    EXPECT_EQ(transfersRun, 0);
    // The question comes before the link is used at all, so No costs not even one access.
    EXPECT_EQ(unit->AccessCount(), accesses);
}

TEST_F(UploadCommandTest, FailuresAreReportedWithTheirMessages) {
    // The download in SetUp did not count its waits, because waits are counted only once a limit
    // is set. The hundred starts here, and the question about comments is not reached, so two
    // answers are enough.
    progress.cancelAtWait = 100;
    responder.answerMessage(IDYES).answerMessage(IDOK);
    EXPECT_EQ(UploadCommand(doc, link, Hooks(doc, progress)), TRANSFER_E_CANCELLED);
    EXPECT_EQ(responder.messageTexts().back(), Text(IDS_UPLOAD_ABORTED));
    EXPECT_EQ(responder.messages.back().flags, UINT(MB_ICONHAND));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_axisConfig, AxisConfig::Default());

    // A link that was never opened is enough, since the transfer's own codes have fixed texts. A
    // positive code gives an empty text.
    CUnitLink other;
    EXPECT_EQ(UploadFailureText(other, TRANSFER_E_AXIS_INFO), Text(IDS_UPLOAD_BAD_AXIS_INFO));
    EXPECT_EQ(UploadFailureText(other, TRANSFER_E_MEMORY), Text(IDS_UPLOAD_NO_MEMORY));
    EXPECT_EQ(UploadFailureText(other, 150000), QString());
}

TEST_F(UploadCommandTest, VerifyWithTheUnitComparesWithoutComments) {
    source.GetRow(0)->SetComment(0, "the unit keeps none");
    EXPECT_EQ(VerifyUnitCommand(source, link, Hooks(source, progress)), 0);
    EXPECT_EQ(verifyMask, 0);
    EXPECT_EQ(verifyMode, 1);
    EXPECT_TRUE(verifyTarget.endsWith(QStringLiteral(" - Slot No. 0"))) << verifyTarget.toStdString();

    // Changed in the document alone; the unit still holds the default speed for this table.
    source.GetRow(7)->SetSpeed(1, 4);
    EXPECT_EQ(VerifyUnitCommand(source, link, Hooks(source, progress)), 0);
    EXPECT_EQ(verifyMask, kVerifyPositioningDiffers);
    source.m_params.SetParamValue(0, 7, 1);
    EXPECT_EQ(VerifyUnitCommand(source, link, Hooks(source, progress)), 0);
    // Table 8 still differs, yet the mask names the parameters alone: a difference there is
    // reported by itself and not added to the one in the tables.
    EXPECT_EQ(verifyMask, kVerifyParamsDiffer);
    EXPECT_TRUE(responder.messages.empty());
    // Verifying reads into a set of its own, so the document keeps its differing value.
    EXPECT_EQ(source.GetRow(7)->GetSpeed(1), 4);
}

}  // namespace

namespace {

// Eight independent axes, every table with values of its own.
void FillEightAxes(CVelmoraDoc& doc) {
    doc.OnNewDocument();
    doc.m_axisConfig.m_nCount = 8;
    for (int a = 0; a < 8; ++a)
        doc.m_axisConfig.m_entries[std::size_t(a)] = MakeIndependentEntry(a);
    // i * 1000 - k is different for each table and axis, and table 1 also gets negative values,
    // from 0 down to -7.
    for (int i = 0; i < doc.GetRowCount(); ++i)
        for (int k = 0; k < 8; ++k)
            doc.GetRow(i)->SetMovement(k, i * 1000 - k);
}

}  // namespace

// An axis's block and records go in requests of up to 1024 words: 600 records of 16 words are
// ten requests, the block one of its own when written and part of the first when read.
TEST_F(TransferTest, TransfersGoInRequestsOfUpTo1024Words) {
    Connect();
    CVelmoraDoc doc;
    FillEightAxes(doc);
    struct Case {
        const char* name;
        int axes;
        int downloadRequests;
        int uploadRequests;
    };
    // 600 records of 16 words are 9600 words, 9.4 requests, so the tenth has room left for the 59
    // words of the block when reading. Eight axes take 89 requests down and 81 up. With two axes,
    // 29 and 27: each of the six unused axes still costs one read for its block.
    const Case cases[] = {
        {"eight axes", 8, 1 + 8 + 8 * 10, 1 + 8 * 10},
        {"two axes", 2, 1 + 8 + 2 * 10, 1 + 2 * 10 + 6},
    };
    for (const Case& c : cases) {
        // Both cases share one document, and the loop below only takes axes away, so a case must
        // not have more axes than the one before it.
        doc.m_axisConfig.m_nCount = c.axes;
        for (int a = c.axes; a < 8; ++a) {
            doc.m_axisConfig.m_entries[std::size_t(a)] = 0;
            // An upload leaves an unused axis's slots at their defaults.
            for (int i = 0; i < doc.GetRowCount(); ++i)
                doc.GetRow(i)->ResetSlot(a);
        }
        CountingProgress progress;
        int before = unit->AccessCount();
        ASSERT_EQ(DownloadToUnit(link, doc, progress), 0) << c.name;
        EXPECT_EQ(unit->AccessCount() - before, c.downloadRequests) << c.name;
        // The steps do not follow the requests: both cases count 9 + 8 * 600 = 4809, though one
        // makes 89 requests and the other 29.
        EXPECT_EQ(progress.steps, DownloadStepCount(DOWNLOAD_WITH_TABLES, 1, 600)) << c.name;

        ConfigDataSet set;
        CountingProgress up;
        before = unit->AccessCount();
        ASSERT_EQ(UploadFromUnit(link, set, up), 0) << c.name;
        EXPECT_EQ(unit->AccessCount() - before, c.uploadRequests) << c.name;
        EXPECT_EQ(up.steps, kUploadStepCount) << c.name;
        EXPECT_EQ(doc.CompareWith(set, false), 0) << c.name;
    }
}

// The bar moves once a record from the words already read, and a cancellation stops the upload
// at the record it was asked at, not at the end of a request.
TEST_F(TransferTest, ACancelledUploadStopsAtTheRecordItWasAskedAt) {
    Connect();
    CVelmoraDoc doc;
    FillEightAxes(doc);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    // 1 to 3 are at the very start, 70 is past the 64 records that one request can bring, 601 is
    // about where the first axis ends, and 4000 is deep in a later one.
    for (int cancelAt : {1, 2, 3, 70, 601, 4000}) {
        ConfigDataSet set;
        CountingProgress cancelling;
        cancelling.cancelAtWait = cancelAt;
        EXPECT_EQ(UploadFromUnit(link, set, cancelling), TRANSFER_E_CANCELLED) << cancelAt;
        // Wait answers true for the first time on call cancelAt + 1, and no further call may
        // follow: a limit of 70 gives 71 waits.
        EXPECT_EQ(cancelling.waits, cancelAt + 1) << cancelAt;
        // Two fewer than the waits: one wait comes without a step, and the one that cancels is not
        // followed by its step. For 70 that is 69 steps.
        EXPECT_EQ(cancelling.steps, cancelAt - 1) << cancelAt;
        EXPECT_TRUE(set.m_posList.empty()) << cancelAt;
    }
}
