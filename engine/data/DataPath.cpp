#include "engine/data/DataPath.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)) || fs::exists(p, ec);
}

// The entry of `folder` whose name matches `name` ignoring case; the smallest such name
// when several do, so the answer does not depend on the listing order.
std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string candidate = it->path().filename().string();
        if (EqualIgnoringAsciiCase(candidate, name) && (!best || candidate < *best))
            best = candidate;
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

}  // namespace

fs::path ResolveDataPath(std::string_view utf8Path) {
    std::string slashed(utf8Path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const fs::path asGiven(slashed);
    if (slashed.empty() || Exists(asGiven)) return asGiven;

    // Once a component is missing the rest stays as given, so a file about to be created
    // still lands in the folder that was found.
    fs::path found = asGiven.root_path();
    bool missing = false;
    for (const fs::path& component : asGiven.relative_path()) {
        const std::string name = component.string();
        if (name.empty()) continue;
        const fs::path next = found / component;
        if (missing || name == "." || name == ".." || Exists(next)) {
            found = next;
            continue;
        }
        const std::optional<fs::path> match = FindInFolder(found, name);
        missing = !match;
        found = match ? *match : next;
    }
    return found;
}

fs::path ResolveDataPath(WStringView path) {
    return ResolveDataPath(ToUtf8(path));
}
