// velmora-unitsim: one simulated positioning unit served over TCP.
//   velmora-unitsim --listen [ADDR:]PORT [--model NAME] [--station N] [--slot N] [--flash FILE]
//                   [--connected MASK] [--max-clients N] [--idle-timeout SECONDS]
//                   [--refuse] [--drop-after N] [--silent-after N]
//                   [--manual-clock] [--log FILE]
// Port 0 picks a free port; the chosen one is printed as "listening on ADDR:PORT". --refuse,
// --drop-after and --silent-after inject faults for reliability tests. Standard input is the
// unit's control channel (SimControl: one command a line, each answered on standard output);
// with --manual-clock the unit's time moves only by "advance MS". --log writes one line per
// access of a client.
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "ControlReader.h"
#include "UnitServer.h"
#include "unitsim/ManualClock.h"
#include "unitsim/SimModels.h"
#include "unitsim/SimUnit.h"

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

bool parseUnsigned(const QString& text, unsigned max, unsigned& value) {
    bool ok = false;
    value = text.toUInt(&ok);
    return ok && value <= max;
}

// One line per access of a client, written at once so that a reader sees it.
bool startAccessLog(CSimUnit& unit, const QString& path, QFile& log) {
    log.setFileName(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "velmora-unitsim: cannot write %s\n", qPrintable(path));
        return false;
    }
    unit.SetAccessLog([&log](const SimAccessRecord& record) {
        log.write(FormatAccessRecord(record) + '\n');
        log.flush();
    });
    return true;
}

int usage(const QString& message) {
    std::fprintf(stderr, "velmora-unitsim: %s\n", qPrintable(message));
    return 2;
}

void addOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("listen"),
                      QStringLiteral("Address and port to listen on (loopback when only a port is given)."),
                      QStringLiteral("[ADDR:]PORT")});
    parser.addOption({QStringLiteral("model"), QStringLiteral("Unit model, e.g. ORB-N8."), QStringLiteral("NAME"),
                      QStringLiteral("ORB-N8")});
    parser.addOption({QStringLiteral("station"), QStringLiteral("Station number of the unit."), QStringLiteral("N"),
                      QStringLiteral("0")});
    parser.addOption(
        {QStringLiteral("slot"), QStringLiteral("Slot number of the unit."), QStringLiteral("N"), QStringLiteral("0")});
    parser.addOption(
        {QStringLiteral("flash"), QStringLiteral("File that keeps the flash image."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("connected"),
                      QStringLiteral("Connected axes, bit a for axis a+1 (default: all of the model's)."),
                      QStringLiteral("MASK")});
    parser.addOption({QStringLiteral("max-clients"), QStringLiteral("Clients served at once; more are closed at once."),
                      QStringLiteral("N"), QStringLiteral("16")});
    parser.addOption({QStringLiteral("idle-timeout"),
                      QStringLiteral("Close a client that sends nothing for this long (0: never)."),
                      QStringLiteral("SECONDS"), QStringLiteral("300")});
    parser.addOption({QStringLiteral("refuse"), QStringLiteral("Accept every connection and close it at once (the program reports a lost connection).")});
    parser.addOption({QStringLiteral("drop-after"), QStringLiteral("Drop the connection after N accesses (once)."),
                      QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("silent-after"), QStringLiteral("Stop answering after N accesses."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("manual-clock"),
                      QStringLiteral("The unit's time moves only by the control command \"advance MS\".")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("Write one line per access of a client to FILE."),
                      QStringLiteral("FILE")});
}

// What the command line asks for.
struct ServerOptions {
    QHostAddress address;
    quint16 port = 0;
    UnitServerLimits limits;
    SimFaults faults;
    SimUnitConfig config;
};

// 0 when the options are good, else the usage status (after its message).
int readOptions(const QCommandLineParser& parser, ServerOptions& options) {
    if (!parser.isSet(QStringLiteral("listen")))
        return usage(QStringLiteral("--listen is required"));
    if (!ParseListenAddress(parser.value(QStringLiteral("listen")), options.address, options.port))
        return usage(QStringLiteral("--listen takes [ADDR:]PORT"));
    const std::optional<SimModel> model = FindSimModel(parser.value(QStringLiteral("model")));
    if (!model)
        return usage(QStringLiteral("unknown model %1").arg(parser.value(QStringLiteral("model"))));
    unsigned station = 0, slot = 0;
    if (!parseUnsigned(parser.value(QStringLiteral("station")), 0xFFFF, station) ||
        !parseUnsigned(parser.value(QStringLiteral("slot")), 0xFF, slot))
        return usage(QStringLiteral("--station takes 0..65535 and --slot 0..255"));

    unsigned maxClients = 0, idleSeconds = 0;
    if (!parseUnsigned(parser.value(QStringLiteral("max-clients")), 1024, maxClients) || maxClients == 0 ||
        !parseUnsigned(parser.value(QStringLiteral("idle-timeout")), 86400, idleSeconds))
        return usage(QStringLiteral("--max-clients takes 1..1024 and --idle-timeout 0..86400"));
    UnitServerLimits& limits = options.limits;
    limits.maxClients = int(maxClients);
    limits.idleTimeoutMs = int(idleSeconds) * 1000;

    SimFaults& faults = options.faults;
    faults.refuseConnect = parser.isSet(QStringLiteral("refuse"));
    for (auto [name, target] :
         {std::pair{"drop-after", &faults.dropAfterAccesses}, std::pair{"silent-after", &faults.silentAfterAccesses}}) {
        const QString option = QLatin1String(name);
        unsigned count = 0;
        if (!parser.isSet(option))
            continue;
        if (!parseUnsigned(parser.value(option), 1000000000, count))
            return usage(QStringLiteral("--%1 takes a count").arg(option));
        *target = int(count);
    }

    SimUnitConfig& config = options.config;
    config.modelCode = model->code;
    config.station = std::uint16_t(station);
    config.slot = std::uint8_t(slot);
    config.flashFile = parser.value(QStringLiteral("flash"));
    if (parser.isSet(QStringLiteral("connected"))) {
        bool ok = false;
        const uint mask = parser.value(QStringLiteral("connected")).toUInt(&ok, 0);
        if (!ok || mask > 0xFF)
            return usage(QStringLiteral("--connected takes a mask of 0..0xFF"));
        config.connectedAxes = std::uint8_t(mask);
    }
    return 0;
}

// SIGINT and SIGTERM end the event loop through a pipe; a closed client or terminal ends nothing.
bool catchSignals() {
    if (::pipe(g_signalPipe) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // Started in the background of a shell, reading the terminal must not stop the unit: the read
    // fails instead and the control channel closes.
    ::signal(SIGTTIN, SIG_IGN);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-unitsim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves a simulated positioning unit over TCP."));
    parser.addHelpOption();
    parser.addVersionOption();
    addOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    ServerOptions options;
    if (const int rc = readOptions(parser, options))
        return rc;
    const QHostAddress& address = options.address;
    std::shared_ptr<ManualClock> manualClock;
    if (parser.isSet(QStringLiteral("manual-clock")))
        manualClock = std::make_shared<ManualClock>();
    auto unit = std::make_shared<CSimUnit>(options.config, manualClock);
    unit->SetFaults(options.faults);
    QFile log;
    if (parser.isSet(QStringLiteral("log")) && !startAccessLog(*unit, parser.value(QStringLiteral("log")), log))
        return 1;
    ControlReader control(*unit, manualClock.get());
    UnitServer server(unit, options.limits);
    if (!server.Listen(address, options.port)) {
        std::fprintf(stderr, "velmora-unitsim: cannot listen: %s\n", qPrintable(server.ErrorString()));
        return 1;
    }

    if (!catchSignals())
        return 1;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    // The protocol has no authentication: anyone who reaches the port can read and write the unit.
    if (!address.isLoopback())
        std::fprintf(stderr,
                     "velmora-unitsim: warning: %s is reachable from other machines; the unit has no access control\n",
                     qPrintable(address.toString()));
    std::printf("listening on %s:%u\n", qPrintable(address.toString()), unsigned(server.Port()));
    std::fflush(stdout);
    const int rc = app.exec();
    unit->SetAccessLog(nullptr);
    std::printf("stopped\n");
    return rc;
}
