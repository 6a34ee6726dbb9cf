/*
 * Turns the settings text into LinkSettings and back. Parse picks the form by its prefix and
 * passes the rest to ParseSim or ParseTcp, which start from the defaults and overwrite what the
 * text names. A failure gives no settings at all, never a half-filled set. ToText writes the
 * canonical spelling, which the table of simulated units uses as its key.
 */
#include "linklib/LinkSettings.h"

#include <QStringList>
#include <algorithm>

#include "unitsim/SimModels.h"

namespace {

// Digits only, so a sign or a space fails. Six characters at most keep toUInt from overflowing
// before the range check: 65536 is read whole and then refused against 0xFFFF. The value is
// written even when it is too large, so use it only on true.
bool ParseNumber(const QString& text, unsigned max, unsigned& value) {
    if (text.isEmpty() || text.size() > 6)
        return false;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    value = text.toUInt();
    return value <= max;
}

std::optional<LinkSettings> ParseSim(const QString& options) {
    LinkSettings settings;
    if (options.isEmpty())
        return settings;
    bool seenModel = false, seenStation = false, seenSlot = false;
    for (const QString& item : options.split(u';')) {
        const qsizetype eq = item.indexOf(u'=');
        // Refuses an item without '=' (-1) or with an empty key (0). A trailing ';' yields an
        // empty item and so fails here too.
        if (eq <= 0)
            return std::nullopt;
        const QString key = item.left(eq);
        const QString value = item.mid(eq + 1);
        unsigned number = 0;
        // The seen flags are part of the conditions, so a repeated key falls to the last branch,
        // just as an unknown key does.
        if (key == QLatin1String("model") && !seenModel) {
            const std::optional<SimModel> model = FindSimModel(value);
            if (!model)
                return std::nullopt;
            settings.model = QLatin1String(model->name);
            seenModel = true;
        } else if (key == QLatin1String("station") && !seenStation && ParseNumber(value, 0xFFFF, number)) {
            settings.unitStation = std::uint16_t(number);
            seenStation = true;
        } else if (key == QLatin1String("slot") && !seenSlot && ParseNumber(value, 0xFF, number)) {
            settings.unitSlot = std::uint8_t(number);
            seenSlot = true;
        } else {
            return std::nullopt;
        }
    }
    return settings;
}

std::optional<LinkSettings> ParseTcp(const QString& rest) {
    LinkSettings settings;
    settings.kind = LinkSettings::Kind::Tcp;
    QStringList items = rest.split(u';');
    const QString address = items.takeFirst();
    // The last colon separates the port, so "::1:5020" splits into host "::1" and port 5020; the
    // host check below then refuses the colons.
    const qsizetype colon = address.lastIndexOf(u':');
    unsigned number = 0;
    if (colon <= 0 || !ParseNumber(address.mid(colon + 1), 0xFFFF, number) || number == 0)
        return std::nullopt;
    settings.host = address.left(colon);
    settings.port = std::uint16_t(number);
    if (!IsValidLinkHost(settings.host))
        return std::nullopt;
    if (items.size() > 1)
        return std::nullopt;
    if (items.size() == 1) {
        const QString& item = items.front();
        // ParseNumber checks only the upper limit, so the lower one is tested here: "timeout=49"
        // is a number but fails.
        if (!item.startsWith(QLatin1String("timeout=")) ||
            !ParseNumber(item.mid(8), LinkSettings::kMaxTimeoutMs, number) || int(number) < LinkSettings::kMinTimeoutMs)
            return std::nullopt;
        settings.timeoutMs = int(number);
    }
    return settings;
}

}  // namespace

// Neither ':' nor ';' passes, which keeps a host from being read as a port or an option when
// ToText's result is parsed again.
bool IsValidLinkHost(const QString& host) {
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                        u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<LinkSettings> LinkSettings::Parse(std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (s.isEmpty() || s == QLatin1String("sim"))
        return LinkSettings{};
    if (s.startsWith(QLatin1String("sim:")))
        return ParseSim(s.mid(4));
    if (s.startsWith(QLatin1String("tcp:")))
        return ParseTcp(s.mid(4));
    return std::nullopt;
}

QString LinkSettings::ToText() const {
    // Defaults are spelled out too, so "" and "sim" both become
    // "sim:model=ORB-N8;station=0;slot=0".
    if (kind == Kind::Sim)
        return QStringLiteral("sim:model=%1;station=%2;slot=%3").arg(model).arg(unitStation).arg(unitSlot);
    QString text = QStringLiteral("tcp:%1:%2").arg(host).arg(port);
    if (timeoutMs != 2000)
        text += QStringLiteral(";timeout=%1").arg(timeoutMs);
    return text;
}
