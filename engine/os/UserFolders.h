#pragma once
// The user's own folders, in the order the game prefers them as the base of its save
// folder. Each answer is an absolute UTF-8 path, or empty when there is none.

#include <string>

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; with create, the
// folder is made when missing.
std::string UserDataFolder(bool create);
// The documents folder: $XDG_DOCUMENTS_DIR when absolute, else $HOME/Documents when it
// exists; empty when neither.
std::string UserDocumentsFolder();
// $HOME when absolute, else the home folder of the user's account entry.
std::string UserHomeFolder();
// Where the running-instance lock lives: $XDG_RUNTIME_DIR when it is an absolute path to
// a folder, else empty (the caller chooses a fallback).
std::string UserRuntimeFolder();
