#pragma once
// Makes the grid library's resources (or those of its Japanese module) current for one scope,
// and restores exactly the handle that was current before.
#include "platform/Resources.h"
#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class VELGRID_API CSwitchResource {
public:
    CSwitchResource();
    ~CSwitchResource();
    CSwitchResource(const CSwitchResource&) = delete;
    CSwitchResource& operator=(const CSwitchResource&) = delete;

    // 1: the Japanese module "VelgJpn.so", loaded anew; any other: the library itself.
    BOOL Switch(int language);
    BOOL Restore();

    BOOL m_bOK = 1;
    HINSTANCE m_hResource = nullptr;
    HINSTANCE m_hSaved = nullptr;
    BOOL m_bSwitched = 0;
    int m_nResLanguage = 0;

private:
    HINSTANCE m_hLoaded = nullptr;  // the module this switch loaded and must free
};

// True for the library's own module and for a Japanese module opened by a live switch.
VELGRID_API bool IsGridResourceHandle(HINSTANCE handle);

inline constexpr const char* kGridJapaneseModule = "VelgJpn.so";
