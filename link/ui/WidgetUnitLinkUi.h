#pragma once
// The unit link's windows as widgets.
#include "link/UnitLinkUi.h"

class WidgetUnitLinkUi : public UnitLinkUi {
public:
    int RunCommErrorDialog(QWidget* owner, const QString& message) override;
    int RunSelectSlotDialog(QWidget* owner, WORD slot, CUnitLink* link) override;
    QWidget* SafeOwner() override;
};
