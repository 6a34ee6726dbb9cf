/*
 * Makes the grid's resources for a language current for the length of a scope. Switch loads a
 * module for language 1 and takes the library's own for any other value; the destructor puts back
 * the handle found at construction. Loaded modules are listed under a mutex, so that
 * IsGridResourceHandle can recognise them from any thread.
 */
#include "velgrid/SwitchResource.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <vector>

#include "velgrid/Utilities.h"

namespace {

QMutex g_mutex;
// Holds one entry per load, and noteClosed removes just one, so a handle opened twice stays listed
// until its second close.
std::vector<HINSTANCE> g_openModules;

void noteOpened(HINSTANCE module) {
    QMutexLocker lock(&g_mutex);
    g_openModules.push_back(module);
}

void noteClosed(HINSTANCE module) {
    QMutexLocker lock(&g_mutex);
    auto it = std::find(g_openModules.begin(), g_openModules.end(), module);
    if (it != g_openModules.end())
        g_openModules.erase(it);
}

}  // namespace

bool IsGridResourceHandle(HINSTANCE handle) {
    if (!handle)
        return false;
    if (handle == GetDLLModuleHandle())
        return true;
    QMutexLocker lock(&g_mutex);
    return std::find(g_openModules.begin(), g_openModules.end(), handle) != g_openModules.end();
}

CSwitchResource::CSwitchResource() : m_hSaved(Resources::CurrentHandle()) {}

CSwitchResource::~CSwitchResource() {
    if (m_bSwitched)
        Restore();
}

BOOL CSwitchResource::Switch(int language) {
    HINSTANCE handle = nullptr;
    HINSTANCE loaded = nullptr;
    if (language == 1) {
        loaded = Resources::LoadModule(QString::fromLatin1(kGridJapaneseModule));
        handle = loaded;
    } else {
        handle = GetDLLModuleHandle();
    }
    if (!handle) {
        m_bOK = 0;
        return 0;
    }
    if (loaded)
        noteOpened(loaded);
    // A second switch in the same scope gives back what the first one loaded.
    const HINSTANCE previous = m_hLoaded;
    m_hLoaded = loaded;
    Resources::SetCurrentHandle(handle);
    // Freed only after the new handle has become current, so the current handle never names a
    // module already given back.
    if (previous) {
        noteClosed(previous);
        Resources::FreeModule(previous);
    }
    m_hResource = handle;
    m_nResLanguage = language;
    m_bSwitched = 1;
    return 1;
}

BOOL CSwitchResource::Restore() {
    Resources::SetCurrentHandle(m_hSaved);
    if (m_hLoaded) {
        noteClosed(m_hLoaded);
        Resources::FreeModule(m_hLoaded);
        m_hLoaded = nullptr;
    }
    m_bSwitched = 0;
    return 1;
}
