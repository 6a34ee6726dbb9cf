#pragma once
// The grid's in-place edit control. In numeric mode it filters every keystroke and paste so that
// the text stays a number of the column's digits and decimals.
#include <QFont>
#include <QLineEdit>
#include <QString>

#include "velgrid/Export.h"

// The key press that ended an editing: all zero while editing.
struct CellKeyMsg {
    int key = 0;  // 0 = none
    Qt::KeyboardModifiers modifiers;
    bool IsKeyDown() const { return key != 0; }
    void Clear() { *this = CellKeyMsg(); }
};

class VELGRID_API CCellEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CCellEdit(QWidget* parent = nullptr);

    // Shows text; a numeric editor shows the number without trailing zeros.
    void SetEditText(const QString& text);
    void SetTextLimit(int maxBytes);

    // The editing operations, reached by their keys and by the edit commands.
    virtual void Paste();
    virtual void Copy();
    virtual void Cut();
    virtual void Delete();
    virtual void Undo();

    bool IsComposing() const { return m_bComposing; }
    // Takes the focus in the middle of typing: the text and caret stay as they are.
    void ContinueTyping();
    void ShowEditor(const QRect& rect);
    void HideEditor();

    QString m_strOrg;
    int m_bTextMode = 1;
    unsigned char m_nDecimals = 1;
    unsigned char m_nDigits = 7;
    double m_dValue = 0;
    CellKeyMsg m_msgLast;
    int m_bArrowKeys = 0;
    QFont m_font;
    QString m_strUndo;
    int m_nUndoStart = 0;
    int m_nUndoEnd = 0;
    int m_nLastOp = 0;

signals:
    void killFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool TextKeyFilter(QKeyEvent* event);
    bool NumericKeyFilter(QKeyEvent* event);
    bool ArrowEndsEditing(QKeyEvent* event);
    bool EditingKey(QKeyEvent* event);
    void EndEditing(QKeyEvent* event);
    void RememberUndo();
    void ReplaceSelection(const QString& with, bool keepSelected);
    void ToggleMinus();
    void InsertPoint();
    int DigitCount() const;
    void UpdateValue();

    bool m_bComposing = false;
    QString m_strPreedit;
    bool m_bHiding = false;
    bool m_bContinue = false;
};
