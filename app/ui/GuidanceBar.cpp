#include "app/ui/GuidanceBar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>

#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {
constexpr int kFourLineFeeds = 4;
// Room the window manager's title bar takes besides the title: its buttons.
constexpr int kTitleButtons = 100;
}  // namespace

QString ComposeGuidance(const QString& first, const QString* second) {
    if (!second)
        return first;
    QString text = first;
    for (int n = int(text.count(u'\n')); n < kFourLineFeeds; ++n)
        text += u'\n';
    QString tail = *second;
    tail.replace(QStringLiteral("ccc"), QStringLiteral("100"));
    return text + tail;
}

CGuidanceBar::CGuidanceBar(QMainWindow* frame) {
    const QByteArray title = Resources::LoadString(IDS_GUIDANCE_BAR_TITLE).toUtf8();
    Create(frame, ID_VIEW_GUIDANCE_BAR, title.constData(), QSize(kInitialWidth, kInitialHeight),
           WS_CHILD | WS_VISIBLE | CBRS_ALL);
    SetControlId(this, int(ID_VIEW_GUIDANCE_BAR));
    SetMenuID(ID_VIEW_GUIDANCE_BAR);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pBody = ClientWidget();
    m_pBody->setAutoFillBackground(true);
    m_pBody->installEventFilter(this);
    m_pText = new CGuidanceText(m_pBody);
    SetGuidance(IDS_GUIDE_CONTROL_METHOD);
    FitToTexts();
    // The field follows every move between docked and floating.
    connect(this, &QDockWidget::topLevelChanged, this, [this] { Relayout(); });
    connect(this, &QDockWidget::dockLocationChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { Relayout(); }); });
}

// Docked at the top or bottom and floating, the bar starts big enough for its longest text
// (and the floating title); a text that still does not fit scrolls.
void CGuidanceBar::FitToTexts() {
    QStringList texts;
    for (UINT id = IDS_GUIDE_CONTROL_METHOD; id <= IDS_GUIDE_INTERP_3AXIS; ++id)
        texts << Resources::LoadString(id);
    const QSize text = m_pText->SizeToShow(texts);
    // Docked at the top or bottom the field is 17 pixels lower than the bar, floating 10.
    m_szHorz.setHeight(std::max(kInitialHeight, text.height() + 17));
    const int title =
        QFontMetrics(QApplication::font("QDockWidgetTitle")).horizontalAdvance(windowTitle()) + kTitleButtons;
    m_szFloat =
        QSize(std::max({kInitialWidth, text.width() + 10, title}), std::max(kInitialHeight, text.height() + 10));
}

int CGuidanceBar::DockedHeight() const { return m_szHorz.height(); }

bool CGuidanceBar::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CGuidanceBarBase::eventFilter(watched, event);
    if (watched == m_pBody && event->type() == QEvent::Resize)
        Relayout();
    return handled;
}

void CGuidanceBar::SetGuidance(UINT textId, UINT secondId) {
    const QString first = Resources::LoadString(textId);
    if (secondId == 0) {
        m_pText->SetText(ComposeGuidance(first, nullptr));
        return;
    }
    const QString second = Resources::LoadString(secondId);
    m_pText->SetText(ComposeGuidance(first, &second));
}

QString CGuidanceBar::GetGuidanceText() const { return m_pText->Text(); }

QRect CGuidanceBar::TextRectFor(int cx, int cy) const {
    if (isFloating())
        return QRect(5, 5, cx - 10, cy - 10);
    const auto* frame = qobject_cast<const QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea area =
        frame ? frame->dockWidgetArea(const_cast<CGuidanceBar*>(this)) : Qt::BottomDockWidgetArea;
    if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        return QRect(5, 20, cx - 17, cy - 29);
    return QRect(17, 5, cx - 25, cy - 17);
}

void CGuidanceBar::Relayout() {
    // The docking bar keeps its gripper outside the client area, so the rectangle is taken over
    // the whole bar and mapped into the client area.
    const QRect r = TextRectFor(width(), height());
    const QPoint offset = m_pBody->mapFrom(this, QPoint(0, 0));
    QRect inBody = r.translated(offset).intersected(m_pBody->rect());
    if (inBody.isEmpty())
        inBody = m_pBody->rect();
    m_pText->setGeometry(inBody);
    m_pText->repaint();
}
