/*
 * Answers the program's modal requests from queues filled by the test, one queue for each kind of
 * request. The answer calls append to a queue and return the responder, so they can be chained;
 * each request then takes the front entry of its queue. A request that finds no answer reports a
 * test failure and still returns a result, so the program under test carries on instead of
 * waiting. The object is registered with Modal for exactly its own lifetime.
 */
#include "ScriptedResponder.h"

#include <gtest/gtest.h>

#ifdef VELMORA_TEST_GUI
#include <QDialog>
#endif

ScriptedResponder::ScriptedResponder() { Modal::PushResponder(this); }
ScriptedResponder::~ScriptedResponder() { Modal::PopResponder(this); }

ScriptedResponder& ScriptedResponder::answerMessage(int buttonId) {
    m_messageAnswers.push_back(buttonId);
    return *this;
}
ScriptedResponder& ScriptedResponder::answerFile(const QString& path) {
    m_fileAnswers.push_back(path);
    return *this;
}
ScriptedResponder& ScriptedResponder::answerFolder(const QString& folder) {
    m_folderAnswers.push_back(folder);
    return *this;
}
ScriptedResponder& ScriptedResponder::answerFont(const FontRequest& font) {
    m_fontAnswers.push_back(font);
    return *this;
}
ScriptedResponder& ScriptedResponder::answerDialog(int dialogId, std::function<int(QObject*)> handler) {
    m_dialogAnswers.emplace_back(dialogId, std::move(handler));
    return *this;
}
ScriptedResponder& ScriptedResponder::acceptAllMessages(bool on) {
    m_acceptAll = on;
    return *this;
}

QStringList ScriptedResponder::messageTexts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

// Nothing here checks this by itself: a test that wants unused answers to count as a failure has
// to ask.
bool ScriptedResponder::allAnswersUsed() const {
    return m_messageAnswers.empty() && m_fileAnswers.empty() && m_folderAnswers.empty() && m_fontAnswers.empty() &&
           m_dialogAnswers.empty();
}

int ScriptedResponder::message(const MessageRequest& request) {
    messages.push_back(request);
    // A scripted answer goes first even when all messages are accepted; the default button is only
    // for an empty queue.
    if (!m_messageAnswers.empty()) {
        const int answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return answer;
    }
    if (!m_acceptAll)
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
    return Modal::DefaultButton(request.flags);
}

int ScriptedResponder::fileDialog(FileRequest& request) {
    // Recorded as it was asked, before the scripted path is written into the request.
    files.push_back(request);
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return IDCANCEL;
    }
    const QString path = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    if (path.isEmpty())
        return IDCANCEL;
    request.fileName = path;
    return IDOK;
}

int ScriptedResponder::folderDialog(FolderRequest& request) {
    if (m_folderAnswers.empty()) {
        ADD_FAILURE() << "unexpected folder dialog";
        return IDCANCEL;
    }
    const QString folder = m_folderAnswers.front();
    m_folderAnswers.pop_front();
    if (folder.isEmpty())
        return IDCANCEL;
    request.folder = folder;
    return IDOK;
}

int ScriptedResponder::fontDialog(FontRequest& request) {
    if (m_fontAnswers.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return IDCANCEL;
    }
    request = m_fontAnswers.front();
    m_fontAnswers.pop_front();
    return IDOK;
}

std::optional<int> ScriptedResponder::dialog(QObject* dialog, int dialogId) {
    dialogs.push_back(dialogId);
    // Only the front entry is compared, so dialogs must open in the order they were scripted. With
    // answers queued for 5 and then 7, opening 7 first fails, returns IDCANCEL and leaves both
    // entries queued.
    if (m_dialogAnswers.empty() || m_dialogAnswers.front().first != dialogId) {
        ADD_FAILURE() << "unexpected dialog " << dialogId;
        return IDCANCEL;
    }
    // Taken off the queue before it runs, so a handler that opens a further dialog finds the next
    // answer at the front.
    auto handler = std::move(m_dialogAnswers.front().second);
    m_dialogAnswers.pop_front();
#ifdef VELMORA_TEST_GUI
    // Shown without a modal loop: the handler gets a visible dialog and control comes straight
    // back.
    if (auto* d = qobject_cast<QDialog*>(dialog))
        d->show();
#endif
    return handler(dialog);
}
