/*
 * Maps registry-style sections and entries to keys in an INI file and chooses which file to use.
 * Reads go through source(), which gives m_file or, while that does not exist, the installed
 * machine file. Writes go to m_file, after startFromSource has copied the installed file there so
 * that its other values stay visible. A store holds only its scope and paths; the values live in
 * the ProfileFile image shared by all stores of one path, so two stores see each other's changes
 * at once.
 */
#include "platform/ProfileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>

#include "platform/ProfileBatch.h"
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"

namespace {

// Marks a section created empty, since an INI file cannot hold an empty group.
const QString kKeyMarker = QStringLiteral(".key");

// Leading separators are dropped so that "\A\B" and "A\B" both name the group "A/B".
QString groupOf(const QString& section) {
    QString g = section;
    g.replace(u'\\', u'/');
    while (g.startsWith(u'/'))
        g.remove(0, 1);
    return g;
}

// Section "A\B" with entry "Width" gives "A/B/Width"; with an empty section the entry sits at the
// top level of the file.
QString valueKey(const QString& section, const QString& entry) {
    const QString g = groupOf(section);
    return g.isEmpty() ? entry : g + u'/' + entry;
}

}  // namespace

// An empty appKey leaves m_file empty, which is what isValid tests. m_fallback is set only when
// the installed machine file is a different one, so an empty m_fallback means there is no second
// file to read.
ProfileStore::ProfileStore(Scope scope, const QString& appKey) : m_scope(scope) {
    if (appKey.isEmpty())
        return;
    m_file = scope == Scope::User ? UserFile(appKey) : MachineFile();
    if (scope == Scope::Machine && m_file != InstalledMachineFile())
        m_fallback = InstalledMachineFile();
}

ProfileStore ProfileStore::ForApp(Scope scope) {
    CWinApp* app = AfxGetApp();
    if (!app || app->m_pszRegistryKey.isEmpty())
        return ProfileStore(scope, QString());
    return ProfileStore(scope, app->m_pszRegistryKey + u'\\' + app->m_pszProfileName);
}

// A variable that is set but empty counts as unset, and the next choice is tried.
QString ProfileStore::ConfigRoot() {
    const QByteArray own = qgetenv("VELMORA_CONFIG_DIR");
    if (!own.isEmpty())
        return QString::fromLocal8Bit(own);
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

// The key "TAVO\Orvanel\Vel" gives <config root>/TAVO/Orvanel/Vel.conf.
QString ProfileStore::UserFile(const QString& appKey) {
    QString path = appKey;
    path.replace(u'\\', u'/');
    return ConfigRoot() + u'/' + path + QStringLiteral(".conf");
}

QString ProfileStore::MachineFile() {
    const QByteArray own = qgetenv("VELMORA_CONFIG_DIR");
    return own.isEmpty() ? InstalledMachineFile() : QString::fromLocal8Bit(own) + QStringLiteral("/machine.conf");
}

namespace {

// Kept inside a function so that the string is constructed at first use, even when that is during
// the setup of another static.
QString& installedMachineOverride() {
    static QString path;
    return path;
}

}  // namespace

QString ProfileStore::InstalledMachineFile() {
    const QString& given = installedMachineOverride();
    return given.isEmpty() ? Resources::ProgramFolder() + QStringLiteral("/machine.conf") : given;
}

void ProfileStore::SetInstalledMachineFile(const QString& path) { installedMachineOverride() = path; }

const QString& ProfileStore::source() const {
    // Worked out anew on each call, since the answer changes as soon as m_file is created or
    // removed.
    return m_fallback.isEmpty() || ProfileFile::Of(m_file).exists() ? m_file : m_fallback;
}

bool ProfileStore::startFromSource() {
    // Nothing is copied when m_file is already the source, or when there is no installed file to
    // start from; in the latter case the first value written creates m_file.
    if (source() == m_file || !ProfileFile::Of(m_fallback).exists())
        return true;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // QFile::copy also copies the permissions. Without the second step a read-only installed file
    // would give a copy that ProfileFile refuses to change.
    return QFile::copy(m_fallback, m_file) &&
           QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool ProfileStore::keyExists(const QString& section) const {
    if (!isValid())
        return false;
    ProfileFile& file = ProfileFile::Of(source());
    if (!file.exists())
        return false;
    const QString g = groupOf(section);
    // The application key exists with its file, even without values. A section needs at least one
    // key or subgroup, and the marker counts as one.
    if (g.isEmpty())
        return true;
    return !file.childKeys(g).isEmpty() || !file.childGroups(g).isEmpty();
}

bool ProfileStore::createKey(const QString& section) {
    // The copy comes before keyExists, so the check and the marker below concern the same file.
    if (!isValid() || !startFromSource())
        return false;
    if (keyExists(section))
        return true;
    // Without a value QSettings writes no file at all.
    return ProfileFile::Of(m_file).setValue(valueKey(groupOf(section), kKeyMarker), true) &&
           ProfileFile::Of(m_file).exists();
}

bool ProfileStore::deleteKey(const QString& section) {
    // The installed file is copied before the removal, so a section found only there is deleted
    // from the copy and the installed file stays as it is.
    if (!keyExists(section) || !startFromSource())
        return false;
    const QString g = groupOf(section);
    if (g.isEmpty())
        return ProfileFile::Of(m_file).removeFile();
    return ProfileFile::Of(m_file).remove(g);
}

bool ProfileStore::hasValue(const QString& section, const QString& entry) const {
    return isValid() && ProfileFile::Of(source()).contains(valueKey(section, entry));
}

std::optional<QString> ProfileStore::readString(const QString& section, const QString& entry) const {
    const std::optional<QVariant> v = read(section, entry);
    if (!v)
        return std::nullopt;
    // Bytes are decoded as UTF-8 here, while other types use QVariant's own conversion to text.
    if (v->typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v->toByteArray());
    return v->toString();
}

std::optional<int> ProfileStore::readInt(const QString& section, const QString& entry) const {
    const std::optional<QVariant> v = read(section, entry);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v->toLongLong(&ok);
    // Takes the signed and the unsigned 32-bit range, as both are stored in the same 32 bits:
    // 4294967295 is returned as -1, while 4294967296 gives no value.
    if (!ok || n < INT32_MIN || n > UINT32_MAX)
        return std::nullopt;
    return int(static_cast<qint32>(static_cast<quint32>(n)));
}

std::optional<QByteArray> ProfileStore::readBinary(const QString& section, const QString& entry) const {
    const std::optional<QVariant> v = read(section, entry);
    // Text is not converted: a value that is not stored as bytes is treated as missing.
    if (!v || v->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v->toByteArray();
}

std::optional<QVariant> ProfileStore::read(const QString& section, const QString& entry) const {
    if (!isValid())
        return std::nullopt;
    return ProfileFile::Of(source()).value(valueKey(section, entry));
}

bool ProfileStore::write(const QString& section, const QString& entry, const QVariant& value, bool createKeys) {
    // The copy must precede keyExists, or a section could be found in the installed file and then
    // be written to a file that lacks the rest of it.
    if (!isValid() || entry.isEmpty() || !startFromSource())
        return false;
    if (!keyExists(section)) {
        if (!createKeys || !createKey(section))
            return false;
    }
    return ProfileFile::Of(m_file).setValue(valueKey(section, entry), value);
}

bool ProfileStore::writeString(const QString& section, const QString& entry, const QString& value, bool createKeys) {
    return write(section, entry, value, createKeys);
}

bool ProfileStore::writeInt(const QString& section, const QString& entry, int value, bool createKeys) {
    return write(section, entry, value, createKeys);
}

bool ProfileStore::writeBinary(const QString& section, const QString& entry, const QByteArray& value, bool createKeys) {
    return write(section, entry, value, createKeys);
}

bool ProfileStore::replaceValues(const QString& section, const QList<std::pair<QString, QVariant>>& values) {
    // A section that is already missing counts as success, although deleteKey itself returns false
    // for it.
    if (values.isEmpty())
        return !keyExists(section) || deleteKey(section);
    if (!startFromSource())
        return false;
    // Opened before createKey so that the marker, the removals and the new values reach the disk
    // together. On the early return below the destructor ends the batch.
    ProfileBatch batch;
    const QString g = groupOf(section);
    if (!keyExists(section) && !createKey(section))
        return false;
    ProfileFile& file = ProfileFile::Of(m_file);
    // Removing a subgroup takes everything beneath it too, so one level is enough.
    for (const QString& sub : file.childGroups(g))
        file.remove(valueKey(g, sub));
    QStringList stale = file.childKeys(g);
    // Entries about to be written are not removed first, because that would mark the file as
    // changed even for equal values. Going from a=1, b=2 to a=1, c=3 removes b, drops the write of
    // a as unchanged and adds c.
    stale.removeAll(kKeyMarker);
    for (const auto& [entry, value] : values)
        stale.removeAll(entry);
    for (const QString& entry : stale)
        file.remove(valueKey(g, entry));
    // Written as a key created afresh would be, marker included.
    file.setValue(valueKey(g, kKeyMarker), true);
    for (const auto& [entry, value] : values)
        file.setValue(valueKey(g, entry), value);
    return batch.commit();
}

bool ProfileStore::deleteValue(const QString& section, const QString& entry) {
    // hasValue may find the entry in the installed file; the copy made next then holds it too, so
    // there is something to remove from m_file.
    if (!hasValue(section, entry) || !startFromSource())
        return false;
    return ProfileFile::Of(m_file).remove(valueKey(section, entry));
}

QStringList ProfileStore::children(const QString& section, bool groups) const {
    if (!isValid())
        return {};
    ProfileFile& file = ProfileFile::Of(source());
    if (!file.exists())
        return {};
    const QString g = groupOf(section);
    if (groups)
        return file.childGroups(g);
    QStringList keys = file.childKeys(g);
    // The marker is hidden from callers, so a section created empty lists no values.
    keys.removeAll(kKeyMarker);
    return keys;
}

QStringList ProfileStore::values(const QString& section) const { return children(section, false); }

QStringList ProfileStore::subKeys(const QString& section) const { return children(section, true); }

bool ProfileStore::Flush() { return ProfileFile::FlushAll(); }
