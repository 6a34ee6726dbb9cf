/*
 * Drives the download, upload, verify and FROM write commands from the document through their
 * windows to the simulated unit. A command goes in through OnCmdMsg, the queued handlers stand in
 * for the user in each window, and the outcome is read back from the unit's words, the document
 * and the list of messages. Most tests call the windows' work or timer methods directly; a few let
 * the window run its own modal loop. The last group tests the range dialog alone, without a link.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "../LinkFixture.h"
#include "TempConfig.h"
#include "app/ui/Wiring.h"
#include "document/DocTransfer.h"
#include "document/UnitCommands.h"
#include "document/VelmoraDoc.h"
#include "link/LinkTicks.h"
#include "link/ui/DownloadRangeDlg.h"
#include "link/ui/FromWriteWaitDlg.h"
#include "link/ui/TransferProgressDlg.h"
#include "link/ui/UnitCommandsUi.h"
#include "model/ProjectFile.h"
#include "model/ui/ResultLabel.h"
#include "model/ui/VerifyResultDlg.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "unitsim/UnitWords.h"

namespace {

// The download's data check of a document without a view: every project passes.
bool PassingCheck(CVelmoraDoc&) { return true; }

QString Text(UINT id) { return Resources::LoadString(id); }

// The responder passes dialogs as QObject pointers, and the cast is unchecked, so the object must
// be a widget. The type asked for must match the control with that id.
template <class T>
T* Control(QObject* dialog, int id) {
    return FindControlAs<T>(static_cast<QWidget*>(dialog), id);
}

struct TransferWindowsTest : LinkFixture {
    QWidget mainWindow;
    CVelmoraDoc doc;
    std::int64_t ticks = 0;

    void SetUp() override {
        LinkFixture::SetUp();
        // Each reading moves the time on by 100, so code that waits for ticks gets ahead without
        // real waiting.
        SetLinkTickSource([this] { return ticks += 100; });
        doc.OnNewDocument();
        doc.m_axisConfig.m_nCount = 2;
        doc.m_axisConfig.m_entries = {MakeIndependentEntry(0), MakeIndependentEntry(1)};
        // The tests follow this one value and comment through the transfers: -5 goes to the unit
        // as a word, and "mine" shows whether the comments survive.
        doc.GetRow(3)->SetMovement(1, -5);
        doc.GetRow(3)->SetComment(1, "mine");
        // Clears the flag after the preparation, so a later IsModified tells only what the command
        // did.
        doc.SetModifiedFlag(false);
        WireDocument(doc, {&mainWindow, {}, PassingCheck});
    }
    void TearDown() override {
        // The tick source captures this fixture and must be gone before the fixture is destroyed.
        SetLinkTickSource(nullptr);
        LinkFixture::TearDown();
    }
    // The FROM wait as its timer would run it, with the unit's clock stepped between the ticks.
    std::function<int(QObject*)> RunFromWait() {
        return [this](QObject* dialog) {
            auto* d = static_cast<CFromWriteWaitDlg*>(dialog);
            // The handler replaces the modal loop, so the start of the dialog and its timer ticks
            // have to be called by hand. The loop ends when a tick finds the unit finished and the
            // dialog stops running.
            d->OnInitDialog();
            while (d->IsRunning()) {
                clock->Advance(500);
                d->OnTimer();
            }
            return d->result();
        };
    }
    // Static, so it can be queued directly as a dialog handler; the result of the work becomes the
    // result of the window.
    static int RunWork(QObject* dialog) { return static_cast<CTransferProgressDlg*>(dialog)->RunWork(); }
};

TEST_F(TransferWindowsTest, DownloadRunsThroughItsWindowsAndTheFromWriteFollows) {
    responder.answerDialog(CDownloadRangeDlg::IDD, [](QObject* dialog) {
        EXPECT_TRUE(Control<QRadioButton>(dialog, CDownloadRangeDlg::IDC_RANGE_ALL)->isChecked());
        Control<QRadioButton>(dialog, CDownloadRangeDlg::IDC_RANGE_PART)->click();
        // A space after the dash is accepted, and the document ends up with 4 and 80. A space
        // before the dash is refused, as the range dialog tests show.
        Control<QLineEdit>(dialog, CDownloadRangeDlg::IDC_RANGE_EDIT)->setText(QStringLiteral("4- 80"));
        Control<QPushButton>(dialog, IDOK)->click();
        return static_cast<QDialog*>(dialog)->result();
    });
    responder.answerDialog(CTransferProgressDlg::IDD, [](QObject* dialog) {
        EXPECT_EQ(static_cast<QWidget*>(dialog)->windowTitle(), Text(IDS_PROGRESS_DOWNLOAD_TITLE));
        // A download offers no cancel, while the upload test finds the same button visible.
        EXPECT_FALSE(Control<QPushButton>(dialog, IDCANCEL)->isVisible());
        const int result = RunWork(dialog);
        EXPECT_EQ(Control<QProgressBar>(dialog, CTransferProgressDlg::IDC_PROGRESS)->maximum(), 625);
        EXPECT_EQ(Control<QProgressBar>(dialog, CTransferProgressDlg::IDC_PROGRESS)->value(), 625);
        return result;
    });
    responder.answerMessage(IDOK);
    ASSERT_TRUE(doc.OnCmdMsg(ID_DOWNLOAD_TO_UNIT));
    EXPECT_EQ(responder.messageTexts(), QStringList{Text(IDS_DOWNLOAD_DONE)});
    EXPECT_EQ(doc.m_nDownloadFrom, 4);
    EXPECT_EQ(doc.m_nDownloadTo, 80);
    // -5 as a 16-bit word is 65536 - 5 = 65531, or 0xFFFB. Row 3 is reached by a range that starts
    // at 4 because rows count from 0 and the range counts from 1.
    EXPECT_EQ(unit->Peek(unitwords::PosRecord(1, 3) + 16), 0xFFFB);

    // The Write to FROM command comes by itself, once the download command has returned.
    responder.answerMessage(IDYES);
    responder.answerDialog(CFromWriteWaitDlg::IDD, RunFromWait());
    responder.answerMessage(IDOK);
    QCoreApplication::processEvents();
    // The list covers both commands in order. The question is formatted with 0, and kFromCount
    // reads 1 after the write.
    const QStringList expected = {Text(IDS_DOWNLOAD_DONE),
                                  QString::asprintf(Text(IDS_FROM_CONFIRM).toUtf8().constData(), 0),
                                  Text(IDS_FROM_DONE)};
    EXPECT_EQ(responder.messageTexts(), expected);
    EXPECT_EQ(unit->Peek(unitwords::kFromCount), 1);
    EXPECT_TRUE(responder.allAnswersUsed());
}

TEST_F(TransferWindowsTest, ARefusingDataCheckStopsTheDownloadBeforeTheChoice) {
    int checks = 0;
    // Wires the document again with a check that refuses, in place of the passing one from SetUp.
    WireDocument(doc, {&mainWindow, {}, [&checks](CVelmoraDoc&) {
                           ++checks;
                           return false;
                       }});
    ASSERT_TRUE(doc.OnCmdMsg(ID_DOWNLOAD_TO_UNIT));
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(responder.dialogs.empty());
    // The word is still 0, so nothing was sent to the unit.
    EXPECT_EQ(unit->Peek(unitwords::kAxisMasks + 8), 0);
    EXPECT_FALSE(doc.m_link.IsConnected());
}

TEST_F(TransferWindowsTest, CancelMidUploadLeavesTheDocumentAsItWas) {
    ASSERT_EQ(doc.m_link.Open(&mainWindow, 1, 1, 0), 0);
    // Fills the unit with the document's data. The plain TransferProgress serves as a silent
    // progress and lives until the end of this statement, which is long enough for the call.
    ASSERT_EQ(DownloadToUnit(doc.m_link, doc, *std::make_unique<TransferProgress>()), 0);
    // The command under test opens the link itself, so it starts from a closed one.
    doc.m_link.Close();
    CVelmoraDoc before;
    before.OnNewDocument();
    doc.GetRow(3)->SetMovement(1, 99);  // differs from the unit now

    responder.answerMessage(IDYES);
    responder.answerDialog(CTransferProgressDlg::IDD, [](QObject* dialog) {
        EXPECT_TRUE(Control<QPushButton>(dialog, IDCANCEL)->isVisible());
        auto* bar = Control<QProgressBar>(dialog, CTransferProgressDlg::IDC_PROGRESS);
        auto* cancel = Control<QPushButton>(dialog, IDCANCEL);
        // With an interval of 0 the timer fires each time RunWork lets events through. The click
        // waits until the bar has passed 1000, so the cancel lands in the middle of the transfer
        // and not before it.
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [bar, cancel] {
            if (bar->value() > 1000)
                cancel->click();
        });
        clicker.start(0);
        const int result = RunWork(dialog);
        // The two bounds show that the work had begun and was stopped short.
        EXPECT_GT(bar->value(), 1000);
        EXPECT_LT(bar->value(), 4809);
        return result;
    });
    responder.answerMessage(IDOK);
    ASSERT_TRUE(doc.OnCmdMsg(ID_UPLOAD_FROM_UNIT));
    EXPECT_EQ(responder.messageTexts().back(), Text(IDS_UPLOAD_ABORTED));
    // The unit holds -5, so 99 shows that what had been read before the cancel never reached the
    // document.
    EXPECT_EQ(doc.GetRow(3)->GetMovement(1), 99);
    EXPECT_EQ(doc.GetRow(3)->GetComment(1), "mine");
    // Setting a movement on a row does not raise the flag by itself, so a raised flag would have
    // come from the upload.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TransferWindowsTest, UploadKeepsTheCommentsOnYes) {
    ASSERT_EQ(doc.m_link.Open(&mainWindow, 1, 1, 0), 0);
    ASSERT_EQ(DownloadToUnit(doc.m_link, doc, *std::make_unique<TransferProgress>()), 0);
    doc.m_link.Close();
    doc.GetRow(3)->SetMovement(1, 99);
    // Used in this order: start the upload, keep the comments, close the final message.
    responder.answerMessage(IDYES).answerMessage(IDYES).answerMessage(IDOK);
    responder.answerDialog(CTransferProgressDlg::IDD, RunWork);
    ASSERT_TRUE(doc.OnCmdMsg(ID_UPLOAD_FROM_UNIT));
    EXPECT_EQ(responder.messageTexts().back(), Text(IDS_UPLOAD_DONE));
    // The movement comes from the unit and replaces 99, while the comment below stays the
    // document's own.
    EXPECT_EQ(doc.GetRow(3)->GetMovement(1), -5);
    EXPECT_EQ(doc.GetRow(3)->GetComment(1), "mine");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(TransferWindowsTest, VerifyUnitShowsTheColouredLines) {
    ASSERT_EQ(doc.m_link.Open(&mainWindow, 1, 1, 0), 0);
    ASSERT_EQ(DownloadToUnit(doc.m_link, doc, *std::make_unique<TransferProgress>()), 0);
    doc.m_link.Close();
    // Changed after the download, so the parameters are the only data that differ from the unit.
    doc.m_params.SetParamValue(0, 6, 1);  // an unused axis's parameter still counts
    responder.answerDialog(CTransferProgressDlg::IDD, [](QObject* dialog) {
        EXPECT_EQ(static_cast<QWidget*>(dialog)->windowTitle(), Text(IDS_PROGRESS_VERIFY_TITLE));
        return RunWork(dialog);
    });
    responder.answerDialog(CVerifyResultDlg::IDD, [](QObject* dialog) {
        auto* target = Control<QLineEdit>(dialog, CVerifyResultDlg::IDC_TARGET);
        EXPECT_TRUE(target->text().endsWith(QStringLiteral(" - Slot No. 0")));
        // One expected result line. An invalid colour means that the background is not compared,
        // as for the position line, which stays disabled and carries no verdict once the
        // parameters disagree.
        struct Line {
            int id;
            const char* text;
            bool enabled;
            QColor color;
        } const lines[] = {
            {CVerifyResultDlg::IDC_AXIS_LINE, "Axis infomation - Agree", true, QColor(0, 255, 0)},
            {CVerifyResultDlg::IDC_PARAM_LINE, "Parameter data - Disagree", true, QColor(255, 0, 0)},
            {CVerifyResultDlg::IDC_POS_LINE, "Positioninng data", false, QColor()},
            {CVerifyResultDlg::IDC_OVERALL_LINE, "Result of verification - Disagree", true, QColor(255, 0, 0)},
        };
        for (const Line& l : lines) {
            auto* label = Control<CResultLabel>(dialog, l.id);
            EXPECT_EQ(label->text(), QString::fromLatin1(l.text));
            EXPECT_EQ(label->isEnabled(), l.enabled);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            if (l.color.isValid()) {
                EXPECT_EQ(label->BackgroundColor(), l.color);
            }
        }
        EXPECT_TRUE(Control<QWidget>(dialog, CVerifyResultDlg::IDC_NOTE)->isVisible());
        return IDCANCEL;
    });
    ASSERT_TRUE(doc.OnCmdMsg(ID_VERIFY_UNIT));
    // The outcome is shown in the result window alone, with no message box.
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(TransferWindowsTest, VerifyWithAFileShowsItsPathAndNoNote) {
    TempConfig folder;
    const QString path = folder.file(QStringLiteral("same.vlm"));
    {
        // The inner block closes the file, so its contents are written out before the command
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileExceptionRecord ex;
        ASSERT_EQ(SaveProject(file, ex, doc), 0);
    }
    // Answers the file selection that the command opens first.
    responder.answerFile(path);
    responder.answerDialog(CVerifyResultDlg::IDD, [&path](QObject* dialog) {
        EXPECT_EQ(Control<QLineEdit>(dialog, CVerifyResultDlg::IDC_TARGET)->text(), path);
        EXPECT_FALSE(Control<QWidget>(dialog, CVerifyResultDlg::IDC_NOTE)->isVisible());
        EXPECT_EQ(Control<CResultLabel>(dialog, CVerifyResultDlg::IDC_OVERALL_LINE)->text(),
                  QStringLiteral("Result of verification - Agree"));
        return IDCANCEL;
    });
    ASSERT_TRUE(doc.OnCmdMsg(ID_VERIFY_FILE));
    EXPECT_TRUE(responder.allAnswersUsed());
}

TEST_F(TransferWindowsTest, VerifyFileResultHidesTheNote) {
    CVerifyResultDlg dlg(&mainWindow);
    // The markup must come back unchanged, as the target is shown literally.
    dlg.SetTarget(QStringLiteral("<b>a.vlm</b>"));
    dlg.SetMode(CVerifyResultDlg::kModeFile);
    dlg.SetDiffer(7);  // ignored
    dlg.show();
    EXPECT_FALSE(Control<QWidget>(&dlg, CVerifyResultDlg::IDC_NOTE)->isVisible());
    EXPECT_EQ(Control<QLineEdit>(&dlg, CVerifyResultDlg::IDC_TARGET)->text(), QStringLiteral("<b>a.vlm</b>"));
    // Walks the ids from the axis line to the overall line, so the result lines must keep
    // consecutive ids.
    for (int id = CVerifyResultDlg::IDC_AXIS_LINE; id <= CVerifyResultDlg::IDC_OVERALL_LINE; ++id) {
        EXPECT_TRUE(Control<CResultLabel>(&dlg, id)->text().endsWith(QStringLiteral(" - Agree")));
        EXPECT_EQ(Control<CResultLabel>(&dlg, id)->BackgroundColor(), QColor(0, 255, 0));
    }
}

// Lets the progress window run its own modal loop.
class RealProgressWindow : public ModalResponder {
public:
    int message(const MessageRequest&) override { return IDOK; }
    std::optional<int> dialog(QObject*, int dialogId) override {
        seen = dialogId;
        // No value means no scripted answer, so the window enters its own modal loop.
        return std::nullopt;
    }
    int seen = 0;
};

TEST_F(TransferWindowsTest, ProgressWindowStartsItsWorkByItselfAndEndsWithItsResult) {
    ASSERT_EQ(doc.m_link.Open(&mainWindow, 1, 1, 0), 0);
    RealProgressWindow real;
    // Takes over from the fixture's scripted responder for this test; otherwise DoModal would look
    // for a queued handler.
    ScopedResponder scope(&real);
    CTransferProgressDlg dlg(&doc, &doc.m_link, TRANSFER_MODE_DOWNLOAD, nullptr, &mainWindow);
    // Nobody calls RunWork here: the window starts it from its own loop and returns its result, 0
    // for a complete transfer.
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(real.seen, CTransferProgressDlg::IDD);
    EXPECT_EQ(unit->Peek(unitwords::PosRecord(1, 3) + 16), 0xFFFB);
}

TEST_F(TransferWindowsTest, FromWaitWindowEndsByItselfWhenTheUnitHasFinished) {
    ASSERT_EQ(doc.m_link.Open(&mainWindow, 1, 1, 0), 0);
    RealProgressWindow real;
    ScopedResponder scope(&real);
    CFromWriteWaitDlg finished(&doc.m_link, &mainWindow);
    // The unit has no write under way, so the wait ends with IDOK without any click.
    EXPECT_EQ(finished.DoModal(), IDOK);
    // A handshake value the wait does not know ends it with IDNO, and a missing link below ends it
    // with IDABORT.
    unit->Poke(unitwords::kHandshake, 0x1234);
    CFromWriteWaitDlg odd(&doc.m_link, &mainWindow);
    EXPECT_EQ(odd.DoModal(), IDNO);
    CFromWriteWaitDlg noLink(nullptr, &mainWindow);
    EXPECT_EQ(noLink.DoModal(), IDABORT);
}

TEST_F(TransferWindowsTest, ProgressWithoutDocumentOrTargetEndsAtOnce) {
    CTransferProgressDlg noDoc(nullptr, &doc.m_link, TRANSFER_MODE_UPLOAD, nullptr, &mainWindow);
    // Without a document the work returns 3; without a target for the verify it returns 0. The
    // link was not opened, so neither run depends on the unit.
    EXPECT_EQ(noDoc.RunWork(), 3);
    CTransferProgressDlg noTarget(&doc, &doc.m_link, TRANSFER_MODE_VERIFY, nullptr, &mainWindow);
    EXPECT_EQ(noTarget.RunWork(), 0);
}

TEST_F(TransferWindowsTest, FromWaitBlinksItsLabel) {
    ASSERT_EQ(doc.m_link.Open(&mainWindow, 1, 1, 0), 0);
    // This handshake value keeps the wait running, so the ticks below only blink the label: the
    // first empties it, the second brings the text back.
    unit->Poke(unitwords::kHandshake, 0xAAAA);
    CFromWriteWaitDlg dlg(&doc.m_link, &mainWindow);
    dlg.show();
    dlg.OnInitDialog();
    auto* label = Control<QWidget>(&dlg, CFromWriteWaitDlg::IDC_LABEL);
    const QString text = static_cast<QLabel*>(label)->text();
    EXPECT_EQ(text, QStringLiteral("Writing to FROM"));
    dlg.OnTimer();
    EXPECT_TRUE(static_cast<QLabel*>(label)->text().isEmpty());
    dlg.OnTimer();
    EXPECT_EQ(static_cast<QLabel*>(label)->text(), text);
    // With the handshake at 0 the next tick closes the window with IDOK.
    unit->Poke(unitwords::kHandshake, 0);
    dlg.OnTimer();
    EXPECT_FALSE(dlg.IsRunning());
    EXPECT_EQ(dlg.result(), IDOK);
}

// ---- The download choice ----

struct DownloadRangeDlgTest : ::testing::Test {
    // Declared before the scope object that points to it, so it is destroyed later.
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    CDownloadRangeDlg dlg;
    DownloadRangeDlgTest() { InstallProgramResources(); }
    QWidget* C(int id) { return FindControl(&dlg, id); }
    // Controls are addressed by number in these tests: 2900 and 2901 choose kinds 1 and 2, 2903
    // and 2904 choose all or a part, and 2905 holds the range text.
    void Show(int kind, int first, int last) {
        dlg.SetKind(kind);
        dlg.SetRange(first, last);
        dlg.show();
    }
};

TEST_F(DownloadRangeDlgTest, RangeControlsFollowTheKindAndTheAllFlag) {
    // 1 to 600 is the whole table, so the dialog opens with "All" chosen.
    Show(1, 1, 600);
    EXPECT_TRUE(static_cast<QRadioButton*>(C(2900))->isChecked());
    EXPECT_FALSE(C(2902)->isEnabled());
    EXPECT_FALSE(C(2905)->isEnabled());
    static_cast<QRadioButton*>(C(2901))->click();
    EXPECT_TRUE(C(2902)->isEnabled());
    EXPECT_FALSE(C(2905)->isEnabled());  // "All" stays chosen
    static_cast<QRadioButton*>(C(2904))->click();
    // The range text is enabled only if both the kind with tables and the partial range are
    // chosen.
    EXPECT_TRUE(C(2905)->isEnabled());
    static_cast<QRadioButton*>(C(2900))->click();
    EXPECT_FALSE(C(2902)->isEnabled());
    EXPECT_FALSE(C(2905)->isEnabled());
    static_cast<QRadioButton*>(C(2901))->click();
    // The partial choice survived the switch to the other kind and back, so the text is enabled
    // again without another click on 2904.
    EXPECT_TRUE(C(2905)->isEnabled());
}

TEST_F(DownloadRangeDlgTest, OpensWithTheRangeAndTicksAllOnlyForTheWholeTable) {
    Show(2, 4, 80);
    EXPECT_TRUE(static_cast<QRadioButton*>(C(2904))->isChecked());
    EXPECT_EQ(static_cast<QLineEdit*>(C(2905))->text(), QStringLiteral("4-80"));
    EXPECT_TRUE(C(2905)->isEnabled());
}

TEST_F(DownloadRangeDlgTest, OkTakesAValidRangeAndRefusesOthers) {
    Show(2, 4, 80);
    auto* edit = static_cast<QLineEdit*>(C(2905));
    // In turn: a space before the dash, a start below 1, an end above 600, a reversed range and no
    // text. Each raises one message and leaves the dialog open for a correction.
    for (const char* bad : {"4 -80", "0-5", "5-601", "10-3", ""}) {
        SCOPED_TRACE(bad);
        edit->setText(QString::fromLatin1(bad));
        responder.answerMessage(IDOK);
        dlg.OnOK();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(responder.messages.back().text, Text(40007));
        EXPECT_EQ(responder.messages.back().flags, UINT(MB_OK | MB_ICONHAND));
    }
    // A single number is taken as the end of a range that starts at 1, so this gives 1 to 5.
    // Spaces around it are ignored.
    edit->setText(QStringLiteral(" 5 "));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetFirst(), 1);
    EXPECT_EQ(dlg.GetLast(), 5);
    EXPECT_FALSE(dlg.IsAll());
}

// The range belongs to the tables: a kind without tables takes no notice of its text.
TEST_F(DownloadRangeDlgTest, OkWithoutTablesIgnoresTheRangeText) {
    Show(2, 4, 80);
    // This reversed range would be refused if the tables were part of the download.
    static_cast<QLineEdit*>(C(2905))->setText(QStringLiteral("10-3"));
    static_cast<QRadioButton*>(C(2900))->click();
    static_cast<QPushButton*>(C(IDOK))->click();
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetKind(), 1);
}

TEST_F(DownloadRangeDlgTest, AllGivesTheWholeTable) {
    Show(2, 4, 80);
    static_cast<QRadioButton*>(C(2903))->click();
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetFirst(), 1);
    // "All" replaces the 4 to 80 the dialog opened with by the full 1 to 600.
    EXPECT_EQ(dlg.GetLast(), 600);
    EXPECT_TRUE(dlg.IsAll());
    EXPECT_EQ(dlg.GetKind(), 2);
}

}  // namespace
