#pragma once
// Notifications from a child window to its parent, in the records the grid's parents expect:
// the header and tab windows tell the grid view, and the grid view tells its own parent.
#include <cstdint>

#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class QWidget;

using LRESULT = std::intptr_t;

struct NMHDR {
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    int code = 0;
};

struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;  // 0 left, 1 right
    void* pitem = nullptr;
};

inline constexpr int HDN_ITEMCLICK = -302;
inline constexpr int HDN_ITEMDBLCLICK = -303;
inline constexpr int HDN_DIVIDERDBLCLICK = -305;
inline constexpr int HDN_BEGINTRACK = -306;
inline constexpr int HDN_ENDTRACK = -307;
inline constexpr int HDN_TRACK = -308;
inline constexpr int HDN_BEGINDRAG = -310;
inline constexpr int HDN_ENDDRAG = -311;
inline constexpr int TCN_SELCHANGE = -551;

// A window that takes notifications from its children implements this.
class VELGRID_API CNotifyReceiver {
public:
    virtual ~CNotifyReceiver();
    // Returns true when the notification was handled; *result is the answer to the sender.
    virtual bool OnNotify(UINT id, NMHDR* header, LRESULT* result) = 0;
};

// Delivers to the nearest ancestor of from that is a CNotifyReceiver; 0 when there is none.
VELGRID_API LRESULT SendNotify(QWidget* from, NMHDR* header);
// A header notice for item (a column or a line) pressed with button.
VELGRID_API LRESULT SendHeaderNotify(QWidget* from, UINT id, int code, int item, int button);
