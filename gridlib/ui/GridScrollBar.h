#pragma once
// A scroll bar that, when only its value changes, repaints where its handle was painted and where
// it goes: a one-line scroll of a sheet otherwise repaints the whole bar, which costs more than
// the line the scroll brings in.
#include <QRect>
#include <QScrollBar>

class GridScrollBar : public QScrollBar {
public:
    explicit GridScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect HandleRect() const;
    bool OnlyTheHandleMoves(const QRect& now) const;

    // The handle as last painted, and the value it showed.
    QRect m_painted;
    int m_paintedValue = 0;
    bool m_pressed = false;
};
