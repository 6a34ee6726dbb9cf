/*
 * Reads and writes integers in the application's per-user profile store. Both calls ask
 * CanOpenRegistory first, so without an application object or an existing key nothing is written
 * and a read gives the default.
 */
#include "platform/ProfileStore.h"
#include "platform/WinApp.h"
#include "velgrid/Utilities.h"

namespace {

QString sectionOf(const char* section) { return section ? QString::fromUtf8(section) : QString(); }

}  // namespace

// A result of 0 does not mean that key is empty: the path is filled in before the store is
// checked, and only a missing application clears it.
BOOL CanOpenRegistory(QString& key) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        key.clear();
        return 0;
    }
    key = QStringLiteral("Software\\") + app->m_pszRegistryKey + u'\\' + app->m_pszProfileName;
    return ProfileStore::ForApp(ProfileStore::Scope::User).keyExists() ? 1 : 0;
}

BOOL TAVOExWriteProfileInt(const char* section, const char* entry, int value) {
    QString key;
    if (!entry || !*entry || !CanOpenRegistory(key))
        return 0;
    ProfileStore store = ProfileStore::ForApp(ProfileStore::Scope::User);
    return store.writeInt(sectionOf(section), QString::fromUtf8(entry), value, false) ? 1 : 0;
}

int TAVOExReadProfileInt(const char* section, const char* entry, int defaultValue) {
    QString key;
    if (!entry || !CanOpenRegistory(key))
        return defaultValue;
    const ProfileStore store = ProfileStore::ForApp(ProfileStore::Scope::User);
    return store.readInt(sectionOf(section), QString::fromUtf8(entry)).value_or(defaultValue);
}
