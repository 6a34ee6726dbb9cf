/*
 * Sets a title label's text and colours afresh on each call.
 */
#include "online/ui/ToolOprTitle.h"

#include <QLabel>
#include <QPalette>

void SetToolOprTitle(QLabel* title, const QString& text) {
    title->setText(text);
    const bool marked = !text.isEmpty();
    // Starting from the parent's colours, an empty text also removes earlier marking.
    QPalette palette = title->parentWidget() ? title->parentWidget()->palette() : title->palette();
    if (marked) {
        palette.setColor(QPalette::WindowText, Qt::red);
        palette.setColor(QPalette::Window, Qt::yellow);
    }
    title->setPalette(palette);
    title->setAutoFillBackground(marked);
}
