#pragma once
// A small push button of the docking bar's caption that draws one image and its own frame.
#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>

#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class VELGRID_API CBarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CBarButton(QWidget* parent = nullptr);

    void SetImage(const QPixmap& image, QSize size);
    const QPixmap& Image() const { return m_image; }

    BOOL m_bPushed = 0;
    BOOL m_bFlat = 1;
    QRect m_rcIcon;
    QSize m_szIcon;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void OnTimer();

    QPixmap m_image;
    QTimer m_timer;
    bool m_bHover = false;
};
