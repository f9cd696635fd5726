#pragma once
// A text description of a pack, read into a PackWriter. One command a line:
//
//   subfile zlib|raw [LEVEL]          starts a sub-file (LEVEL: zlib level 0..9, default 6)
//   entry PATH TYPE DATA              an entry of any type with the given bytes
//   double PATH TYPE DATA TYPE DATA   a type-4 entry: colour part, then mask part
//   multi PATH                        a type-5 entry; its parts follow until "end":
//     part TYPE DATA                  a plain part
//     double TYPE DATA TYPE DATA      a type-4 part
//     multi                           a type-5 part, with parts of its own until "end"
//   end
//
// DATA is file:NAME (a file, relative to the description's folder), text:STRING (its
// bytes), hex:0A1B2C or empty. '#' starts a comment; tokens are separated by blanks, and
// "double quotes" hold a token with blanks in it.

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/pack/PackWriter.h"

struct PackDescriptionError {
    int line = 0;
    std::string message;
};

// Adds the described sub-files to `pack`. `baseFolder` is where file: names are found.
// False with the first error in `error`.
bool ReadPackDescription(std::string_view text, const std::filesystem::path& baseFolder,
                         PackWriter& pack, PackDescriptionError& error);

// The usage text of the command line, with the description format.
extern const char* const kPackToolHelp;
