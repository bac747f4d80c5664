/*
 * Checks the includes of a source tree against a table of folders and reports each one that
 * crosses a boundary. A first pass walks the table's folders, gives each source the deepest folder
 * that holds it, and records which folder holds each header. A second pass reads the sources line
 * by line: quoted includes are looked up among those headers and measured against the table, angle
 * ones go through the toolkit rules. The table drives both passes, so a folder without a row is
 * not read.
 */
#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each folder and the folders whose headers it may include besides its own. Lower folders
// first; none names a folder after it but the window layer's toolkits, which carry out
// the seam of platform/.
const std::map<std::string, std::set<std::string>>& Layers()
{
    // The map iterates by name, not in the order written here. A nested folder inherits nothing:
    // platform/qt/ may use platform/ only because its own row says so.
    static const std::map<std::string, std::set<std::string>> layers = {
        {"text", {}},
        {"res", {"text"}},
        {"res/art", {}},
        {"discovery", {"text"}},
        {"net", {"text"}},
        {"settings", {"text", "res"}},
        {"model", {"text", "res", "discovery"}},
        {"changes", {"text", "res", "discovery", "settings", "model"}},
        {"session", {"text", "res", "discovery", "net", "settings", "model", "changes"}},
        {"platform", {"text", "res", "discovery"}},
        {"controls", {"text", "res", "discovery", "model", "platform"}},
        {"dialogs",
         {"text", "res", "discovery", "net", "settings", "model", "changes", "session", "platform", "controls"}},
        {"app",
         {"text", "res", "discovery", "net", "settings", "model", "changes", "session", "platform", "controls",
          "dialogs"}},
        {"platform/qt", {"text", "res", "discovery", "platform"}},
        {"platform/win32", {"text", "res", "discovery", "platform"}},
        {"cli", {"text", "res", "discovery", "net", "settings", "model", "changes", "session"}},
        {"tools", {"text", "res", "discovery"}},
    };
    return layers;
}

// The checked folder a path (relative, with '/') lies in: the longest one that holds it.
std::string LayerOf(const std::string& relative)
{
    std::string best;
    for (const auto& [folder, allowed] : Layers()) {
        // The added slash keeps "res" from claiming "resources/a.h". "res/art/a.h" starts with
        // both "res/" and "res/art/", and the longer one wins.
        if (relative.rfind(folder + "/", 0) == 0 && folder.size() > best.size())
            best = folder;
    }
    return best;
}

bool IsSource(const fs::path& path)
{
    const std::string ext = path.extension().string();
    // For Version.h.in the extension is ".in" and the stem "Version.h", so it counts; notes.in
    // does not.
    return ext == ".h" || ext == ".cpp" || (ext == ".in" && path.stem().extension() == ".h");
}

// A header's name as sources include it (Version.h.in is included as Version.h).
std::string IncludedName(const fs::path& path)
{
    return path.extension() == ".in" ? path.stem().string() : path.filename().string();
}

// The set yields names sorted: {"text", "res"} reads "res/, text/".
std::string Joined(const std::set<std::string>& folders)
{
    if (folders.empty())
        return "nothing of ours";
    std::string text;
    for (const auto& folder : folders)
        text += (text.empty() ? "" : ", ") + folder + "/";
    return text;
}

bool IsQtHeader(const std::string& name) { return name.size() > 1 && name[0] == 'Q'; }

bool IsWindowsHeader(std::string name)
{
    // Lowered first, so <Windows.h> and <windows.h> are the same header. The unsigned char keeps
    // tolower within its valid range.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::set<std::string> windows = {
        "windows.h", "winsock2.h", "ws2tcpip.h", "iphlpapi.h", "shlobj.h",   "commctrl.h", "shellapi.h",
        "objbase.h", "psapi.h",    "mswsock.h",  "winternl.h", "windowsx.h", "commdlg.h",  "knownfolders.h"};
    return windows.count(name) != 0;
}

// Where a toolkit's or a system's window headers may stand: the rules include no toolkit.
std::string ToolkitBreach(const std::string& layer, const std::string& file, const std::string& header)
{
    if (IsQtHeader(header) && layer != "platform/qt" && layer != "res/art")
        return "Qt headers belong in platform/qt/ only";
    if (IsWindowsHeader(header) && layer != "platform/win32" && layer != "net"
        && fs::path(file).filename().string().find("Win32") == std::string::npos)
        return "Windows headers belong in platform/win32/, net/ or a file named for Win32";
    // Empty means no breach; the caller tests for that.
    return {};
}

}   // namespace

// The header map must be complete before any source is read, because a file may include a header
// from a folder walked later.
std::vector<IncludeBreach> FindIncludeBreaches(const fs::path& root)
{
    std::vector<std::pair<std::string, std::string>> sources;   // relative path, its layer
    std::map<std::string, std::string> headerLayer;             // included name -> layer
    for (const auto& [folder, allowed] : Layers()) {
        const fs::path dir = root / folder;
        // The directory iterator would throw on a missing folder; skipping it lets a tree hold
        // only some of the layers.
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string layer = LayerOf(relative);
            // The walk of res/ also reaches res/art/a.h, whose layer is "res/art"; without this it
            // would be listed twice.
            if (layer != folder)
                continue;   // listed under the deeper folder that holds it
            sources.emplace_back(relative, layer);
            if (entry.path().extension() != ".cpp")
                headerLayer.emplace(IncludedName(entry.path()), layer);
        }
    }
    // Directory order is unspecified; sorting by path makes the breaches come out by file, then by
    // line.
    std::sort(sources.begin(), sources.end());

    // Group 1 is the opening delimiter, group 2 the path between the delimiters.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<IncludeBreach> breaches;
    for (const auto& [relative, layer] : sources) {
        std::ifstream in(root / relative);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(text, match, include))
                continue;
            // Only the last part counts: "../text/Utf8.h" is looked up as Utf8.h.
            const std::string header = fs::path(match[2].str()).filename().string();
            if (match[1] == "<") {
                if (std::string rule = ToolkitBreach(layer, relative, header); !rule.empty())
                    breaches.push_back({relative, number, rule + ": <" + match[2].str() + ">"});
                continue;
            }
            const auto found = headerLayer.find(header);
            // A row does not list its own folder, so this comparison is what permits includes
            // within it.
            if (found == headerLayer.end() || found->second == layer)
                continue;
            const auto& allowed = Layers().at(layer);
            // For cli/Commands.cpp including CVantrelDlg.h, the header's folder is "app", which
            // the cli row lacks: a breach. Session.h is in "session", which it has.
            if (allowed.count(found->second) == 0)
                breaches.push_back({relative, number,
                                    layer + "/ may include only " + Joined(allowed) + ": " + header + " is in "
                                        + found->second + "/"});
        }
    }
    return breaches;
}

std::string BreachLines(const std::vector<IncludeBreach>& breaches)
{
    std::ostringstream out;
    for (const auto& breach : breaches)
        out << breach.file << ':' << breach.line << ": " << breach.rule << '\n';
    return out.str();
}
