// The positioning view of a document (group A of axes 1 and 2, axis 3 alone) and its Export to
// CSV dialog.
#include <QLineEdit>

#include "Shots.h"
#include "TempConfig.h"
#include "ViewFixtures.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "model/ui/CsvExportDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"
#include "view/ui/VelmoraView.h"

namespace {

// Takes pictures of a view and a dialog that work on a live document. The fixture creates the
// document, gives it a fixed axis configuration, attaches a view inside a plain frame and updates
// it; the tests then only choose a sheet or fill in a name.
constexpr int kCsvName = 1737;

class DocumentShots : public ::testing::Test {
protected:
    void SetUp() override {
        InstallShotResources();
        app.m_strCurrentPath = config.path();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig = viewtest::GroupAWithAxis3();
        frame.resize(900, 500);
        view = new CVelmoraView(&frame);
        view->setGeometry(0, 0, 900, 500);
        doc.AddView(view);
        frame.show();
        frame.activateWindow();
        // The focus set below takes effect only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        view->OnInitialUpdate();
        doc.UpdateAllViews(nullptr, -1);
        view->setFocus();
    }
    // The frame owns the view and is destroyed before doc, so the document must let go of the view
    // first.
    void TearDown() override { doc.RemoveView(view); }

    TempConfig config;
    CVelmoraApp app;
    CVelmoraDoc doc;
    QWidget frame;
    CVelmoraView* view = nullptr;
};

}  // namespace

TEST_F(DocumentShots, PositioningView) {
    Grab(&frame, QStringLiteral("positioning_view"));
    view->SetSelSheet(1);
    Grab(&frame, QStringLiteral("positioning_view_axis3"));
}

TEST_F(DocumentShots, CsvExport) {
    CCsvExportDlg dlg(&view->Model());
    FindControlAs<QLineEdit>(&dlg, kCsvName)->setText(QStringLiteral("line1"));
    Shoot(&dlg, QStringLiteral("csv_export"));
}
