#pragma once
// Opening the web page of an Internet-shortcut file ("play.url": an INI text with a
// "URL=" line) in the user's browser, through xdg-open started directly: no shell ever
// sees the address, and the game does not wait for the browser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The address of the file's first URL= line (the key in any letter case), when it is an
// http or https address of printable characters that cannot pass for an option; else empty.
std::string ReadShortcutUrl(std::string_view fileText);
// Reads the file and starts xdg-open with its address. False when the file has none or
// the program could not be started.
bool OpenUrlShortcut(const std::string& path);

// Starts a program found on PATH with these arguments (argv[0] first) and does not wait.
using SpawnFunction = std::function<bool(const std::vector<std::string>& argv)>;
// Replaces how programs are started (tests record the call); an empty function restores
// posix_spawnp. Returns the previous one.
SpawnFunction SetSpawnFunction(SpawnFunction spawn);
