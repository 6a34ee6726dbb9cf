#pragma once
// A responder for tests: records every modal request and answers from a script. A request with
// no scripted answer fails the test and is answered with Cancel (or the default button).
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Modal.h"

class ScriptedResponder : public ModalResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;

    // Answers, in order, for the next message boxes.
    ScriptedResponder& answerMessage(int buttonId);
    // A file dialog answered with a path (IDOK) or, with an empty path, with Cancel.
    ScriptedResponder& answerFile(const QString& path);
    ScriptedResponder& answerFolder(const QString& folder);
    ScriptedResponder& answerFont(const FontRequest& font);
    // A program dialog: the handler sees it (shown, not modal) and returns the result.
    ScriptedResponder& answerDialog(int dialogId, std::function<int(QObject*)> handler);
    // Answer every message with its default button instead of failing.
    ScriptedResponder& acceptAllMessages(bool on = true);

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> files;
    std::vector<int> dialogs;

    QStringList messageTexts() const;
    bool allAnswersUsed() const;

    int message(const MessageRequest& request) override;
    int fileDialog(FileRequest& request) override;
    int folderDialog(FolderRequest& request) override;
    int fontDialog(FontRequest& request) override;
    std::optional<int> dialog(QObject* dialog, int dialogId) override;

private:
    std::deque<int> m_messageAnswers;
    std::deque<QString> m_fileAnswers;
    std::deque<QString> m_folderAnswers;
    std::deque<FontRequest> m_fontAnswers;
    std::deque<std::pair<int, std::function<int(QObject*)>>> m_dialogAnswers;
    bool m_acceptAll = false;
};
