#pragma once
// What a document's Serialize works on: the open file and the direction. Documents write and read
// the file directly; a failure is recorded with SetFailed so that a save is not committed.
#include <QIODevice>
#include <QString>

class CArchive {
public:
    enum Mode { load, store };

    CArchive(QIODevice* file, Mode mode, QString path) : m_file(file), m_mode(mode), m_path(std::move(path)) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    QIODevice* GetFile() const { return m_file; }
    const QString& GetPath() const { return m_path; }

    void SetFailed() { m_failed = true; }
    bool Failed() const { return m_failed; }

private:
    QIODevice* m_file;
    Mode m_mode;
    QString m_path;
    bool m_failed = false;
};
