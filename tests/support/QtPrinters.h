#pragma once
// Qt texts as standard strings, so that GoogleTest's failure messages show them as text.
#include <QString>
#include <QStringList>
#include <string>

inline std::string Text(const QString& text) { return text.toStdString(); }
inline std::string Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }
