#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "velgrid/Utilities.h"

namespace {

// The clipboard exists only with a GUI application; without one it "cannot be opened".
QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

BOOL GetClipboardText(QWidget*, QString& text) {
    text.clear();
    QClipboard* board = clipboard();
    if (!board)
        return 0;
    const QMimeData* data = board->mimeData();
    if (data && data->hasText())
        text = data->text();
    return text.isEmpty() ? 0 : 1;
}

BOOL SetClipboardText(QWidget*, const QString& text) {
    QClipboard* board = clipboard();
    if (!board)
        return 0;
    board->clear();
    board->setText(text);
    return 1;
}
