#pragma once
// The application object base: identity, registry key and profile name, the profile functions
// on the per-user store, and the recent-file list. One object per process, reached by AfxGetApp.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/AppContext.h"
#include "platform/WinTypes.h"

class CRecentFileList;
class ResourceModule;

class CWinApp : public AppContext {
public:
    explicit CWinApp(const QString& appName = QString());
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return 1; }
    QString ProgramName() const override { return m_pszAppName; }
    virtual int ExitInstance();

    // Sets the registry key ("TAVO\Orvanel"); the profile name defaults to the application name.
    void SetRegistryKey(const QString& key);
    QString ApplicationKey() const;  // "<registry key>\<profile>"

    UINT GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    BOOL WriteProfileInt(const QString& section, const QString& entry, int value);
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue = QString()) const;
    BOOL WriteProfileString(const QString& section, const QString& entry, const QString& value);
    bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& data) const;
    BOOL WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& data);

    // Loads the recent-file list with room for maxFiles entries.
    void LoadStdProfileSettings(UINT maxFiles = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const QString& path);
    CRecentFileList* RecentFileList() const { return m_pRecentFileList.get(); }

    QString m_pszAppName;
    QString m_pszRegistryKey;
    QString m_pszProfileName;
    QString m_pszHelpFilePath;
    // The program's own resources, made current again by code that switched to a library's.
    ResourceModule* m_hInstance = nullptr;

protected:
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};

CWinApp* AfxGetApp();
