/*
 * Sets the application's dialog font on a dialog and on its descendants, leaving out separate
 * windows and excluded controls.
 */
#include "platform/ui/DialogFont.h"

#include <QFont>
#include <QWidget>
#include <algorithm>

#include "platform/AppContext.h"
#include "platform/ui/ControlId.h"

void ApplyDialogFont(QWidget* dialog, bool keepDialogFont, const std::vector<int>& excludedControlIds) {
    const AppContext* app = GetAppContext();
    const QFont* dialogFont = app ? app->DialogFont() : nullptr;
    if (!dialog || !dialogFont)
        return;
    const QFont& font = *dialogFont;
    if (!keepDialogFont)
        dialog->setFont(font);
    // The climb stops below the dialog, whose own ID is not compared. Listing 0 would exclude
    // every control without an ID, since ControlId gives 0 for those.
    const auto excluded = [&](const QWidget* w) {
        // The parts of an excluded control (a combo box's edit field) stay as they are too.
        for (; w && w != dialog; w = w->parentWidget())
            if (std::find(excludedControlIds.begin(), excludedControlIds.end(), ControlId(w)) != excludedControlIds.end())
                return true;
        return false;
    };
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (child->isWindow() || excluded(child))
            continue;
        child->setFont(font);
        child->update();
    }
}
