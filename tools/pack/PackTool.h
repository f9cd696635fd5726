#pragma once
// The command line of the pack tool: build a pack from a description, or list one.

#include <ostream>
#include <string>
#include <vector>

// args excludes the program name. Returns the exit code: 0 done, 1 failed, 2 bad usage.
int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Lists every entry of every sub-file: subfile TAB index TAB type TAB size TAB path, the
// sub-resources indented by two blanks a level below their entry. False when the file or a
// sub-file is damaged (the damage goes to `err`, the rest is still listed).
bool ListPack(const std::string& path, std::ostream& out, std::ostream& err);
