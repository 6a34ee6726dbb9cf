#pragma once
// The cells and lines an import refused, one text line each, in file order.
#include <QString>
#include <QStringList>

class CCsvImportReport {
public:
    // "FILE line N, column TITLE: reason"
    void Cell(const QString& file, int line, const QString& column, const QString& reason);
    // "FILE line N: reason"
    void Line(const QString& file, int line, const QString& reason);
    const QStringList& Lines() const { return m_lines; }
    bool IsEmpty() const { return m_lines.isEmpty(); }

private:
    QStringList m_lines;
};
