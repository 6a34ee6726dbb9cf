#include "velgrid/CellCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "platform/ui/ControlId.h"
#include "velgrid/ids.h"

CCellCombo::CCellCombo(QWidget* parent) : QComboBox(parent) {
    SetControlId(this, IDC_COMBO_CELL);
    setEditable(false);
    setMaxVisibleItems(12);
    hide();
}

bool CCellCombo::eventFilter(QObject* watched, QEvent* e) {
    // The list closes on the shortcut check that comes before the key press itself.
    if (watched == view() && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_msgLast.key = key->key();
            m_msgLast.modifiers = key->modifiers();
        }
    }
    return QComboBox::eventFilter(watched, e);
}

void CCellCombo::ShowEditor(const QRect& rect) {
    m_msgLast.Clear();
    setFont(m_font);
    setGeometry(rect);
    show();
    raise();
}

void CCellCombo::HideEditor() {
    m_bHiding = true;
    hidePopup();
    hide();
    m_bHiding = false;
}

void CCellCombo::showPopup() {
    const QFontMetrics fm(m_font);
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
    view()->setMinimumWidth(std::max(widest + 20, 20));
    QComboBox::showPopup();
    // Enter in the opened list reaches the list, not this box, and ends the editing: this filter
    // goes before the list's own, which closes it.
    view()->installEventFilter(this);
}

bool CCellCombo::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QComboBox::event(e);
}

void CCellCombo::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_msgLast.key = key;
        m_msgLast.modifiers = e->modifiers();
        if (QWidget* view = parentWidget())
            view->setFocus(Qt::OtherFocusReason);
        return;
    default: break;
    }
    const QString typed = e->text();
    if (typed.size() == 1 && typed[0].isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
        // The first choice that starts with the typed character, whatever its case.
        for (int i = 0; i < count(); ++i) {
            if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                setCurrentIndex(i);
                break;
            }
        }
        return;
    }
    QComboBox::keyPressEvent(e);
}

void CCellCombo::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // The focus that goes into the opened list stays with the editor.
    if (e->reason() == Qt::PopupFocusReason || view()->isVisible() || m_bHiding || !isVisible())
        return;
    HideEditor();
    emit killFocus();
}
