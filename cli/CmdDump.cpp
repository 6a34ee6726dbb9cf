// velmora-cli dump FILE.vlm: the project as JSON on stdout.
#include <QByteArray>

#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/JsonWriter.h"
#include "document/VelmoraDoc.h"

namespace {

// A text that is not UTF-8 also goes out as its bytes in hex, so that build gives it back.
void writeText(JsonWriter& json, const char* key, const std::string& text) {
    json.Key(key);
    json.String(text);
    const QByteArray bytes = QByteArray::fromStdString(text);
    // Decoding replaces invalid bytes, so encoding again gives other bytes: a lone FF comes back
    // as EF BF BD. The comparison then fails and, for the key "comment", a "commentHex" of "ff"
    // follows. Valid text has no such key.
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        return;
    json.Key(std::string(key) + "Hex");
    json.String(bytes.toHex().toStdString());
}

void writeAxisConfig(JsonWriter& json, const AxisConfig& config) {
    json.BeginObject();
    json.Key("count");
    json.Int(config.m_nCount);
    json.Key("entries");
    json.BeginArray();
    // The count is written above as it is stored, but the loop is clamped to the array: a count of
    // -1 gives an empty list, and one above kMaxEntries stops at kMaxEntries entries.
    for (int i = 0; i < std::clamp(config.m_nCount, 0, kMaxEntries); ++i)
        json.Int(config.m_entries[std::size_t(i)]);
    json.EndArray();
    json.EndObject();
}

// Writes each axis twice over: "values" holds the numbers GetParamValue gives, in parameter index
// order, and "block" the bytes of the same axis in hex, two digits a byte. The axis number is the
// index plus one, so index 0 is written as axis 1.
void writeParams(JsonWriter& json, const CParamSet& params) {
    json.BeginArray();
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
        json.NewLine();
        json.BeginObject();
        json.Key("axis");
        json.Int(axis + 1);
        json.Key("values");
        json.BeginArray();
        for (int param = 0; param < params.GetParamCount(); ++param)
            json.Int(params.GetParamValue(param, axis));
        json.EndArray();
        json.Key("block");
        const auto bytes = params.GetBlock(axis)->bytes();
        json.String(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex().toStdString());
        json.EndObject();
    }
    json.EndArray();
}

void writeSlot(JsonWriter& json, const PosSlot& s, std::string_view comment) {
    json.BeginObject();
    // One 64-bit type for all the values lets a single loop write them. The order of this table is
    // the order of the keys in the output.
    const std::pair<const char*, std::int64_t> fields[] = {
        {"control", s.m_controlMethod}, {"jump", s.m_jumpTableNo},  {"interp", s.m_interpolation},
        {"ai", s.m_absInc},             {"move", s.m_movement},     {"aux", s.m_auxPoint},
        {"pattern", s.m_accelPattern},  {"accel", s.m_accelTime},   {"decel", s.m_decelTime},
        {"speed", s.m_speed},           {"dwell", s.m_dwellTime},   {"code", s.m_auxCode},
    };
    for (const auto& [name, value] : fields) {
        json.Key(name);
        json.Int(value);
    }
    // The comment is passed in because the row keeps it, not the slot. It goes through writeText,
    // so a comment that is not UTF-8 also gets its hex key.
    writeText(json, "comment", std::string(comment));
    json.EndObject();
}

void writeRows(JsonWriter& json, const PosList& rows) {
    json.BeginArray();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        json.NewLine();
        json.BeginObject();
        json.Key("table");
        // The table number is the row's position plus one, so rows[0] is table 1 and rows[599] is
        // table 600.
        json.Int(std::int64_t(i) + 1);
        json.Key("slots");
        json.BeginArray();
        // Every row gets all kPosSlotCount slots, whatever the axis configuration uses, so a
        // slot's place in the array is its index.
        for (int k = 0; k < kPosSlotCount; ++k)
            writeSlot(json, rows[i]->Slots()[std::size_t(k)], rows[i]->GetComment(k));
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

// Loads the project into a document rather than a bare set, because the creator and the project
// comment are dumped too.
int CmdDump(const CliArgs& args) {
    CVelmoraDoc doc;
    if (!LoadProjectFile(args.argument(0), doc))
        return kExitFailure;

    // The JSON is built in memory and printed in one go at the end. A project that cannot be
    // loaded has already returned by now, so stdout stays empty in that case.
    JsonWriter json;
    json.BeginObject();
    writeText(json, "creator", doc.GetCreator());
    writeText(json, "comment", doc.GetComment());
    json.NewLine();
    json.Key("axisConfig");
    writeAxisConfig(json, doc.m_axisConfig);
    json.NewLine();
    json.Key("params");
    writeParams(json, doc.m_params);
    json.NewLine();
    json.Key("rows");
    writeRows(json, doc.m_posList);
    json.NewLine();
    json.Key("columnWidths");
    json.BeginArray();
    for (std::uint16_t width : doc.m_paramColumnWidths)
        json.Int(width);
    json.EndArray();
    json.EndObject();
    PrintOut(QString::fromStdString(json.Text()));
    return kExitOk;
}
