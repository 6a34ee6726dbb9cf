// The splash: the checks on its bitmap file and what closes it.
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

#include "ShellFixture.h"
#include "app/ui/SplashFilter.h"
#include "app/ui/SplashWnd.h"
#include "document/VelmoraApp.h"

namespace {

// Shows the splash beside a live CVelmoraApp, using a bitmap file that each test writes into its
// own config folder. The fixture tests arm the application's wait with SetKeepWaiting, call
// ShowSplash, and then read two results: whether CSplashWnd::Current is set, and whether
// IsWaitingOver lets start-up go on. Both the current splash and the allowed flag are static, so
// the fixture resets them around each test. The palette test at the end needs no window and hands
// PaletteOf bytes made in memory.
class SplashTest : public ShellTest {
protected:
    SplashTest() { CSplashWnd::SetSplashAllowed(true); }
    ~SplashTest() override {
        // A test that stops at a failed ASSERT can leave its splash up. It is closed here, while
        // app still exists: members are destroyed only after this body has run.
        if (CSplashWnd* s = CSplashWnd::Current())
            s->HideSplash();
        CSplashWnd::SetSplashAllowed(true);
    }

    // Paints in RGB32 and converts last, so the same picture reaches the file in either format.
    // Format_Indexed8 is saved with a colour table, Format_RGB888 without one.
    void writeBitmap(QImage::Format format) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(20, 60, 120));
        image.convertTo(format);
        ASSERT_TRUE(image.save(config.file(QString::fromLatin1(CSplashWnd::kFileName)), "BMP"));
    }
    void writeBytes(const QByteArray& bytes) {
        QFile f(config.file(QString::fromLatin1(CSplashWnd::kFileName)));
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    CVelmoraApp app;
};

TEST_F(SplashTest, OnlyABitmapWithAColourTableIsShown) {
    struct Case {
        const char* name;
        std::function<void()> write;
        bool shown;
    };
    const Case cases[] = {
        {"no file", [] {}, false},
        {"8-bit bitmap", [this] { writeBitmap(QImage::Format_Indexed8); }, true},
        {"24-bit bitmap", [this] { writeBitmap(QImage::Format_RGB888); }, false},
        {"not a bitmap", [this] { writeBytes(QByteArray("PK\x03\x04 not a bitmap at all, just some bytes here")); },
         false},
        {"cut short", [this] { writeBytes(QByteArray("BM\x10\x00")); }, false},
    };
    for (const Case& c : cases) {
        // Removes the bitmap of the case before, since the "no file" case writes nothing itself.
        QFile::remove(config.file(QString::fromLatin1(CSplashWnd::kFileName)));
        c.write();
        app.SetKeepWaiting(1);
        CSplashWnd::ShowSplash(nullptr);
        EXPECT_EQ(CSplashWnd::Current() != nullptr, c.shown) << c.name;
        // Start-up waits only while a splash is up.
        EXPECT_EQ(app.IsWaitingOver(), !c.shown) << c.name;
        if (CSplashWnd* s = CSplashWnd::Current()) {
            // The window takes its size from the 40 by 30 bitmap.
            EXPECT_EQ(s->size(), QSize(40, 30)) << c.name;
            s->HideSplash();
        }
    }
}

TEST_F(SplashTest, NotAllowedMeansNoSplashAndNoWait) {
    // The same file is shown in the test above, so only the flag can keep the splash away.
    writeBitmap(QImage::Format_Indexed8);
    CSplashWnd::SetSplashAllowed(false);
    app.SetKeepWaiting(1);
    CSplashWnd::ShowSplash(nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(app.IsWaitingOver());
}

TEST_F(SplashTest, AKeyOrAButtonAnywhereClosesItAndIsNotPassedOn) {
    writeBitmap(QImage::Format_Indexed8);
    // Alive until the test ends, so it also covers the last key, which has to get through.
    CSplashFilter filter;
    struct KeyCounter : QWidget {
        int keys = 0;
        int clicks = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
        void mousePressEvent(QMouseEvent*) override { ++clicks; }
    } other;
    other.show();

    const std::function<void()> inputs[] = {
        [&] { QTest::keyClick(&other, Qt::Key_A); },
        [&] { QTest::mouseClick(&other, Qt::RightButton); },
        [&] { QTest::keyClick(&other, Qt::Key_Escape); },
    };
    for (const auto& input : inputs) {
        // The input of the turn before closed its splash and ended the wait, so both are set up
        // anew.
        app.SetKeepWaiting(1);
        CSplashWnd::ShowSplash(nullptr);
        ASSERT_NE(CSplashWnd::Current(), nullptr);
        input();
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
        EXPECT_TRUE(app.IsWaitingOver());
    }
    EXPECT_EQ(other.keys, 0);
    EXPECT_EQ(other.clicks, 0);
    // With the splash gone, keys go where they belong.
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_EQ(other.keys, 1);
}

// No window manager gives a splash the focus and no other window is up: the splash takes the
// keyboard, so that the key the platform hands to it closes it.
TEST_F(SplashTest, TheSplashHoldsTheKeyboardWhileItIsUp) {
    writeBitmap(QImage::Format_Indexed8);
    CSplashFilter filter;
    app.SetKeepWaiting(1);
    CSplashWnd::ShowSplash(nullptr);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), splash);
    // Sent to the window, not the widget, so that Qt picks the receiver and the keyboard grabber
    // comes first.
    QTest::keyClick(splash->windowHandle(), Qt::Key_A);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(app.IsWaitingOver());
}

TEST_F(SplashTest, TheTimerClosesIt) {
    writeBitmap(QImage::Format_Indexed8);
    app.SetKeepWaiting(1);
    CSplashWnd::ShowSplash(nullptr);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // The macro handles events while it waits, without which the timer could not fire.
    QTRY_VERIFY_WITH_TIMEOUT(app.IsWaitingOver(), CSplashWnd::kTimerMs + 2000);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST(SplashPalette, ComesFromTheColourTable) {
    QImage image(4, 2, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    int width = 0;
    int height = 0;
    const QVector<QRgb> palette = CSplashWnd::PaletteOf(bytes, &width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    ASSERT_GE(palette.size(), 3);
    EXPECT_EQ(palette[0], qRgb(255, 0, 0));
    EXPECT_EQ(palette[2], qRgb(0, 0, 255));
    // A colour count that runs past the file is no palette.
    QByteArray broken = bytes.left(60);
    // The colour table starts at byte 54, after headers of 14 and 40 bytes. Sixty bytes hold one
    // and a half entries of four bytes, while three colours need 66.
    EXPECT_TRUE(CSplashWnd::PaletteOf(broken).isEmpty());
}

}  // namespace
