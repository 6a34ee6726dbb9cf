/*
 * Runs the server program as a child process for as long as the object lives. The constructor asks
 * for port 0, then reads the program's output until it names the port the system chose; that port
 * feeds both Port and Settings. If anything fails the port stays 0, so callers must check it
 * before connecting.
 */
#pragma once
// The velmora-unitsim program, started for one test on a free loopback port.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <signal.h>

class UnitSimProcess {
public:
    explicit UnitSimProcess(const QStringList& arguments = {}) {
        m_process.setProgram(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"));
        m_process.setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + arguments);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return;
        // The program says where it listens once it does.
        while (m_port == 0 && m_process.waitForReadyRead(5000)) {
            // Output is gathered and searched as a whole, because the line may arrive in several
            // pieces.
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")).match(m_output);
            if (match.hasMatch())
                m_port = match.captured(1).toUShort();
        }
    }
    // A test may have left the program stopped, so it is continued before it is killed.
    ~UnitSimProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            Signal(SIGCONT);
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    quint16 Port() const { return m_port; }
    QString Settings(int timeoutMs = 0) const {
        QString text = QStringLiteral("tcp:127.0.0.1:%1").arg(m_port);
        if (timeoutMs)
            text += QStringLiteral(";timeout=%1").arg(timeoutMs);
        return text;
    }
    void Signal(int signal) {
        // The id is 0 when the program is not running, and kill with id 0 would signal the test's
        // own process group.
        if (m_process.processId() > 0)
            ::kill(pid_t(m_process.processId()), signal);
    }
    // Waits for the end, so the caller can rely on the connections and the port being closed.
    void Kill() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QProcess& Process() { return m_process; }
    QString Output() {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }

private:
    QProcess m_process;
    QString m_output;
    quint16 m_port = 0;
};
