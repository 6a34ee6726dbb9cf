#include "velgrid/SwitchAppRes.h"

#include "platform/WinApp.h"
#include "velgrid/SwitchResource.h"

// Acts for the Japanese module too: application code called back from a grid scope must find
// the application's resources whichever language the grid uses.
CSwitchAppRes::CSwitchAppRes() {
    CWinApp* app = AfxGetApp();
    const HINSTANCE current = Resources::CurrentHandle();
    if (!app || !app->m_hInstance || !IsGridResourceHandle(current))
        return;
    m_hSaved = current;
    Resources::SetCurrentHandle(app->m_hInstance);
    m_bSwitched = 1;
}

CSwitchAppRes::~CSwitchAppRes() {
    if (m_bSwitched)
        Resources::SetCurrentHandle(m_hSaved);
}
