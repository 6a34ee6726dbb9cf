/*
 * Shows message boxes under the program's caption, adding a warning icon where the caller chose
 * none.
 */
#include "platform/Messages.h"

#include "platform/AppContext.h"
#include "platform/Modal.h"
#include "platform/Resources.h"

int ShowMessage(const QString& text, UINT flags) {
    const UINT buttons = flags & MB_TYPEMASK;
    const bool warnable =
        buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO;
    // Only the OK and Yes/No families get the icon; MB_RETRYCANCEL passes through unchanged.
    if ((flags & MB_ICONMASK) == 0 && warnable)
        flags |= MB_ICONEXCLAMATION;
    return Modal::Message({text, ProgramCaption(), flags});
}

int ShowMessageId(UINT stringId, UINT flags) { return ShowMessage(Resources::LoadString(stringId), flags); }
