#pragma once
// F1 anywhere in the program: the help of the active dialog, or the contents.
#include <QObject>

class CHelpKey : public QObject {
public:
    using QObject::QObject;

    // Watches the whole application's keys.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
