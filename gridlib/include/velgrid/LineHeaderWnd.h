#pragma once
// The line header down the left side of the grid view: the corner title and the line numbers,
// with presses and drags sent to the view as header notifications.
#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class VELGRID_API CLineHeaderWnd : public QWidget {
    Q_OBJECT
public:
    explicit CLineHeaderWnd(QWidget* parent = nullptr);

    BOOL Create(QWidget* parent);
    // The line under y: -1 for the corner, -2 when there is no line there.
    int LineUnder(int y) const;
    bool HasCapture() const { return m_bCapture; }
    void ReleaseCapture() { m_bCapture = false; }
    QPoint LastPointerPos() const { return m_ptLast; }

    int m_nTopLine = 0;
    int m_nOldTopLine = 0;
    int m_nLineCount = 0;
    int m_nPressCount = 0;
    QFont m_font;
    int m_nLineHeight = 18;
    QString m_strCorner;

    static constexpr int kNoLine = -2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Notify(int code, int item, int button = 0);

    bool m_bCapture = false;
    QPoint m_ptLast;
};
