#pragma once
// The monitor engine's host in the program: Qt's timer and event loop, the program's message pump
// while it waits for a worker, and the wait cursor.
#include "online/QtMonitorHost.h"

class CWidgetMonitorHost : public CQtMonitorHost {
public:
    using CQtMonitorHost::CQtMonitorHost;
    void Pump() override;
    void SetWaitCursor(bool on) override;
};
