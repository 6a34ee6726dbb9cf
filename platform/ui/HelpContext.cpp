/*
 * Stores a help context as a dynamic property and finds it by climbing from a widget through its
 * parents.
 */
#include "platform/ui/HelpContext.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char kProperty[] = "velmoraHelpContext";
}

void SetHelpContext(QWidget* window, UINT contextId) {
    if (window)
        window->setProperty(kProperty, contextId);
}

UINT HelpContextOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kProperty);
        // A stored 0 is valid too and ends the climb.
        if (value.isValid())
            return value.toUInt();
    }
    return 0;
}
