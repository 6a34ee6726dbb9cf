/*
 * Limits what can be typed into an editable combo box to a number with a given count of digits and
 * decimals. Attach hooks an event filter into the box and its line edit; the filter passes each
 * typed character to Accepts and swallows refused ones with a beep. Text that does not come from
 * keys, such as a chosen item, goes through Reentered, which applies the same test.
 */
#include "velgrid/FindNumCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kNumberKeys = QStringLiteral("-1234567890.");

}  // namespace

void CFindNumCombo::Attach(QComboBox* box, int digits, int decimals) {
    // Attaching again, even to the same box, must not leave a second connection behind.
    Detach();
    m_pBox = box;
    m_nDigits = digits;
    m_nDecimals = decimals;
    // The typed keys reach the box, which hands them to its line edit past any filter there.
    box->installEventFilter(this);
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(this);
    m_activated = connect(box, &QComboBox::activated, this, &CFindNumCombo::OnActivated);
    // An empty box stays empty: nothing has been entered yet.
    if (!box->currentText().isEmpty())
        box->setEditText(Reentered(box->currentText()));
}

void CFindNumCombo::Detach() {
    if (!m_pBox)
        return;
    m_pBox->removeEventFilter(this);
    if (m_pBox->lineEdit())
        m_pBox->lineEdit()->removeEventFilter(this);
    disconnect(m_activated);
    m_pBox = nullptr;
}

// Judges the text without its sign and as if the selection were already gone. With 5 digits and 2
// decimals, a digit typed at the end of "12.34" is refused but one at its start is accepted.
bool CFindNumCombo::Accepts(const QString& text, QChar c, int selStart, int selEnd) const {
    const QString rest = text.left(selStart) + text.mid(selEnd);
    const qsizetype point = rest.indexOf(u'.');
    if (c == u'.')
        return m_nDecimals > 0 && point < 0;
    // isDigit() also accepts the digits of other scripts, hence the second test.
    if (!c.isDigit() || c.unicode() > 0x7F)
        return false;
    int digits = 0;
    for (QChar d : rest)
        digits += d.isDigit() ? 1 : 0;
    if (digits >= m_nDigits)
        return false;
    // Behind the point no more digits than the decimals.
    if (point >= 0 && selStart > point)
        return rest.size() - point - 1 < m_nDecimals;
    return true;
}

// Builds the text anew character by character, skipping refused ones and stopping at the first
// that cannot belong to a number. With 5 digits and 2 decimals "-12.345kg" becomes "-12.34"; "abc"
// and "-" become "0".
QString CFindNumCombo::Reentered(const QString& entry) const {
    QString source = entry;
    const bool negative = source.startsWith(u'-');
    if (negative)
        source.remove(0, 1);
    QString out;
    for (QChar c : source) {
        if (!kNumberKeys.contains(c))
            break;
        if (c != u'-' && Accepts(out, c, int(out.size()), int(out.size())))
            out += c;
    }
    if (out.isEmpty())
        return QStringLiteral("0");
    return negative ? u'-' + out : out;
}

bool CFindNumCombo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_pBox || !m_pBox->lineEdit() ||
        (watched != m_pBox && watched != m_pBox->lineEdit()))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Editing keys and Ctrl shortcuts pass unchecked.
    if (typed.size() != 1 || !typed.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    QLineEdit* edit = m_pBox->lineEdit();
    const QString text = edit->text();
    const QChar c = typed.at(0);
    if (c == u'-') {
        // The minus key toggles the sign wherever the caret stands.
        edit->setText(text.startsWith(u'-') ? text.mid(1) : u'-' + text);
        return true;
    }
    int start = edit->cursorPosition();
    int end = start;
    if (edit->hasSelectedText()) {
        start = edit->selectionStart();
        end = start + int(edit->selectedText().size());
    }
    // The sign stays in front of whatever is typed.
    const int sign = text.startsWith(u'-') ? 1 : 0;
    // Accepts knows no sign, so the positions are shifted past it.
    if (start < sign || !Accepts(text.mid(sign), c, start - sign, end - sign)) {
        QApplication::beep();
        return true;
    }
    return false;
}

void CFindNumCombo::OnActivated(int index) {
    if (m_pBox)
        m_pBox->setEditText(Reentered(m_pBox->itemText(index)));
}
