/*
 * Installs a message box responder as the fallback, unless one is set.
 */
#include "GridMessageBoxes.h"

#include "platform/Modal.h"
#include "platform/ui/WidgetResponder.h"

void InstallGridMessageBoxes() {
    static WidgetResponder boxes;
    if (!Modal::FallbackResponder())
        Modal::SetFallbackResponder(&boxes);
}
