#pragma once
// The list of every resource the game looks up, read from resources.tsv: one line per pack
// entry, tab-separated:
//
//   path  type  width  height  frames  pack  subfiles  look
//
// type: opaque (type 0 picture), alpha (type 1 picture), list (type 5 of alpha pictures),
// listopaque (type 5 of opaque pictures), font (type 3 with its pages), sound, music.
// frames: the picture count of a list; for a single picture "k/n" when it is frame k of a
// run of n neighbouring entries, else 1. pack: main or locale. subfiles: the sub-file
// indexes that hold the entry, comma-separated (a copy in each). look: what the
// placeholder shows (see Pictures.h and Sounds.h); left out, a panel for pictures, an effect
// for sounds and a tune for music. Lines starting with '#' are comments; a line repeated
// exactly counts once, while a path given twice in one sub-file otherwise is an error.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class EntryKind { Opaque, Alpha, List, ListOpaque, Font, Sound, Music };
enum class PackKind { Main, Locale };

struct ResourceSpec {
    std::string path;
    EntryKind kind = EntryKind::Alpha;
    int width = 0;
    int height = 0;
    int frames = 1;     // pictures of a list; 1 for a single picture
    int runIndex = 0;   // 0-based place in a run of neighbouring entries
    int runLength = 1;  // length of that run
    PackKind pack = PackKind::Main;
    std::vector<int> subFiles;
    std::string look;
    int line = 0;  // line number in the list, for messages

    bool IsPicture() const {
        return kind == EntryKind::Opaque || kind == EntryKind::Alpha || kind == EntryKind::List ||
               kind == EntryKind::ListOpaque;
    }
    bool IsSound() const { return kind == EntryKind::Sound || kind == EntryKind::Music; }
};

struct ResourceList {
    std::vector<ResourceSpec> entries;
    // Highest sub-file index used in each pack, -1 when none.
    int LastSubFile(PackKind pack) const;
};

// Parses the list's text. False with a message naming the line on the first bad line;
// `out` is then left unchanged.
bool ParseResourceList(std::string_view text, ResourceList& out, std::string& error);
bool LoadResourceList(const std::filesystem::path& file, ResourceList& out, std::string& error);

// Reads a whole file; false when it cannot be read.
bool ReadTextFile(const std::filesystem::path& file, std::string& out);
