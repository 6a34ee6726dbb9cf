/*
 * Checks the modal layer without showing a dialog: the default button worked out from message
 * flags, and the way scripted responders answer requests. A responder takes over for as long as it
 * lives, so the order of construction decides who answers.
 */
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "platform/Modal.h"

namespace {

TEST(Modal, DefaultButtonsPerButtonSet) {
    struct Case { UINT flags; int expected; };
    const Case cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_YESNOCANCEL, IDYES},
        {MB_RETRYCANCEL, IDRETRY}, {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Modal::DefaultButton(c.flags), c.expected) << c.flags;
}

TEST(Modal, NewestResponderAnswersAndScopesUnwind) {
    ScriptedResponder outer;
    outer.answerMessage(IDNO);
    {
        ScriptedResponder inner;
        inner.answerMessage(IDYES);
        EXPECT_EQ(Modal::Message({"q", "Velmora", MB_YESNO}), IDYES);
        EXPECT_EQ(inner.messages.size(), 1u);
    }
    EXPECT_EQ(Modal::Message({"q2", "Velmora", MB_YESNO}), IDNO);
    EXPECT_EQ(outer.messageTexts(), QStringList{"q2"});
}

TEST(Modal, FileDialogReturnsChosenPathOrCancel) {
    ScriptedResponder r;
    r.answerFile("/tmp/x.vlm").answerFile("");
    FileRequest a;
    EXPECT_EQ(Modal::FileDialog(a), IDOK);
    EXPECT_EQ(a.fileName, "/tmp/x.vlm");
    FileRequest b;
    // An empty scripted answer counts as cancel, and a cancelled request must leave the caller's
    // file name as it was.
    b.fileName = "keep";
    EXPECT_EQ(Modal::FileDialog(b), IDCANCEL);
    EXPECT_EQ(b.fileName, "keep");
}

}  // namespace
