#include <QCoreApplication>

#include "platform/Modal.h"
#include "platform/WinApp.h"
#include "velgrid/SwitchResource.h"
#include "velgrid/Utilities.h"

namespace {

// Button sets that get the exclamation icon when the caller gave none.
bool wantsDefaultIcon(UINT type) {
    if (type & MB_ICONMASK)
        return false;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_YESNO: return true;
    default: return false;
    }
}

QString applicationName() {
    if (CWinApp* app = AfxGetApp())
        return app->m_pszAppName;
    return QCoreApplication::applicationName();
}

}  // namespace

// Only the library's tables answer: the switched module, then the library's own (for an entry a
// translation lacks); an ID the library does not have gives an empty text, never an
// application string of the same number.
void GetTAVOExDLLString(UINT id, QString& text) {
    text.clear();
    CSwitchResource scope;
    if (!scope.Switch(GetTAVOExLanguage()))
        return;
    if (scope.m_hResource->hasString(id))
        text = scope.m_hResource->string(id);
    else if (const HINSTANCE own = GetDLLModuleHandle())
        text = own->string(id);
}

int TAVOExMessageBox(UINT id, UINT type, const char* caption) {
    QString text;
    GetTAVOExDLLString(id, text);
    if (text.isEmpty())
        return -1;
    MessageRequest request;
    request.text = text;
    request.caption = caption && *caption ? QString::fromUtf8(caption) : applicationName();
    request.flags = wantsDefaultIcon(type) ? type | MB_ICONEXCLAMATION : type;
    return Modal::Message(request);
}
