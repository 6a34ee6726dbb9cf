#include "platform/ProfileStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include "platform/Resources.h"
#include "platform/WinApp.h"

namespace {

// Marks a section created empty, since an INI file cannot hold an empty group.
const QString kKeyMarker = QStringLiteral(".key");

QString groupOf(const QString& section) {
    QString g = section;
    g.replace(u'\\', u'/');
    while (g.startsWith(u'/'))
        g.remove(0, 1);
    return g;
}

QString valueKey(const QString& section, const QString& entry) {
    const QString g = groupOf(section);
    return g.isEmpty() ? entry : g + u'/' + entry;
}

}  // namespace

ProfileStore::ProfileStore(Scope scope, const QString& appKey) : m_scope(scope) {
    if (appKey.isEmpty())
        return;
    m_file = scope == Scope::User ? UserFile(appKey) : MachineFile();
}

ProfileStore ProfileStore::ForApp(Scope scope) {
    CWinApp* app = AfxGetApp();
    if (!app || app->m_pszRegistryKey.isEmpty())
        return ProfileStore(scope, QString());
    return ProfileStore(scope, app->m_pszRegistryKey + u'\\' + app->m_pszProfileName);
}

QString ProfileStore::ConfigRoot() {
    const QByteArray own = qgetenv("VELMORA_CONFIG_DIR");
    if (!own.isEmpty())
        return QString::fromLocal8Bit(own);
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString ProfileStore::UserFile(const QString& appKey) {
    QString path = appKey;
    path.replace(u'\\', u'/');
    return ConfigRoot() + u'/' + path + QStringLiteral(".conf");
}

QString ProfileStore::MachineFile() {
    const QByteArray own = qgetenv("VELMORA_CONFIG_DIR");
    const QString folder = own.isEmpty() ? Resources::ProgramFolder() : QString::fromLocal8Bit(own);
    return folder + QStringLiteral("/machine.conf");
}

bool ProfileStore::keyExists(const QString& section) const {
    if (!isValid() || !QFileInfo::exists(m_file))
        return false;
    const QString g = groupOf(section);
    if (g.isEmpty())
        return true;
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(g);
    return !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
}

bool ProfileStore::createKey(const QString& section) {
    if (!isValid())
        return false;
    if (keyExists(section))
        return true;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSettings s(m_file, QSettings::IniFormat);
    const QString g = groupOf(section);
    // Without a value QSettings writes no file at all.
    s.setValue(valueKey(g, kKeyMarker), true);
    s.sync();
    return s.status() == QSettings::NoError && QFileInfo::exists(m_file);
}

bool ProfileStore::deleteKey(const QString& section) {
    if (!keyExists(section))
        return false;
    QSettings s(m_file, QSettings::IniFormat);
    const QString g = groupOf(section);
    if (g.isEmpty())
        return QFile::remove(m_file);
    s.remove(g);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool ProfileStore::hasValue(const QString& section, const QString& entry) const {
    if (!isValid() || !QFileInfo::exists(m_file))
        return false;
    QSettings s(m_file, QSettings::IniFormat);
    return s.contains(valueKey(section, entry));
}

std::optional<QString> ProfileStore::readString(const QString& section, const QString& entry) const {
    if (!hasValue(section, entry))
        return std::nullopt;
    QSettings s(m_file, QSettings::IniFormat);
    const QVariant v = s.value(valueKey(section, entry));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

std::optional<int> ProfileStore::readInt(const QString& section, const QString& entry) const {
    if (!hasValue(section, entry))
        return std::nullopt;
    QSettings s(m_file, QSettings::IniFormat);
    bool ok = false;
    const qlonglong v = s.value(valueKey(section, entry)).toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return std::nullopt;
    return int(static_cast<qint32>(static_cast<quint32>(v)));
}

std::optional<QByteArray> ProfileStore::readBinary(const QString& section, const QString& entry) const {
    if (!hasValue(section, entry))
        return std::nullopt;
    QSettings s(m_file, QSettings::IniFormat);
    const QVariant v = s.value(valueKey(section, entry));
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

bool ProfileStore::write(const QString& section, const QString& entry, const QVariant& value,
                         bool createKeys) {
    if (!isValid() || entry.isEmpty())
        return false;
    if (!keyExists(section)) {
        if (!createKeys || !createKey(section))
            return false;
    }
    QSettings s(m_file, QSettings::IniFormat);
    s.setValue(valueKey(section, entry), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool ProfileStore::writeString(const QString& section, const QString& entry, const QString& value,
                               bool createKeys) {
    return write(section, entry, value, createKeys);
}

bool ProfileStore::writeInt(const QString& section, const QString& entry, int value, bool createKeys) {
    return write(section, entry, value, createKeys);
}

bool ProfileStore::writeBinary(const QString& section, const QString& entry, const QByteArray& value,
                               bool createKeys) {
    return write(section, entry, value, createKeys);
}

bool ProfileStore::deleteValue(const QString& section, const QString& entry) {
    if (!hasValue(section, entry))
        return false;
    QSettings s(m_file, QSettings::IniFormat);
    s.remove(valueKey(section, entry));
    s.sync();
    return s.status() == QSettings::NoError;
}

QStringList ProfileStore::children(const QString& section, bool groups) const {
    if (!isValid() || !QFileInfo::exists(m_file))
        return {};
    QSettings s(m_file, QSettings::IniFormat);
    const QString g = groupOf(section);
    if (!g.isEmpty())
        s.beginGroup(g);
    if (groups)
        return s.childGroups();
    QStringList keys = s.childKeys();
    keys.removeAll(kKeyMarker);
    return keys;
}

QStringList ProfileStore::values(const QString& section) const { return children(section, false); }

QStringList ProfileStore::subKeys(const QString& section) const { return children(section, true); }
