// Writes arbitrary texts into the cells and lines of a sheet: the line must keep its cells, a
// numeric cell must stay within its digits, and a byte limit must never split a character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velgrid/SheetModel.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A cut falls between characters: the byte after it may be a continuation byte only when the
// character before the cut is already whole, or when it belongs to no character at all.
bool ValidUtf8Prefix(const std::string& cut, const std::string& whole) {
    if (cut.empty() || cut.size() >= whole.size() || !isContinuation(whole[cut.size()]))
        return true;
    std::size_t start = cut.size();
    while (start > 0 && cut.size() - start < 3 && isContinuation(cut[start - 1]))
        --start;
    if (start == 0 || cut.size() - start == 3)
        return true;
    const auto lead = static_cast<unsigned char>(cut[start - 1]);
    const std::size_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return start - 1 + length <= cut.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int digits = data[0] % 20;
    const int decimals = data[1] % 6;
    const int maxLength = data[2] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

    CSheetModel m;
    m.InsertSheet(0, "s");
    m.InsertColumn(0, 0, "combo", 0);
    m.AddColumnString(0, 0, "E: End");
    m.AddColumnString(0, 0, "\xC3\xA9: accent");
    m.InsertColumn(0, 1, "number", 1);
    m.SetColumnEditMode(0, 1, 1, -1, BYTE(digits), BYTE(decimals));
    m.InsertColumn(0, 2, "text", 0);
    m.SetColumnEditMode(0, 2, 0, maxLength, 0, 0);
    m.InsertLine(0, 0, "E: End\t0\tx\r\n");

    for (int column = 0; column < 3; ++column) {
        m.SetCellText(0, 0, column, text.c_str());
        Check(LineText::Split(m.GetTabbedString(0, 0)).size() == 3);
    }
    const std::string number = m.GetCellText(0, 0, 1);
    int count = 0;
    for (char c : number)
        count += (c >= '0' && c <= '9') ? 1 : 0;
    Check(number == "0" || count <= digits);
    const std::string cell = m.GetCellText(0, 0, 2);
    Check(maxLength <= 0 || int(cell.size()) <= maxLength);
    Check(ValidUtf8Prefix(cell, text.substr(0, text.find_first_of("\t\r\n"))));

    m.SetLineText(0, 0, text.c_str());
    Check(LineText::Split(m.GetTabbedString(0, 0)).size() <= 3);
    return 0;
}
