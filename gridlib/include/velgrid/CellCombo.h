/*
 * Declares a combo box placed over a cell by rectangle, which keeps the key press that ended the
 * editing and signals lost focus through killFocus.
 */
#pragma once
// The grid's in-place drop-down list for cells with choices.
#include <QComboBox>
#include <QFont>

#include "velgrid/CellEdit.h"
#include "velgrid/Export.h"

class VELGRID_API CCellCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CCellCombo(QWidget* parent = nullptr);

    void ShowEditor(const QRect& rect);
    void HideEditor();
    void showPopup() override;

    CellKeyMsg m_msgLast;
    // Starts at -1, the index QComboBox uses for no current item.
    int m_nOrgIndex = -1;
    QFont m_font;

signals:
    void killFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_bHiding = false;
};
