// A new user's first project, through the real windows: New with group A of axes 1 and 2 and
// axis 3 alone, a few cells typed, Save, and the project opened again at the next start.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/ui/MainFrame.h"
#include "app/ui/VelmoraGuiApp.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/GroupSettingsDlg.h"
#include "model/PosData.h"
#include "document/VelmoraDoc.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "view/ui/VelmoraView.h"

namespace {

// Runs the whole application twice in one process: the first start builds a project through three
// dialogs, takes two typed cells and saves them, and the second opens the saved file and reads the
// cells back. Dialog and file answers must be queued on the responder before the step that asks
// for them. The column numbers found in the first run are used again in the second, so the
// reopened project must also keep its column layout.
int Press(QObject* dlg, int button) {
    FindControlAs<QPushButton>(static_cast<QWidget*>(dlg), button)->click();
    return static_cast<QDialog*>(dlg)->result();
}

class NewProjectTest : public ShellTest {
protected:
    // Also covers a test that an ASSERT ended early: ExitInstance still runs while the fixture's
    // responder and settings folder exist. After an explicit stop() this does nothing, because app
    // is already null.
    ~NewProjectTest() override { stop(); }

    bool start(const QStringList& args) {
        app = std::make_unique<CVelmoraGuiApp>();
        app->SetArguments(args);
        // The process id keeps test runs going on at the same time from sharing a key.
        app->SetInstanceKey(QStringLiteral("VelmoraNewProject-%1").arg(QCoreApplication::applicationPid()));
        return app->InitInstance() != 0;
    }
    void stop() {
        if (app) {
            app->ExitInstance();
            app.reset();
        }
    }
    CVelmoraView* view() const { return dynamic_cast<CVelmoraView*>(app->GetMainFrame()->GetActiveView()); }
    int columnOf(int sheet, int code) const {
        for (int c = 0; c < view()->GetColumnCount(sheet); ++c)
            if (int(view()->GetColumnData(sheet, c)) == code)
                return c;
        return -1;
    }
    void typeInto(int line, int column, const char* text) {
        view()->SetSel(CRect(column, line, column, line), CPoint(column, line));
        view()->setFocus();
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The focus widget is looked up again for each key, so the typing follows the focus if a
        // key moves it.
        for (const char* p = text; *p; ++p)
            QTest::keyClick(QApplication::focusWidget(), *p);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    std::unique_ptr<CVelmoraGuiApp> app;
};

TEST_F(NewProjectTest, GroupAAndAxisThreeTypedSavedAndReopened) {
    responder.answerDialog(IDD_START, [](QObject*) { return IDC_START_NEW; })
        .answerDialog(IDD_USED_AXIS, [](QObject* d) {
            // Both states are set explicitly, so the outcome does not depend on which boxes the
            // dialog ticks by default.
            for (int k = 0; k < 8; ++k)
                FindControlAs<QCheckBox>(static_cast<QWidget*>(d), IDC_USED_AXIS_FIRST + k)->setChecked(k < 3);
            return Press(d, IDOK);
        })
        .answerDialog(IDD_GROUP_SETTINGS, [](QObject* o) {
            auto* d = static_cast<CGroupSettingsDlg*>(o);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            // Indices count from 0: tiles 0 and 1 go into group 0, and tile 2 stays outside it.
            for (int axis : {0, 1}) {
                const QPoint from = d->TileRect(axis).center();
                const QPoint to = d->GroupRect(0).center();
                QTest::mousePress(d, Qt::LeftButton, {}, from);
                QTest::mouseMove(d, to);
                QTest::mouseRelease(d, Qt::LeftButton, {}, to);
            }
            return Press(d, IDOK);
        });
    ASSERT_TRUE(start({QStringLiteral("/nosplash")}));
    ASSERT_TRUE(responder.allAnswersUsed());
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NE(view(), nullptr);
    // Three axes with two of them grouped leave two units, the group and the single axis, hence
    // two sheets.
    ASSERT_EQ(view()->GetSheetCount(), 2);
    EXPECT_EQ(app->GetDocument()->m_axisConfig.m_nCount, 2);

    const int amount = columnOf(1, PosMovementField(2));
    ASSERT_GE(amount, 0);
    view()->SetSelSheet(1);
    typeInto(7, amount, "1234");
    const int comment = columnOf(1, POS_COMMENT);
    typeInto(7, comment, "first");
    EXPECT_EQ(app->GetDocument()->GetRow(7)->GetMovement(2), 1234);
    EXPECT_TRUE(app->GetDocument()->IsModified());

    const QString path = config.file(QStringLiteral("first.vlm"));
    // Queued first, because the path is asked for while the Ctrl+S key is being handled.
    responder.answerFile(path);
    QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(app->GetDocument()->IsModified());
    frame->close();
    stop();

    // No dialog answers are queued this time: the path argument alone has to bring the project up.
    ASSERT_TRUE(start({path, QStringLiteral("/nosplash")}));
    ASSERT_EQ(view()->GetSheetCount(), 2);
    EXPECT_EQ(view()->GetCellText(1, 7, amount), "1234");
    EXPECT_EQ(view()->GetCellText(1, 7, comment), "first");
    EXPECT_EQ(app->GetDocument()->GetRow(7)->GetComment(2), "first");
    EXPECT_FALSE(app->GetDocument()->IsModified());
}

}  // namespace
