#pragma once
// Where the pictures go: $VELMORA_SHOT_DIR (make shots sets it), else shots/ in the current folder.
// $VELMORA_SHOT_LANGUAGE=ja takes them in Japanese. On a display with a window manager (xcb) a
// picture holds the window's frame and caption as well.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

inline QString ShotDir() {
    QString dir = qEnvironmentVariable("VELMORA_SHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::current().filePath(QStringLiteral("shots"));
    QDir().mkpath(dir);
    return dir;
}

inline QString ShotPath(const QString& name) { return QDir(ShotDir()).filePath(name + QStringLiteral(".png")); }

inline bool ShotsInJapanese() { return qEnvironmentVariable("VELMORA_SHOT_LANGUAGE") == QStringLiteral("ja"); }

// The program's strings, in Japanese when asked: the Japanese module over the program's table,
// the grid library's Japanese texts and Qt's own.
void InstallShotResources();

// The widget as it looks now, once painted.
inline void Grab(QWidget* w, const QString& name) {
    const bool framed = QGuiApplication::platformName() == QStringLiteral("xcb") && w->isWindow();
    QTest::qWait(framed ? 400 : 50);
    const QPixmap picture = framed ? w->screen()->grabWindow(0, w->frameGeometry().x(), w->frameGeometry().y(),
                                                             w->frameGeometry().width(), w->frameGeometry().height())
                                   : w->grab();
    EXPECT_TRUE(picture.save(ShotPath(name))) << name.toStdString();
}

inline void Shoot(QWidget* w, const QString& name) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    Grab(w, name);
}
