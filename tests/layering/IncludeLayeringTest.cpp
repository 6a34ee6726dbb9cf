// Every quoted include of the source tree against the order of the layers: a file may include
// its own layer and the layers below it, and a widget folder only its own widgets besides the
// libraries' (app/ui, which wires them together, excepted).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom first. The widget libraries of platform and the grid sit beside the core, below the
// program's widgets.
enum Layer {
    // The numeric order carries meaning: Allowed() compares these values with <=, and kLayerNames
    // is indexed by them. A new layer needs its place here and a name at the same position there.
    kPlatform,
    kGridCore,
    kModel,
    kUnitSim,
    kLinkLib,
    kLink,
    kOnline,
    kDocument,
    kPlatformUi,
    kGridUi,
    kUi,
    kCli,
    kUnitServer,
    // Marks paths outside the rules; Violation() lets an edge pass when either end has this value.
    kUnchecked
};

// One name per Layer value, in the same order.
const char* const kLayerNames[] = {
    "platform", "gridlib/core", "model",      "unitsim", "linklib", "link",           "online",
    "document", "platform/ui",  "gridlib/ui", "ui",      "cli",     "unitsim/server", "-"};

// The grid library's headers that its headless half implements; the others are widgets.
const std::set<std::string> kGridCoreHeaders = {"SheetModel.h", "SwitchAppRes.h", "SwitchResource.h", "Utilities.h",
                                                "ColumnProp.h", "Export.h",       "LineProp.h",       "SheetObj.h",
                                                "GridTypes.h",  "ids.h"};

// rfind with start position 0 can match at the beginning only, so the rest of the string isn't
// searched.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool IsWidgetPath(const std::string& path) {
    return path.find("/ui/") != std::string::npos || StartsWith(path, "app/");
}

// The public headers of both halves share one folder, so the file name decides. A header missing
// from kGridCoreHeaders counts as a widget header, and a core file including it is then reported.
Layer GridLayer(const std::string& path) {
    if (StartsWith(path, "gridlib/include/velgrid/"))
        return kGridCoreHeaders.count(fs::path(path).filename().string()) ? kGridCore : kGridUi;
    return StartsWith(path, "gridlib/ui/") ? kGridUi : kGridCore;
}

// Maps a path relative to the source root to its layer. The order of the checks matters:
// gridlib/ui and platform/ui also contain "/ui/" and would end up in kUi if IsWidgetPath() came
// first.
Layer LayerOf(const std::string& path) {
    if (StartsWith(path, "gridlib/"))
        return GridLayer(path);
    if (StartsWith(path, "platform/ui/"))
        return kPlatformUi;
    if (IsWidgetPath(path))
        return kUi;
    // The first matching prefix wins, so "unitsim/server/" has to stand before "unitsim/".
    static const std::vector<std::pair<std::string, Layer>> folders = {
        {"platform/", kPlatform}, {"resources/", kModel}, {"model/", kModel}, {"unitsim/server/", kUnitServer},
        {"unitsim/", kUnitSim},   {"linklib/", kLinkLib}, {"link/", kLink},   {"online/", kOnline},
        {"document/", kDocument}, {"cli/", kCli}};
    for (const auto& [folder, layer] : folders)
        if (StartsWith(path, folder))
            return layer;
    // Reached by paths such as tests/link/X.cpp, whose folder has no entry.
    return kUnchecked;
}

// The plain rule is "same number or lower"; the cases spelled out are layers for which the numbers
// alone would allow too much, or whose limit is worth naming. By number, kPlatformUi could include
// kDocument, which its case rules out.
bool Allowed(Layer from, Layer to) {
    switch (from) {
    case kPlatformUi: return to == kPlatform || to == kPlatformUi;
    case kGridUi: return to == kPlatform || to == kPlatformUi || to == kGridCore || to == kGridUi;
    case kUi: return to <= kUi;
    // Stopping at kDocument leaves out the three widget layers, which have lower numbers than
    // kCli.
    case kCli: return to <= kDocument || to == kCli;
    case kUnitServer: return to <= kLinkLib || to == kUnitServer;
    // For example, kUnitSim may include kModel but not kLinkLib, while kLinkLib may include
    // kUnitSim.
    default: return to <= from;
    }
}

// The folder a widget file belongs to: "model/ui", "app" (app/ui and app/main).
std::string WidgetFolder(const std::string& path) {
    if (StartsWith(path, "app/"))
        return "app";
    // Needs a path with "/ui/" in it, which kUi files outside app/ have. In
    // "model/ui/DocumentDialogs.cpp" it is found at 5, and the first 5 + 3 characters are
    // "model/ui".
    return path.substr(0, path.find("/ui/") + 3);
}

}  // namespace

// The source tree's layering, as data: used by the test and by the fixture that proves it bites.
struct IncludeEdge {
    // Both paths are relative to the source root with forward slashes, as the prefix checks of
    // LayerOf() expect. The line number serves the failure message alone.
    std::string file;
    int line = 0;
    std::string target;
};

// Returns the reason an edge is forbidden, or an empty string when it is allowed. It works on the
// path texts without touching the disk, so made-up edges can be judged too.
std::string Violation(const IncludeEdge& edge) {
    const Layer from = LayerOf(edge.file);
    const Layer to = LayerOf(edge.target);
    if (from == kUnchecked || to == kUnchecked)
        return {};
    if (!Allowed(from, to))
        return std::string(kLayerNames[from]) + " may not include " + kLayerNames[to];
    // Allowed() lets kUi include kUi, so the split between widget folders needs this second check.
    // It also stops a widget folder from including app headers.
    if (from == kUi && to == kUi && WidgetFolder(edge.file) != "app" &&
        WidgetFolder(edge.file) != WidgetFolder(edge.target))
        return "the widgets of " + WidgetFolder(edge.file) + " may not include those of " + WidgetFolder(edge.target) +
               " (app/ui wires them together)";
    return {};
}

namespace {

const fs::path kRoot = VELMORA_SOURCE_DIR;

// The file an include names: beside the includer, from the source root, or a grid library header.
std::string Resolve(const fs::path& includer, const std::string& name) {
    // The first existing candidate wins, beginning with the includer's own folder as compilers do
    // for quoted includes. The error_code overload gives false instead of throwing.
    for (const fs::path& candidate : {includer.parent_path() / name, kRoot / name, kRoot / "gridlib/include" / name}) {
        std::error_code ec;
        // Canonical form removes "..": "../ParamSet.h" included from model/ui becomes
        // model/ParamSet.h and gets the layer of its real folder.
        if (fs::is_regular_file(candidate, ec))
            return fs::relative(fs::weakly_canonical(candidate), kRoot).generic_string();
    }
    // An include found at none of the three places gives an empty name, and EdgesOf() drops it.
    return {};
}

std::vector<IncludeEdge> EdgesOf(const fs::path& file) {
    // Angle-bracket includes don't match, nor do lines that start with //. The backslash before
    // the last quote keeps the raw string from ending at that point.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<IncludeEdge> edges;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    // Works line by line without running the preprocessor, so includes in inactive #if branches
    // are checked as well.
    for (int line = 1; std::getline(in, text); ++line) {
        if (!std::regex_search(text, m, include))
            continue;
        const std::string target = Resolve(file, m[1]);
        if (!target.empty())
            edges.push_back({fs::relative(file, kRoot).generic_string(), line, target});
    }
    return edges;
}

// Takes the first component of a relative path. Folders not named here, such as tests, add no
// edges even though the walk passes through them.
bool IsSourceFolder(const std::string& top) {
    static const std::set<std::string> folders = {"platform", "gridlib", "resources", "model",    "unitsim",
                                                  "linklib",  "link",    "online",    "document", "app",
                                                  "view",     "editors", "cli"};
    return folders.count(top) != 0;
}

std::vector<IncludeEdge> TreeEdges() {
    std::vector<IncludeEdge> edges;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        const fs::path relative = fs::relative(entry.path(), kRoot);
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || !IsSourceFolder(relative.begin()->string()))
            continue;
        const std::vector<IncludeEdge> found = EdgesOf(entry.path());
        edges.insert(edges.end(), found.begin(), found.end());
    }
    return edges;
}

}  // namespace

TEST(IncludeLayering, EveryIncludeOfTheTreeKeepsTheLayerOrder) {
    const std::vector<IncludeEdge> edges = TreeEdges();
    // A wrong root or filter would give no edges, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(edges.empty()) << "no sources under " << kRoot;
    for (const IncludeEdge& edge : edges) {
        const std::string why = Violation(edge);
        EXPECT_TRUE(why.empty()) << edge.file << ":" << edge.line << ": includes " << edge.target << ": " << why;
    }
}

// Runs Violation() on fixed examples of both outcomes, so a rule that became too lax or too strict
// shows up even while the real tree is in order.
TEST(IncludeLayering, ForbiddenEdgesAreNamed) {
    struct Case {
        IncludeEdge edge;
        bool allowed;
    };
    const Case cases[] = {
        {{"model/ParamSet.cpp", 5, "document/AppHelpers.h"}, false},
        {{"model/DataCheck.cpp", 6, "view/ui/VelmoraView.h"}, false},
        {{"link/UnitLink.cpp", 6, "document/VelmoraApp.h"}, false},
        {{"unitsim/SimUnit.cpp", 3, "linklib/LinkFrame.h"}, false},
        {{"linklib/SimUnits.cpp", 7, "unitsim/SimUnit.h"}, true},
        {{"gridlib/core/SheetModel.cpp", 2, "gridlib/include/velgrid/TableView.h"}, false},
        {{"gridlib/ui/TableView.cpp", 2, "gridlib/include/velgrid/SheetModel.h"}, true},
        {{"cli/CmdCheck.cpp", 2, "model/ui/CheckCommands.h"}, false},
        {{"cli/CmdCheck.cpp", 2, "document/VelmoraDoc.h"}, true},
        {{"model/ui/DocumentDialogs.cpp", 5, "editors/ui/AxisSetupUi.h"}, false},
        {{"app/ui/Wiring.cpp", 5, "editors/ui/AxisSetupUi.h"}, true},
        {{"editors/ui/ParamGrid.cpp", 5, "platform/ui/ModalDialog.h"}, true},
        {{"platform/Modal.cpp", 5, "platform/ui/ModalDialog.h"}, false},
        {{"unitsim/server/main.cpp", 5, "linklib/FrameService.h"}, true},
        {{"unitsim/server/main.cpp", 5, "link/UnitLink.h"}, false},
    };
    for (const Case& c : cases) {
        const std::string why = Violation(c.edge);
        // An allowed edge must give an empty reason and a forbidden one a text.
        EXPECT_EQ(why.empty(), c.allowed) << c.edge.file << " -> " << c.edge.target << ": " << why;
    }
}
