/*
 * Starts the simulator as a child process, takes the port from its printed output and keeps it as
 * a settings string. OpenLink hands that string to a link by answering its settings dialog in
 * code, so nothing is shown. Running() should hold before a link is opened, because the string is
 * empty until the port is known.
 */
#pragma once
// velmora-unitsim on a free loopback port for one benchmark, and a unit link that reaches it.
#include <QProcess>
#include <QRegularExpression>
#include <signal.h>

#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"

class BenchUnitServer {
public:
    BenchUnitServer() {
        m_process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"),
                        {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        QString output;
        QRegularExpressionMatch match;
        // The five seconds apply to each wait, not to the whole start; if one fails before a
        // match, m_settings stays empty.
        while (!match.hasMatch() && m_process.waitForReadyRead(5000)) {
            output += QString::fromUtf8(m_process.readAllStandardOutput());
            match = QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")).match(output);
        }
        if (match.hasMatch())
            m_settings = "tcp:127.0.0.1:" + match.captured(1).toStdString();
    }
    ~BenchUnitServer() {
        // A process stopped by Pause acts on the terminate signal only once it continues, so it is
        // resumed first.
        Resume();
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    bool Running() const { return !m_settings.empty(); }
    // The unit stops answering (and answers again).
    void Pause() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    void Resume() { ::kill(pid_t(m_process.processId()), SIGCONT); }

    // Points the link at the server; 0 when it is open.
    int OpenLink(CUnitLink& link, int timeoutMs = 0) {
        struct Given : LinkDialogProvider {
            std::string settings;
            int SettingsDialog(LinkSettingsRequest& request) override {
                request.settings = settings;
                return 1;
            }
            int StationDialog(LinkStationRequest&) override { return 2; }
        } given;
        given.settings = m_settings + (timeoutMs ? ";timeout=" + std::to_string(timeoutMs) : std::string());
        link.SetWindows({.libraryDialogs = &given});
        link.CommunicationSettings(nullptr);
        // The provider lives in this call's frame, so the link must let go of it before returning.
        link.SetWindows({});
        return link.Open(nullptr, 1, 0, 0);
    }

private:
    QProcess m_process;
    std::string m_settings;
};
