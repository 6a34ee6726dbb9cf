/*
 * Creates the widget for an editor type, tests a typed character against such a type and hands a
 * character to the widget. The functions share no state, and PassCharacterToEditor does not test
 * the character itself.
 */
#include "editors/ui/CellGridEditors.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "editors/ui/CellGrid.h"

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isHexDigit(QChar c) {
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

constexpr int kDropDownHeight = 400;

}  // namespace

// Looks at one character without its position, so "1-2" passes character by character for
// EditSigned.
bool IsCharAllowed(QChar c, int type) {
    switch (type) {
    case CCellGrid::EditSigned: return isAsciiDigit(c) || c == u'-';
    case CCellGrid::EditSignedDecimal: return isAsciiDigit(c) || c == u'-' || c == u'.';
    case CCellGrid::EditDigits: return isAsciiDigit(c);
    case CCellGrid::EditUnsignedDecimal: return isAsciiDigit(c) || c == u'.';
    case CCellGrid::EditHex: return isHexDigit(c);
    case CCellGrid::EditNone: return false;
    default: return true;
    }
}

QWidget* CreateCellEditor(int type, QWidget* parent, int rowHeight) {
    if (type == CCellGrid::EditNone)
        return nullptr;
    if (type == CCellGrid::EditList) {
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        // With rows of 20 pixels, 400 / 20 gives 20 visible items. The inner limit prevents a
        // division by zero, the outer one keeps one item for rows higher than 400.
        list->setMaxVisibleItems(std::max(1, kDropDownHeight / std::max(1, rowHeight)));
        return list;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(type == CCellGrid::EditText ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    if (type == CCellGrid::EditDigits)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

void PassCharacterToEditor(QWidget* editor, QChar character) {
    if (character.isNull())
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->insert(QString(character));
        return;
    }
    // A drop-down list has no text to insert into, so it gets a key press with key code 0 and only
    // the text to go by.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(editor, &typed);
}
