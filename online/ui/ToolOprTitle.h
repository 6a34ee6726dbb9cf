#pragma once
// The title of the tool-operation dialogs: while it has a text, red on yellow, so that the user
// sees at a glance that the unit is driven from here.
class QLabel;
class QString;

void SetToolOprTitle(QLabel* title, const QString& text);
