#pragma once
// The responder of the real program: Qt message boxes and choosers on the active window.
#include "platform/Modal.h"

class WidgetResponder : public ModalResponder {
public:
    int message(const MessageRequest& request) override;
    int fileDialog(FileRequest& request) override;
    int folderDialog(FolderRequest& request) override;
    int fontDialog(FontRequest& request) override;
};
