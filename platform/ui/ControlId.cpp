/*
 * Stores control IDs as a dynamic widget property and finds a control by searching all descendants
 * of a dialog.
 */
#include "platform/ui/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kProperty = "velControlId";
}

void SetControlId(QWidget* control, int id) { control->setProperty(kProperty, id); }

// An unset property converts to 0, so searching for 0 finds an unnumbered widget.
int ControlId(const QWidget* control) { return control ? control->property(kProperty).toInt() : 0; }

QWidget* FindControl(const QWidget* dialog, int id) {
    if (!dialog)
        return nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>())
        if (ControlId(child) == id)
            return child;
    return nullptr;
}
