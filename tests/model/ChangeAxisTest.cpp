/*
 * Runs the Change axis command against scripted dialogs, queued message answers and a fake
 * document. ChangeAxis calls the document's RunAxisSetup, which hands the scripted dialogs to the
 * real setup loop; the outcome is judged against the old configuration, and new entries lead to a
 * question and then to a reset of parameters and row slots. The tests queue steps and answers
 * first, as a dialog without a step is a failure, and afterwards look at the result, the
 * configuration and what the fakes recorded. Entry matching and the setup loop are also called
 * directly.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "ScriptedResponder.h"
#include "TestConfigs.h"
#include "model/AxisSetup.h"
#include "model/ChangeAxis.h"
#include "model/PosData.h"
#include "resources/ProgramResources.h"

namespace {

// The two setup dialogs, answered from a script. A used-axis step gives the ticks (or Cancel);
// a group step arranges the picture and answers OK or Cancel.
class ScriptedSetupDialogs : public AxisSetupDialogs {
public:
    // The ticks are applied on Cancel as well as on OK. As 0 means no change, a step cannot
    // un-tick every axis.
    struct UsedStep {
        bool ok;
        std::uint16_t ticks;  // 0: keep what the dialog was given
    };
    struct GroupStep {
        bool ok;
        std::function<void(CGroupAssignment&)> arrange;
    };
    std::deque<UsedStep> used;
    std::deque<GroupStep> groups;
    std::vector<std::uint16_t> offeredTicks;
    std::vector<CGroupAssignment> offeredPictures;

    bool RunUsedAxis(std::uint16_t& mask) override {
        offeredTicks.push_back(mask);
        // A script that has run out answers Cancel, which lets the setup loop end instead of going
        // round without answers.
        if (used.empty()) {
            ADD_FAILURE() << "unexpected used-axis dialog";
            return false;
        }
        // Taken as a copy, because pop_front destroys the element in the queue.
        const UsedStep s = used.front();
        used.pop_front();
        if (s.ticks)
            mask = s.ticks;
        return s.ok;
    }
    bool RunGroups(CGroupAssignment& picture) override {
        offeredPictures.push_back(picture);
        if (groups.empty()) {
            ADD_FAILURE() << "unexpected group dialog";
            return false;
        }
        GroupStep s = groups.front();
        groups.pop_front();
        // An empty function leaves the picture as offered. The arranging is done even if the step
        // then cancels, so a test can see whether such changes survive.
        if (s.arrange)
            s.arrange(picture);
        return s.ok;
    }
};

// The document's side of Change axis: rows, parameter resets and the flags it sets.
class FakeDocument : public ChangeAxisHost {
public:
    // Speed 7 marks a slot as untouched: slotsUntouched looks for it, slotsReset for a default
    // slot.
    explicit FakeDocument(int rows) : m_rows(std::size_t(rows)) {
        for (CPosData& r : m_rows)
            for (int k = 0; k < kPosSlotCount; ++k)
                r.SetSpeed(k, 7);
    }
    ScriptedSetupDialogs dialogs;
    std::vector<CPosData> m_rows;
    // Index of the row for which GetRow returns null; -1 matches no row.
    int missingRow = -1;
    std::vector<std::uint32_t> paramResets;
    int widthResets = 0;
    bool modified = false;
    int refreshes = 0;

    // The leading :: reaches the free function. Without it the name would find this member, which
    // takes other arguments.
    int RunAxisSetup(AxisConfig& config) override { return ::RunAxisSetup(config, AxisSetupMode::Change, dialogs); }
    int GetRowCount() const override { return int(m_rows.size()); }
    CPosData* GetRow(int i) override { return i == missingRow ? nullptr : &m_rows[std::size_t(i)]; }
    void ResetAxisParams(std::uint32_t mask) override { paramResets.push_back(mask); }
    void EmptyParamColumnWidths() override { ++widthResets; }
    void SetModified() override { modified = true; }
    void RefreshAllViews() override { ++refreshes; }

    bool slotsUntouched(int k) const {
        for (const CPosData& r : m_rows)
            if (r.GetSpeed(k) != 7)
                return false;
        return true;
    }
    // Compares the whole slot, so a leftover in another field than the speed is noticed too. With
    // no rows both this and slotsUntouched return true and prove nothing.
    bool slotsReset(int k) const {
        for (const CPosData& r : m_rows)
            if (!(r.Slots()[std::size_t(k)] == PosSlot()))
                return false;
        return true;
    }
};

// MoveAxis refuses an axis that is not ticked, so axes 1 and 2 must both be in use for this to
// form group A.
const auto groupAxes12 = [](CGroupAssignment& p) {
    p.MoveAxis(0, 0);
    p.MoveAxis(1, 0);
};
const auto ungroupAll = [](CGroupAssignment& p) {
    for (int k = 0; k < kMaxAxes; ++k)
        if (p.PlaceOf(k) >= 0)
            p.MoveAxis(k, CGroupAssignment::kIndependent);
};

class ChangeAxisTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }
    FakeDocument doc{3};
    ScriptedResponder responder;
};

}  // namespace

TEST(AxisMatchTest, UnchangedEntriesKeepTheirData) {
    const AxisConfig oldC = configOf({0x01020003u, 0x00010004u, 0x00010008u});
    const AxisConfig newC = configOf({0x01020003u, 0x02020030u, 0x00010004u});
    // Entries are matched as whole words wherever they stand, and the flags follow the new list.
    // 0x00010004 goes from place 1 to place 2 and still counts as unchanged, while 0x02020030 has
    // no partner, which leaves 0x30 to reset.
    const AxisMatch m = MatchAxisEntries(oldC, newC);
    EXPECT_EQ(m.m_nMatches, 2);
    EXPECT_TRUE(m.m_unchanged[0]);
    EXPECT_FALSE(m.m_unchanged[1]);
    EXPECT_TRUE(m.m_unchanged[2]);
    EXPECT_EQ(AxesToReset(newC, m), 0x30u);
    // The same axes regrouped are new entries.
    const AxisConfig regrouped = configOf({0x01030007u});
    EXPECT_EQ(AxesToReset(regrouped, MatchAxisEntries(oldC, regrouped)), 0x07u);
}

TEST_F(ChangeAxisTest, RegroupingAfterYesResetsThoseAxes) {
    AxisConfig config = configOf({0x00010001u, 0x00010002u, 0x00010004u});
    doc.dialogs.used = {{true, 0}};
    doc.dialogs.groups = {{true, groupAxes12}};
    responder.answerMessage(IDYES);

    EXPECT_EQ(ChangeAxis(config, doc), ChangeAxisResult::DataReset);
    EXPECT_EQ(config, configOf({0x01020003u, 0x00010004u}));
    EXPECT_EQ(doc.dialogs.offeredTicks, std::vector<std::uint16_t>{0x07});
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
              QStringLiteral(
                  "Change the axis. Is it OK?\n(The all data of which attribute was changed will be initialized.)"));
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_YESNO | MB_ICONINFORMATION));
    // Joining axes 1 and 2 made one new entry, 0x01020003, and both its axes go to the document in
    // a single call.
    EXPECT_EQ(doc.paramResets, std::vector<std::uint32_t>{0x03});
    EXPECT_EQ(doc.widthResets, 1);
    EXPECT_TRUE(doc.slotsReset(0));
    EXPECT_TRUE(doc.slotsReset(1));
    EXPECT_TRUE(doc.slotsUntouched(2));  // axis 3 kept its entry
    EXPECT_TRUE(doc.slotsUntouched(5));  // never used
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.refreshes, 1);
}

TEST_F(ChangeAxisTest, NoThenBackToTheOldArrangementChangesNothing) {
    AxisConfig config = configOf({0x00010001u, 0x00010002u});
    doc.dialogs.used = {{true, 0}, {true, 0}};
    doc.dialogs.groups = {{true, groupAxes12}, {true, ungroupAll}};
    // Only one answer is queued. The second round ends with the old entries again, so it has to
    // finish without a question.
    responder.answerMessage(IDNO);

    EXPECT_EQ(ChangeAxis(config, doc), ChangeAxisResult::Unchanged);
    EXPECT_EQ(config, configOf({0x00010001u, 0x00010002u}));
    EXPECT_EQ(responder.messages.size(), 1u);  // asked once only
    // Going round again starts from the group just made.
    ASSERT_EQ(doc.dialogs.offeredPictures.size(), 2u);
    EXPECT_EQ(doc.dialogs.offeredPictures[1].GroupMask(0), 0x3);
    EXPECT_TRUE(doc.paramResets.empty());
    EXPECT_TRUE(doc.slotsUntouched(0));
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(doc.refreshes, 0);
}

TEST_F(ChangeAxisTest, CancelRestoresTheOldConfiguration) {
    AxisConfig config = configOf({0x01020003u, 0x00010004u});
    // Group dialog cancelled after ungrouping (back to the used axes), then the used axes cancelled.
    doc.dialogs.used = {{true, 0}, {false, 0}};
    doc.dialogs.groups = {{false, ungroupAll}};
    EXPECT_EQ(ChangeAxis(config, doc), ChangeAxisResult::Cancelled);
    EXPECT_EQ(config, configOf({0x01020003u, 0x00010004u}));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_FALSE(doc.modified);
}

TEST_F(ChangeAxisTest, NoThenCancelRestoresTheOldConfiguration) {
    AxisConfig config = configOf({0x00010001u});
    doc.dialogs.used = {{true, 0x03}, {false, 0}};
    doc.dialogs.groups = {{true, groupAxes12}};
    // At the time of No the setup has already produced the group of axes 1 and 2. The Cancel that
    // follows must bring back the configuration from before the first round, not the one from the
    // last.
    responder.answerMessage(IDNO);
    EXPECT_EQ(ChangeAxis(config, doc), ChangeAxisResult::Cancelled);
    EXPECT_EQ(config, configOf({0x00010001u}));
    EXPECT_TRUE(doc.slotsUntouched(0));
}

TEST_F(ChangeAxisTest, OnlyRemovingEntriesAsksNothingResetsNothingAndIsAChange) {
    AxisConfig config = configOf({0x01020003u, 0x00010004u, 0x00010008u});
    doc.dialogs.used = {{true, 0x07}};  // axis 4 no longer used
    doc.dialogs.groups = {{true, nullptr}};
    // Both remaining entries match old ones, so the reset mask is empty and there is nothing to
    // ask about. The result still differs from Unchanged because an old entry is gone.
    EXPECT_EQ(ChangeAxis(config, doc), ChangeAxisResult::EntriesRemoved);
    EXPECT_EQ(config, configOf({0x01020003u, 0x00010004u}));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(doc.refreshes, 1);
    EXPECT_TRUE(doc.slotsUntouched(3));  // no longer used: kept
    EXPECT_TRUE(doc.modified);           // the configuration itself changed
}

TEST_F(ChangeAxisTest, MissingRowFailsAndRestores) {
    AxisConfig config = configOf({0x00010001u});
    doc.missingRow = 1;
    doc.dialogs.used = {{true, 0x03}};
    doc.dialogs.groups = {{true, nullptr}};
    // Yes answers the question; OK closes the failure message that follows when row 1 comes back
    // null.
    responder.answerMessage(IDYES).answerMessage(IDOK);
    EXPECT_EQ(ChangeAxis(config, doc), ChangeAxisResult::Failed);
    EXPECT_EQ(config, configOf({0x00010001u}));
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[1].text, QStringLiteral("Failed in changing the axis."));
    EXPECT_FALSE(doc.modified);
}

// Parameters of a new axis are reset even when the document holds no rows.
TEST_F(ChangeAxisTest, ParametersAreResetWithoutRows) {
    FakeDocument empty(0);
    AxisConfig config = configOf({0x00010001u});
    // 0x05 is axes 1 and 3. Axis 1 already has its entry, which leaves 0x04 to reset.
    empty.dialogs.used = {{true, 0x05}};
    empty.dialogs.groups = {{true, nullptr}};
    responder.answerMessage(IDYES);
    EXPECT_EQ(ChangeAxis(config, empty), ChangeAxisResult::DataReset);
    EXPECT_EQ(empty.paramResets, std::vector<std::uint32_t>{0x04});
    EXPECT_TRUE(empty.modified);
}

TEST(AxisSetupTest, ChangePictureKeepsGroupsWithTwoTickedMembers) {
    // A: 1, 2, 3; B: 5, 6; independent 8.
    const AxisConfig c = configOf({0x01030007u, 0x02020030u, 0x00010080u});
    // Axis 3 and axis 6 un-ticked, axis 7 newly ticked.
    const CGroupAssignment p = PrepareChangePicture(c, 0x00D3);
    EXPECT_EQ(p.GroupMask(0), 0x03);
    EXPECT_EQ(p.GroupMask(1), 0x00);  // one member left: independent
    EXPECT_EQ(p.IndependentMask(), 0xD0);
    EXPECT_EQ(p.UsedMask(), 0xD3);
}

TEST(AxisSetupTest, NewModeGroupCancelGoesBackWithTheArrangementKept) {
    ScriptedSetupDialogs dialogs;
    dialogs.used = {{true, 0x07}, {true, 0x0E}};
    dialogs.groups = {{false, groupAxes12}, {true, nullptr}};
    AxisConfig config = AxisConfig::Default();
    // The result is the number of entries, or -1 on Cancel. New mode offers no ticks at first,
    // although the configuration passed in holds axis 1.
    EXPECT_EQ(RunAxisSetup(config, AxisSetupMode::New, dialogs), 3);
    EXPECT_EQ(dialogs.offeredPictures[0].IndependentMask(), 0x07);
    // The used-axis dialog keeps its ticks when the group dialog is cancelled.
    EXPECT_EQ(dialogs.offeredTicks, (std::vector<std::uint16_t>{0x00, 0x07}));
    // Axis 1 un-ticked leaves group A with axis 2 alone; axis 4 joins as independent.
    EXPECT_EQ(dialogs.offeredPictures[1].GroupMask(0), 0x02);
    EXPECT_EQ(dialogs.offeredPictures[1].IndependentMask(), 0x0C);
    EXPECT_EQ(config, configOf({0x00010002u, 0x00010004u, 0x00010008u}));

    dialogs.used = {{true, 0x03}, {true, 0x07}};
    dialogs.groups = {{false, groupAxes12}, {true, nullptr}};
    EXPECT_EQ(RunAxisSetup(config, AxisSetupMode::New, dialogs), 2);
    // The recorded pictures pile up over both runs, so index 3 is the second picture of the second
    // run.
    EXPECT_EQ(dialogs.offeredPictures[3].GroupMask(0), 0x03);  // the group made before Cancel
    EXPECT_EQ(config, configOf({0x01020003u, 0x00010004u}));

    dialogs.used = {{false, 0}};
    AxisConfig keep = configOf({0x01020003u});
    EXPECT_EQ(RunAxisSetup(keep, AxisSetupMode::New, dialogs), -1);
    EXPECT_EQ(keep, configOf({0x01020003u}));
}
