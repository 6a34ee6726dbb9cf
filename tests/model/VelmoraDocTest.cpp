/*
 * Drives CVelmoraDoc through new, open, save, save as, file properties, verify and axis change,
 * including the cancelled and failing variants. Hooks set on the document stand in for its
 * dialogs, and a scripted responder answers message boxes and file prompts, so an answer has to be
 * queued before the call that asks for it. Whole documents are mostly compared by the bytes Save
 * makes of them, which covers whatever a project file holds in one check. Files live in the
 * fixture's temporary folder, and a recording view shows which refreshes the document sent.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProjectFileTestSupport.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "document/VelmoraApp.h"
#include "model/AxisGroupSet.h"
#include "document/VelmoraDoc.h"
#include "platform/Archive.h"
#include "platform/DocTemplate.h"
#include "platform/View.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

using namespace projecttest;

namespace {

// Records the refresh hints in order. The tests below see two kinds: a row index when one line
// changed, and -1 when the document was rebuilt as a whole.
class HintView : public CView {
public:
    std::vector<long> hints;
    void OnUpdate(CView*, long hint, QObject*) override { hints.push_back(hint); }
};

class VelmoraDocTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }

    // Returns the path, so the open is checked with EXPECT: the fatal ASSERT macros of GoogleTest
    // work only in functions returning void. The QFile closes on return, so the bytes are in the
    // file before the caller uses the path.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = config.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A file that cannot be opened gives an empty array, just as an empty file does; comparing
    // with earlier content that is not empty therefore also proves that the file still exists.
    static QByteArray ReadFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempConfig config;
    ScriptedResponder responder;
};

// Seven fields separated by line feeds, in the order of an MFC document template string; the
// second is the default document name, the fourth and fifth are the filter text and its extension.
const QString kDocString = QStringLiteral("\nUntitled\nVelmora\nVelmora file(*.vlm)\n.vlm\nVelmora.Document\nVelmora");

}  // namespace

TEST_F(VelmoraDocTest, TheInitialDocumentHasTheDefaults) {
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_axisConfig, AxisConfig::Default());
    ASSERT_EQ(doc.GetRowCount(), 600);
    for (int i : {0, 599})
        EXPECT_TRUE(*doc.GetRow(i) == CPosData());
    // One past the last row and one before the first: an index out of range gives a null pointer,
    // which callers have to check.
    EXPECT_EQ(doc.GetRow(600), nullptr);
    EXPECT_EQ(doc.GetRow(-1), nullptr);
    EXPECT_TRUE(doc.m_params == CParamSet());
    EXPECT_TRUE(doc.GetCreator().empty());
    EXPECT_TRUE(doc.GetComment().empty());
    EXPECT_TRUE(doc.m_paramColumnWidths.empty());
    EXPECT_EQ(doc.m_nDownloadChoice, 2);
    EXPECT_EQ(doc.m_nDownloadFrom, 1);
    EXPECT_EQ(doc.m_nDownloadTo, 600);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(VelmoraDocTest, NewAfterStartUpTakesTheAxisSetupAndRebuildsTheView) {
    CVelmoraApp app;
    app.m_nStartupFlags = 0x01;
    auto doc = RichDoc();
    HintView view;
    doc->AddView(&view);
    // Starts with the value that is not expected, so the check for New passes only if the hook
    // really ran and was given that mode.
    AxisSetupMode seenMode = AxisSetupMode::Change;
    doc->SetHooks({.axisSetup = [&](AxisConfig& config, AxisSetupMode mode) {
        seenMode = mode;
        config.Clear();
        config.m_entries[0] = 0x01020003;
        config.m_nCount = 1;
        return 1;
    }});
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(seenMode, AxisSetupMode::New);
    EXPECT_EQ(doc->m_axisConfig.m_nCount, 1);
    EXPECT_EQ(doc->m_axisConfig.m_entries[0], 0x01020003u);
    EXPECT_EQ(doc->m_axisConfig.m_entries[1], 0u);
    ASSERT_EQ(doc->GetRowCount(), 600);
    EXPECT_TRUE(*doc->GetRow(0) == CPosData());
    EXPECT_TRUE(doc->m_params == CParamSet());
    EXPECT_TRUE(doc->GetComment().empty());
    // Exactly one refresh, with -1 rather than a row index, since every row was replaced.
    EXPECT_EQ(view.hints, std::vector<long>{-1});
    // The view is a local declared after the document and is destroyed before it, so it must be
    // detached first or the document would keep a dangling pointer.
    doc->RemoveView(&view);
}

TEST_F(VelmoraDocTest, CancelledAxisSetupLeavesTheDocumentAsItWas) {
    CVelmoraApp app;
    app.m_nStartupFlags = 0x01;
    auto doc = RichDoc();
    const QByteArray before = Save(*doc);
    // The hook empties the configuration before it cancels with -1. The byte comparison below
    // would fail if that edit reached the document, so cancelling has to discard whatever the hook
    // did.
    doc->SetHooks({.axisSetup = [](AxisConfig& config, AxisSetupMode) {
        config.Clear();
        return -1;
    }});
    EXPECT_FALSE(doc->OnNewDocument());
    EXPECT_EQ(Save(*doc), before);
}

TEST_F(VelmoraDocTest, SavedProjectOpensAgainUnmodified) {
    const auto rich = RichDoc();
    const QString path = config.file(QStringLiteral("line1.vlm"));
    // Set by hand so that the cleared flag after the save is an effect of OnSaveDocument and not
    // just the initial state; the opening side below does the same.
    rich->SetModifiedFlag(true);
    ASSERT_TRUE(rich->OnSaveDocument(path));
    EXPECT_FALSE(rich->IsModified());

    auto doc = NewDoc();
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Save(*doc), Save(*rich));
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(VelmoraDocTest, DamagedProjectIsReportedAndNotOpened) {
    QByteArray bytes = Save(*NewDoc());
    // Only the first 5000 bytes remain, so the file starts as a proper project and the reader runs
    // out of data further on.
    bytes.truncate(5000);
    const QString path = WriteFile(QStringLiteral("damaged.vlm"), bytes);
    // The target holds other content than the file, so rows or settings taken over before the
    // error was found would change its saved bytes.
    auto doc = RichDoc();
    doc->SetModifiedFlag(true);
    const QByteArray before = Save(*doc);
    responder.answerMessage(IDOK);
    EXPECT_FALSE(doc->OnOpenDocument(path));
    EXPECT_EQ(Save(*doc), before);
    EXPECT_TRUE(doc->IsModified());
    // Damage is told by the return value and the message alone; the error code stays 0, unlike the
    // failing device in the next test, which leaves kFileException.
    EXPECT_EQ(doc->m_nLastFileError, 0);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("An error occurred in reading the file.\nThe file may be damaged."));
}

TEST_F(VelmoraDocTest, SaveFailingPartWayReportsAndMarksTheArchive) {
    // Serialize on a device that fails after a few bytes: the archive is marked failed, so the
    // base cancels the save, and the failure is reported once.
    class Failing : public QIODevice {
    protected:
        // QIODevice declares both functions pure virtual, so the reading one is needed too, though
        // the device is opened for writing only.
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64) override {
            // This text has to come back as the second line of the message, which shows that the
            // cause is taken from the device.
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
    } device;
    device.open(QIODevice::WriteOnly);
    auto doc = NewDoc();
    CArchive ar(&device, CArchive::store, QStringLiteral("x.vlm"));
    responder.answerMessage(IDOK);
    doc->Serialize(ar);
    EXPECT_TRUE(ar.Failed());
    EXPECT_EQ(doc->m_nLastFileError, kFileException);
    ASSERT_EQ(responder.messages.size(), 1u);
    // A device that is no file has no name to show.
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("The file (unnamed) could not be written.\nNo space left on device"));
}

TEST_F(VelmoraDocTest, DiskFullDuringSaveKeepsThePreviousFile) {
    const QString path = config.file(QStringLiteral("line1.vlm"));
    // The earlier file is a project without rows, small enough to be written easily and different
    // from the rich one, so a partial overwrite would be seen.
    const auto small = NewDoc();
    small->DeleteAllRows();
    ASSERT_TRUE(small->OnSaveDocument(path));
    const QByteArray previous = ReadFile(path);

    // Files of this process may not grow beyond 64 KiB: the 600-row project no longer fits.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with EFBIG instead, and that is the cause expected in the
    // message.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered; the hard one stays, so even an unprivileged process may
    // raise the soft limit again afterwards.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    auto doc = RichDoc();
    doc->SetModifiedFlag(true);
    responder.acceptAllMessages();
    const BOOL rc = doc->OnSaveDocument(path);
    // The limit and the signal handler are restored before the first check, because an ASSERT that
    // returned early would leave the following tests running under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(rc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFile(path), previous);
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // found.
    EXPECT_EQ(QDir(config.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("line1.vlm")});
    // Reported once, naming the file the user chose (not the temporary one) and the system's cause.
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("The file %1 could not be written.\n%2")
                                              .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(VelmoraDocTest, UnwritableFolderKeepsThePreviousFile) {
    const QString folder = config.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/line1.vlm");
    ASSERT_TRUE(NewDoc()->OnSaveDocument(path));
    const QByteArray previous = ReadFile(path);
    // Read and search rights without write: the old file can still be reached and read, but no
    // entry of the folder can be created, renamed or removed.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Only the folder is locked: the file itself may be written by anyone.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                    QFileDevice::WriteOther);
    // Group and others get read and search rights on the temporary folder, so that the child,
    // running under another user, can get through it to the locked one.
    QFile::setPermissions(config.path(), readOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, readOnly);

    // Folder permissions do not bind the superuser: then the save runs in a child as nobody.
    const bool asRoot = geteuid() == 0;
    // Without root there is no fork: child is 0, so the test process itself takes the branch below
    // and checks the result directly.
    const pid_t child = asRoot ? fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Exit code 3 tells a failed switch of user from a wrong result of the save, which is
        // 1.
        if (asRoot && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        auto doc = RichDoc();
        doc->SetModifiedFlag(true);
        responder.acceptAllMessages();
        const bool failedAsItShould = !doc->OnSaveDocument(path) && doc->IsModified() && !responder.messages.empty();
        // The forked child leaves through _exit, which skips destructors and exit handlers: it
        // must neither clean up the parent's temporary folder nor go on with the remaining tests.
        if (asRoot)
            _exit(failedAsItShould ? 0 : 1);
        EXPECT_TRUE(failedAsItShould);
    } else {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only after a normal exit, so a child ended by a signal fails
        // here through WIFEXITED.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Gives the owner write access again before the checks, as the folder's content could not be
    // deleted otherwise.
    QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("line1.vlm")});
}

TEST_F(VelmoraDocTest, SaveAsProposesTheNameWithoutItsExtension) {
    CDocTemplate docTemplate(128, kDocString, [] { return std::make_unique<CVelmoraDoc>(); });
    struct Case {
        QString path;
        QString title;
        bool replace;
        QString proposed;
    };
    const Case cases[] = {
        {QStringLiteral("/work/line1.vlm"), QString(), true, QStringLiteral("/work/line1")},
        {QString(), QStringLiteral("Untitled"), true, QStringLiteral("Untitled")},
        {QString(), QStringLiteral("Line 2#b"), true, QStringLiteral("Line")},
        {QString(), QStringLiteral("Untitled"), false, QString()},
    };
    for (const Case& c : cases) {
        CVelmoraDoc doc;
        doc.SetDocTemplate(&docTemplate);
        if (!c.path.isEmpty())
            doc.SetPathName(c.path, false);
        else
            doc.SetTitle(c.title);
        ScriptedResponder local;
        // A null file name plays the cancelled prompt: DoSave returns false and shows no message.
        local.answerFile(QString());
        EXPECT_FALSE(doc.DoSave(QString(), c.replace));
        ASSERT_EQ(local.files.size(), 1u);
        EXPECT_EQ(local.files[0].fileName, c.proposed) << c.path.toStdString() << c.title.toStdString();
        EXPECT_FALSE(local.files[0].open);
        EXPECT_TRUE(local.messages.empty());
    }
}

TEST_F(VelmoraDocTest, SaveAsWritesTheChosenFile) {
    CVelmoraDoc doc;
    doc.OnNewDocument();
    doc.SetTitle(QStringLiteral("Untitled"));
    const QString chosen = config.file(QStringLiteral("chosen.vlm"));
    responder.answerFile(chosen);
    ASSERT_TRUE(doc.DoSave(QString()));
    // A successful save as also makes the chosen file the document's path, in its absolute form.
    EXPECT_EQ(doc.GetPathName(), QFileInfo(chosen).absoluteFilePath());
    EXPECT_EQ(ReadFile(chosen), Save(doc));
}

TEST_F(VelmoraDocTest, FilePropertiesMarkModifiedOnlyWhenChanged) {
    auto doc = NewDoc();
    const QString path = config.file(QStringLiteral("props.vlm"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // The path is set by hand because OnSaveDocument is called directly here; it is DoSave that
    // adopts the chosen path in the test above.
    doc->SetPathName(path, false);
    doc->SetCreator("me");

    FileProperties seen;
    // Accepts without editing. The flag has to stay clear, so accepting alone is no change: the
    // document must compare the returned properties with its own.
    doc->SetHooks({.fileProperty = [&](FileProperties& p) {
        seen = p;
        return true;
    }});
    doc->OnFileProperty();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(seen.m_strFilePath, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(seen.m_strCreator, QStringLiteral("me"));
    EXPECT_EQ(seen.m_strDate, QFileInfo(path).lastModified().toString(QStringLiteral("yyyy/MM/dd")));

    doc->SetHooks({.fileProperty = [](FileProperties& p) {
        p.m_strComment = QStringLiteral("new comment");
        return true;
    }});
    doc->OnFileProperty();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetComment(), "new comment");

    doc->SetModifiedFlag(false);
    // Edits and then cancels by returning false, so the new creator must be dropped and the flag
    // left alone.
    doc->SetHooks({.fileProperty = [](FileProperties& p) {
        p.m_strCreator = QStringLiteral("someone else");
        return false;
    }});
    doc->OnFileProperty();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetCreator(), "me");
}

TEST_F(VelmoraDocTest, NeverSavedProjectShowsItsTitleAndNoDate) {
    auto doc = NewDoc();
    doc->SetTitle(QStringLiteral("Untitled"));
    FileProperties seen;
    doc->SetHooks({.fileProperty = [&](FileProperties& p) {
        seen = p;
        return false;
    }});
    doc->OnFileProperty();
    // With no path the title stands in for it, and with no file there is no modification time to
    // format.
    EXPECT_EQ(seen.m_strFilePath, QStringLiteral("Untitled"));
    EXPECT_TRUE(seen.m_strDate.isEmpty());
}

TEST_F(VelmoraDocTest, CopyFromDataSetCanKeepTheDocumentsComments) {
    for (const bool takeComments : {true, false}) {
        auto doc = NewDoc();
        doc->DeleteAllRows();
        doc->AppendRow(std::make_unique<CPosData>());
        // The document has one row and the data set two, so row 0 has a comment to keep while row
        // 1 has no counterpart.
        doc->GetRow(0)->SetComment(3, "mine");
        ConfigDataSet set;
        set.m_axisConfig.m_entries[0] = 0x00010002;
        set.m_axisConfig.m_nCount = 1;
        set.m_columnWidths = {7, 8};
        for (int i = 0; i < 2; ++i) {
            set.m_posList.push_back(std::make_unique<CPosData>());
            set.m_posList.back()->SetComment(3, "theirs");
            set.m_posList.back()->SetSpeed(3, 42);
        }
        // The rows are moved rather than copied, which leaves the set's list empty. Without
        // takeComments, row 0 keeps "mine" and row 1 ends up with an empty comment instead of
        // "theirs"; speeds come from the set either way.
        doc->CopyFromDataSet(set, takeComments);
        EXPECT_TRUE(set.m_posList.empty());
        EXPECT_EQ(doc->m_axisConfig, set.m_axisConfig);
        EXPECT_EQ(doc->m_paramColumnWidths, set.m_columnWidths);
        ASSERT_EQ(doc->GetRowCount(), 2);
        EXPECT_EQ(doc->GetRow(1)->GetSpeed(3), 42);
        EXPECT_EQ(doc->GetRow(0)->GetComment(3), takeComments ? "theirs" : "mine");
        EXPECT_EQ(doc->GetRow(1)->GetComment(3), takeComments ? "theirs" : "");
    }
}

TEST_F(VelmoraDocTest, SetRecordCopiesOrResetsAndRefreshesThatLine) {
    auto doc = NewDoc();
    HintView view;
    doc->AddView(&view);
    CPosData taught;
    FillRow(taught, 4);
    EXPECT_TRUE(doc->SetRecord(4, &taught));
    EXPECT_TRUE(*doc->GetRow(4) == taught);
    // A null record is a valid argument and puts the row back to its defaults.
    EXPECT_TRUE(doc->SetRecord(4, nullptr));
    EXPECT_TRUE(*doc->GetRow(4) == CPosData());
    EXPECT_FALSE(doc->SetRecord(600, &taught));
    // Two refreshes for row 4, one for the copy and one for the reset; the refused row 600 sends
    // none.
    EXPECT_EQ(view.hints, (std::vector<long>{4, 4}));
    doc->RemoveView(&view);
}

TEST_F(VelmoraDocTest, FillAxisGroupSetPutsGroupMembersInTheirGroups) {
    auto doc = NewDoc();
    // The low byte is a mask of axes: 0x06 puts axes 1 and 2 in group 1, while 0x01 and 0x80 are
    // axes 0 and 7 on their own, reported as group 0. Count gives the 4 axes, not the 3 entries,
    // and an unused axis gives -1.
    doc->m_axisConfig.m_entries = {0x01020006, 0x00010001, 0x00010080, 0, 0, 0, 0, 0};
    doc->m_axisConfig.m_nCount = 3;
    CAxisGroupSet set;
    doc->FillAxisGroupSet(set);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_EQ(set.GroupOf(0), 0);
    EXPECT_EQ(set.GroupOf(1), 1);
    EXPECT_EQ(set.GroupOf(2), 1);
    EXPECT_EQ(set.GroupOf(7), 0);
    EXPECT_EQ(set.GroupOf(3), -1);
}

TEST_F(VelmoraDocTest, UnitTextsAndDecimalsFollowTheAxisUnit) {
    auto doc = NewDoc();
    EXPECT_EQ(doc->UnitText(0, false), QStringLiteral("pulse"));
    EXPECT_EQ(doc->UnitText(0, true), QStringLiteral("pulse / s"));
    ASSERT_TRUE(doc->m_params.SetParamValue(0, 1, 4));  // inch, step 0.0001
    EXPECT_EQ(doc->PositionDecimals(1), 4);
    EXPECT_EQ(doc->SpeedDecimals(1), 3);
    EXPECT_EQ(doc->UnitText(1, true), QStringLiteral("inch / s"));
    // Axis 0 still counts in pulses, so the unit is looked up for each axis and the change to axis
    // 1 does not spread.
    EXPECT_EQ(doc->PositionDecimals(0), 0);
}

TEST_F(VelmoraDocTest, SaveQuestionCarriesTheProductName) {
    CWinApp app(QStringLiteral("Something else"));
    auto doc = NewDoc();
    doc->SetTitle(QStringLiteral("Untitled"));
    doc->SetModifiedFlag(true);
    // Answering No gives true: the caller may go on, and the changes are not saved.
    responder.answerMessage(IDNO);
    EXPECT_TRUE(doc->SaveModified());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].caption, QStringLiteral("Velmora"));
    // The application's own name must be unchanged once the question is closed, although the
    // caption shows the product name.
    EXPECT_EQ(app.m_pszAppName, QStringLiteral("Something else"));
}

TEST_F(VelmoraDocTest, VerifyWithAFileComparesWithComments) {
    auto doc = RichDoc();
    auto other = RichDoc();
    // Both documents come from RichDoc, so this comment is the one difference. Row 10 and slot 4
    // are shown counted from 1, as table 11 and axis 5, with the document's value before the
    // file's.
    other->GetRow(10)->SetComment(4, "changed");
    const QString path = WriteFile(QStringLiteral("other.vlm"), Save(*other));
    QString target;
    // Neither -1 is an expected result, so a hook that never ran cannot pass the checks below.
    int mode = -1;
    int mask = -1;
    QStringList details;
    doc->SetHooks({.verifyResult = [&](const QString& t, int m, int k, const QStringList& d) {
        target = t;
        mode = m;
        mask = k;
        details = d;
    }});
    responder.answerFile(path);
    // Goes through the command routing instead of calling the handler, so the link from the
    // command ID to the handler is tested too.
    ASSERT_TRUE(doc->OnCmdMsg(ID_VERIFY_FILE));
    EXPECT_EQ(target, path);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(mask, 0x4);
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details[0].startsWith(QStringLiteral("Table No. 11, axis 5, Comment: \""))) << details[0].toStdString();
    EXPECT_TRUE(details[0].endsWith(QStringLiteral("\" / \"changed\""))) << details[0].toStdString();
    EXPECT_EQ(responder.files.at(0).title, QStringLiteral("Choose the verify file"));
}

TEST_F(VelmoraDocTest, VerifyWithAnUnreadableFileReportsIt) {
    auto doc = NewDoc();
    bool shown = false;
    doc->SetHooks({.verifyResult = [&](const QString&, int, int, const QStringList&) { shown = true; }});
    responder.answerFile(config.file(QStringLiteral("missing.vlm"))).answerMessage(IDOK);
    doc->OnVerifyFile();
    // The bytes are a valid project and only the extension is wrong, so this refusal depends on
    // the file name and not on the content.
    const QString wrongType = WriteFile(QStringLiteral("other.txt"), Save(*doc));
    responder.answerFile(wrongType).answerMessage(IDOK);
    doc->OnVerifyFile();
    EXPECT_FALSE(shown);
    EXPECT_EQ(responder.messageTexts(),
              (QStringList{QStringLiteral("The file to be verified cannot be open."),
                           QStringLiteral("This type of file cannot be read.")}));
    EXPECT_EQ(responder.messages.at(0).flags & MB_ICONMASK, MB_ICONHAND);
}

TEST_F(VelmoraDocTest, ChangeAxisResetsTheDataOfTheChangedAxesOnly) {
    auto doc = NewDoc();
    HintView view;
    doc->AddView(&view);
    // Slots 0, 1 and 2 get speeds 5, 6 and 7. The new entry takes in axes 0 and 1, which fall back
    // to 1000, while slot 2 must still hold 7.
    for (int k = 0; k < 3; ++k)
        doc->GetRow(7)->SetSpeed(k, 5 + k);
    ParamBlock changed = *doc->m_params.GetBlock(2);
    // One flipped bit makes this block differ from what it was, so a reset of axis 2 could not go
    // unnoticed.
    changed.bytes()[68] ^= 1;
    doc->m_params.SetBlock(2, changed);
    doc->m_paramColumnWidths = {50};
    doc->SetHooks({.axisSetup = [](AxisConfig& config, AxisSetupMode mode) {
        EXPECT_EQ(mode, AxisSetupMode::Change);
        config.Clear();
        config.m_entries[0] = 0x01020003;
        config.m_nCount = 1;
        return 1;
    }});
    // The command asks for confirmation before it resets data; the answer has to be waiting when
    // it does.
    responder.answerMessage(IDYES);
    ASSERT_TRUE(doc->OnCmdMsg(ID_CHANGE_AXIS));
    EXPECT_EQ(doc->m_axisConfig.m_entries[0], 0x01020003u);
    EXPECT_EQ(doc->GetRow(7)->GetSpeed(0), 1000);
    EXPECT_EQ(doc->GetRow(7)->GetSpeed(1), 1000);
    EXPECT_EQ(doc->GetRow(7)->GetSpeed(2), 7);
    EXPECT_TRUE(*doc->m_params.GetBlock(2) == changed);
    EXPECT_TRUE(doc->m_paramColumnWidths.empty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view.hints, std::vector<long>{-1});
    doc->RemoveView(&view);
}

namespace {

// A project whose comments are all long, all short or none, on a given number of rows.
QByteArray ProjectWith(int rows, std::size_t commentLength, char fill) {
    auto doc = RichDoc();
    // Slot k gets k characters more than commentLength, so 60 gives lengths from 60 to 67 and a
    // comment landing in the wrong slot changes the result.
    for (int i = 0; i < doc->GetRowCount(); ++i)
        for (int k = 0; k < kPosSlotCount; ++k)
            doc->GetRow(i)->SetComment(k, std::string(commentLength + std::size_t(k), fill));
    doc->m_posList.resize(std::size_t(rows));
    return Save(*doc);
}

// One row of three slots with long comments: a row filled again in place must take the
// defaults in the other five, not what the row it refills held there.
QByteArray OneRowOfThreeSlots() {
    auto doc = RichDoc();
    doc->m_posList.resize(1);
    for (int k = 0; k < kPosSlotCount; ++k)
        doc->GetRow(0)->SetComment(k, std::string(30, 'm'));
    QByteArray bytes = Save(*doc, kChunkAxisInfo | kChunkParams | kChunkRows);
    // The document holds full rows, so the shorter row is made by cutting the saved bytes.
    KeepFirstSlotsOfTheOnlyRow(bytes, 3);
    return bytes;
}

}  // namespace

// A document opened after another fills the comments' storage of the rows it replaced: every
// row must then be what opening the same file in a fresh document gives.
TEST_F(VelmoraDocTest, EveryOpenGivesTheRowsOfAFreshOpen) {
    struct Case {
        const char* name;
        std::vector<QByteArray> files;
    };
    const QByteArray rich = Save(*RichDoc());
    const Case cases[] = {
        {"the same file again", {rich, rich, rich}},
        {"long comments, then short", {ProjectWith(600, 60, 'a'), ProjectWith(600, 3, 'b')}},
        {"short comments, then long", {ProjectWith(600, 3, 'c'), ProjectWith(600, 90, 'd')}},
        {"long, then longer", {ProjectWith(600, 20, 'e'), ProjectWith(600, 100, 'f')}},
        {"fewer rows, then more", {ProjectWith(600, 40, 'g'), ProjectWith(10, 40, 'h'), ProjectWith(600, 30, 'i')}},
        {"no comments after long ones", {ProjectWith(600, 50, 'j'), ProjectWith(600, 0, 'k')}},
    };
    for (const Case& c : cases) {
        // One document lives through all files of a case and carries its used storage along, while
        // each file is also read into a new one for comparison.
        auto doc = NewDoc();
        for (const QByteArray& file : c.files) {
            ASSERT_EQ(Load(file, doc.get()), 0) << c.name;
            auto fresh = NewDoc();
            ASSERT_EQ(Load(file, fresh.get()), 0) << c.name;
            ASSERT_EQ(doc->GetRowCount(), fresh->GetRowCount()) << c.name;
            for (int i = 0; i < doc->GetRowCount(); ++i)
                ASSERT_TRUE(*doc->GetRow(i) == *fresh->GetRow(i)) << c.name << ", row " << i;
            // Saving must give back the very bytes that were read, which also covers what the row
            // comparison leaves out.
            EXPECT_EQ(Save(*doc), file) << c.name;
        }
    }
}

TEST_F(VelmoraDocTest, ARowOfFewerSlotsOpenedAfterFullRowsHasTheDefaultsInTheRest) {
    auto doc = NewDoc();
    ASSERT_EQ(Load(ProjectWith(600, 50, 'l'), doc.get()), 0);
    // After two full files both the current rows and the ones they replaced have held long
    // comments in every slot, so text left over from either would show in the short row.
    ASSERT_EQ(Load(ProjectWith(600, 60, 'n'), doc.get()), 0);
    const QByteArray file = OneRowOfThreeSlots();
    ASSERT_EQ(Load(file, doc.get()), 0);
    auto fresh = NewDoc();
    ASSERT_EQ(Load(file, fresh.get()), 0);
    ASSERT_EQ(doc->GetRowCount(), 1);
    EXPECT_TRUE(*doc->GetRow(0) == *fresh->GetRow(0));
    for (int k = 0; k < kPosSlotCount; ++k)
        EXPECT_EQ(doc->GetRow(0)->GetComment(k), k < 3 ? std::string(30, 'm') : std::string()) << k;
    // Compares the whole slot and not just its comment, so leftover numbers are found as well.
    for (int k = 3; k < kPosSlotCount; ++k)
        EXPECT_EQ(doc->GetRow(0)->Slots()[std::size_t(k)], PosSlot()) << k;
}

TEST_F(VelmoraDocTest, AFailedOpenAfterAnotherKeepsTheDocument) {
    auto doc = NewDoc();
    ASSERT_EQ(Load(ProjectWith(600, 60, 'a'), doc.get()), 0);
    ASSERT_EQ(Load(ProjectWith(600, 70, 'b'), doc.get()), 0);
    const QByteArray before = Save(*doc);
    QByteArray damaged = ProjectWith(600, 80, 'c');
    // Half of the file is enough for reading to start and then fail, with rows possibly filled
    // already; neither the document nor the next load may show any of them.
    damaged.truncate(damaged.size() / 2);
    EXPECT_NE(Load(damaged, doc.get()), 0);
    EXPECT_EQ(Save(*doc), before);
    // The next good file still reads whole.
    const QByteArray next = ProjectWith(600, 20, 'd');
    ASSERT_EQ(Load(next, doc.get()), 0);
    EXPECT_EQ(Save(*doc), next);
}
