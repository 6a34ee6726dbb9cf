// The responder of the real program: real boxes, on the program's window.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/WidgetResponder.h"

namespace {

// Acts on the first message box that shows, from the event loop the box runs.
void OnNextBox(std::function<void(QMessageBox*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                timer->deleteLater();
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
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QWidget* owner = nullptr;
    QString text;
    OnNextBox([&](QMessageBox* box) {
        owner = box->parentWidget();
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    WidgetResponder responder;
    const int answer = responder.message({QStringLiteral("Save changes to x?"), QStringLiteral("Velmora"), MB_YESNO});
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(text, QStringLiteral("Save changes to x?"));
    EXPECT_EQ(owner, &main);
}

}  // namespace
