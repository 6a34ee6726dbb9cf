#include <QByteArray>
#include <atomic>
#include <memory>

#include "velgrid/Utilities.h"

extern const unsigned char velgrid_strings_en[];
extern const unsigned velgrid_strings_en_size;

namespace {

std::atomic<HINSTANCE> g_module{nullptr};
std::atomic<int> g_language{1};

// The library's own resources; built once and kept for the life of the process, so that a
// handle taken from it never dangles.
HINSTANCE ownModule() {
    static const std::unique_ptr<ResourceModule> module = ResourceModule::fromTable(
        QStringLiteral("velgrid"),
        QByteArray::fromRawData(reinterpret_cast<const char*>(velgrid_strings_en), int(velgrid_strings_en_size)));
    return module.get();
}

// No loader calls DllMain on this platform: the library attaches when it is loaded and
// detaches when it is unloaded.
struct LibraryLifetime {
    LibraryLifetime() { DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr); }
    ~LibraryLifetime() { DllMain(nullptr, DLL_PROCESS_DETACH, nullptr); }
};
const LibraryLifetime g_lifetime;

}  // namespace

BOOL DllMain(void*, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        const HINSTANCE module = ownModule();
        if (!module)
            return 0;
        Resources::AddToChain(module);
        g_module = module;
    } else if (reason == DLL_PROCESS_DETACH) {
        if (const HINSTANCE module = g_module.exchange(nullptr)) {
            Resources::RemoveFromChain(module);
            if (Resources::CurrentHandle() == module)
                Resources::SetCurrentHandle(nullptr);
        }
    }
    return 1;
}

HINSTANCE GetDLLModuleHandle() { return g_module; }

int TAVOExSetLanguage(int language) {
    g_language = language;
    return language;
}

int GetTAVOExLanguage() { return g_language; }
