/*
 * Declares an arrow button that keeps its own pressed flag and an icon with its size, and that
 * replaces the painting and the mouse press and release handling of QAbstractButton.
 */
#pragma once
// One of the sheet tab window's four small arrow buttons.
#include <QAbstractButton>
#include <QPixmap>

#include "velgrid/Export.h"

class VELGRID_API CTabScrollButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CTabScrollButton(QWidget* parent = nullptr);

    bool Create(const QRect& rect, QWidget* parent, int id);
    void SetIcon(const QPixmap& icon, int cx, int cy);
    bool IsPressed() const { return m_bPressed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_bPressed = false;
    QPixmap m_icon;
    QSize m_iconSize;
};
