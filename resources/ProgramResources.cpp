/*
 * Builds the program's string table from bytes linked into the program and installs it as current
 * handle, chain member and application instance.
 */
#include "resources/ProgramResources.h"

#include "platform/WinApp.h"

extern const unsigned char velmora_strings_en[];
extern const unsigned velmora_strings_en_size;

HINSTANCE ProgramResourceHandle() {
    // fromRawData does not copy; the linked array outlives the module.
    static std::unique_ptr<ResourceModule> module = ResourceModule::fromTable(
        QStringLiteral("velmora"),
        QByteArray::fromRawData(reinterpret_cast<const char*>(velmora_strings_en), int(velmora_strings_en_size)));
    return module.get();
}

void InstallProgramResources() {
    Resources::SetCurrentHandle(ProgramResourceHandle());
    Resources::AddToChain(ProgramResourceHandle());
    // Without an application object, m_hInstance is not set.
    if (CWinApp* app = AfxGetApp())
        app->m_hInstance = ProgramResourceHandle();
}
