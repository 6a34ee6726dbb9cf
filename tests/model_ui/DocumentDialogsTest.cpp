// The document's commands driven through the real dialogs, answered through the modal seam.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "document/VelmoraApp.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/GroupSettingsDlg.h"
#include "document/VelmoraDoc.h"
#include "app/ui/Wiring.h"
#include "platform/View.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

// Runs the new document, change axis and file property commands through their real dialogs and
// checks what happens to the document. The fixture fills every axis with recognisable speeds and
// unit settings, so a test can tell data that was kept from data that was reset. Handlers tick
// boxes, drag axes or edit fields, and press a button whose result goes back to the command. A
// recording view shows whether the document announced a change.
constexpr int kCreator = 1453, kComment = 1454, kDate = 1455, kFileName = 1462;

// Fills the entries from the front and sets the count to match; the places after them stay as
// AxisConfig initialises them. The caller must not pass more entries than the array holds.
AxisConfig ConfigOf(std::vector<AxisEntry> entries) {
    AxisConfig c;
    for (std::size_t i = 0; i < entries.size(); ++i)
        c.m_entries[i] = entries[i];
    c.m_nCount = int(entries.size());
    return c;
}

// Records each update hint, so an empty list means the views were not told of a change, and a
// single -1 means one full rebuild.
class HintView : public CView {
public:
    std::vector<long> hints;
    void OnUpdate(CView*, long hint, QObject*) override { hints.push_back(hint); }
};

// Clicks the button and returns the dialog's result, which a handler passes on as the answer of
// the modal call.
int Press(QObject* dlg, int button) {
    FindControlAs<QPushButton>(static_cast<QWidget*>(dlg), button)->click();
    return static_cast<QDialog*>(dlg)->result();
}

QLineEdit* Edit(QObject* dlg, int id) { return FindControlAs<QLineEdit>(static_cast<QWidget*>(dlg), id); }

// The used-axis dialog ticking exactly the given axes.
std::function<int(QObject*)> TickAxes(std::uint16_t ticks) {
    return [=](QObject* d) {
        // Bit k stands for axis k + 1: 0x07 ticks axes 1 to 3 and clears the other five, whatever
        // the dialog showed at first.
        for (int k = 0; k < 8; ++k)
            FindControlAs<QCheckBox>(static_cast<QWidget*>(d), IDC_USED_AXIS_FIRST + k)->setChecked(ticks & (1u << k));
        return Press(d, IDOK);
    };
}

// The group dialog: every listed axis dragged to its group (0..3) or, for -1, to Independent.
std::function<int(QObject*)> Arrange(std::vector<std::pair<int, int>> moves, int button = IDOK) {
    return [=](QObject* o) {
        auto* d = static_cast<CGroupSettingsDlg*>(o);
        // The drags below use on-screen rectangles, so the window has to be shown before they are
        // read.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        for (auto [axis, place] : moves) {
            // Looked up anew for every move, because an earlier drag may have changed the groups
            // and positions. A negative value means the axis is independent.
            const int from = d->GroupOf(axis);
            // For a grouped axis, the loop compares the axis found at the centre of slots 0 and 1;
            // if neither matches, slot 2 is used. An independent axis is picked up by its own
            // tile.
            int slot = 0;
            while (from >= 0 && slot < 2 && d->AxisAt(d->SlotRect(from, slot).center()) != axis)
                ++slot;
            const QPoint start = from < 0 ? d->TileRect(axis).center() : d->SlotRect(from, slot).center();
            // For Independent, the drop point lies 3 pixels from the left edge at the height of
            // the first tile; otherwise it is the middle of the target group.
            const QPoint end = place < 0 ? QPoint(3, d->TileRect(0).center().y()) : d->GroupRect(place).center();
            QTest::mousePress(d, Qt::LeftButton, {}, start);
            QTest::mouseMove(d, end);
            QTest::mouseRelease(d, Qt::LeftButton, {}, end);
        }
        return Press(d, button);
    };
}

class DocumentDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
        WireDocument(doc);
        // Gives all eight axes the speed 4321 in every row, a marker that SlotsKept() looks for
        // and a reset removes.
        for (int i = 0; i < doc.GetRowCount(); ++i)
            for (int k = 0; k < 8; ++k)
                doc.GetRow(i)->SetSpeed(k, 4321);
        for (int k = 0; k < 8; ++k)
            doc.m_params.SetParamValue(ParamUnitSetting, k, 2);
        // Two stored widths make it visible whether a command discards them: they survive a change
        // that is declined and are emptied by one that resets axes.
        doc.m_paramColumnWidths = {80, 80};
        doc.AddView(&view);
    }
    // The view is declared after the document and so is destroyed before it; detaching it here
    // keeps the document from holding a pointer to a dead view.
    void TearDown() override { doc.RemoveView(&view); }

    bool SlotsKept(int k) const {
        for (int i = 0; i < doc.GetRowCount(); ++i)
            if (doc.GetRow(i)->GetSpeed(k) != 4321)
                return false;
        return true;
    }
    // Stricter than the opposite of SlotsKept(): the whole slot must equal a default one in every
    // row, not just have lost its marker speed.
    bool SlotsReset(int k) const {
        for (int i = 0; i < doc.GetRowCount(); ++i)
            if (!(doc.GetRow(i)->Slots()[std::size_t(k)] == PosSlot()))
                return false;
        return true;
    }
    bool ParamsKept(int k) const { return doc.m_params.GetParamValue(ParamUnitSetting, k) == 2; }
    // Compares the axis's whole parameter block with that of a newly built set, so a partial reset
    // fails.
    bool ParamsReset(int k) const { return *doc.m_params.GetBlock(k) == *CParamSet().GetBlock(k); }

    TempConfig config;
    ScriptedResponder responder;
    // Declared after the responder, so it is destroyed first and never refers to one that is gone.
    ScopedResponder scope{&responder};
    CVelmoraDoc doc;
    HintView view;
};

TEST_F(DocumentDialogsTest, NewDocumentRunsTheSetupDialogs) {
    CVelmoraApp app;
    app.m_nStartupFlags = 0x01;
    responder.answerDialog(IDD_USED_AXIS, TickAxes(0x03)).answerDialog(IDD_GROUP_SETTINGS, Arrange({{0, 0}, {1, 0}}));
    ASSERT_TRUE(doc.OnNewDocument());
    // This is the entry produced by dragging axes 1 and 2 into group A; its low bits, 0x3, are the
    // bits of those two axes.
    EXPECT_EQ(doc.m_axisConfig, ConfigOf({0x01020003u}));
    EXPECT_EQ(doc.GetRowCount(), 600);
    EXPECT_TRUE(SlotsReset(0));

    responder.answerDialog(IDD_USED_AXIS, [](QObject* d) { return Press(d, IDCANCEL); });
    // Cancelling the first dialog makes the call fail and leaves the configuration from the run
    // above in place.
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_axisConfig, ConfigOf({0x01020003u}));
}

// Answering No sends the user back to the used-axis dialog within the same command, which is why
// one command consumes five answers. The second arrangement equals the starting one, so there is
// nothing to confirm.
TEST_F(DocumentDialogsTest, ChangeAxisAnsweredNoThenPutBackChangesNothing) {
    doc.m_axisConfig = ConfigOf({0x01020003u, 0x00010004u});
    // Group A dissolved, then No; the second run puts group A back, so nothing is asked again.
    responder.answerDialog(IDD_USED_AXIS, TickAxes(0x07))
        .answerDialog(IDD_GROUP_SETTINGS, Arrange({{0, -1}, {1, -1}}))
        .answerMessage(IDNO)
        .answerDialog(IDD_USED_AXIS, TickAxes(0x07))
        .answerDialog(IDD_GROUP_SETTINGS, Arrange({{0, 0}, {1, 0}}));
    EXPECT_TRUE(doc.OnCmdMsg(ID_CHANGE_AXIS));
    EXPECT_TRUE(responder.allAnswersUsed());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Resources::LoadString(IDS_CHANGE_AXIS_CONFIRM));
    EXPECT_EQ(responder.messages[0].flags, MB_YESNO | MB_ICONINFORMATION);
    EXPECT_EQ(doc.m_axisConfig, ConfigOf({0x01020003u, 0x00010004u}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(SlotsKept(k)) << k;
        EXPECT_TRUE(ParamsKept(k)) << k;
    }
    EXPECT_EQ(doc.m_paramColumnWidths.size(), 2u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(DocumentDialogsTest, ChangeAxisFromTwoIndependentAxesToGroupAResetsBoth) {
    doc.m_axisConfig = ConfigOf({0x00010001u, 0x00010002u, 0x00010004u});
    responder.answerDialog(IDD_USED_AXIS, TickAxes(0x07))
        .answerDialog(IDD_GROUP_SETTINGS, Arrange({{0, 0}, {1, 0}}))
        .answerMessage(IDYES);
    EXPECT_TRUE(doc.OnCmdMsg(ID_CHANGE_AXIS));
    EXPECT_EQ(doc.m_axisConfig, ConfigOf({0x01020003u, 0x00010004u}));
    // The entries of axes 1 and 2 are replaced by a group entry, so their slots and parameter
    // blocks return to defaults.
    for (int k : {0, 1}) {
        EXPECT_TRUE(SlotsReset(k)) << k;
        EXPECT_TRUE(ParamsReset(k)) << k;
    }
    EXPECT_TRUE(SlotsKept(2));  // axis 3's entry did not change
    EXPECT_TRUE(ParamsKept(2));
    EXPECT_TRUE(SlotsKept(5));  // an axis not used is left alone
    EXPECT_TRUE(doc.m_paramColumnWidths.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.hints, std::vector<long>{-1});
}

TEST_F(DocumentDialogsTest, ChangeAxisCancelledOrOnlyRemovingEntries) {
    doc.m_axisConfig = ConfigOf({0x01020003u, 0x00010004u});
    responder.answerDialog(IDD_USED_AXIS, [](QObject* d) { return Press(d, IDCANCEL); });
    EXPECT_TRUE(doc.OnCmdMsg(ID_CHANGE_AXIS));
    EXPECT_EQ(doc.m_axisConfig, ConfigOf({0x01020003u, 0x00010004u}));
    EXPECT_TRUE(view.hints.empty());

    // Un-ticking axis 3 only removes an entry: no question, no reset, the views rebuilt.
    responder.answerDialog(IDD_USED_AXIS, TickAxes(0x03)).answerDialog(IDD_GROUP_SETTINGS, Arrange({}));
    EXPECT_TRUE(doc.OnCmdMsg(ID_CHANGE_AXIS));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(doc.m_axisConfig, ConfigOf({0x01020003u}));
    EXPECT_TRUE(SlotsKept(0));
    // The data of axis 3 is kept even though the axis is no longer used.
    EXPECT_TRUE(SlotsKept(2));
    // One hint in total: the cancelled run before added none.
    EXPECT_EQ(view.hints, std::vector<long>{-1});
}

TEST_F(DocumentDialogsTest, FilePropertyMarksModifiedOnlyForAChangedText) {
    const QString path = config.file(QStringLiteral("line1.vlm"));
    // The file has to exist on disk, because the dialog shows its modification date and absolute
    // path.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.SetPathName(path, false);
    doc.SetCreator("Kato");
    // Cleared after the creator is set, so that a flag seen later can only come from the dialog.
    doc.SetModifiedFlag(false);
    const QString date = QFileInfo(path).lastModified().toString(QStringLiteral("yyyy/MM/dd"));

    // Capturing by reference works here because the handler runs inside the command call below,
    // while path and date still exist.
    responder.answerDialog(IDD_FILE_PROPERTY, [&](QObject* d) {
        EXPECT_EQ(Edit(d, kFileName)->text(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(Edit(d, kCreator)->text(), QStringLiteral("Kato"));
        EXPECT_EQ(FindControlAs<QLabel>(static_cast<QWidget*>(d), kDate)->text(), date);
        return Press(d, IDOK);
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_PROPERTIES));
    EXPECT_FALSE(doc.IsModified());

    responder.answerDialog(IDD_FILE_PROPERTY, [](QObject* d) {
        Edit(d, kComment)->setText(QStringLiteral("press line"));
        return Press(d, IDCANCEL);
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_PROPERTIES));
    EXPECT_FALSE(doc.IsModified());
    // Cancel must discard the typed comment as well as leave the flag clear.
    EXPECT_EQ(doc.GetComment(), "");

    responder.answerDialog(IDD_FILE_PROPERTY, [](QObject* d) {
        Edit(d, kComment)->setText(QStringLiteral("press line"));
        return Press(d, IDOK);
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_PROPERTIES));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetComment(), "press line");
    EXPECT_EQ(doc.GetCreator(), "Kato");
}

TEST_F(DocumentDialogsTest, FilePropertyLeavesUntouchedBytesAlone) {
    // A creator read from a file that is not UTF-8 is shown with replacement characters; OK
    // without editing must neither change its bytes nor mark the document modified.
    doc.m_szCreator = std::string("ab\xff\xfe", 4);
    doc.m_szComment = std::string(40, 'c');
    // Without a path, the dialog shows the title as the file name and leaves the date empty.
    doc.SetTitle(QStringLiteral("Untitled"));
    responder.answerDialog(IDD_FILE_PROPERTY, [](QObject* d) {
        EXPECT_EQ(Edit(d, kFileName)->text(), QStringLiteral("Untitled"));
        EXPECT_TRUE(FindControlAs<QLabel>(static_cast<QWidget*>(d), kDate)->text().isEmpty());
        return Press(d, IDOK);
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_PROPERTIES));
    EXPECT_FALSE(doc.IsModified());
    // Compares raw bytes: 0xff and 0xfe never occur in valid UTF-8, so writing the displayed text
    // back would replace them.
    EXPECT_EQ(doc.m_szCreator, std::string("ab\xff\xfe", 4));
}

}  // namespace
