/*
 * Reads a text description line by line and fills a PackWriter from it. ReadPackDescription cuts
 * the text into lines and gives them in order to one DescriptionReader, which splits each into
 * tokens and acts on the first. The reader remembers the current sub-file and the multi entries
 * still open, so the meaning of a line depends on those before it. Finish must come last, as it
 * finds what is missing at the end. The first error stops the reading, and entries added until
 * then stay in the pack.
 */
#include "tools/pack/PackDescription.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

// The parser below implements this grammar by hand, so a change to either has to be made in both.
const char* const kPackToolHelp =
    R"(Usage:
  fondarel-pack build DESCRIPTION OUT   build the pack OUT from a description
  fondarel-pack list FILE               list every entry of a pack
  fondarel-pack --help                  show this text

list prints one line per entry: subfile TAB index TAB type TAB size TAB path;
the sub-resources of types 4 and 5 follow their entry, indented two blanks a level.

A description has one command a line:
  subfile zlib|raw [LEVEL]          start a sub-file (LEVEL: zlib level 0..9, default 6)
  entry PATH TYPE DATA              an entry of any type with the given bytes
  double PATH TYPE DATA TYPE DATA   a type-4 entry: colour part, then mask part
  multi PATH                        a type-5 entry; its parts follow until "end":
    part TYPE DATA                  a plain part
    double TYPE DATA TYPE DATA      a type-4 part
    multi                           a type-5 part with parts of its own, until "end"
  end
DATA is file:NAME (a file, relative to the description's folder), text:STRING,
hex:0A1B2C or empty. '#' starts a comment; tokens are separated by blanks, and
"double quotes" hold a token with blanks in it. TYPE is 0..255 (0 opaque picture,
1 picture with alpha, 3 font; sounds take any type).
)";

namespace {

// Keeps references to the caller's folder, pack and error, which must outlive it.
class DescriptionReader {
  public:
    DescriptionReader(const std::filesystem::path& baseFolder, PackWriter& pack,
                      PackDescriptionError& error)
        : baseFolder_(baseFolder), pack_(pack), error_(error) {}

    bool ReadLine(int number, std::string_view line) {
        // Set before anything can fail, because Fail takes the line number from here.
        line_ = number;
        std::vector<std::string> tokens;
        if (!Split(line, tokens)) return false;
        if (tokens.empty()) return true;
        const std::string& command = tokens[0];
        // While a multi is open, its parts and "end" are the only commands allowed; even "subfile"
        // is refused until it is closed.
        if (!lists_.empty()) return ReadPart(command, tokens);
        if (command == "subfile") return ReadSubFile(tokens);
        if (command == "entry" || command == "double" || command == "multi") {
            if (!subFile_) return Fail("an entry needs a subfile line before it");
            if (tokens.size() < 2) return Fail(command + " needs a path");
            if (command == "multi") {
                if (tokens.size() != 2) return Fail("multi takes only a path");
                multiPath_ = tokens[1];
                // Opens the outermost list. The entry is not added yet: ReadPart does that at the
                // matching "end", using the path kept above.
                lists_.emplace_back();
                return true;
            }
            // Token 1 is the path, so the type and data start at index 2. Inside a multi there is
            // no path and they start at 1.
            std::optional<PackPart> part = command == "entry" ? Leaf(tokens, 2) : Double(tokens, 2);
            if (!part) return false;
            subFile_->AddEntry(tokens[1], std::move(*part));
            return true;
        }
        return Fail("unknown command '" + command + "'");
    }

    bool Finish() {
        // Checked first, so an unclosed multi is reported at the last line read.
        if (!lists_.empty()) return Fail("a multi is not closed with end");
        if (pack_.SubFileCount() == 0) return Fail("no subfile described");
        return true;
    }

  private:
    bool ReadSubFile(const std::vector<std::string>& tokens) {
        if (tokens.size() < 2 || tokens.size() > 3 || (tokens[1] != "zlib" && tokens[1] != "raw"))
            return Fail("subfile takes zlib or raw and an optional level");
        int level = 6;
        if (tokens.size() == 3 && (!Number(tokens[2], 0, 9, level))) return false;
        // Later entries go to this sub-file until another "subfile" line replaces the pointer.
        subFile_ = &pack_.AddSubFile(tokens[1] == "zlib", level);
        return true;
    }

    bool ReadPart(const std::string& command, const std::vector<std::string>& tokens) {
        if (command == "end") {
            if (tokens.size() != 1) return Fail("end takes nothing");
            // Closes the innermost list. With multi, multi, part, end, end, the first "end" moves
            // the inner list into the outer one as a single part, and the second leaves the stack
            // empty and adds the entry. The list is moved out before pop_back destroys its slot.
            PackPart list = PackPart::Multi(std::move(lists_.back()));
            lists_.pop_back();
            if (lists_.empty())
                subFile_->AddEntry(multiPath_, std::move(list));
            else
                lists_.back().push_back(std::move(list));
            return true;
        }
        // A nested multi just adds a level; its place in the parent is settled when it ends, after
        // the parts written before it.
        if (command == "multi") {
            if (tokens.size() != 1) return Fail("a multi part takes no path");
            lists_.emplace_back();
            return true;
        }
        std::optional<PackPart> part;
        if (command == "part")
            part = Leaf(tokens, 1);
        else if (command == "double")
            part = Double(tokens, 1);
        else
            return Fail("unknown command '" + command + "' inside a multi");
        if (!part) return false;
        lists_.back().push_back(std::move(*part));
        return true;
    }

    // Reads one type and data pair at index first. The exact token count is required, so surplus
    // tokens are an error and not ignored. An empty result means that Fail has already filled in
    // the error.
    std::optional<PackPart> Leaf(const std::vector<std::string>& tokens, std::size_t first) {
        if (tokens.size() != first + 2) {
            Fail(tokens[0] + " takes a type and data");
            return std::nullopt;
        }
        int type = 0;
        if (!Number(tokens[first], 0, 255, type)) return std::nullopt;
        std::optional<PackBytes> bytes = Data(tokens[first + 1]);
        if (!bytes) return std::nullopt;
        return PackPart::Leaf(static_cast<std::uint8_t>(type), std::move(*bytes));
    }

    std::optional<PackPart> Double(const std::vector<std::string>& tokens, std::size_t first) {
        // Two pairs: colour type and data, then mask type and data. Both parts are plain leaves,
        // so a double can't hold a further double or a multi.
        if (tokens.size() != first + 4) {
            Fail("double takes a type and data for the colour part and for the mask part");
            return std::nullopt;
        }
        int colourType = 0, maskType = 0;
        if (!Number(tokens[first], 0, 255, colourType) ||
            !Number(tokens[first + 2], 0, 255, maskType))
            return std::nullopt;
        std::optional<PackBytes> colour = Data(tokens[first + 1]);
        if (!colour) return std::nullopt;
        std::optional<PackBytes> mask = Data(tokens[first + 3]);
        if (!mask) return std::nullopt;
        return PackPart::Double(
            PackPart::Leaf(static_cast<std::uint8_t>(colourType), std::move(*colour)),
            PackPart::Leaf(static_cast<std::uint8_t>(maskType), std::move(*mask)));
    }

    // The prefix decides the source. "empty" and a bare "text:" both give zero bytes. A text with
    // blanks needs quotes around the whole token, as in "text:a b", since Split knows a quote only
    // at the start of a token.
    std::optional<PackBytes> Data(const std::string& token) {
        if (token == "empty") return PackBytes();
        if (token.starts_with("text:")) return PackBytes(token.begin() + 5, token.end());
        if (token.starts_with("hex:")) {
            const std::string_view digits = std::string_view(token).substr(4);
            if (digits.size() % 2 != 0) {
                Fail("hex data needs two digits a byte");
                return std::nullopt;
            }
            PackBytes bytes;
            for (std::size_t i = 0; i < digits.size(); i += 2) {
                std::uint8_t byte = 0;
                const auto r = std::from_chars(digits.data() + i, digits.data() + i + 2, byte, 16);
                // Both digits must be used: for "1g" from_chars succeeds with 1 but stops after
                // one character, so the pointer test refuses it.
                if (r.ec != std::errc() || r.ptr != digits.data() + i + 2) {
                    Fail("bad hex digits in '" + token + "'");
                    return std::nullopt;
                }
                bytes.push_back(byte);
            }
            return bytes;
        }
        if (token.starts_with("file:")) {
            // An absolute name replaces the base folder, as the path operator / does.
            const std::filesystem::path file = baseFolder_ / token.substr(5);
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                Fail("cannot read " + file.string());
                return std::nullopt;
            }
            // The extra parentheses keep this from being read as a function declaration. The
            // stream is binary and the iterators skip nothing, so blanks and line ends are kept.
            PackBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) {
                Fail("cannot read " + file.string());
                return std::nullopt;
            }
            return bytes;
        }
        Fail("data must be file:, text:, hex: or empty, not '" + token + "'");
        return std::nullopt;
    }

    // The whole token has to be a decimal number within min and max, both included. "7x", "+7" and
    // values too large for an int are refused. On failure value may already have been changed, so
    // callers use it only after true.
    bool Number(const std::string& token, int min, int max, int& value) {
        const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
        if (r.ec != std::errc() || r.ptr != token.data() + token.size() || value < min ||
            value > max)
            return Fail("'" + token + "' is not a number from " + std::to_string(min) + " to " +
                        std::to_string(max));
        return true;
    }

    // For the line: entry "/A b" 1 text:x#y # note, this gives the tokens entry, /A b, 1 and
    // text:x#y. A '#' starts a comment only where a token could begin, and '\r' counts as a blank,
    // so CRLF files work.
    bool Split(std::string_view line, std::vector<std::string>& tokens) {
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) return Fail("a quote is not closed");
                // The quotes are dropped and there is no escape for a quote inside. An empty pair
                // gives an empty token, and text right after the closing quote starts a new token.
                tokens.emplace_back(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                std::size_t end = i;
                while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                       line[end] != '\r')
                    ++end;
                tokens.emplace_back(line.substr(i, end - i));
                i = end;
            }
        }
        return true;
    }

    // Returns false so that a bool method can report and leave in one statement; those returning
    // an optional call it and then return nullopt.
    bool Fail(const std::string& message) {
        error_.line = line_;
        error_.message = message;
        return false;
    }

    const std::filesystem::path& baseFolder_;
    PackWriter& pack_;
    PackDescriptionError& error_;
    // Null until the first "subfile" line. ReadLine refuses entries before that, so ReadPart can
    // use it unchecked.
    SubFileBuilder* subFile_ = nullptr;
    std::string multiPath_;
    // The open multis, outermost first, each with the parts gathered so far. Empty means that the
    // reader is at entry level.
    std::vector<std::vector<PackPart>> lists_;
    int line_ = 0;
};

}  // namespace

bool ReadPackDescription(std::string_view text, const std::filesystem::path& baseFolder,
                         PackWriter& pack, PackDescriptionError& error) {
    DescriptionReader reader(baseFolder, pack, error);
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A newline at the very end leaves an empty text, so no extra line is counted; a last line
        // without one is still read.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!reader.ReadLine(++number, line)) return false;
    }
    // Set on success too, to the number of lines read, or 0 for an empty text, which Finish then
    // refuses for having no sub-file.
    error.line = number;
    return reader.Finish();
}
