/*
 * Runs a window callback on an opened unit link; the closing guard is created only after Open
 * succeeds, so a failed open is never closed here.
 */
#include "online/MonitorCommand.h"

#include "link/UnitLink.h"

int RunMonitorCommand(CUnitLink& link, QWidget* owner, const std::function<void(CUnitLink& link)>& window) {
    if (const int rc = link.Open(owner, 1, 1, 0))
        return rc;
    struct Closer {
        CUnitLink& link;
        ~Closer() { link.Close(); }
    } closer{link};
    if (window)
        window(link);
    return 0;
}
