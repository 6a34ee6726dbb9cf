#pragma once
// The one seam through which every modal interaction passes: message boxes, file, folder and
// font choosers and the program's own modal dialogs. The program installs a responder that shows
// real windows; a test installs one that sees each request and answers it, so no test ever
// waits in a modal loop. Without any responder (nor a fallback) a message is written to stderr
// and answered with its default button.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/WinTypes.h"

class QObject;

struct MessageRequest {
    QString text;
    QString caption;
    UINT flags = 0;
};

struct FileRequest {
    bool open = true;
    QString title;
    QString filter;      // "Name(*.ext)|*.ext|" as the resources spell it
    QString defaultExt;  // without the dot
    QString initialFolder;
    QString fileName;  // in: the proposed name; out: the chosen full path
    bool overwritePrompt = false;
    bool fileMustExist = false;
    bool pathMustExist = false;
};

struct FolderRequest {
    QString title;
    QString folder;  // in: the start folder; out: the chosen folder
};

struct FontRequest {
    QString face;
    int pointSizeTenths = 0;
    int weight = 400;
    bool italic = false;
    int charset = 0;
};

class ModalResponder {
public:
    virtual ~ModalResponder() = default;
    // Returns the ID of the button chosen (IDOK, IDYES, ...).
    virtual int message(const MessageRequest& request) = 0;
    // Return IDOK with request.fileName set to the chosen path, or IDCANCEL.
    virtual int fileDialog(FileRequest& request) { return IDCANCEL; }
    virtual int folderDialog(FolderRequest& request) { return IDCANCEL; }
    virtual int fontDialog(FontRequest& request) { return IDCANCEL; }
    // A program dialog (a QDialog in the GUI) with its resource ID. A responder that has no answer
    // returns nothing and the dialog runs its own modal loop.
    virtual std::optional<int> dialog(QObject* dialog, int dialogId) { return std::nullopt; }
};

namespace Modal {

// Responders stack: the newest one answers. The caller keeps ownership.
void PushResponder(ModalResponder* responder);
void PopResponder(ModalResponder* responder);
// The newest responder, else the fallback.
ModalResponder* Responder();
// Answers when nothing was pushed: a library that shows windows sets one so that it shows real
// message boxes in a host that installs no responder. Null keeps the console answer.
void SetFallbackResponder(ModalResponder* responder);
ModalResponder* FallbackResponder();

int Message(const MessageRequest& request);
int FileDialog(FileRequest& request);
int FolderDialog(FolderRequest& request);
int FontDialog(FontRequest& request);
std::optional<int> Dialog(QObject* dialog, int dialogId);

// The default button of a message box: OK for OK-only and OK/Cancel, Yes for Yes/No and
// Yes/No/Cancel, Retry for the retry sets; MB_DEFBUTTON2 picks the second.
int DefaultButton(UINT flags);

}  // namespace Modal

// Installs a responder for the life of the scope.
class ScopedResponder {
public:
    explicit ScopedResponder(ModalResponder* responder) : m_responder(responder) { Modal::PushResponder(responder); }
    ~ScopedResponder() { Modal::PopResponder(m_responder); }
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;

private:
    ModalResponder* m_responder;
};
