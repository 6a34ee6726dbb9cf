/*
 * A line editor laid over a grid cell for either text or a number with limited digits and
 * decimals. A key goes through TextKeyFilter or NumericKeyFilter first and reaches QLineEdit when
 * the filter returns false. A closing key is stored in m_msgLast and the focus is moved away;
 * losing the focus hides the editor and emits killFocus. Clipboard commands and Delete replace
 * QLineEdit's own and share a one-step undo, with m_nLastOp telling whether there is a state to
 * restore. The text has to be set before the focus arrives, because focusInEvent keeps a copy for
 * Escape.
 */
#include "velgrid/CellEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <charconv>
#include <tuple>
#include <utility>

#include "platform/ui/ControlId.h"
#include "velgrid/Utilities.h"
#include "velgrid/ids.h"

namespace {

double LeadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    double value = 0;
    const char* first = bytes.constData();
    if (!bytes.isEmpty() && *first == '+')
        ++first;
    std::from_chars(first, bytes.constData() + bytes.size(), value);
    return value;
}

QString ClipboardLine(QWidget* owner) {
    QString text;
    GetClipboardText(owner, text);
    // The editor holds one line, so a copied block of cells is cut to its first field.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\t]")));
    if (end >= 0)
        text.truncate(end);
    return text;
}

// The selected span, or an empty one at the caret.
std::pair<int, int> SelectionOrCaret(const QLineEdit& edit) {
    if (edit.hasSelectedText())
        return {edit.selectionStart(), edit.selectionEnd()};
    return {edit.cursorPosition(), edit.cursorPosition()};
}

bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool IsTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

}  // namespace

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent) {
    SetControlId(this, IDC_CELL_EDIT);
    setFrame(false);
    setDragEnabled(false);
    setAcceptDrops(false);
    // Its own menu would bypass the paste filter; the grid's menu is not for the editor either.
    setContextMenuPolicy(Qt::PreventContextMenu);
    hide();
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateValue(); });
}

void CCellEdit::UpdateValue() { m_dValue = LeadingNumber(text()); }

void CCellEdit::SetTextLimit(int maxBytes) {
    setMaxLength(maxBytes > 0 ? maxBytes : 32767);
}

void CCellEdit::SetEditText(const QString& value) {
    if (m_bTextMode) {
        setText(value);
        return;
    }
    QString s = QString::number(LeadingNumber(value), 'f', m_nDecimals);
    // Zeros are stripped only behind a point, so 100 keeps its own. With three decimals, 2.5
    // becomes 2.500 and ends as 2.5, while 5.000 ends as 5.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    setText(s);
}

void CCellEdit::ShowEditor(const QRect& rect) {
    m_msgLast.Clear();
    m_bComposing = false;
    m_strPreedit.clear();
    setFont(m_font);
    setAttribute(Qt::WA_InputMethodEnabled, m_bTextMode != 0);
    // The text stays where the cell shows it: numbers at the right, 6 pixels in.
    setAlignment((m_bTextMode ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    setTextMargins(4, 0, 4, 0);
    setGeometry(rect);
    show();
    raise();
}

void CCellEdit::HideEditor() {
    m_nLastOp = 0;
    m_strUndo.clear();
    // Hiding takes the focus away, and the flag keeps focusOutEvent from coming back here and
    // emitting killFocus.
    m_bHiding = true;
    hide();
    m_bHiding = false;
}

bool CCellEdit::event(QEvent* e) {
    // QWidget::event would turn Tab into a focus change before keyPressEvent could see it.
    if (e->type() == QEvent::KeyPress && IsTab(static_cast<QKeyEvent*>(e)->key())) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QLineEdit::event(e);
}

void CCellEdit::ContinueTyping() {
    const int caret = cursorPosition();
    // The flag stops focusInEvent from selecting everything and overwriting m_strOrg, so typing
    // goes on at the caret.
    m_bContinue = true;
    setFocus(Qt::OtherFocusReason);
    m_bContinue = false;
    deselect();
    setCursorPosition(caret);
}

void CCellEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!m_bContinue) {
        m_strOrg = text();
        selectAll();
    }
    setAttribute(Qt::WA_InputMethodEnabled, m_bTextMode != 0);
    if (QInputMethod* im = QGuiApplication::inputMethod())
        im->update(Qt::ImEnabled);
}

void CCellEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason || m_bHiding || !isVisible())
        return;
    // Hidden before the signal, so a slot of killFocus finds the editor closed and the closing
    // key, if there was one, in m_msgLast.
    HideEditor();
    emit killFocus();
}

void CCellEdit::inputMethodEvent(QInputMethodEvent* e) {
    m_strPreedit = e->preeditString();
    m_bComposing = !m_strPreedit.isEmpty();
    QLineEdit::inputMethodEvent(e);
}

void CCellEdit::EndEditing(QKeyEvent* e) {
    // Recorded before the focus moves, because setFocus() can run focusOutEvent, and with it
    // killFocus, before it returns.
    m_msgLast.key = e->key();
    m_msgLast.modifiers = e->modifiers();
    if (QWidget* view = parentWidget())
        view->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool CCellEdit::EditingKey(QKeyEvent* e) {
    // Caught here because QLineEdit's own commands would pass by the number checks and the undo
    // record.
    if (e->matches(QKeySequence::Paste))
        Paste();
    else if (e->matches(QKeySequence::Copy))
        Copy();
    else if (e->matches(QKeySequence::Cut))
        Cut();
    else if (e->matches(QKeySequence::Undo))
        Undo();
    else if (e->matches(QKeySequence::Redo))
        ;  // a second undo is the redo
    else if (e->key() == Qt::Key_Delete && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        Delete();
    else
        return false;
    return true;
}

void CCellEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (m_bComposing) {
        // Enter while composing commits the composition, never the cell.
        if (IsEnter(key)) {
            if (QInputMethod* im = QGuiApplication::inputMethod())
                im->commit();
            // An input method that commits at once has already cleared the flag through
            // inputMethodEvent; otherwise the preedit text is committed by hand.
            if (m_bComposing) {
                QInputMethodEvent commit;
                commit.setCommitString(m_strPreedit);
                inputMethodEvent(&commit);
            }
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    const bool handled = m_bTextMode ? TextKeyFilter(e) : NumericKeyFilter(e);
    if (!handled)
        QLineEdit::keyPressEvent(e);
}

// Shift+arrow selects, and the arrows stay in the editor when the owner keeps them there.
bool CCellEdit::ArrowEndsEditing(QKeyEvent* e) {
    if ((e->modifiers() & Qt::ShiftModifier) || m_bArrowKeys)
        return false;
    EndEditing(e);
    return true;
}

bool CCellEdit::TextKeyFilter(QKeyEvent* e) {
    const int key = e->key();
    if (IsEnter(key) || IsTab(key)) {
        EndEditing(e);
        return true;
    }
    if (key == Qt::Key_Escape) {
        setText(m_strOrg);
        EndEditing(e);
        return true;
    }
    if (IsArrow(key))
        return ArrowEndsEditing(e);
    return EditingKey(e);
}

int CCellEdit::DigitCount() const {
    int n = 0;
    for (QChar c : text())
        n += c.isDigit() ? 1 : 0;
    return n;
}

bool CCellEdit::NumericKeyFilter(QKeyEvent* e) {
    const int key = e->key();
    if (IsEnter(key) || IsTab(key) || key == Qt::Key_Escape) {
        EndEditing(e);
        return true;
    }
    if (IsArrow(key))
        return ArrowEndsEditing(e);
    if (EditingKey(e))
        return true;
    if (key == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier)) {
        Paste();
        return true;
    }
    const QString typed = e->text();
    if (typed.size() != 1 || !typed[0].isPrint() || (e->modifiers() & Qt::ControlModifier))
        return false;  // caret keys, Backspace and the like
    const QChar c = typed[0];
    if (c >= u'0' && c <= u'9') {
        // A digit that replaces a selection is not counted. Otherwise, with m_nDecimals at 2 and
        // the caret at the end of 1.25, 4 - 1 - 1 = 2 digits follow the point, so another is
        // swallowed. Before the point only m_nDigits limits.
        if (!hasSelectedText()) {
            if (DigitCount() >= m_nDigits)
                return true;
            const qsizetype point = text().indexOf(u'.');
            if (point >= 0 && cursorPosition() > point && text().size() - point - 1 >= m_nDecimals)
                return true;
        }
        return false;
    }
    if (c == u'-') {
        ToggleMinus();
        return true;
    }
    if (c == u'.' && !((e->modifiers() & Qt::ShiftModifier) && !(e->modifiers() & Qt::KeypadModifier))) {
        InsertPoint();
        return true;
    }
    return true;  // any other character is not part of a number
}

// setText() moves the caret to the end, so its place is worked out and put back: 12 with the caret
// at 1 becomes -12 with the caret at 2, and a second minus undoes both.
void CCellEdit::ToggleMinus() {
    if (hasSelectedText())
        del();
    QString s = text();
    int caret = cursorPosition();
    if (!s.contains(u'-')) {
        s.prepend(u'-');
        ++caret;
    } else {
        const qsizetype before = s.size();
        s.remove(u'-');
        caret = std::max(0, caret - int(before - s.size()));
    }
    setText(s);
    setCursorPosition(caret);
}

void CCellEdit::InsertPoint() {
    if (hasSelectedText())
        del();
    QString s = text();
    int caret = cursorPosition();
    // Without decimals the key removes points instead: 1.5 with the caret at 3 becomes 15, and the
    // caret steps back to 2.
    if (m_nDecimals == 0) {
        const int before = caret;
        caret -= int(s.left(before).count(u'.'));
        s.remove(u'.');
        setText(s);
        setCursorPosition(caret);
        return;
    }
    if (s.contains(u'.'))
        return;
    s.insert(caret, u'.');
    setText(s);
    setCursorPosition(caret + 1);
}

// setText() clears QLineEdit's own undo history, so the text and selection are kept here. Callers
// do this before they change either.
void CCellEdit::RememberUndo() {
    m_strUndo = text();
    std::tie(m_nUndoStart, m_nUndoEnd) = SelectionOrCaret(*this);
}

void CCellEdit::ReplaceSelection(const QString& with, bool keepSelected) {
    const auto [start, end] = SelectionOrCaret(*this);
    QString s = text();
    s.replace(start, end - start, with);
    // setText() would cut off the end of an overlong text; here the whole replacement is refused
    // and the text stays.
    if (maxLength() > 0 && s.size() > maxLength())
        return;
    setText(s);
    if (keepSelected)
        setSelection(start, int(with.size()));
    else
        setCursorPosition(start + int(with.size()));
}

void CCellEdit::Copy() {
    if (hasSelectedText())
        SetClipboardText(this, selectedText());
    m_nLastOp = 1;
}

void CCellEdit::Cut() {
    RememberUndo();
    if (hasSelectedText()) {
        SetClipboardText(this, selectedText());
        ReplaceSelection(QString(), false);
    }
    m_nLastOp = 2;
}

void CCellEdit::Paste() {
    QString whole;
    if (!GetClipboardText(this, whole))
        return;  // no text: nothing happens
    QString insert = ClipboardLine(this);
    if (m_bTextMode) {
        RememberUndo();
        ReplaceSelection(insert, false);
        m_nLastOp = 4;
        return;
    }
    qsizetype run = 0;
    while (run < insert.size() && QStringLiteral("-1234567890.").contains(insert[run]))
        ++run;
    // Leaves the numeric front of the clipboard text: 12.5 kg becomes 12.5.
    insert.truncate(run);
    const auto [start, end] = SelectionOrCaret(*this);
    QString rest = text();
    rest.remove(start, end - start);
    const bool minus = insert.contains(u'-');
    const bool point = insert.contains(u'.');
    // A pasted minus must come first and land at the start of a text that has no other. The pasted
    // sign and point don't use up digits: 12.5 beside a remaining 7 counts 4 + 1 - 1 = 4 against
    // m_nDigits.
    const bool ok = !insert.isEmpty() && (insert[0].isDigit() || insert[0] == u'-') &&
                    (!minus || (insert.lastIndexOf(u'-') == 0 && start == 0 && !rest.contains(u'-'))) &&
                    (!point || (insert.count(u'.') == 1 && !rest.contains(u'.') && m_nDecimals > 0)) &&
                    insert.size() + rest.size() - (point ? 1 : 0) - (minus ? 1 : 0) <= m_nDigits;
    if (!ok) {
        QApplication::beep();
        return;
    }
    RememberUndo();
    ReplaceSelection(insert, true);
    m_nLastOp = 4;
}

void CCellEdit::Delete() {
    RememberUndo();
    // With no selection, the character after the caret is selected so that one path serves both
    // cases; at the end of the text nothing changes. A number that would become empty turns into
    // 0.
    if (!hasSelectedText() && cursorPosition() < text().size())
        setSelection(cursorPosition(), 1);
    if (hasSelectedText() && selectedText().size() < text().size()) {
        ReplaceSelection(QString(), false);
    } else if (hasSelectedText()) {
        setText(m_bTextMode ? QString() : QStringLiteral("0"));
    }
    m_nLastOp = 8;
}

void CCellEdit::Undo() {
    if (m_nLastOp != 2 && m_nLastOp != 4 && m_nLastOp != 8 && m_nLastOp != 64)
        return;
    const QString now = text();
    const auto [nowStart, nowEnd] = SelectionOrCaret(*this);
    setText(m_strUndo);
    if (m_nUndoEnd > m_nUndoStart)
        setSelection(m_nUndoStart, m_nUndoEnd - m_nUndoStart);
    else
        setCursorPosition(m_nUndoStart);
    // The state just replaced becomes the next one to restore, so a second undo brings the change
    // back, and 64 lets the two keep swapping.
    m_strUndo = now;
    m_nUndoStart = nowStart;
    m_nUndoEnd = nowEnd;
    m_nLastOp = 64;
}
