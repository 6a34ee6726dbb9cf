/*
 * Passes a notification up the parent chain, starting above the sender, to the nearest ancestor
 * that is a CNotifyReceiver, and returns the result set there, or 0 when there is none.
 */
#include "velgrid/Notify.h"

#include <QWidget>

CNotifyReceiver::~CNotifyReceiver() = default;

LRESULT SendNotify(QWidget* from, NMHDR* header) {
    for (QWidget* w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* receiver = dynamic_cast<CNotifyReceiver*>(w)) {
            LRESULT result = 0;
            receiver->OnNotify(header->idFrom, header, &result);
            return result;
        }
    }
    return 0;
}

LRESULT SendHeaderNotify(QWidget* from, UINT id, int code, int item, int button) {
    NMHEADER nm;
    nm.hdr = {from, id, code};
    nm.iItem = item;
    nm.iButton = button;
    return SendNotify(from, &nm.hdr);
}
