/*
 * Hands the pump and cursor requests on to the program and Qt.
 */
#include "online/ui/WidgetMonitorHost.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/ui/MessagePump.h"

void CWidgetMonitorHost::Pump() { PumpWaitingMessages(nullptr); }

// Qt stacks override cursors, so each on needs one off.
void CWidgetMonitorHost::SetWaitCursor(bool on) {
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
