// Every text a window shows comes from the string tables: the sources of the user-interface
// folders are read, and a quoted text with letters in it that reaches a caption, a label, a
// button, a menu, a tooltip or a list, or that carries a mnemonic, is reported by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Scans C++ sources as plain text, without compiling them, for quoted texts that end up on screen.
// Literals walks a file once, blanking comments and collecting string literals, and then has
// CalleeOf find the call each one is an argument of. IsShown decides from the text and that call
// whether the literal counts. ShownLiterals runs this over the folders on disk and ScanText over a
// snippet, so the tests of the scanner take the same path as the real check. The exceptions in
// kAllowed are applied by the folder test alone.
const fs::path kRoot = VELMORA_SOURCE_DIR;

// Relative to kRoot and searched with their subfolders. A folder that is not named here is not
// scanned.
const char* const kFolders[] = {"app/ui",    "editors/ui", "gridlib/ui", "link/ui",    "linklib/ui",
                                "model/ui",  "online/ui",  "view/ui",    "platform/ui"};

// Calls whose text argument reaches the screen.
const std::set<std::string> kShownBy = {
    "setText", "setWindowTitle", "addItem", "addItems", "insertItem", "insertItems", "setItemText", "QLabel",
    "QPushButton", "QCheckBox", "QRadioButton", "QGroupBox", "QToolButton", "QAction", "QMenu", "tr",
    "setToolTip", "setStatusTip", "setWhatsThis", "addAction", "addMenu", "setPlaceholderText", "setTitle",
    "showMessage", "addTab", "insertTab", "setTabText", "setTabToolTip", "setLabelText", "setHeaderLabels",
    "setHorizontalHeaderLabels", "setVerticalHeaderLabels", "addRow", "insertRow", "addButton", "setSuffix",
    "setPrefix", "setSpecialValueText", "setCancelButtonText", "setInformativeText", "setDetailedText",
    "setAccessibleName", "setAccessibleDescription", "QListWidgetItem", "QTreeWidgetItem", "setHtml",
    "setPlainText", "QMessageBox", "setFormat", "setWindowIconText"};

// Wrappers that only turn a literal into a string.
const std::set<std::string> kWrappers = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "fromUtf8",
                                         "fromLatin1",     "fromLocal8Bit", "QString",           "QByteArrayLiteral"};

struct Literal {
    std::string file;
    int line = 0;
    // As written between the quotes, with escapes still as backslash and letter, which is the form
    // HasWords expects.
    std::string text;
    std::string callee;
    // Offset of the opening quote. It holds in the blanked code as well as in the source, because
    // blanking replaces characters one for one.
    std::size_t pos = 0;
};

// Texts that are no language, with the reason; by file and text.
struct Allowed {
    const char* file;
    const char* text;
    const char* reason;
};

const Allowed kAllowed[] = {
    {"linklib/ui/LinkSettingsDlg.cpp", "TCP", "the name of the protocol"},
    {"linklib/ui/LinkSettingsDlg.cpp", " ms", "the unit of the time-out, the same in every language"},
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text can
// be.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier that ends just before position end (spaces skipped), and where it starts.
std::string IdentBefore(const std::string& code, std::size_t end, std::size_t& start) {
    std::size_t i = end;
    while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1])))
        --i;
    // Spaces before the parenthesis are left out of the name, so "setText (" still gives setText.
    // With no identifier there the result is empty.
    const std::size_t last = i;
    while (i > 0 && IsIdentChar(code[i - 1]))
        --i;
    start = i;
    return code.substr(i, last - i);
}

// The function whose argument the text at position pos is: the name before the innermost open
// parenthesis around it, through braces and string wrappers.
std::string CalleeOf(const std::string& code, std::size_t pos) {
    // Walks backwards from the quote. For box->addItems({QStringLiteral("TCP")}) the first open
    // parenthesis belongs to QStringLiteral, a wrapper, so the search goes on from the start of
    // that name, passes the brace and stops at addItems.
    std::size_t i = pos;
    for (;;) {
        // Counts the groups closed again to the left of the text, such as earlier arguments; their
        // parentheses must not be taken for the enclosing one.
        int depth = 0;
        std::size_t open = std::string::npos;
        while (i > 0) {
            const char c = code[--i];
            if (c == ')' || c == ']' || c == '}')
                ++depth;
            else if (c == '(' || c == '[' || c == '{') {
                if (depth == 0) {
                    if (c == '(') {
                        open = i;
                        break;
                    }
                    continue;  // an initializer list: its enclosing call counts
                }
                --depth;
            } else if (c == ';' && depth == 0)
                return {};
        }
        if (open == std::string::npos)
            return {};
        std::size_t start = 0;
        const std::string name = IdentBefore(code, open, start);
        if (!kWrappers.count(name))
            return name;
        // Lies to the left of the old position, so the outer loop ends.
        i = start;
    }
}

// Code with comments blanked out (line breaks kept) and the string literals it holds.
std::vector<Literal> Literals(const std::string& file, const std::string& source, std::string& code) {
    std::vector<Literal> found;
    code = source;
    int line = 1;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            while (i < code.size() && code[i] != '\n')
                code[i++] = ' ';
            // Steps back onto the last blanked character, so that the loop's own increment lands
            // on the line feed and the line is counted.
            --i;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            for (; i < code.size() && !(code[i] == '*' && i + 1 < code.size() && code[i + 1] == '/'); ++i)
                if (code[i] == '\n')
                    ++line;
                else
                    code[i] = ' ';
            if (i + 1 < code.size())
                code[i] = code[i + 1] = ' ';
            ++i;
        } else if (c == '\'') {
            // Character literals are skipped whole, because a quoted '"' would otherwise open a
            // string. A backslash takes the next character with it, so '\'' does not end early.
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\')
                    ++i;
        } else if (c == '"') {
            const std::size_t start = i;
            std::string text;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size())
                    text += code[i++];
                text += code[i];
            }
            // On the first line rfind finds nothing and returns npos, and npos + 1 wraps to 0, the
            // right start. Testing start == 0 first keeps start - 1 from wrapping.
            const std::size_t lineStart = start == 0 ? 0 : code.rfind('\n', start - 1) + 1;
            if (code.compare(lineStart, 8, "#include") != 0)
                found.push_back({file, line, text, {}, start});
        }
    }
    // Once every comment is blanked out.
    for (Literal& literal : found)
        literal.callee = CalleeOf(code, literal.pos);
    return found;
}

// Letters outside format specifiers (%d, %02X, %1, %s) and escapes.
bool HasWords(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Flags, width, precision and l are passed here, the conversion letter by the
            // increment after the loop: in "%02X" the loop takes 0 and 2 and the increment takes
            // X, so no letter is left to count.
            while (i + 1 < text.size() && std::string_view("-+ #0123456789.l").find(text[i + 1]) != std::string_view::npos)
                ++i;
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        // Bytes from 0x80 up belong to non-ASCII characters, so a Japanese text counts as words
        // too.
        if (std::isalpha(c) || c >= 0x80)
            return true;
    }
    return false;
}

bool HasMnemonic(std::string_view text) {
    // Written as i + 1 < size() because size() - 1 would wrap on an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&' && std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// A mnemonic counts without a known call: texts kept in an array, as {"&Independent", "&A"}, have
// no callee, and only the ampersand gives them away.
bool IsShown(const Literal& literal) {
    return HasWords(literal.text) && (kShownBy.count(literal.callee) || HasMnemonic(literal.text));
}

// File and text must both match exactly, so an allowed text is still reported in a different file.
bool Listed(const Allowed* begin, const Allowed* end, const Literal& literal) {
    for (const Allowed* a = begin; a != end; ++a)
        if (literal.file == a->file && literal.text == a->text)
            return true;
    return false;
}

std::vector<Literal> ShownLiterals() {
    std::vector<Literal> shown;
    for (const char* folder : kFolders) {
        // Throws if a folder is missing, so a renamed folder fails the test instead of quietly
        // shortening the scan.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h")
                continue;
            // generic_string gives forward slashes on Windows too, which the comparison with
            // kAllowed needs.
            const std::string relative = fs::relative(path, kRoot).generic_string();
            std::string code;
            for (const Literal& literal : Literals(relative, ReadFile(path), code))
                if (IsShown(literal))
                    shown.push_back(literal);
        }
    }
    return shown;
}

std::vector<Literal> ScanText(const std::string& source) {
    std::string code;
    std::vector<Literal> shown;
    for (const Literal& literal : Literals("x.cpp", source, code))
        if (IsShown(literal))
            shown.push_back(literal);
    return shown;
}

TEST(DialogLiteralTest, NoWindowShowsATextThatIsNotFromTheTables) {
    const std::vector<Literal> shown = ShownLiterals();
    for (const Literal& literal : shown) {
        if (Listed(std::begin(kAllowed), std::end(kAllowed), literal))
            continue;
        // A non-fatal failure, so one run lists all the findings.
        ADD_FAILURE() << literal.file << ":" << literal.line << ": \"" << literal.text << "\" in " << literal.callee
                      << "(...) is not loaded from a string table";
    }
}

// The scanner itself, on the forms the sources use.
TEST(DialogLiteralTest, TheScanFindsShownTextsAndPassesOverTheRest) {
    struct Case {
        const char* source;
        // True when at least one literal must be found; how many is not compared.
        bool shown;
    };
    const Case cases[] = {
        {R"(setWindowTitle(QStringLiteral("Parameter settings"));)", true},
        {R"(auto* b = new QPushButton(QStringLiteral("&OK"), this);)", true},
        {R"(form->addRow(QStringLiteral("File name:"), m_edit);)", true},
        {R"(box->addItems({QStringLiteral("Simulated unit"), QStringLiteral("TCP")});)", true},
        {R"(new QLabel(QStringLiteral("Group %1").arg(QChar(u'A' + g)), this);)", true},
        {R"(const char* const texts[2] = {"&Independent", "&A"};)", true},
        {R"(label->setText(tr("Ready"));)", true},
        {R"(dialog->setLabelText(QString::fromUtf8("Updating data display..."));)", true},
        {R"(setWindowTitle(Resources::LoadString(IDS_CAPTION));)", false},
        {R"(edit->setText(QStringLiteral("%1-%2").arg(a).arg(b));)", false},
        {R"(box->addItem(QStringLiteral("%d"));)", false},
        {R"(button->setText(QStringLiteral("+"));)", false},
        {R"(setObjectName(QStringLiteral("UpdatingDataDisplay"));)", false},
        {R"(const Setting<int> kShown{"Vel-Bar", "StatusBar", 1};)", false},
        {R"(// setText(QStringLiteral("a comment"));)", false},
        {R"(/* new QLabel(QStringLiteral("in a block comment")) */)", false},
        {R"(text.replace(QStringLiteral("ccc"), QStringLiteral("100"));)", false},
        {"#include \"platform/ui/QLabel.h\"", false},
        {R"(m_list->addItem(QString::number(slot));)", false},
        {R"(action->setToolTip(QStringLiteral("Back to the page before"));)", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ScanText(c.source).empty(), c.shown) << c.source;
}

TEST(DialogLiteralTest, AFindingNamesItsLine) {
    const std::vector<Literal> shown = ScanText("int a;\n// x\n\nsetWindowTitle(QStringLiteral(\"Export\"));\n");
    ASSERT_EQ(shown.size(), 1u);
    // The line feeds after the comment and of the empty line must both advance the count, although
    // neither line holds a literal.
    EXPECT_EQ(shown[0].line, 4);
    EXPECT_EQ(shown[0].text, "Export");
    EXPECT_EQ(shown[0].callee, "setWindowTitle");
}

}  // namespace
