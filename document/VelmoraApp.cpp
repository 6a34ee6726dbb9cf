/*
 * Builds the application object and looks up the running one.
 */
#include "document/VelmoraApp.h"

CVelmoraApp::CVelmoraApp() : CWinApp(QStringLiteral("Velmora")) {}

CVelmoraApp::~CVelmoraApp() = default;

// Another kind of CWinApp also gives null.
CVelmoraApp* GetVelmoraApp() { return dynamic_cast<CVelmoraApp*>(AfxGetApp()); }
