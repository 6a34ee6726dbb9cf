#include "platform/ProfileFile.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <map>

namespace {

struct Registry {
    std::mutex mutex;
    std::map<QString, std::unique_ptr<ProfileFile>> files;
    int batchDepth = 0;
};

// Never destroyed: an image must outlive every static that still reads a setting at exit.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

bool inBatch() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.batchDepth > 0;
}

// A stored text that reads back as the same value counts as unchanged: an int read from the
// file is a string.
bool sameValue(const QVariant& stored, const QVariant& value) {
    if (stored.typeId() == value.typeId())
        return stored == value;
    if (stored.typeId() == QMetaType::QByteArray || value.typeId() == QMetaType::QByteArray)
        return false;
    return stored.toString() == value.toString();
}

}  // namespace

ProfileFile::ProfileFile(const QString& path) : m_path(path) {}

ProfileFile::~ProfileFile() = default;

ProfileFile& ProfileFile::Of(const QString& path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::unique_ptr<ProfileFile>& file = r.files[path];
    if (!file)
        file.reset(new ProfileFile(path));
    return *file;
}

bool ProfileFile::FlushAll() {
    std::vector<ProfileFile*> files;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (auto& [path, file] : r.files)
            files.push_back(file.get());
    }
    bool ok = true;
    for (ProfileFile* file : files) {
        std::lock_guard lock(file->m_mutex);
        ok = file->flush() && ok;
    }
    return ok;
}

void ProfileFile::BeginBatch() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    ++r.batchDepth;
}

bool ProfileFile::EndBatch() {
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        if (r.batchDepth == 0 || --r.batchDepth > 0)
            return true;
    }
    return FlushAll();
}

ProfileFile::Stamp ProfileFile::diskStamp() const {
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return Stamp();
    return Stamp{true, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The image, read again when the file changed on disk since it was last read or written.
QSettings& ProfileFile::settings() {
    const Stamp now = diskStamp();
    if (!m_settings) {
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        m_stamp = now;
    } else if (now != m_stamp) {
        // With changes pending QSettings reads the file again and lays them over it.
        m_settings->sync();
        m_stamp = diskStamp();
    }
    return *m_settings;
}

bool ProfileFile::flush() {
    if (!m_dirty || !m_settings)
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_settings->sync();
    const bool ok = m_settings->status() == QSettings::NoError;
    if (!ok)
        discard();
    m_dirty = false;
    m_stamp = diskStamp();
    return ok;
}

// Changes that could not be written are dropped, so the image shows the file as it is.
void ProfileFile::discard() {
    m_settings.reset();
    m_dirty = false;
}

bool ProfileFile::written() {
    m_dirty = true;
    return inBatch() || flush();
}

bool ProfileFile::exists() {
    std::lock_guard lock(m_mutex);
    if (m_dirty)
        return true;
    return diskStamp().exists;
}

bool ProfileFile::contains(const QString& key) {
    std::lock_guard lock(m_mutex);
    return settings().contains(key);
}

std::optional<QVariant> ProfileFile::value(const QString& key) {
    std::lock_guard lock(m_mutex);
    QSettings& s = settings();
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key);
}

QStringList ProfileFile::childKeys(const QString& group) {
    std::lock_guard lock(m_mutex);
    QSettings& s = settings();
    s.beginGroup(group);
    QStringList keys = s.childKeys();
    s.endGroup();
    return keys;
}

QStringList ProfileFile::childGroups(const QString& group) {
    std::lock_guard lock(m_mutex);
    QSettings& s = settings();
    s.beginGroup(group);
    QStringList groups = s.childGroups();
    s.endGroup();
    return groups;
}

// A file marked read-only stays as it is, whoever runs the program (the superuser too).
bool ProfileFile::readOnly() const {
    const QFileInfo info(m_path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool ProfileFile::setValue(const QString& key, const QVariant& value) {
    std::lock_guard lock(m_mutex);
    QSettings& s = settings();
    if (s.contains(key) && sameValue(s.value(key), value))
        return true;
    if (readOnly())
        return false;
    s.setValue(key, value);
    return written();
}

bool ProfileFile::remove(const QString& keyOrGroup) {
    std::lock_guard lock(m_mutex);
    QSettings& s = settings();
    s.beginGroup(keyOrGroup);
    const bool group = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    if (!group && !s.contains(keyOrGroup))
        return true;
    if (readOnly())
        return false;
    s.remove(keyOrGroup);
    return written();
}

bool ProfileFile::removeFile() {
    std::lock_guard lock(m_mutex);
    discard();
    const bool removed = QFile::remove(m_path);
    m_stamp = diskStamp();
    return removed;
}
