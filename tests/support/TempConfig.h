#pragma once
// Gives one test a settings folder of its own, so that tests never see each other's settings.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempConfig {
public:
    TempConfig() : m_previous(qgetenv("VELMORA_CONFIG_DIR")) {
        qputenv("VELMORA_CONFIG_DIR", m_dir.path().toLocal8Bit());
    }
    ~TempConfig() { qputenv("VELMORA_CONFIG_DIR", m_previous); }
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
