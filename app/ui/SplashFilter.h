#pragma once
// Installs CSplashWnd's filter on the application for as long as it lives.
#include <QObject>

class CSplashFilter : public QObject {
public:
    explicit CSplashFilter(QObject* parent = nullptr);
    ~CSplashFilter() override;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;
};
