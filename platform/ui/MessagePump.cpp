/*
 * Runs one pass over the waiting events while a temporary filter notes Enter and Escape. The
 * filter returns false for every event, so the keys still reach their targets.
 */
#include "platform/ui/MessagePump.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyWatcher : public QObject {
public:
    explicit KeyWatcher(QWidget* window) : m_window(window) {}
    int result = 0;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (m_window && target->isWidgetType()) {
            auto* w = static_cast<QWidget*>(target);
            if (w != m_window && !m_window->isAncestorOf(w))
                return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            result = 1;
        else if (key == Qt::Key_Escape)
            result = 2;
        return false;
    }

private:
    QWidget* m_window;
};

}  // namespace

int PumpWaitingMessages(QWidget* window) {
    auto* app = QCoreApplication::instance();
    if (!app)
        return 0;
    KeyWatcher watcher(window);
    // Installed on the application object, the filter also sees keys that a nested event loop
    // dispatches, if a handler opens one during this pass.
    app->installEventFilter(&watcher);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&watcher);
    return watcher.result;
}
