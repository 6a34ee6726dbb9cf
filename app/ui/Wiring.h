#pragma once
// The one place where the program's windows are given to the core: once per process the help
// window, per document its dialogs, its link's windows and the commands that act on the whole
// project.
#include <functional>

#include "link/UnitLinkWindows.h"
#include "link/UnitSelection.h"

class CVelmoraDoc;
class QWidget;

struct DocumentWiring {
    // The owner of the document's dialogs; null for a document without a frame.
    QWidget* mainWindow = nullptr;
    RefreshDestinationPane refreshDestinationPane;
    // The check a download runs first; by default the data check over the document's view.
    std::function<bool(CVelmoraDoc& doc)> downloadCheck;
};

void WireProgram();
// The windows of a link the program shows (the document's own gets them from WireDocument).
UnitLinkWindows LinkWindows();
void WireDocument(CVelmoraDoc& doc, DocumentWiring wiring = {});
