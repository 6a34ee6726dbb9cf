/*
 * Hands the application's events to CSplashWnd, whose true result stops an event there; without an
 * application object nothing is installed or removed.
 */
#include "app/ui/SplashFilter.h"

#include <QCoreApplication>

#include "app/ui/SplashWnd.h"

CSplashFilter::CSplashFilter(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CSplashFilter::~CSplashFilter() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool CSplashFilter::eventFilter(QObject* target, QEvent* event) {
    return CSplashWnd::PreTranslateAppMessage(target, event);
}
