#pragma once
// The communication settings text, parsed. Two forms:
//   sim[:model=ORB-N8;station=0;slot=0]   the simulated unit inside the program (also "")
//   tcp:HOST:PORT[;timeout=MS]            a unit served over TCP
// Parsing is strict: an unknown key, a repeated key or a value out of range makes the text unusable.
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

struct LinkSettings {
    enum class Kind { Sim, Tcp };
    Kind kind = Kind::Sim;
    // Simulated unit: the model it plays and the station and slot it sits at.
    QString model = QStringLiteral("ORB-N8");
    std::uint16_t unitStation = 0;
    std::uint8_t unitSlot = 0;
    // TCP.
    QString host;
    std::uint16_t port = 0;
    int timeoutMs = 2000;

    static constexpr int kMinTimeoutMs = 50;
    static constexpr int kMaxTimeoutMs = 60000;

    static std::optional<LinkSettings> Parse(std::string_view text);
    // The canonical text; Parse(ToText()) gives the same settings.
    QString ToText() const;
};

// Host names and addresses we accept: letters, digits, '.', '-' and '_'; at most 253 characters.
bool IsValidLinkHost(const QString& host);
