/*
 * Puts a scripted answer ahead of a dialog's modal loop, and rewrites resource file filters for
 * Qt.
 */
#include "platform/ui/ModalDialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/Modal.h"

int ExecModalDialog(QDialog* dialog, int dialogId) {
    if (std::optional<int> answer = Modal::Dialog(dialog, dialogId))
        return *answer;
    return dialog->exec();
}

QString QtFilterFromResource(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // The closing bar leaves one empty part without a partner, which the i + 1 test passes over.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        QString name = parts[i];
        const qsizetype paren = name.indexOf(u'(');
        if (paren >= 0)
            name = name.left(paren);
        // "Text(*.txt)|*.txt;*.csv|" becomes "Text (*.txt *.csv)".
        out << name + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}
