#pragma once
// One value the program keeps between runs under the running application's key, declared once
// with its section, entry and default:
//   const Setting<int> kToolOprTimes{"Settings", "ToolOprTimes", 1};
//   kToolOprTimes.Set(kToolOprTimes.Get() + 1);
// Without an application object nothing is read or written.
#include <QByteArray>
#include <QString>
#include <optional>
#include <type_traits>

#include "platform/ProfileStore.h"
#include "platform/WinApp.h"

template <class T>
class Setting {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>);

public:
    Setting(const char* section, const char* entry, T defaultValue = T())
        : m_section(QString::fromLatin1(section)), m_entry(QString::fromLatin1(entry)), m_default(defaultValue) {}

    const QString& Section() const { return m_section; }
    const QString& Entry() const { return m_entry; }
    const T& Default() const { return m_default; }

    // The stored value, if there is one.
    std::optional<T> Read() const {
        const ProfileStore store = ProfileStore::ForApp(ProfileStore::Scope::User);
        if constexpr (std::is_same_v<T, int>)
            return store.readInt(m_section, m_entry);
        else if constexpr (std::is_same_v<T, QString>)
            return store.readString(m_section, m_entry);
        else
            return store.readBinary(m_section, m_entry);
    }

    T Get() const { return Read().value_or(m_default); }

    bool Set(const T& value) const {
        CWinApp* app = AfxGetApp();
        if (!app)
            return false;
        if constexpr (std::is_same_v<T, int>)
            return app->WriteProfileInt(m_section, m_entry, value) != 0;
        else if constexpr (std::is_same_v<T, QString>)
            return app->WriteProfileString(m_section, m_entry, value) != 0;
        else
            return app->WriteProfileBinary(m_section, m_entry, value) != 0;
    }

private:
    QString m_section;
    QString m_entry;
    T m_default;
};
