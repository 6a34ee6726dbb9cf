// Debug > Dry Run... as wired into the program: the data check comes first, and a table number
// handed back by the dry run's window selects that line on the sheet of its entry.
#include <QComboBox>
#include <gtest/gtest.h>

#include "WiredDocumentFixture.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "app/ui/Wiring.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/CmdTarget.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "view/ui/VelmoraView.h"

namespace {

class DryRunCommandTest : public WiredDocumentFixture {};

TEST_F(DryRunCommandTest, DataCheckComesFirstAndStopsABadProject) {
    EXPECT_TRUE(RouteCommandUI({&doc}, ID_DRY_RUN).m_bEnabled);
    doc.GetRow(599)->SetControlMethod(2, 2);  // the last table of axis 3 may not continue
    doc.UpdateAllViews(nullptr, -1);
    responder.answerMessage(IDOK);
    ASSERT_TRUE(RouteCommand({&doc}, ID_DRY_RUN));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains(QStringLiteral("Table No. 600")));
    EXPECT_TRUE(responder.dialogs.empty()) << "no dry run of a project that fails its check";
}

TEST_F(DryRunCommandTest, GoodProjectOpensTheSetupDialogWithEveryEntry) {
    int entries = -1;
    responder.answerDialog(IDD_DRY_RUN, [&entries](QObject* dlg) {
        entries = static_cast<QWidget*>(dlg)->findChild<QComboBox*>()->count();
        return int(IDCANCEL);
    });
    ASSERT_TRUE(RouteCommand({&doc}, ID_DRY_RUN));
    EXPECT_EQ(responder.dialogs, (std::vector<int>{int(IDD_DRY_RUN)}));
    EXPECT_EQ(entries, 3) << "the group, axis 3 and all of them";
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(DryRunCommandTest, TableNumberSelectsItsLineOnTheSheetOfItsEntry) {
    ASSERT_TRUE(doc.Hooks().showPositionLine);
    const struct {
        AxisEntry entry;
        int table, sheet;
    } cases[] = {{MakeIndependentEntry(2), 12, 1}, {MakeGroupEntry(1, 2, 0x3), 600, 0}, {MakeGroupEntry(1, 2, 0x3), 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        doc.Hooks().showPositionLine(c.entry, c.table);
        EXPECT_EQ(view->GetSelSheet(), c.sheet);
        CRect sel;
        CPoint cursor;
        view->GetSel(sel, cursor);
        EXPECT_EQ(cursor.y, c.table - 1);
        EXPECT_EQ(sel.top, c.table - 1);
        EXPECT_EQ(sel.bottom, c.table - 1);
        EXPECT_EQ(sel.left, 0);
        EXPECT_EQ(sel.right, view->GetColumnCount(c.sheet) - 1) << "the whole line";
    }
    // An entry that has no sheet changes nothing.
    doc.Hooks().showPositionLine(MakeIndependentEntry(7), 5);
    EXPECT_EQ(view->GetSelSheet(), 0);
}

}  // namespace
