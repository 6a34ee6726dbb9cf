// The responder of the real program: real boxes, on the program's window.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ui/WidgetResponder.h"

namespace {

// Acts on the first message box that shows, from the event loop the box runs.
void OnNextBox(std::function<void(QMessageBox*)> act) {
    // The timer has no parent because it must outlive this function; it deletes itself once a box
    // has been found.
    auto* timer = new QTimer;
    // The box is not up yet when this is called, so the timer keeps firing until one shows; the
    // caller is by then blocked in the box's own event loop.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                timer->deleteLater();
                // Stopped before act runs, since act may let events run again and a second tick
                // must not handle another box.
                timer->stop();
                act(box);
                return;
            }
        }
    });
    timer->start(10);
}

TEST(WidgetResponderTest, WithNoActiveWindowTheBoxBelongsToTheMainWindow) {
    QMainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Showing the window may have made it active, so that is undone here to force the search for a
    // main window.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QWidget* owner = nullptr;
    QString text;
    OnNextBox([&](QMessageBox* box) {
        owner = box->parentWidget();
        text = box->text();
        // The click ends the box's event loop, so whatever the test needs from the box is read
        // before it.
        box->button(QMessageBox::No)->click();
    });
    WidgetResponder responder;
    const int answer = responder.message({QStringLiteral("Save changes to x?"), QStringLiteral("Velmora"), MB_YESNO});
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(text, QStringLiteral("Save changes to x?"));
    EXPECT_EQ(owner, &main);
}

// OK on the font chooser without touching it gives back the font it was given.
TEST(WidgetResponderTest, TheFontChooserStartsOnTheGivenStyle) {
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // The first installed family will do when the preferred one is absent, so the test does not
    // depend on a particular font.
    const QString family =
        families.contains(QStringLiteral("DejaVu Sans")) ? QStringLiteral("DejaVu Sans") : families.first();
    const struct {
        int weight;
        bool italic;
    } cases[] = {{400, false}, {700, false}, {400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << (c.italic ? " italic" : ""));
        if (c.italic && !QFontInfo(QFont(family, 9, QFont::Normal, true)).italic())
            continue;  // no slanted face to start on
        // Each case needs its own timer, started before fontDialog, which does not return until
        // the dialog is closed.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFontDialog*>(w); d && d->isVisible()) {
                    timer->stop();
                    timer->deleteLater();
                    d->accept();
                }
        });
        timer->start(10);
        FontRequest request;
        request.face = family;
        // The size is in tenths of a point: 90 means 9 points, the size also used for the italic
        // check above.
        request.pointSizeTenths = 90;
        request.weight = c.weight;
        request.italic = c.italic;
        WidgetResponder responder;
        ASSERT_EQ(responder.fontDialog(request), IDOK);
        EXPECT_EQ(request.face, family);
        EXPECT_EQ(request.italic, c.italic);
        EXPECT_EQ(request.weight, c.weight);
        EXPECT_EQ(request.pointSizeTenths, 90);
    }
}

}  // namespace
