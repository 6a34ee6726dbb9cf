/*
 * Changes stay in memory until WriteList is called with the application whose profile holds the
 * list.
 */
#pragma once
// Most-recently-used file list, newest first, kept in its own profile section.
#include <QString>
#include <QStringList>

class CWinApp;

class CRecentFileList {
public:
    CRecentFileList(QString section, QString entryFormat, int maxSize);

    void Add(const QString& path);
    void Remove(int index);
    int GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_files.size()); }
    // An index out of range gives an empty string.
    QString operator[](int index) const { return index >= 0 && index < GetCount() ? m_files[index] : QString(); }
    const QStringList& Files() const { return m_files; }

    void ReadList(const CWinApp& app);
    void WriteList(CWinApp& app) const;

private:
    QString m_strSectionName;
    // QString::arg puts the slot number, counted from 1, into this text.
    QString m_strEntryFormat;
    // The limit on stored paths, not how many there are now.
    int m_nSize;
    QStringList m_files;
};
