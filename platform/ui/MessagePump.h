#pragma once
class QWidget;

// Dispatches every event waiting for the window (or the whole thread when null) without waiting.
// Returns 1 when an Enter key press was among them, 2 for Escape; the later key wins; else 0.
int PumpWaitingMessages(QWidget* window);
