#pragma once
// One line of the verification result: a static that paints its own background colour, the
// window-text colour and its text centred on a single line. Disabled, it paints as any
// disabled static.
#include <QColor>
#include <QLabel>

class CResultLabel : public QLabel {
public:
    explicit CResultLabel(const QString& text, QWidget* parent = nullptr);

    void SetBackgroundColor(const QColor& color);
    QColor BackgroundColor() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
};
