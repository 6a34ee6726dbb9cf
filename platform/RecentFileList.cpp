/*
 * Keeps absolute paths newest first and stores them in profile entries numbered from 1. ReadList
 * replaces what is in memory, so it belongs before the first Add.
 */
#include "platform/RecentFileList.h"

#include <QFileInfo>

#include "platform/WinApp.h"

CRecentFileList::CRecentFileList(QString section, QString entryFormat, int maxSize)
    : m_strSectionName(std::move(section)), m_strEntryFormat(std::move(entryFormat)), m_nSize(maxSize) {}

void CRecentFileList::Add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // Removing first moves a repeated path to the front: adding B to A, B gives B, A.
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount())
        m_files.removeAt(index);
}

void CRecentFileList::ReadList(const CWinApp& app) {
    m_files.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = app.GetProfileString(m_strSectionName, m_strEntryFormat.arg(i + 1));
        // Empty slots are skipped, so entries 1 and 3 become indexes 0 and 1.
        if (!path.isEmpty())
            m_files.append(path);
    }
}

void CRecentFileList::WriteList(CWinApp& app) const {
    for (int i = 0; i < m_nSize; ++i) {
        const QString entry = m_strEntryFormat.arg(i + 1);
        if (i < GetCount())
            app.WriteProfileString(m_strSectionName, entry, m_files[i]);
        else if (!app.GetProfileString(m_strSectionName, entry).isEmpty())
            app.WriteProfileString(m_strSectionName, entry, QString());
    }
}
