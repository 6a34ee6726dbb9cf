/*
 * Turns a JSON document into project data and writes it to the target when the whole document has
 * been accepted. ReadProjectJson parses the bytes, copies the target into a Built and lets Build
 * walk the root object, handing each section to its own reader. The readers work on At values,
 * which pair a JSON value with its path, so a check that fails deep in the walk can throw a
 * JsonRefusal naming the exact spot. That exception is caught in ReadProjectJson and becomes the
 * error text. Sections the document leaves out keep what the target held.
 */
#include "model/ProjectJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <limits>
#include <map>
#include <set>

#include "model/ParamCellInput.h"
#include "model/ProjectFile.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Thrown from deep in the walk with the path of the value refused; caught once at the top.
struct JsonRefusal {
    QString path;
    QString reason;
};

QString Str(UINT id) { return Resources::LoadString(id); }

// Exactly suits a block of fixed size, AtMost a text that may be shorter than its limit.
enum class HexSize { Exactly, AtMost };

// One value and where it sits in the document.
struct At {
    QJsonValue value;
    // Grows with each step from the root "$", for example $.params[2].values, and is what the user
    // sees in a refusal.
    QString path;

    // On a value that is not an object, or lacks the key, the result is undefined rather than an
    // error, so optional keys are tested with Missing and required ones fail in the typed reader
    // that follows.
    At Key(const QString& key) const { return {value.toObject().value(key), path + u'.' + key}; }
    At Index(qsizetype i) const { return {value.toArray().at(i), path + u'[' + QString::number(i) + u']'}; }
    // An explicit null is not undefined: "rows": null counts as given and is then refused for not
    // being an array.
    bool Missing() const { return value.isUndefined(); }

    // Marked noreturn so that callers can rely on a check having passed on the next line, and
    // functions may end in a refusal without returning a value.
    [[noreturn]] void Refuse(const QString& reason) const { throw JsonRefusal{path, reason}; }

    // An empty key list switches the key check off, for objects whose keys are themselves data,
    // such as parameter names or axis numbers. Otherwise a misspelt key is refused at its own path
    // instead of being silently ignored.
    QJsonObject Object(const QStringList& keys) const {
        if (!value.isObject())
            Refuse(Str(IDS_JSON_NOT_OBJECT));
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!keys.isEmpty() && !keys.contains(it.key()))
                Key(it.key()).Refuse(Str(IDS_JSON_UNKNOWN_KEY));
        return object;
    }
    QJsonArray Array(qsizetype maxSize = std::numeric_limits<qsizetype>::max()) const {
        if (!value.isArray())
            Refuse(Str(IDS_JSON_NOT_ARRAY));
        if (value.toArray().size() > maxSize)
            Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(0).arg(maxSize));
        return value.toArray();
    }
    // toInteger returns its default when the value is not a whole number, so two different
    // defaults expose that case: 1.5 gives 0 and then 1, while a real 0 gives 0 both times.
    std::int64_t Int(std::int64_t min, std::int64_t max) const {
        // An integer beyond a double's exact range is kept as one by the parser; 1.5 is not one.
        const std::int64_t v = value.toInteger(0);
        if (!value.isDouble() || v != value.toInteger(1))
            Refuse(Str(IDS_JSON_NOT_INTEGER));
        if (v < min || v > max)
            Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(min).arg(max));
        return v;
    }
    // The limit counts UTF-8 bytes, not characters, so a character that takes three bytes uses up
    // three of them.
    std::string Text(std::size_t maxBytes) const {
        if (!value.isString())
            Refuse(Str(IDS_JSON_NOT_TEXT));
        std::string text = value.toString().toStdString();
        if (text.size() > maxBytes)
            Refuse(Str(IDS_JSON_TOO_LONG).arg(maxBytes));
        return text;
    }
    // fromHex skips characters that are not hex digits and accepts an odd count, so the text
    // itself is checked as well as the decoded size. The size is in decoded bytes: "0A1F" counts
    // as 2.
    QByteArray Hex(std::size_t bytes, HexSize size) const {
        const std::string text = Text(std::numeric_limits<std::size_t>::max());
        const QByteArray decoded = QByteArray::fromHex(QByteArray::fromStdString(text));
        const bool digits = text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!digits || text.size() % 2 != 0 ||
            (size == HexSize::Exactly ? std::size_t(decoded.size()) != bytes : std::size_t(decoded.size()) > bytes))
            Refuse(Str(IDS_JSON_BAD_HEX).arg(bytes));
        return decoded;
    }
};

// The range comes from the type being filled, so the cast cannot lose anything: for a
// std::uint16_t, 65535 passes and 65536 is refused.
template <typename T>
T IntOf(const At& at) {
    return T(at.Int(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A text with, beside it, its bytes in hex for texts that are not UTF-8 (dump writes both).
std::string TextOrHex(const At& parent, const QString& key, std::size_t maxBytes, const std::string& current) {
    // The hex form wins when both are present, because the plain text may have lost bytes that
    // were not valid UTF-8. With neither key, current is kept.
    const At hex = parent.Key(key + QStringLiteral("Hex"));
    if (!hex.Missing())
        return hex.Hex(maxBytes, HexSize::AtMost).toStdString();
    const At text = parent.Key(key);
    return text.Missing() ? current : text.Text(maxBytes);
}

// An entry as its word, or as {"axis": 3} or {"group": "A", "axes": [1, 2]}.
AxisEntry EntryOf(const At& at, std::uint32_t& used) {
    // A bare number is taken as the stored word itself, over the full 32 bits.
    if (!at.value.isObject())
        return AxisEntry(at.Int(0, std::numeric_limits<std::uint32_t>::max()));
    const QJsonObject object = at.Object({QStringLiteral("axis"), QStringLiteral("group"), QStringLiteral("axes")});
    // Turns a 1-based axis number into its bit and claims it in used, which is shared by all
    // entries of the list. Axis 3 becomes index 2 and bit 0x4; naming it again in a later entry,
    // or twice in one group, is refused.
    const auto use = [&](const At& axisAt) {
        const int axis = int(axisAt.Int(1, kMaxAxes)) - 1;
        if (used & (1u << axis))
            axisAt.Refuse(Str(IDS_JSON_AXIS_TWICE));
        used |= 1u << axis;
        return 1u << axis;
    };
    if (object.contains(QStringLiteral("axis")))
        return MakeIndependentEntry(EntryFirstAxis(use(at.Key(QStringLiteral("axis")))));
    const At group = at.Key(QStringLiteral("group"));
    const std::string letter = group.Text(1);
    // Text(1) lets an empty string through, so the size is tested before the first character is
    // read.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'D')
        group.Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(QStringLiteral("A"), QStringLiteral("D")));
    const At axes = at.Key(QStringLiteral("axes"));
    const QJsonArray list = axes.Array(kMaxGroupAxes);
    if (list.size() < 2)
        axes.Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(2).arg(kMaxGroupAxes));
    std::uint32_t mask = 0;
    for (qsizetype i = 0; i < list.size(); ++i)
        mask |= use(axes.Index(i));
    // Since repeated axes were refused, the list size equals the number of bits in mask. {"group":
    // "B", "axes": [1, 2]} gives group number 2, size 2 and mask 0x3.
    return MakeGroupEntry(GroupNo(letter[0] - 'A' + 1), int(list.size()), mask);
}

AxisConfig AxisConfigOf(const At& at) {
    // Called for its key check alone; the returned object is not needed.
    at.Object({QStringLiteral("count"), QStringLiteral("entries")});
    const At entries = at.Key(QStringLiteral("entries"));
    const QJsonArray list = entries.Missing() ? QJsonArray() : entries.Array(kMaxEntries);
    // Starts from a fresh configuration, not the target's, so entries beyond the list hold their
    // defaults.
    AxisConfig config;
    std::uint32_t used = 0;
    for (qsizetype i = 0; i < list.size(); ++i)
        config.m_entries[std::size_t(i)] = EntryOf(entries.Index(i), used);
    const At count = at.Key(QStringLiteral("count"));
    // The count may exceed the list but not fall below it, so no given entry ends up outside the
    // count. Left out, it is the list's length.
    config.m_nCount = count.Missing() ? int(list.size()) : int(count.Int(list.size(), kMaxEntries));
    return config;
}

int ParamNamed(const CParamSet& params, const At& at, const QString& name) {
    for (int p = 0; p < params.GetParamCount(); ++p)
        if (params.GetParamName(p) == name)
            return p;
    at.Refuse(Str(IDS_CSV_REASON_UNKNOWN_PARAM).arg(name));
}

// A number is the stored value (a choice's index); a text goes in as if typed into the grid.
void StoreParam(CParamSet& params, int param, int axis, const At& at) {
    if (at.value.isString()) {
        QString arg;
        // Zero means the text was accepted and stored; otherwise the result is a string ID. A null
        // arg marks a message without a placeholder to fill.
        if (const UINT reason = TypeParamCell(params, param, axis, at.value.toString(), arg))
            at.Refuse(arg.isNull() ? Str(reason) : Str(reason).arg(arg));
        return;
    }
    const auto value = IntOf<std::int32_t>(at);
    // A block already holding the value keeps its bytes (an unknown unit code reads as pulse).
    if (params.GetParamValue(param, axis) != value && !params.SetParamValue(param, axis, value))
        at.Refuse(Str(IDS_JSON_NOT_STORED));
}

void ParamValues(CParamSet& params, int axis, const At& values) {
    // A list goes by parameter index, in order. A shorter list leaves the remaining parameters as
    // they were.
    if (values.value.isArray()) {
        const QJsonArray list = values.Array(params.GetParamCount());
        for (qsizetype p = 0; p < list.size(); ++p)
            StoreParam(params, int(p), axis, values.Index(p));
        return;
    }
    const QJsonObject object = values.Object({});
    // Parameter order, as the grid is typed top down: the unit decides the decimals after it.
    std::map<int, QString> byParam;
    // The object iterates by key text, not by parameter order, so the keys are first sorted by
    // index through the map. An unknown name is refused here, before any value of this object is
    // stored.
    for (auto it = object.begin(); it != object.end(); ++it)
        byParam[ParamNamed(params, values.Key(it.key()), it.key())] = it.key();
    for (const auto& [param, key] : byParam)
        StoreParam(params, param, axis, values.Key(key));
}

// Works on params as copied from the target, so axes not listed keep their values.
void ParamsOf(const At& at, CParamSet& params) {
    const QJsonArray list = at.Array();
    std::set<int> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const At item = at.Index(i);
        item.Object({QStringLiteral("axis"), QStringLiteral("values"), QStringLiteral("block")});
        const At axisAt = item.Key(QStringLiteral("axis"));
        // Without "axis" the position in the list decides, whatever the items before it said: the
        // second item is axis 2.
        const int axis = axisAt.Missing() ? int(i) : int(axisAt.Int(1, CParamSet::kAxisCount)) - 1;
        // Int has already bounded a given axis, so this catches lists too long for numbering by
        // position.
        if (axis >= CParamSet::kAxisCount)
            item.Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(1).arg(CParamSet::kAxisCount));
        if (!seen.insert(axis).second)
            (axisAt.Missing() ? item : axisAt).Refuse(Str(IDS_JSON_GIVEN_TWICE));
        // The block replaces the axis as a whole and must come before the values, which then
        // change single parameters on top of it. In the other order it would overwrite them.
        if (const At block = item.Key(QStringLiteral("block")); !block.Missing()) {
            // Exactly guarantees the kSize bytes that the fixed-size span below relies on.
            const QByteArray bytes = block.Hex(ParamBlock::kSize, HexSize::Exactly);
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
            params.SetBlock(axis,
                            ParamBlock(std::span<const std::uint8_t, ParamBlock::kSize>(data, ParamBlock::kSize)));
        }
        if (const At values = item.Key(QStringLiteral("values")); !values.Missing())
            ParamValues(params, axis, values);
    }
}

constexpr std::size_t kCommentMaxBytes = 65535;  // the file keeps a comment's length in 16 bits

// Slot k of row, its comment included.
void ReadSlot(const At& at, CPosData& row, int k) {
    at.Object({QStringLiteral("control"), QStringLiteral("jump"), QStringLiteral("interp"), QStringLiteral("ai"),
               QStringLiteral("move"), QStringLiteral("aux"), QStringLiteral("pattern"), QStringLiteral("accel"),
               QStringLiteral("decel"), QStringLiteral("speed"), QStringLiteral("dwell"), QStringLiteral("code"),
               QStringLiteral("comment"), QStringLiteral("commentHex")});
    // Begins with the defaults of PosSlot, so a key left out resets that field rather than keeping
    // an earlier value.
    PosSlot slot;
    // The member's own type sets the accepted range. decltype yields a reference here, which has
    // to be stripped before IntOf can use it.
    const auto field = [&](const char* key, auto& member) {
        if (const At v = at.Key(QLatin1String(key)); !v.Missing())
            member = IntOf<std::remove_reference_t<decltype(member)>>(v);
    };
    field("control", slot.m_controlMethod);
    field("jump", slot.m_jumpTableNo);
    field("interp", slot.m_interpolation);
    field("ai", slot.m_absInc);
    field("move", slot.m_movement);
    field("aux", slot.m_auxPoint);
    field("pattern", slot.m_accelPattern);
    field("accel", slot.m_accelTime);
    field("decel", slot.m_decelTime);
    field("speed", slot.m_speed);
    field("dwell", slot.m_dwellTime);
    field("code", slot.m_auxCode);
    row.Slots()[std::size_t(k)] = slot;
    row.SetComment(k, TextOrHex(at, QStringLiteral("comment"), kCommentMaxBytes, std::string()));
}

// Slots as a list (slot k = axis k + 1) or keyed by axis number.
void SlotsOf(const At& at, CPosData& row) {
    if (at.value.isArray()) {
        const QJsonArray list = at.Array(kPosSlotCount);
        for (qsizetype k = 0; k < list.size(); ++k)
            ReadSlot(at.Index(k), row, int(k));
        return;
    }
    const QJsonObject object = at.Object({});
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        // Keys are 1-based axis numbers, so "3" fills slot index 2. Text that is not a number
        // leaves ok false and is refused.
        const int axis = it.key().toInt(&ok);
        if (!ok || axis < 1 || axis > kPosSlotCount)
            at.Key(it.key()).Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(1).arg(kPosSlotCount));
        ReadSlot(at.Key(it.key()), row, axis - 1);
    }
}

// Rows placed by table No.; the project has as many rows as rowCount says, else as the highest
// table No. given.
void RowsOf(const At& parent, PosList& rows) {
    const At rowsAt = parent.Key(QStringLiteral("rows"));
    const At countAt = parent.Key(QStringLiteral("rowCount"));
    // With neither key given, the copied rows stay. With either one, the whole list is rebuilt and
    // old rows are not merged in.
    if (rowsAt.Missing() && countAt.Missing())
        return;
    const QJsonArray list = rowsAt.Missing() ? QJsonArray() : rowsAt.Array();
    std::map<int, At> byTable;
    int table = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const At item = rowsAt.Index(i);
        item.Object({QStringLiteral("table"), QStringLiteral("slots")});
        const At tableAt = item.Key(QStringLiteral("table"));
        // A row without "table" follows the one before it: table 5 and then an item without a
        // number gives 5 and 6. The first such row is 1.
        table = tableAt.Missing() ? table + 1 : int(tableAt.Int(1, kPosRowCount));
        if (table > kPosRowCount)
            item.Refuse(Str(IDS_JSON_OUT_OF_RANGE).arg(1).arg(kPosRowCount));
        if (!byTable.emplace(table, item).second)
            (tableAt.Missing() ? item : tableAt).Refuse(Str(IDS_JSON_GIVEN_TWICE));
    }
    const int highest = byTable.empty() ? 0 : byTable.rbegin()->first;
    // A rowCount below the highest table No. is refused, which keeps the index no - 1 below inside
    // built. Given alone, it yields that many default rows.
    const int count = countAt.Missing() ? highest : int(countAt.Int(highest, kPosRowCount));
    PosList built;
    for (int i = 0; i < count; ++i)
        built.push_back(std::make_unique<CPosData>());
    for (const auto& [no, item] : byTable)
        if (const At slotsAt = item.Key(QStringLiteral("slots")); !slotsAt.Missing())
            SlotsOf(slotsAt, *built[std::size_t(no - 1)]);
    rows = std::move(built);
}

std::vector<std::uint16_t> WidthsOf(const At& at) {
    // Limits the number of widths to 65535, the same bound IntOf puts on each width.
    const QJsonArray list = at.Array(std::numeric_limits<std::uint16_t>::max());
    std::vector<std::uint16_t> widths;
    for (qsizetype i = 0; i < list.size(); ++i)
        widths.push_back(IntOf<std::uint16_t>(at.Index(i)));
    return widths;
}

// The whole document into copies, so that a refusal leaves the target untouched.
struct Built {
    AxisConfig axisConfig;
    CParamSet params;
    PosList rows;
    std::vector<std::uint16_t> columnWidths;
    std::string creator;
    std::string comment;
};

// Expects out to hold the current project already, since absent keys leave its members alone. A
// refusal can leave out half filled, so the caller must discard it then.
void Build(const At& root, Built& out) {
    root.Object({QStringLiteral("creator"), QStringLiteral("creatorHex"), QStringLiteral("comment"),
                 QStringLiteral("commentHex"), QStringLiteral("axisConfig"), QStringLiteral("params"),
                 QStringLiteral("rows"), QStringLiteral("rowCount"), QStringLiteral("columnWidths")});
    out.creator = TextOrHex(root, QStringLiteral("creator"), kCreatorMax, out.creator);
    out.comment = TextOrHex(root, QStringLiteral("comment"), kCommentMax, out.comment);
    if (const At config = root.Key(QStringLiteral("axisConfig")); !config.Missing())
        out.axisConfig = AxisConfigOf(config);
    if (const At params = root.Key(QStringLiteral("params")); !params.Missing())
        ParamsOf(params, out.params);
    RowsOf(root, out.rows);
    if (const At widths = root.Key(QStringLiteral("columnWidths")); !widths.Missing())
        out.columnWidths = WidthsOf(widths);
}

// The list owns its rows through unique pointers and cannot be copied directly, so each row is
// cloned. Entries must not be null.
PosList CopyRows(const PosList& rows) {
    PosList copy;
    for (const auto& row : rows)
        copy.push_back(std::make_unique<CPosData>(*row));
    return copy;
}

}  // namespace

// Returns true with the target updated, or false with error set and the target unchanged. On
// success error is not touched.
bool ReadProjectJson(const QByteArray& json, const ProjectJsonTarget& target, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = Str(IDS_JSON_NOT_JSON).arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    // Positional initialisation: the order here must match the member order of Built.
    Built built{target.axisConfig,   target.params,  CopyRows(target.rows),
                target.columnWidths, target.creator, target.comment};
    try {
        // An array at the top level is passed on as it is, so that Build refuses it at "$" as not
        // being an object.
        Build({document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), QStringLiteral("$")},
              built);
    } catch (const JsonRefusal& refusal) {
        error = Str(IDS_JSON_AT_PATH).arg(refusal.path, refusal.reason);
        return false;
    }
    // Reached only after the whole document was accepted. Assigning any of these earlier would
    // leave a partly changed project behind a refusal.
    target.axisConfig = built.axisConfig;
    target.params = built.params;
    target.rows = std::move(built.rows);
    target.columnWidths = std::move(built.columnWidths);
    target.creator = std::move(built.creator);
    target.comment = std::move(built.comment);
    return true;
}
