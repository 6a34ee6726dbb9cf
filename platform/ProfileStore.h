#pragma once
// The settings store that stands in for the per-user and per-machine registry areas.
//
// Per user, the application key Software\<registry key>\<profile> is the file
//   <config root>/<registry key>/<profile>.conf
// (config root: $VELMORA_CONFIG_DIR, else $XDG_CONFIG_HOME, else ~/.config); the key exists when
// the file does. Sections are groups in it; a nested section "A\B" is the group A/B.
// Per machine, the same key is the file machine.conf among the program's files (the build and
// the installation write it there). $VELMORA_CONFIG_DIR holds a machine file of its own: while
// it has none, the installed one is read, and the first write starts it as a copy of that.
//
// Every store of one file shares its image in memory (ProfileFile); a write reaches the disk at
// once, or when the outermost ProfileFile::Batch open at the time ends.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class ProfileStore {
public:
    enum class Scope { User, Machine };

    // appKey: "<registry key>\<profile>", for example "TAVO\Orvanel\Vel".
    ProfileStore(Scope scope, const QString& appKey);

    // The store of the running application's key; invalid without an application object.
    static ProfileStore ForApp(Scope scope);

    static QString ConfigRoot();
    static QString UserFile(const QString& appKey);
    // The file machine values are written to; InstalledMachineFile while no config root is set.
    static QString MachineFile();
    static QString InstalledMachineFile();
    // Where InstalledMachineFile is looked for (tests point it elsewhere; empty: the default).
    static void SetInstalledMachineFile(const QString& path);

    bool isValid() const { return !m_file.isEmpty(); }
    const QString& filePath() const { return m_file; }
    Scope scope() const { return m_scope; }

    // An empty section names the application key itself.
    bool keyExists(const QString& section = QString()) const;
    bool createKey(const QString& section = QString());
    bool deleteKey(const QString& section);

    bool hasValue(const QString& section, const QString& entry) const;
    std::optional<QString> readString(const QString& section, const QString& entry) const;
    std::optional<int> readInt(const QString& section, const QString& entry) const;
    std::optional<QByteArray> readBinary(const QString& section, const QString& entry) const;

    // Writing never creates the application key or the section unless createKeys is set; it
    // returns false when the key is missing or the file cannot be written.
    bool writeString(const QString& section, const QString& entry, const QString& value, bool createKeys);
    bool writeInt(const QString& section, const QString& entry, int value, bool createKeys);
    bool writeBinary(const QString& section, const QString& entry, const QByteArray& value, bool createKeys);
    bool deleteValue(const QString& section, const QString& entry);

    // The section holds exactly these values afterwards, written as one batch; only the values
    // that differ reach the file. No values: the section is deleted.
    bool replaceValues(const QString& section, const QList<std::pair<QString, QVariant>>& values);

    // Writes every change still held in memory; false when a file could not be written.
    static bool Flush();

    QStringList values(const QString& section) const;
    QStringList subKeys(const QString& section) const;

private:
    std::optional<QVariant> read(const QString& section, const QString& entry) const;
    bool write(const QString& section, const QString& entry, const QVariant& value, bool createKeys);
    QStringList children(const QString& section, bool groups) const;
    // The file values are read from: m_file, or the installed one while m_file does not exist.
    const QString& source() const;
    bool startFromSource();

    Scope m_scope;
    QString m_file;
    QString m_fallback;
};
