/*
 * Exercises a document through its template: creation, save, reopen, prompts, view updates and the
 * recent file list. TextDoc supplies storage that can fail on demand in either direction, and each
 * test has its own temporary folder and configuration. Most tests first call OpenDocumentFile with
 * an empty name, since doc() reads the template's current document. Prompts are answered by a
 * ScriptedResponder, which must be in place before the call that asks.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "platform/Archive.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"
#include "platform/RecentFileList.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"

namespace {

// Stores its text; a load of a file starting with "BAD" fails without touching the text.
class TextDoc : public CDocument {
public:
    QByteArray text = "initial";
    bool failStore = false;
    int deleted = 0;

    void DeleteContents() override { ++deleted; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // The text goes out in two pieces so that a failure strikes after up to three bytes
            // are written; the previous file must survive even that.
            ar.GetFile()->write(text.left(3));
            if (failStore) {
                ar.SetFailed();
                return;
            }
            ar.GetFile()->write(text.mid(3));
            return;
        }
        const QByteArray all = ar.GetFile()->readAll();
        if (all.startsWith("BAD")) {
            ar.SetFailed();
            return;
        }
        text = all;
    }
};

class RecordingView : public CView {
public:
    std::vector<long> hints;
    void OnUpdate(CView*, long hint, QObject*) override { hints.push_back(hint); }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives a marker text, so a comparison cannot mistake it for an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct DocumentTest : ::testing::Test {
    TempConfig config;
    QTemporaryDir dir;
    // The fields are separated by newlines and picked by position: docName gives the second,
    // Untitled, and filterExt the fifth, .vlm.
    CDocTemplate tmpl{128, "Velmora\nUntitled\nVelmora\nVelmora file(*.vlm)\n.vlm\nVelmora.Document\nVelmora Document",
                      [] { return std::make_unique<TextDoc>(); }};
    // The document's questions come from the program's table; these tests carry their own.
    std::unique_ptr<ResourceModule> strings = ResourceModule::fromTable(
        "doc", "42700\tSave changes to %1?\n42701\tThe file %1 could not be written.\\n%2\n"
               "42702\tThe file %1 could not be opened.\\n%2\n");
    DocumentTest() { Resources::AddToChain(strings.get()); }
    // The destructor body runs before the members are destroyed, so the table leaves the chain
    // while it still exists and no pointer to a freed module stays behind.
    ~DocumentTest() override { Resources::RemoveFromChain(strings.get()); }
    // The cast holds because the template's factory creates nothing but TextDoc.
    TextDoc* doc() { return static_cast<TextDoc*>(tmpl.GetDocument()); }
    QString path(const char* name) { return dir.filePath(name); }
};

TEST_F(DocumentTest, DocStringFields) {
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::windowTitle), "Velmora");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::docName), "Untitled");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::filterName), "Velmora file(*.vlm)");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::filterExt), ".vlm");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::regFileTypeName), "Velmora Document");
}

TEST_F(DocumentTest, NewDocumentGetsDefaultTitleAndNoPath) {
    ASSERT_NE(tmpl.OpenDocumentFile(QString()), nullptr);
    EXPECT_EQ(doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(doc()->GetPathName().isEmpty());
    EXPECT_FALSE(doc()->IsModified());
}

TEST_F(DocumentTest, SaveAndReopenRoundTrip) {
    tmpl.OpenDocumentFile(QString());
    doc()->text = "hello world";
    // Assigning text directly does not touch the modified flag, so it is set by hand to let the
    // save be seen clearing it.
    doc()->SetModifiedFlag();
    ASSERT_TRUE(doc()->DoSave(path("a.vlm")));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(doc()->GetTitle(), "a.vlm");
    EXPECT_EQ(readAll(path("a.vlm")), "hello world");

    CDocument* match = nullptr;
    EXPECT_EQ(tmpl.MatchDocType(path("a.vlm"), match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, doc());
    // For a file that is not open the extension decides: .vlm is the template's own, .txt is not.
    EXPECT_EQ(tmpl.MatchDocType(path("b.vlm"), match), CDocTemplate::maybeAttemptNative);
    EXPECT_EQ(tmpl.MatchDocType(path("b.txt"), match), CDocTemplate::yesAttemptForeign);
}

TEST_F(DocumentTest, FailedSaveKeepsPreviousFileAndLeavesNoTemporary) {
    writeFile(path("a.vlm"), "previous contents");
    tmpl.OpenDocumentFile(QString());
    doc()->text = "new contents";
    doc()->failStore = true;
    doc()->SetModifiedFlag();
    EXPECT_FALSE(doc()->OnSaveDocument(path("a.vlm")));
    EXPECT_EQ(readAll(path("a.vlm")), "previous contents");
    // The folder must list a.vlm alone, so anything the save wrote beside it has to be gone after
    // the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.vlm"});
    EXPECT_TRUE(doc()->IsModified());
}

TEST_F(DocumentTest, SaveIntoMissingFolderReportsAndFails) {
    ScriptedResponder r;
    r.answerMessage(IDOK);
    tmpl.OpenDocumentFile(QString());
    doc()->SetModifiedFlag();
    EXPECT_FALSE(doc()->OnSaveDocument(path("missing/a.vlm")));
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(doc()->IsModified());
}

TEST_F(DocumentTest, FailedOpenLeavesTheOpenDocumentAlone) {
    writeFile(path("bad.vlm"), "BAD data");
    tmpl.OpenDocumentFile(QString());
    doc()->text = "edited";
    doc()->SetModifiedFlag();
    ScriptedResponder r;
    r.answerMessage(IDNO);  // do not save the edits first
    EXPECT_EQ(tmpl.OpenDocumentFile(path("bad.vlm")), nullptr);
    EXPECT_EQ(doc()->text, "edited");
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(doc()->deleted, 1) << "only the new document's reset may delete contents";
}

TEST_F(DocumentTest, SaveModifiedAnswers) {
    tmpl.OpenDocumentFile(QString());
    EXPECT_TRUE(doc()->SaveModified()) << "an unmodified document is not asked about";
    doc()->SetModifiedFlag();
    ScriptedResponder r;
    // Answers are used up in order, one per prompt: Cancel stops, No goes on without saving, and
    // Yes leads to the file dialog because the new document has no path. The empty file name
    // stands for cancelling that dialog.
    r.answerMessage(IDCANCEL).answerMessage(IDNO).answerMessage(IDYES).answerFile("");
    EXPECT_FALSE(doc()->SaveModified());
    EXPECT_TRUE(doc()->SaveModified());
    EXPECT_FALSE(doc()->SaveModified()) << "Yes, then cancelling the file dialog, does not go on";
    ASSERT_EQ(r.messages.size(), 3u);
    EXPECT_EQ(r.messages[0].text, "Save changes to Untitled?");
    EXPECT_EQ(r.messages[0].flags & MB_TYPEMASK, MB_YESNOCANCEL);
}

TEST_F(DocumentTest, UpdateAllViewsSkipsTheSender) {
    tmpl.OpenDocumentFile(QString());
    RecordingView a, b;
    doc()->AddView(&a);
    doc()->AddView(&b);
    // The sender is left out, so only b gets hint 7; a null sender leaves nobody out, so both get
    // -1.
    doc()->UpdateAllViews(&a, 7);
    doc()->UpdateAllViews(nullptr, -1);
    EXPECT_EQ(a.hints, std::vector<long>{-1});
    EXPECT_EQ(b.hints, (std::vector<long>{7, -1}));
    EXPECT_EQ(a.GetDocument(), doc());
    doc()->RemoveView(&a);
    EXPECT_EQ(a.GetDocument(), nullptr);
}

TEST_F(DocumentTest, SavedPathsJoinTheRecentFiles) {
    CWinApp app(QStringLiteral("Velmora"));
    app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    app.LoadStdProfileSettings(10);
    tmpl.OpenDocumentFile(QString());
    // Nothing hands the application to the document, so the save has to reach the current one by
    // itself; the saved path then stands first in its list.
    ASSERT_TRUE(doc()->DoSave(path("r.vlm")));
    EXPECT_EQ(app.RecentFileList()->Files().value(0), path("r.vlm"));
}

}  // namespace
