/*
 * Checks what a table view keeps in the user's profile: column widths, the font, and the find and
 * replace history. Tests store through one view or directly through ProfileStore, then read back
 * through a view or look at the raw values. The application key must exist before a view stores
 * anything, so the fixture creates it, and the last test leaves it out to show that nothing is
 * written. Font data is also stored when a view is destroyed, which is why some tests close a view
 * in an inner scope or delete the font key first.
 */
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "platform/ProfileStore.h"
#include "platform/WinApp.h"
#include "velgrid/TableView.h"

namespace {

// Sheet data words. Widths are filed under the word as eight hex digits, so this one becomes the
// key Info_00010001.
constexpr DWORD kAxis1 = 0x00010001;
constexpr DWORD kGroupA = 0x01020003;

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
        // Without this key the view's write functions return 0 and store nothing.
        ASSERT_TRUE(Store().createKey());
    }
    ProfileStore Store() const { return ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()); }
    // DeleteRegKey takes a path that starts with "Software\", whereas ProfileStore takes paths
    // relative to the application key.
    QString AppPath() const { return QStringLiteral("Software\\") + app.ApplicationKey(); }

    // Appends a sheet and lays its column headers edge to edge: widths 60, 70 and 80 give the
    // extents 0-60, 60-130 and 130-210. Returns the new sheet's index.
    static int AddSheet(CTableView& view, DWORD data, std::initializer_list<int> widths) {
        const int s = view.InsertSheet(view.GetSheetCount(), "sheet");
        view.SetSheetData(s, data);
        int x = 0;
        for (int w : widths) {
            const int c = view.InsertColumn(s, view.GetColumnCount(s), "col", 0);
            view.GetColumnProp(s, c)->m_rcHeader = CRect(x, 0, x + w, 18);
            x += w;
        }
        return s;
    }

    // Must precede app, so that the settings folder exists before the application object and is
    // removed after it.
    TempConfig config;
    CWinApp app{QStringLiteral("Vel")};
};

TEST_F(PersistenceTest, WidthsAreKeptPerSheetDataWordAndTheLaterSheetWins) {
    {
        CTableView view;
        AddSheet(view, kAxis1, {40, 50});
        AddSheet(view, kGroupA, {60, 70, 80});
        // Same data word as the first sheet, so both write to one key; this one is written later,
        // and its 41 and 51 replace 40 and 50.
        AddSheet(view, kAxis1, {41, 51});
        EXPECT_EQ(view.WriteWidthOfColumns(), 1);
    }
    const ProfileStore store = Store();
    EXPECT_EQ(store.readInt("WidthOfColumns\\Info_00010001", "ColumnWidth_00001"), 41);
    EXPECT_EQ(store.readInt("WidthOfColumns\\Info_00010001", "ColumnWidth_00002"), 51);
    EXPECT_EQ(store.readInt("WidthOfColumns\\Info_01020003", "ColumnWidth_00003"), 80);

    // A second view with zero widths, so the extents checked below can only come from the store.
    // Reading rebuilds each left edge from the widths before it: 41 + 51 = 92 in the first sheet,
    // and 60 + 70 = 130 to 210 in the second. The header height becomes the view's line height,
    // not the 18 set by AddSheet.
    CTableView view;
    AddSheet(view, kAxis1, {0, 0});
    AddSheet(view, kGroupA, {0, 0, 0});
    AddSheet(view, kAxis1, {0, 0});
    view.ReadWidthOfColumns();
    for (int sheet : {0, 2}) {
        EXPECT_EQ(view.GetColumnProp(sheet, 0)->m_rcHeader, CRect(0, 0, 41, view.m_nLineHeight));
        EXPECT_EQ(view.GetColumnProp(sheet, 1)->m_rcHeader, CRect(41, 0, 92, view.m_nLineHeight));
        EXPECT_EQ(view.GetColumnProp(sheet, 1)->m_nWidth, 51);
    }
    EXPECT_EQ(view.GetColumnProp(1, 2)->m_rcHeader, CRect(130, 0, 210, view.m_nLineHeight));
}

TEST_F(PersistenceTest, ShrunkSheetKindLeavesNoStaleWidths) {
    {
        CTableView view;
        AddSheet(view, kAxis1, {40, 50, 60});
        view.WriteWidthOfColumns();
    }
    CTableView view;
    AddSheet(view, kAxis1, {40, 50});
    view.WriteWidthOfColumns();
    // Three widths were stored before and two now. The third value must be gone, or a later sheet
    // with three columns would pick up a width from the old layout.
    EXPECT_EQ(Store().values("WidthOfColumns\\Info_00010001"),
              QStringList({"ColumnWidth_00001", "ColumnWidth_00002"}));
}

TEST_F(PersistenceTest, MissingWidthGivesAnEmptyExtent) {
    CTableView view;
    AddSheet(view, kGroupA, {30});
    view.ReadWidthOfColumns();
    // With the application key present, a column without a stored width loses the 30 it had.
    // Without the key, reading leaves the width alone, as the last test shows.
    EXPECT_TRUE(view.GetColumnProp(0, 0)->m_rcHeader.IsRectEmpty());
}

TEST_F(PersistenceTest, FontRoundTripsAllFields) {
    LOGFONT lf;
    lf.lfHeight = -15;
    lf.lfWidth = 3;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfCharSet = 128;
    lf.lfPitchAndFamily = 34;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    CTableView view;
    // The size is in tenths of a point, so 110 is 11 points.
    ASSERT_EQ(view.WriteLogFont(&lf, 110), 1);
    LOGFONT read;
    int size = 0;
    ASSERT_EQ(view.ReadLogFont(&read, size), 1);
    EXPECT_EQ(size, 110);
    EXPECT_EQ(read.lfHeight, -15);
    EXPECT_EQ(read.lfWidth, 3);
    EXPECT_EQ(read.lfWeight, 700);
    EXPECT_EQ(read.lfItalic, 1);
    EXPECT_EQ(read.lfUnderline, 1);
    EXPECT_EQ(read.lfCharSet, 128);
    EXPECT_EQ(read.lfPitchAndFamily, 34);
    EXPECT_STREQ(read.lfFaceName, "DejaVu Sans");
    // The 14 LOGFONT fields plus the point size.
    EXPECT_EQ(Store().values("LogFont").size(), 15);
}

TEST_F(PersistenceTest, MissingFontValuesReadAsDefaults) {
    CTableView view;
    // Clears the font key so that the point size written below is its one value and the other
    // fields have to come from defaults.
    Store().deleteKey("LogFont");
    for (int stored : {0, -5}) {
        ProfileStore store = Store();
        store.writeInt("LogFont", "iPointSize", stored, true);
        LOGFONT lf;
        int size = 0;
        ASSERT_EQ(view.ReadLogFont(&lf, size), 1);
        // A size of zero or less counts as missing and becomes 90, that is 9 points. The default
        // height of -12 fits that size at 96 dpi: 9 * 96 / 72 = 12.
        EXPECT_EQ(size, 90) << stored;
        EXPECT_EQ(lf.lfHeight, -12);
        EXPECT_EQ(lf.lfWeight, 400);
        EXPECT_EQ(lf.lfCharSet, 1);
        EXPECT_GT(std::strlen(lf.lfFaceName), 0u);
    }
}

TEST_F(PersistenceTest, ViewStoresItsFontWhenDestroyed) {
    // Removes earlier font values, so whatever is found afterwards was stored by the short-lived
    // view.
    Store().deleteKey("LogFont");
    { CTableView view; }
    EXPECT_TRUE(Store().hasValue("LogFont", "iPointSize"));
    EXPECT_TRUE(Store().hasValue("LogFont", "lfFaceName"));
}

TEST_F(PersistenceTest, HistoryWritesAtMostTwentyWithoutRepeats) {
    CTableView view;
    CStringList find;
    // Builds 27 entries, 25 of them different: "again" stands at index 3, at index 10 and at the
    // end. This puts the limit of 20 and the removal of repeats to work together.
    for (int i = 0; i < 25; ++i)
        find.push_back(i == 3 ? "again" : "text" + std::to_string(i));
    find.push_back("again");
    find.insert(std::next(find.begin(), 10), "again");
    CStringList replace{"r1", "", "r2"};
    ASSERT_EQ(view.WriteFindReplaceHistory(find, replace), 1);
    const ProfileStore store = Store();
    const QStringList names = store.values("HistoryFindWhat");
    EXPECT_LE(names.size(), 20);
    int again = 0;
    for (int n = 1; n <= names.size(); ++n) {
        // Value names carry a two-digit number from 01. The loop asserts that they run without a
        // gap, and the count that the text is stored once.
        const auto text = store.readString("HistoryFindWhat", QStringLiteral("FindWhat%1").arg(n, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(text.has_value()) << n;
        again += *text == "again" ? 1 : 0;
    }
    EXPECT_EQ(again, 1);
    // The empty entry is skipped and takes no number, so "r2" moves up to 02 and there is no 03.
    EXPECT_EQ(store.readString("HistoryReplace", "ReplaceWith02"), "r2");
    EXPECT_FALSE(store.hasValue("HistoryReplace", "ReplaceWith03"));

    // The list starts with an entry to show that reading replaces its content instead of adding to
    // it.
    CStringList readFind{"stale"}, readReplace;
    ASSERT_EQ(view.ReadFindReplaceHistory(readFind, readReplace), 1);
    EXPECT_EQ(int(readFind.size()), names.size());
    EXPECT_EQ(readReplace, (CStringList{"r1", "r2"}));
}

TEST_F(PersistenceTest, HistoryWithGapsReadsInStoredOrder) {
    ProfileStore store = Store();
    // Number 02 is missing and 04 repeats 01. Reading goes on past the gap and drops the repeat,
    // leaving "first" and "third".
    store.writeString("HistoryFindWhat", "FindWhat01", "first", true);
    store.writeString("HistoryFindWhat", "FindWhat03", "third", true);
    store.writeString("HistoryFindWhat", "FindWhat04", "first", true);
    CTableView view;
    CStringList find, replace;
    view.ReadFindReplaceHistory(find, replace);
    EXPECT_EQ(find, (CStringList{"first", "third"}));
    EXPECT_TRUE(replace.empty());
}

TEST_F(PersistenceTest, DeleteRegKeyRemovesAKeyWithItsSubkeys) {
    ProfileStore store = Store();
    store.writeInt("WidthOfColumns\\Info_00010001", "ColumnWidth_00001", 5, true);
    store.writeInt("WidthOfColumns\\Info_01020003", "ColumnWidth_00001", 6, true);
    EXPECT_EQ(CTableView::DeleteRegKey(AppPath() + "\\WidthOfColumns"), 0);
    EXPECT_FALSE(store.keyExists("WidthOfColumns"));
    // The key is gone by now, so the same call reports -1: deleting a key that does not exist is
    // an error, not a success.
    EXPECT_EQ(CTableView::DeleteRegKey(AppPath() + "\\WidthOfColumns"), -1);
    EXPECT_EQ(CTableView::DeleteRegKey("Software\\Elsewhere\\Key"), -1);
}

TEST_F(PersistenceTest, FontDialogChoiceIsAppliedAndStored) {
    CTableView view;
    ScriptedResponder responder;
    FontRequest chosen;
    chosen.face = QStringLiteral("DejaVu Sans");
    chosen.pointSizeTenths = 120;
    chosen.weight = 400;
    responder.answerFont(chosen);
    // The choice takes effect at once: the font, the line height of the view and of both headers,
    // and the stored values all change while the view is still alive.
    view.ChangeDrawingElements();
    EXPECT_EQ(view.m_nPointSize, 120);
    EXPECT_EQ(view.m_nLineHeight, 24);
    EXPECT_EQ(view.m_wndColumnHeader.m_nLineHeight, 24);
    EXPECT_EQ(view.m_wndLineHeader.m_nLineHeight, 24);
    EXPECT_DOUBLE_EQ(view.m_font.pointSizeF(), 12.0);
    EXPECT_EQ(Store().readInt("LogFont", "iPointSize"), 120);
    EXPECT_EQ(Store().readString("LogFont", "lfFaceName"), "DejaVu Sans");
}

TEST_F(PersistenceTest, CancelledFontDialogChangesNothing) {
    CTableView view;
    const int before = view.m_nPointSize;
    // Alters the request and then cancels, so the test shows that the view drops a cancelled
    // dialog's edits. The counter proves that the dialog was really asked for.
    struct Cancel : ModalResponder {
        int message(const MessageRequest&) override { return IDOK; }
        int fontDialog(FontRequest& request) override {
            request.pointSizeTenths = 140;
            ++asked;
            return IDCANCEL;
        }
        int asked = 0;
    } cancel;
    ScopedResponder scope(&cancel);
    view.ChangeDrawingElements();
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_EQ(view.m_nPointSize, before);
}

// No createKey call here. Writes return 0, and reads fall back to defaults or leave things as they
// are.
TEST(PersistenceWithoutKey, NothingIsStoredAndDefaultsAreRead) {
    TempConfig config;
    CWinApp app(QStringLiteral("Vel"));
    app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    const QString file = ProfileStore::UserFile(app.ApplicationKey());
    {
        CTableView view;
        const int s = view.InsertSheet(0, "sheet");
        view.InsertColumn(s, 0, "col", 0);
        view.GetColumnProp(s, 0)->m_rcHeader = CRect(0, 0, 33, 18);
        EXPECT_EQ(view.WriteWidthOfColumns(), 0);
        view.ReadWidthOfColumns();
        EXPECT_EQ(view.GetColumnProp(s, 0)->m_rcHeader.Width(), 33);
        LOGFONT lf;
        lf.lfWeight = 700;
        int size = 0;
        EXPECT_EQ(view.ReadLogFont(&lf, size), 0);
        EXPECT_EQ(size, 90);
        // Even a failed font read overwrites its output: the weight of 700 is cleared to 0 and the
        // size becomes 90.
        EXPECT_EQ(lf.lfWeight, 0);
        EXPECT_EQ(view.WriteLogFont(&lf, 90), 0);
        CStringList find{"a"}, replace;
        EXPECT_EQ(view.WriteFindReplaceHistory(find, replace), 0);
        EXPECT_EQ(view.ReadFindReplaceHistory(find, replace), 0);
        EXPECT_TRUE(find.empty());
    }
    // Checked after the view is gone, because its destruction is one more moment at which the font
    // could be stored.
    EXPECT_FALSE(QFileInfo::exists(file));
}

}  // namespace
