/*
 * Drives the file property dialog through its own controls and checks what its getters return
 * afterwards. The fixture fills the dialog through its setters. A lambda registered with the
 * scripted responder then edits and clicks while ExecModalDialog runs, so it has to be registered
 * before that call. The typing and help tests need no modal result and show the dialog directly.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "document/AppHelpers.h"
#include "model/ui/FilePropertyDlg.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

constexpr int kCreator = 1453, kComment = 1454, kDate = 1455, kFileName = 1462, kHelp = 1477;

// Types character by character, as a keyboard would (keyClicks knows only ASCII keys).
void Type(QWidget* edit, const QString& text) {
    // Sends one event per UTF-16 unit, so a character outside the basic plane would arrive as two
    // halves. The cases below stay within that plane.
    for (QChar c : text) {
        // The key code is unknown on purpose: the line edit inserts the text the event carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

QLineEdit* Edit(QObject* dlg, int id) { return FindControlAs<QLineEdit>(static_cast<QWidget*>(dlg), id); }

struct FilePropertyDlgTest : ::testing::Test {
    ScriptedResponder responder;
    // Declared after responder and so destroyed before it: the scope does not outlive the object
    // it points to.
    ScopedResponder scope{&responder};
    CFilePropertyDlg dlg;

    void SetUp() override {
        dlg.SetFilePath(QStringLiteral("/work/line1.vlm"));
        dlg.SetCreator(QStringLiteral("Kato"));
        dlg.SetComment(QStringLiteral("first line"));
        dlg.SetDate(QStringLiteral("2026/12/01"));
    }
};

TEST_F(FilePropertyDlgTest, ShowsTheFieldsAndTakesTheEdits) {
    responder.answerDialog(IDD_FILE_PROPERTY, [](QObject* d) {
        EXPECT_EQ(Edit(d, kFileName)->text(), QStringLiteral("/work/line1.vlm"));
        EXPECT_TRUE(Edit(d, kFileName)->isReadOnly());
        EXPECT_EQ(Edit(d, kCreator)->text(), QStringLiteral("Kato"));
        EXPECT_EQ(Edit(d, kComment)->text(), QStringLiteral("first line"));
        EXPECT_EQ(FindControlAs<QLabel>(static_cast<QWidget*>(d), kDate)->text(), QStringLiteral("2026/12/01"));
        Edit(d, kComment)->setText(QStringLiteral("second line"));
        FindControlAs<QPushButton>(static_cast<QWidget*>(d), IDOK)->click();
        // The click has already closed the dialog, so its result is set and becomes what
        // ExecModalDialog returns.
        return static_cast<QDialog*>(d)->result();
    });
    EXPECT_EQ(ExecModalDialog(&dlg, IDD_FILE_PROPERTY), IDOK);
    EXPECT_EQ(dlg.GetComment(), QStringLiteral("second line"));
    EXPECT_EQ(dlg.GetCreator(), QStringLiteral("Kato"));
}

TEST_F(FilePropertyDlgTest, TypingStopsAtTheByteLimitsWithoutSplittingACharacter) {
    struct Case {
        int id;
        QString typed;
        QString kept;
    };
    // The creator holds 10 bytes and the comment 40, with é counting as two. Six é are cut to five
    // (10 bytes), and after nine letters an é would make 11, so it is dropped whole.
    const Case cases[] = {
        {kCreator, QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ABCDEFGHIJ")},
        {kCreator, QString::fromUtf8("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"), QString::fromUtf8("\u00e9\u00e9\u00e9\u00e9\u00e9")},
        {kCreator, QString::fromUtf8("abcdefghi\u00e9"), QStringLiteral("abcdefghi")},
        {kComment, QString(45, u'x'), QString(40, u'x')},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, so that no text from the case before counts towards the
        // limit.
        CFilePropertyDlg d;
        d.show();
        QLineEdit* edit = Edit(&d, c.id);
        edit->clear();
        Type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept) << c.typed.toStdString();
        FindControlAs<QPushButton>(&d, IDOK)->click();
        EXPECT_EQ(c.id == kCreator ? d.GetCreator() : d.GetComment(), c.kept);
    }
}

TEST_F(FilePropertyDlgTest, CancelKeepsTheStoredTexts) {
    responder.answerDialog(IDD_FILE_PROPERTY, [](QObject* d) {
        Edit(d, kCreator)->setText(QStringLiteral("Sato"));
        FindControlAs<QPushButton>(static_cast<QWidget*>(d), IDCANCEL)->click();
        return static_cast<QDialog*>(d)->result();
    });
    EXPECT_EQ(ExecModalDialog(&dlg, IDD_FILE_PROPERTY), IDCANCEL);
    EXPECT_EQ(dlg.GetCreator(), QStringLiteral("Kato"));
}

TEST_F(FilePropertyDlgTest, HelpOpensItsContext) {
    std::vector<std::pair<UINT, UINT>> calls;
    SetHelpViewerLoader([&calls] {
        return HelpViewer([&calls](const QString&, UINT command, UINT context) { calls.emplace_back(command, context); });
    });
    dlg.show();
    FindControlAs<QPushButton>(&dlg, kHelp)->click();
    // Uninstalled before the ASSERT below, which may leave the test early: the loader refers to
    // the local calls.
    SetHelpViewerLoader(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(HH_HELP_CONTEXT, UINT(2500)));
    EXPECT_TRUE(dlg.isVisible());
}

}  // namespace
