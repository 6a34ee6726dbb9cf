#pragma once
// Where the pictures go: $VELMORA_SHOT_DIR (make shots sets it), else shots/ in the current folder.
#include <QDir>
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

// The widget as it looks now, once painted.
inline void Grab(QWidget* w, const QString& name) {
    QTest::qWait(50);
    EXPECT_TRUE(w->grab().save(ShotPath(name))) << name.toStdString();
}

inline void Shoot(QWidget* w, const QString& name) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    Grab(w, name);
}
