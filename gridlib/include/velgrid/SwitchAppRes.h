#pragma once
// Inside a grid resource scope, makes the application's own resources current again for a call
// back into application code.
#include "platform/Resources.h"
#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class VELGRID_API CSwitchAppRes {
public:
    CSwitchAppRes();
    ~CSwitchAppRes();
    CSwitchAppRes(const CSwitchAppRes&) = delete;
    CSwitchAppRes& operator=(const CSwitchAppRes&) = delete;

    HINSTANCE m_hSaved = nullptr;
    BOOL m_bSwitched = 0;
};
