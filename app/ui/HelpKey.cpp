/*
 * Turns F1 into a help request through an event filter on the application object.
 */
#include "app/ui/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "document/AppHelpers.h"
#include "platform/ui/HelpContext.h"

void CHelpKey::Install() {
    static CHelpKey* key = nullptr;
    // A second filter would open help twice, and there is nothing to watch before the application
    // exists.
    if (key || !qApp)
        return;
    key = new CHelpKey(qApp);
    qApp->installEventFilter(key);
}

bool CHelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The event passes every object on its way up: act once, where it was sent.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return false;
    if (watched != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    // A held F1 is swallowed without asking for help again.
    if (key->isAutoRepeat())
        return true;
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    // An open modal dialog goes first, then the focus widget, then the active window; context 0
    // asks for help without a context.
    const UINT context = HelpContextOf(active);
    ShowHelp(context, context != 0);
    return true;
}
