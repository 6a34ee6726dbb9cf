#pragma once
// Runs a program dialog modally through the seam: a scripted responder answers it in tests,
// otherwise the dialog's own modal loop runs.
class QDialog;

int ExecModalDialog(QDialog* dialog, int dialogId);

// Converts a filter in the resources' "Name(*.ext)|*.ext|" form to Qt's "Name(*.ext)" form.
class QString;
QString QtFilterFromResource(const QString& filter);
