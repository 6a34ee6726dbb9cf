#pragma once
// The start-up splash: the bitmap file "Velmora.Opn" beside the program, shown centred until a
// timer, a key or a click closes it.
#include <QByteArray>
#include <QImage>
#include <QVector>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 3000;
    static inline const char* kFileName = "Velmora.Opn";

    ~CSplashWnd() override;

    static void SetSplashAllowed(bool allowed);
    // Shows the splash when allowed and none is showing; clears the wait flag when none is shown.
    static void ShowSplash(QWidget* parent);
    static CSplashWnd* Current();
    // The application's filter: a key or button press while the splash exists closes it and is
    // consumed. True when consumed.
    static bool PreTranslateAppMessage(QObject* target, QEvent* event);
    // The folder "Velmora.Opn" is read from; the program's folder unless set (tests).
    static void SetFolder(const QString& folder);

    // A palette from a bitmap file held in memory: the colour table's entries, or empty when the
    // file is not a bitmap that has one.
    static QVector<QRgb> PaletteOf(const QByteArray& file, int* width = nullptr, int* height = nullptr);

    void HideSplash();
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void TakeKeyboard();

    CSplashWnd(QWidget* parent, QByteArray file, QImage image);

    QByteArray m_file;
    QImage m_image;
    int m_nTimer = 0;
    bool m_painted = false;
};
