// `cmake --install` into a temporary DESTDIR: the tree it lays out, the installed programs
// running from a moved tree with the build folder out of sight, and the desktop files as their
// validators see them.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Result of one finished program. An exit code of -1 stands for a program that did not start, ran
// out of time or crashed, so a comparison with 0 covers these cases too.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end and collects both output streams. It blocks the test for at most two
// minutes; callers check exitCode first, as the texts stay empty when the wait fails.
ProgramRun Exec(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    // An empty environment means the child inherits that of the test, so callers who add a
    // variable start from systemEnvironment() to keep PATH and the rest.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    // False on a timeout and also when the program could not be started; run still has its -1
    // then.
    if (!process.waitForFinished(120000))
        return run;
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Looks the tool up in PATH, so that checks which need an optional tool can be left out where it
// isn't installed.
bool Have(const char* tool) { return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(); }

// Joins the pieces of an installed path. If the prefix were /usr, root /tmp/d, folder bin and name
// x would give /tmp/d/usr/bin/x. The prefix has to begin with a slash, since none is put after
// root.
QString In(const QString& root, const char* folder, const QString& name) {
    return root + QStringLiteral(VELMORA_INSTALL_PREFIX "/") + QLatin1String(folder) + u'/' + name;
}

// Installs the build afresh for each test, as GoogleTest makes a new fixture object per test. One
// test may therefore move or add to the tree without disturbing the others.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dest.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DESTDIR is put in front of the install prefix by CMake, which keeps the install inside
        // the temporary folder instead of the real system folders.
        environment.insert(QStringLiteral("DESTDIR"), root());
        const ProgramRun run = Exec(QStringLiteral(VELMORA_CMAKE),
                                    {QStringLiteral("--install"), QStringLiteral(VELMORA_BUILD_DIR)}, environment);
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // installed tree.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // A subfolder rather than the temporary folder itself, so that a test can rename it to a
    // sibling that is still removed with m_dest.
    QString root() const { return m_dest.filePath(QStringLiteral("root")); }
    // Takes the root as an argument because the programs are also looked up in the moved tree;
    // data() looks in root() alone and finds nothing after a move.
    QString bin(const QString& root, const char* program) const {
        return In(root, VELMORA_INSTALL_BINDIR, QLatin1String(program));
    }
    QString data(const char* path) const { return In(root(), VELMORA_INSTALL_DATADIR, QLatin1String(path)); }

    // Owns everything the test installs: the folder is deleted when the fixture is destroyed.
    QTemporaryDir m_dest;
};

TEST_F(InstallTest, TheTreeHoldsProgramsLibrariesAndDesktopFiles) {
    std::vector<QString> expected{
        bin(root(), "velmora-cli"),
        bin(root(), "velmora-unitsim"),
        In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("libvelmora_platform.so")),
        In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("libvelgridcore.so")),
        In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("VelResJpn.so")),
        In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("VelgJpn.so")),
        In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("machine.conf")),
        In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("help/en/index.html")),
        In(root(), VELMORA_INSTALL_MANDIR, QStringLiteral("man1/velmora-cli.1")),
        In(root(), VELMORA_INSTALL_MANDIR, QStringLiteral("man1/velmora-unitsim.1")),
        data("bash-completion/completions/velmora-cli"),
    };
#ifdef VELMORA_INSTALL_GUI
    for (const QString& path :
         {bin(root(), "velmora"), In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("libvelgrid.so")),
          In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("libvelmora_platform_ui.so")),
          In(root(), VELMORA_INSTALL_FILESDIR, QStringLiteral("Velmora.Opn")),
          In(root(), VELMORA_INSTALL_MANDIR, QStringLiteral("man1/velmora.1")), data("applications/velmora.desktop"),
          data("mime/packages/velmora.xml"), data("metainfo/org.tavo.Velmora.metainfo.xml"),
          data("icons/hicolor/scalable/apps/velmora.svg")})
        expected.push_back(path);
    // arg() replaces both %1 markers with the same number, so 16 becomes
    // "icons/hicolor/16x16/apps/velmora.png".
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected.push_back(data("icons/hicolor/%1x%1/apps/velmora.png").arg(size));
#endif
    // EXPECT rather than ASSERT, so one run lists all the missing files. isFile() is false for a
    // folder of that name.
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    for (const char* program : {"velmora-cli", "velmora-unitsim"})
        EXPECT_TRUE(QFileInfo(bin(root(), program)).isExecutable()) << program;
}

// Moves the installed tree, then runs it where the build folder is hidden (a mount namespace of
// its own with an empty folder over it) when the machine allows, else checks that no library
// comes from the build folder.
TEST_F(InstallTest, TheInstalledProgramsRunFromAMovedTreeWithoutTheBuildFolder) {
    const QString moved = m_dest.filePath(QStringLiteral("moved"));
    // Both names lie in the same temporary folder, so this is a plain rename. From here on root()
    // no longer exists and paths must be built from moved.
    ASSERT_TRUE(QDir().rename(root(), moved));
    const QString cli = bin(moved, "velmora-cli");
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The programs get a temporary folder as their configuration folder; the project made below is
    // written there as well.
    environment.insert(QStringLiteral("VELMORA_CONFIG_DIR"), config.path());

    // ldd shows where the loader finds each library. The three checks go together: nothing from
    // the build folder, at least one library from the moved tree, and none unresolved.
    const ProgramRun libraries = Exec(QStringLiteral("ldd"), {cli});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.err.toStdString();
    EXPECT_FALSE(libraries.out.contains(QStringLiteral(VELMORA_BUILD_DIR))) << libraries.out.toStdString();
    EXPECT_TRUE(libraries.out.contains(moved + QStringLiteral("/"))) << libraries.out.toStdString();
    EXPECT_FALSE(libraries.out.contains(QStringLiteral("not found"))) << libraries.out.toStdString();

    // With sh -c, the first word after the script becomes $0, here the build folder to cover, and
    // the words after it become "$@", the command to run. exec replaces the shell, so the exit
    // code is that of the command itself.
    QStringList hide{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs tmpfs \"$0\" && exec \"$@\""), QStringLiteral(VELMORA_BUILD_DIR)};
    // Tries the whole chain with the harmless command true first. A missing unshare (-1) and a
    // refused mount both give a nonzero code and lead to the plain run.
    const bool canHide = Exec(QStringLiteral("unshare"), hide + QStringList{QStringLiteral("true")}).exitCode == 0;
    if (!canHide)
        hide.clear();
    // Takes a command line whose first item is the program. It is either appended whole to the
    // unshare arguments or split into program and arguments for Exec.
    const auto run = [&](const QStringList& line) {
        return canHide ? Exec(QStringLiteral("unshare"), hide + line, environment)
                       : Exec(line.first(), line.mid(1), environment);
    };

    ProgramRun version = run({cli, QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    // Compares the whole output, newline included, so an extra line on standard output fails as
    // well.
    EXPECT_EQ(version.out, QStringLiteral("velmora-cli " VELMORA_VERSION "\n"));
    const QString project = config.filePath(QStringLiteral("made.vlm"));
    const ProgramRun made =
        run({cli, QStringLiteral("new"), project, QStringLiteral("--axes"), QStringLiteral("A=1,2")});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    // Reads back the file that the "new" command just wrote, so this depends on that step having
    // succeeded.
    const ProgramRun dumped = run({cli, QStringLiteral("dump"), project});
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    EXPECT_TRUE(dumped.out.contains(QStringLiteral("\"axisConfig\""))) << dumped.out.toStdString();
    const ProgramRun unitsim = run({bin(moved, "velmora-unitsim"), QStringLiteral("--version")});
    EXPECT_EQ(unitsim.exitCode, 0) << unitsim.err.toStdString();
#ifdef VELMORA_INSTALL_GUI
    const ProgramRun gui = run({bin(moved, "velmora"), QStringLiteral("--version")});
    EXPECT_EQ(gui.exitCode, 0) << gui.err.toStdString();
#endif
    // The test passes either way; the note tells a reader of the log that only the ldd checks
    // covered the build folder.
    if (!canHide)
        std::printf("note: no mount namespace here; the build folder stayed visible\n");
}

#ifdef VELMORA_INSTALL_GUI
// The first two validators are left out silently when they aren't installed. A missing
// update-mime-database marks the test as skipped, though the earlier checks have run by then.
TEST_F(InstallTest, TheDesktopFilesPassTheirValidators) {
    if (Have("desktop-file-validate")) {
        const ProgramRun run = Exec(QStringLiteral("desktop-file-validate"), {data("applications/velmora.desktop")});
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        // Printed output fails the test even with exit code 0, so hints and warnings count too.
        EXPECT_TRUE(run.out.trimmed().isEmpty()) << run.out.toStdString();
    }
    if (Have("appstreamcli")) {
        const ProgramRun run = Exec(
            QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), data("metainfo/org.tavo.Velmora.metainfo.xml")});
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    }
    if (!Have("update-mime-database"))
        GTEST_SKIP() << "no update-mime-database";
    // The MIME database built from the installed XML knows the extension and the magic.
    const QString mime = data("mime");
    // Writes its generated files, among them globs2 and magic, into the mime folder of the
    // installed tree, so it must run before they are opened.
    const ProgramRun run = Exec(QStringLiteral("update-mime-database"), {mime});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile globs(mime + QStringLiteral("/globs2"));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    // A globs2 line is weight:type:pattern. Starting the match at the first colon leaves the
    // weight open.
    EXPECT_TRUE(globs.readAll().contains(":application/x-velmora-project:*.vlm"));
    QFile magic(mime + QStringLiteral("/magic"));
    ASSERT_TRUE(magic.open(QIODevice::ReadOnly));
    const QByteArray rules = magic.readAll();
    // A section with priority 60 whose first rule applies at offset 0. The bytes after "=" begin
    // with a binary length, which is why the value VLMF is looked for separately.
    EXPECT_TRUE(rules.contains("[60:application/x-velmora-project]\n>0="));
    EXPECT_TRUE(rules.contains("VLMF"));
}

TEST_F(InstallTest, TheDesktopEntryOpensProjectsWithTheInstalledIcon) {
    QFile entry(data("applications/velmora.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The newline at the end of each text makes the value match up to the end of its line.
    for (const char* line : {"Exec=velmora %F\n", "Icon=velmora\n", "MimeType=application/x-velmora-project;\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    // The leading newline ties the key to the start of a line; its value is left open.
    EXPECT_TRUE(text.contains(QStringLiteral("\nCategories=")));
}
#endif

TEST_F(InstallTest, TheManPagesFormatWithoutWarnings) {
    if (!Have("groff"))
        GTEST_SKIP() << "no groff";
    QStringList pages{QStringLiteral("velmora-cli"), QStringLiteral("velmora-unitsim")};
#ifdef VELMORA_INSTALL_GUI
    pages << QStringLiteral("velmora");
#endif
    for (const QString& page : pages) {
        const QString path = In(root(), VELMORA_INSTALL_MANDIR, QStringLiteral("man1/") + page + QStringLiteral(".1"));
        // -ww turns on all of groff's warnings. They go to standard error and need not change the
        // exit code, hence the check that run.err is empty.
        const ProgramRun run = Exec(QStringLiteral("groff"),
                                    {QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-ww"), path});
        EXPECT_EQ(run.exitCode, 0) << page.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << page.toStdString() << ": " << run.err.toStdString();
        // Ties the page to the current version, so a page left behind at a version change fails.
        EXPECT_TRUE(run.out.contains(QStringLiteral(VELMORA_VERSION))) << page.toStdString();
    }
    const QString cli = In(root(), VELMORA_INSTALL_MANDIR, QStringLiteral("man1/velmora-cli.1"));
    // A second, plain rendering to search in. The options after -P reach the terminal driver and
    // switch off colour codes and overstriking; otherwise a bold word could have control
    // characters between its letters and contains() would miss it.
    const ProgramRun run = Exec(QStringLiteral("groff"),
                                {QStringLiteral("-man"), QStringLiteral("-Tascii"), QStringLiteral("-P-cbou"), cli});
    const QString text = run.out;
    EXPECT_TRUE(text.contains(QStringLiteral("EXIT STATUS")));
    for (const char* command :
         {"new", "dump", "check", "export-csv", "verify", "download", "upload", "write-from", "monitor", "simulate"})
        EXPECT_TRUE(text.contains(QLatin1String(command))) << command;
}

}  // namespace
