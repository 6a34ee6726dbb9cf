/*
 * Puts one file question to Modal::FileDialog, with the open flag choosing between requiring an
 * existing file and prompting before an overwrite.
 */
#include "online/ui/FileChoice.h"

#include "platform/Modal.h"
#include "platform/Resources.h"

bool AskFileName(UINT filterId, const QString& defaultExt, bool open, QString& path) {
    FileRequest request;
    request.open = open;
    request.filter = Resources::LoadString(filterId);
    request.defaultExt = defaultExt;
    request.overwritePrompt = !open;
    request.fileMustExist = open;
    request.pathMustExist = true;
    // path keeps its old value unless a name was chosen.
    if (Modal::FileDialog(request) != IDOK || request.fileName.isEmpty())
        return false;
    path = request.fileName;
    return true;
}
