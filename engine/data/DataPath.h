#pragma once
// Paths written for another system: "Config.xml" names files with backslashes and with a
// letter case that need not match the files on disk. ResolveDataPath finds them anyway.

#include <filesystem>

#include "engine/base/Text.h"

// Backslashes become slashes. When that path exists it is returned; otherwise each
// component is looked up in its folder ignoring ASCII letter case, and the path found is
// returned. From the first component that matches nothing on, the rest is kept as given.
std::filesystem::path ResolveDataPath(WStringView path);
std::filesystem::path ResolveDataPath(std::string_view utf8Path);
