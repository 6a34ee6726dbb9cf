/*
 * Reads the lock indicators by name through the X keyboard extension; without X11 support built
 * in, or without an X display, the answers are false and 0.
 */
#include "app/ui/LockKeyState.h"

#include <QGuiApplication>

#ifdef VELMORA_HAVE_X11
// After the Qt headers: Xlib's macros would clash with Qt's names.
#include <X11/XKBlib.h>
#endif

namespace {

#ifdef VELMORA_HAVE_X11
// Null when Qt runs on a platform other than xcb, even in a build with X11.
Display* x11Display() {
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
#endif
    return nullptr;
}

bool indicatorOn(Display* display, const char* name) {
    // True asks for an existing atom only: a name the server does not know gives None and counts
    // as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}
#endif

}  // namespace

bool CLockKeyState::Available() {
#ifdef VELMORA_HAVE_X11
    Display* display = x11Display();
    // The versions go in as those this build was compiled with and come back as the library's.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    return display && XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
#else
    return false;
#endif
}

unsigned CLockKeyState::Read() {
#ifdef VELMORA_HAVE_X11
    Display* display = x11Display();
    if (!display)
        return 0;
    // The names the X keyboard extension gives its standard indicators.
    const struct {
        Key key;
        const char* name;
    } indicators[] = {{Kana, "Kana"}, {Caps, "Caps Lock"}, {Num, "Num Lock"}, {Scroll, "Scroll Lock"}};
    unsigned on = 0;
    for (const auto& i : indicators)
        if (indicatorOn(display, i.name))
            on |= i.key;
    return on;
#else
    return 0;
#endif
}
