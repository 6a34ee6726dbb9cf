// The program as a user meets it, in the language of the shots: the start dialog and the main
// window as the program starts, the dialogs its commands open (each grabbed as it shows, then
// cancelled), the dialogs of the unit transfers and a message box.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "ScriptedResponder.h"
#include "Shots.h"
#include "TempConfig.h"
#include "app/ui/HelpViewer.h"
#include "app/ui/MainFrame.h"
#include "document/AppHelpers.h"
#include "app/ui/VelmoraGuiApp.h"
#include "link/ui/CommErrorDlg.h"
#include "link/ui/DownloadRangeDlg.h"
#include "linklib/LinkDialogs.h"
#include "model/ui/VerifyResultDlg.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/WidgetResponder.h"
#include "resources/ids.h"
#include "velgrid/TableView.h"
#include "velgrid/ids.h"

namespace {

// Starts the application on a temporary settings folder and walks through its windows, grabbing
// each one. The scripted responder plays the user: a handler queued for a dialog id runs when the
// program opens that dialog, takes the picture and returns the result. A handler must therefore be
// queued before the command that opens its dialog, and SetUp queues the one for the start dialog
// before InitInstance. Dialogs that no command here reaches are built and shown directly.
class TourShots : public ::testing::Test {
protected:
    void SetUp() override {
        InstallShotResources();
        QFile machine(config.file(QStringLiteral("machine.conf")));
        ASSERT_TRUE(machine.open(QIODevice::WriteOnly));
        machine.write(ShotsInJapanese() ? "[General]\nLanguage=Japanese\nLangMax=2\nLang1=English\nLang2=Japanese\n"
                                        : "[General]\nLanguage=English\nLangMax=2\nLang1=English\nLang2=Japanese\n");
        // QFile buffers what it writes; closing it puts the settings on disk before the program
        // starts.
        machine.close();
        // A message box that comes up along the way gets its default button instead of failing the
        // test.
        responder.acceptAllMessages();
        responder.answerDialog(IDD_START, [](QObject* d) {
            Grab(static_cast<QWidget*>(d), QStringLiteral("tour_start"));
            return 0;
        });
        app.SetArguments({QStringLiteral("--nosplash")});
        // The process id gives each run a key of its own, so two runs at the same time do not
        // share one.
        app.SetInstanceKey(QStringLiteral("VelmoraShots-%1").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(app.InitInstance());
    }
    void TearDown() override { app.ExitInstance(); }

    // Runs a command and grabs the dialog it opens.
    void Open(UINT command, int dialogId, const char* name) {
        // Set by the handler and checked right after the command, which works because the dialog
        // is answered before SendCommand returns. Without it a command that opens nothing would
        // leave no picture and no failure.
        bool seen = false;
        responder.answerDialog(dialogId, [&seen, name](QObject* d) {
            seen = true;
            Grab(static_cast<QWidget*>(d), QStringLiteral("tour_%1").arg(QString::fromLatin1(name)));
            return IDCANCEL;
        });
        app.GetMainFrame()->SendCommand(command);
        EXPECT_TRUE(seen) << name;
    }

    // The order of the members matters: the settings folder and the responder are in place before
    // the application is constructed, and they are destroyed after it.
    TempConfig config;
    ScriptedResponder responder;
    ScopedResponder scope{&responder};
    CVelmoraGuiApp app;
};

TEST_F(TourShots, Write) {
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->resize(1000, 700);
    Grab(frame, QStringLiteral("tour_main_window"));

    Open(ID_CONFIGURATION, IDD_CONFIGURATION, "configuration");
    Open(ID_FILE_PROPERTIES, IDD_FILE_PROPERTY, "file_property");
    Open(ID_PARAMETER_SETTINGS, IDD_PARAMETER_SETTINGS, "param_settings");
    Open(ID_EXPORT_CSV, IDD_CSV_EXPORT, "csv_export");
    Open(ID_COMM_SETTINGS, linklib::kSettingsDialogId, "comm_settings");
    Open(ID_SPECIFY_STATION, linklib::kStationDialogId, "station");
    Open(ID_SELECT_SLOT, IDD_SELECT_SLOT, "select_slot");
    Open(ID_DOWNLOAD_TO_UNIT, IDD_DOWNLOAD_RANGE, "download_range");
    Open(ID_IMPORT_CSV, IDD_CSV_IMPORT, "csv_import");
    Open(ID_CHANGE_AXIS, IDD_USED_AXIS, "change_axis");

    // The cast gives null when the active view is not a table, and this picture is then left out.
    if (auto* view = qobject_cast<CTableView*>(frame->GetActiveView())) {
        bool seen = false;
        responder.answerDialog(IDD_FIND_REPLACE, [&seen](QObject* d) {
            seen = true;
            Grab(static_cast<QWidget*>(d), QStringLiteral("tour_replace"));
            return IDCANCEL;
        });
        view->OnEditReplace();
        EXPECT_TRUE(seen);
    }
    {
        CCommErrorDlg dlg(frame);
        // The dialog is shown rather than run modally, so OnInitDialog is called by hand, once the
        // message is set.
        dlg.m_strMessage = Resources::LoadString(IDS_MONITOR_STOPPED) + Resources::LoadString(25002);
        dlg.OnInitDialog();
        Shoot(&dlg, QStringLiteral("tour_comm_error"));
    }
    {
        CVerifyResultDlg dlg(frame);
        dlg.SetDiffer(1);
        dlg.OnInitDialog();
        Shoot(&dlg, QStringLiteral("tour_verify_result"));
    }
    // The help of a dialog, in its own window.
    ShowHelp(IDH_CONFIGURATION, true);
    // ShowHelp is not asked for its window here, so the viewer is looked up among the top-level
    // widgets. The list is a copy, so closing a window does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CHelpViewer*>(w) && w->isVisible()) {
            w->resize(700, 600);
            Grab(w, QStringLiteral("tour_help"));
            w->close();
        }
    // A message box as the program shows it.
    QTimer::singleShot(500, [] {
        // Runs inside the message box's own event loop. The call to message below blocks until the
        // box closes, so the timer has to be started first, or the test would wait for a person.
        if (QWidget* box = QApplication::activeModalWidget()) {
            Grab(box, QStringLiteral("tour_message_box"));
            box->close();
        }
    });
    // Called directly, because the scripted responder would answer without putting a box on the
    // screen.
    WidgetResponder real;
    real.message({Resources::LoadString(IDS_CHANGE_AXIS_CONFIRM), Resources::LoadString(IDS_APP_TITLE),
                  MB_YESNO | MB_ICONQUESTION});
}

}  // namespace
