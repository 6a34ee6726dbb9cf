#pragma once
// The dockable bar that explains the positioning table's column under the cursor.
#include "app/ui/GuidanceBarBase.h"
#include "app/ui/GuidanceText.h"
#include "platform/WinTypes.h"

class QMainWindow;

class CGuidanceBar : public CGuidanceBarBase {
    Q_OBJECT
public:
    static constexpr int kInitialWidth = 200;
    static constexpr int kInitialHeight = 100;

    explicit CGuidanceBar(QMainWindow* frame);

    void SetGuidance(UINT textId, UINT secondId = 0);
    QString GetGuidanceText() const;
    CGuidanceText* TextField() const { return m_pText; }

    // The field's rectangle for a bar of cx by cy in its current docking state.
    QRect TextRectFor(int cx, int cy) const;
    void Relayout();
    // The height the frame docks the bar with at the top or bottom.
    int DockedHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToTexts();

    QWidget* m_pBody = nullptr;
    CGuidanceText* m_pText = nullptr;
};

// The text SetGuidance shows: the first text alone, or with the second appended after line
// feeds that bring the first to four, "ccc" in the second becoming "100".
QString ComposeGuidance(const QString& first, const QString* second);
