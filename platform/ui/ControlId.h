#pragma once
// Dialog controls carry their resource control IDs, so that code and tests find them by ID.
class QWidget;

void SetControlId(QWidget* control, int id);
int ControlId(const QWidget* control);  // 0 when the widget has none
QWidget* FindControl(const QWidget* dialog, int id);

template <class T>
T* FindControlAs(const QWidget* dialog, int id) {
    return dynamic_cast<T*>(FindControl(dialog, id));
}
