/*
 * Keeps the one running application object, its identity and its per-user profile values. The
 * constructor registers the object behind AfxGetApp. Each profile call then builds a store from
 * the registry key and profile name of that moment, so SetRegistryKey has to run before the first
 * read or write. The recent-file list exists only after LoadStdProfileSettings, and ExitInstance
 * writes it back.
 */
#include "platform/WinApp.h"

#include "platform/ProfileBatch.h"
#include "platform/ProfileStore.h"
#include "platform/RecentFileList.h"

namespace {

CWinApp* g_app = nullptr;

ProfileStore userStore(const CWinApp& app) { return ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()); }

}  // namespace

CWinApp* AfxGetApp() { return g_app; }

const AppContext* GetAppContext() { return g_app; }

QString ProgramCaption() {
    if (g_app && !g_app->m_pszAppName.isEmpty())
        return g_app->m_pszAppName;
    return QStringLiteral("Velmora");
}

CWinApp::CWinApp(const QString& appName) : m_pszAppName(appName), m_pszProfileName(appName) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // An object constructed later has taken the pointer over, and destroying the older one must
    // not clear it.
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance() {
    ProfileBatch batch;
    SaveStdProfileSettings();
    return 0;
}

void CWinApp::SetRegistryKey(const QString& key) {
    m_pszRegistryKey = key;
    // The constructor already copied the application name, so this fills in a profile name only if
    // none was set by then.
    if (m_pszProfileName.isEmpty())
        m_pszProfileName = m_pszAppName;
}

QString CWinApp::ApplicationKey() const {
    if (m_pszRegistryKey.isEmpty())
        return QString();
    return m_pszRegistryKey + u'\\' + m_pszProfileName;
}

UINT CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const {
    // A stored negative number wraps in the cast: -1 comes back as 4294967295.
    return UINT(userStore(*this).readInt(section, entry).value_or(defaultValue));
}

BOOL CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value) {
    return userStore(*this).writeInt(section, entry, value, true);
}

QString CWinApp::GetProfileString(const QString& section, const QString& entry,
                                  const QString& defaultValue) const {
    return userStore(*this).readString(section, entry).value_or(defaultValue);
}

BOOL CWinApp::WriteProfileString(const QString& section, const QString& entry, const QString& value) {
    ProfileStore store = userStore(*this);
    // A null string deletes the entry, while an empty but non-null one is stored as a value.
    if (value.isNull())
        return store.deleteValue(section, entry);
    return store.writeString(section, entry, value, true);
}

bool CWinApp::GetProfileBinary(const QString& section, const QString& entry, QByteArray& data) const {
    auto v = userStore(*this).readBinary(section, entry);
    // data is overwritten even when the entry is absent, so only the result tells absent from
    // empty.
    data = v.value_or(QByteArray());
    return v.has_value();
}

BOOL CWinApp::WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& data) {
    return userStore(*this).writeBinary(section, entry, data, true);
}

void CWinApp::LoadStdProfileSettings(UINT maxFiles) {
    if (maxFiles == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(QStringLiteral("Recent File List"),
                                                          QStringLiteral("File%1"), int(maxFiles));
    m_pRecentFileList->ReadList(*this);
}

void CWinApp::SaveStdProfileSettings() {
    ProfileBatch batch;
    // Without a registry key there is no application key to write under.
    if (m_pRecentFileList && !ApplicationKey().isEmpty())
        m_pRecentFileList->WriteList(*this);
}

void CWinApp::AddToRecentFileList(const QString& path) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}
