#pragma once
class QWidget;

// Window managers shorten a caption that is wider than its window ("Communi... error"): the
// window is made at least as wide as its caption, in bold, and the frame's icon and buttons.
// Call it once the caption and the layout are set.
void KeepCaptionWhole(QWidget* window);
