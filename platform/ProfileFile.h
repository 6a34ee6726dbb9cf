#pragma once
// One settings file held in memory for the whole process: reads never touch the file, a write
// that changes nothing is dropped, and the file is rewritten only when a batch ends (or at once
// outside a batch). A change made to the file by someone else is read in before the next use.
#include <sys/types.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <mutex>
#include <optional>

class QSettings;

class ProfileFile {
public:
    // The one image of this file in the process.
    static ProfileFile& Of(const QString& path);

    // Writes every file with changes; false when one of them could not be written.
    static bool FlushAll();

    // While a batch is open writes stay in memory; the outermost end flushes them.
    static void BeginBatch();
    static bool EndBatch();

    bool exists();
    bool contains(const QString& key);
    std::optional<QVariant> value(const QString& key);
    QStringList childKeys(const QString& group);
    QStringList childGroups(const QString& group);

    // Each returns false when the change could not be written.
    bool setValue(const QString& key, const QVariant& value);
    bool remove(const QString& keyOrGroup);
    bool removeFile();

    ~ProfileFile();

private:
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        qint64 mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    explicit ProfileFile(const QString& path);
    Stamp diskStamp() const;
    bool readOnly() const;
    QSettings& settings();
    bool written();
    bool flush();
    void discard();

    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    Stamp m_stamp;
    bool m_dirty = false;
    std::recursive_mutex m_mutex;
};
