#pragma once
// The bar at the top of the main window that names the communication destination and the
// units of the axis shown in the current sheet: three panes, each as wide as its text.
#include <QStringList>
#include <QWidget>

class CParamStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPaneCount = 3;

    explicit CParamStatusBar(QWidget* parent = nullptr);

    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    // The pane's rectangle in the bar.
    QRect PaneRect(int pane) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int paneWidth(int pane) const;

    QStringList m_texts;
};
