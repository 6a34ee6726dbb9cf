#pragma once
// The unit link's windows: the Communication error dialog, the Select slot dialog and the owner
// for them. The program installs the widget versions (WireProgram in app/ui); without them
// the error question goes through the modal seam as an OK/Cancel message and Select slot cancels.
#include <QString>

#include "platform/WinTypes.h"

class QWidget;
class CUnitLink;

class UnitLinkUi {
public:
    virtual ~UnitLinkUi() = default;
    // Continue = 1, End = 2.
    virtual int RunCommErrorDialog(QWidget* owner, const QString& message) = 0;
    virtual int RunSelectSlotDialog(QWidget* owner, WORD slot, CUnitLink* link) = 0;
    // The application's current safe owner window (the main window's last active pop-up), or null.
    virtual QWidget* SafeOwner() = 0;
};

void SetUnitLinkUi(UnitLinkUi* ui);
UnitLinkUi* GetUnitLinkUi();
