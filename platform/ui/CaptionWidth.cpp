#include "platform/ui/CaptionWidth.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace {

// The icon and the three buttons of the frame, with the space around them.
constexpr int kFrameButtons = 110;

}  // namespace

void KeepCaptionWhole(QWidget* window) {
    QFont bold = window->font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kFrameButtons;
    // A fixed-size layout takes its width from its contents alone.
    auto* column = qobject_cast<QBoxLayout*>(window->layout());
    if (column && column->sizeConstraint() == QLayout::SetFixedSize && column->direction() == QBoxLayout::TopToBottom)
        column->addStrut(width);
    else
        window->setMinimumWidth(std::max(window->minimumWidth(), width));
}
