/*
 * Sends each modal request to whichever responder is current: the one pushed last, or the fallback
 * when the stack is empty. The stack and the fallback share one mutex, which is held only while
 * they are read or changed. With no responder at all, messages take their default button and
 * choosers count as cancelled.
 */
#include "platform/Modal.h"

#include <QMutex>
#include <QMutexLocker>
#include <cstdio>
#include <vector>

namespace {

QMutex g_mutex;
std::vector<ModalResponder*> g_responders;
ModalResponder* g_fallback = nullptr;

}  // namespace

namespace Modal {

void PushResponder(ModalResponder* responder) {
    QMutexLocker lock(&g_mutex);
    g_responders.push_back(responder);
}

void PopResponder(ModalResponder* responder) {
    QMutexLocker lock(&g_mutex);
    // Searching from the newest end removes the latest push of a responder pushed twice; an
    // unknown one is ignored.
    for (auto it = g_responders.rbegin(); it != g_responders.rend(); ++it) {
        if (*it == responder) {
            // The base of a reverse iterator lies one element past it, so stepping on first makes
            // it point at the match.
            g_responders.erase(std::next(it).base());
            return;
        }
    }
}

ModalResponder* Responder() {
    QMutexLocker lock(&g_mutex);
    return g_responders.empty() ? g_fallback : g_responders.back();
}

void SetFallbackResponder(ModalResponder* responder) {
    QMutexLocker lock(&g_mutex);
    g_fallback = responder;
}

ModalResponder* FallbackResponder() {
    QMutexLocker lock(&g_mutex);
    return g_fallback;
}

int DefaultButton(UINT flags) {
    // Any other default-button value counts as the first: MB_YESNO alone gives IDYES, with
    // MB_DEFBUTTON2 IDNO.
    const bool second = (flags & 0xF00) == MB_DEFBUTTON2;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE: return second ? IDRETRY : IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}

int Message(const MessageRequest& request) {
    // Responder() has released the lock by now, so the responder can push another or open a nested
    // box without deadlock.
    if (ModalResponder* r = Responder())
        return r->message(request);
    std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
    return DefaultButton(request.flags);
}

int FileDialog(FileRequest& request) {
    ModalResponder* r = Responder();
    return r ? r->fileDialog(request) : IDCANCEL;
}

int FolderDialog(FolderRequest& request) {
    ModalResponder* r = Responder();
    return r ? r->folderDialog(request) : IDCANCEL;
}

int FontDialog(FontRequest& request) {
    ModalResponder* r = Responder();
    return r ? r->fontDialog(request) : IDCANCEL;
}

std::optional<int> Dialog(QObject* dialog, int dialogId) {
    ModalResponder* r = Responder();
    return r ? r->dialog(dialog, dialogId) : std::nullopt;
}

}  // namespace Modal
