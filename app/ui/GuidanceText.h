#pragma once
// The guidance text: a sunken field in the window colour and the system caption font at
// normal weight, checked against the current system font at every paint.
#include <QLabel>

class CGuidanceText : public QLabel {
    Q_OBJECT
public:
    explicit CGuidanceText(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followSystemFont();
};
