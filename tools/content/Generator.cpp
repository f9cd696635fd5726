/*
 * Reads the two source tables, draws or synthesises each listed entry and writes two packs, a
 * config file and a shortcut. GenerateContent runs in stages that depend on their order: load, one
 * picture maker per thread, the font, the parts in parallel, the error check, then the packs on
 * the calling thread. The workers share the unit list and two atomics but write to separate slots,
 * so they need no lock. Fonts bypass the workers: one built font serves each font entry when the
 * packs are put together.
 */
#include "tools/content/Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/content/FontBuilder.h"
#include "tools/content/Pictures.h"
#include "tools/content/Sounds.h"
#include "tools/pack/PackWriter.h"

namespace {

// Enough to make the content in seconds without taking a shared machine.
constexpr unsigned kMaxGeneratorThreads = 16;

PackBytes Bytes(const std::string& text) {
    return PackBytes(text.begin(), text.end());
}

// The type stored with a picture: 0 when it has no alpha, 1 otherwise. Callers pass picture kinds
// only; a sound or font kind would also come out as 1.
std::uint8_t PictureType(EntryKind kind) {
    return (kind == EntryKind::Opaque || kind == EntryKind::ListOpaque) ? 0 : 1;
}

// The entry's pack part: a picture, a list of pictures or a sound.
bool MakePart(const PictureMaker& pictures, const ResourceSpec& spec, PackPart& part,
              std::string& error) {
    switch (spec.kind) {
        case EntryKind::Opaque:
        case EntryKind::Alpha: {
            PackBytes png;
            // A single picture can still be one step of an animation: the run's index and length
            // are passed where a list passes its frame and frame count.
            if (!pictures.MakePng(spec, spec.runIndex, spec.runLength, png, error)) return false;
            part = PackPart::Leaf(PictureType(spec.kind), std::move(png));
            return true;
        }
        case EntryKind::List:
        case EntryKind::ListOpaque: {
            std::vector<PackPart> frames;
            for (int i = 0; i < spec.frames; ++i) {
                PackBytes png;
                if (!pictures.MakePng(spec, i, spec.frames, png, error)) return false;
                frames.push_back(PackPart::Leaf(PictureType(spec.kind), std::move(png)));
            }
            part = PackPart::Multi(std::move(frames));
            return true;
        }
        case EntryKind::Sound:
        case EntryKind::Music: {
            PackBytes wav;
            if (!MakeSound(spec.path, spec.look, wav, error)) return false;
            // Sounds are read whatever their type; 2 marks them apart from pictures.
            part = PackPart::Leaf(2, std::move(wav));
            return true;
        }
        // Leaves the switch for the error below. GenerateContent skips fonts when it cuts the work
        // into units, so none gets here from there.
        case EntryKind::Font:
            break;
    }
    error = spec.path + ": fonts are built apart";
    return false;
}

}  // namespace

// Collects into a set, so characters that the texts share with the fixed ranges are rasterised
// once.
std::set<char16_t> FontUnits(const std::vector<TextSpec>& texts) {
    std::set<char16_t> units = TextUnits(texts);
    for (char16_t c = 0x20; c < 0x7F; ++c)
        units.insert(c);
    // U+00AA lies in this range already, so inserting the coin below changes nothing today; the
    // two goal marks, 1 and 2, lie outside both ranges and do need their own inserts.
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        units.insert(c);
    units.insert(kCoinGlyph);
    units.insert(kGoldGoalGlyph);
    units.insert(kFirstGoalGlyph);
    return units;
}

bool LoadSources(const ContentSources& sources, ResourceList& list, std::vector<TextSpec>& texts,
                 std::string& error) {
    if (!LoadResourceList(sources.dataDir / "resources.tsv", list, error)) return false;
    std::string tsv;
    const auto textFile = sources.dataDir / "texts.tsv";
    if (!ReadTextFile(textFile, tsv)) {
        error = "cannot read " + textFile.string();
        return false;
    }
    if (!ParseTexts(tsv, texts, error)) {
        // ParseTexts sees only the text and not where it came from, so the file's name is put in
        // front of its message here.
        error = textFile.string() + ": " + error;
        return false;
    }
    return true;
}

bool GenerateContent(const ContentSources& sources, const std::filesystem::path& outDir,
                     std::string& error) {
    ResourceList list;
    std::vector<TextSpec> texts;
    if (!LoadSources(sources, list, texts, error)) return false;

    // Entries are drawn on several threads, each with its own picture maker; the packs are
    // put together afterwards in list order, so the bytes do not depend on the threads.
    const unsigned threadCount =
        std::clamp(std::thread::hardware_concurrency(), 1u, kMaxGeneratorThreads);
    // hardware_concurrency may report 0, which the clamp raises to 1, so makers[0] exists. The
    // makers sit behind pointers: their addresses stay put while the vector grows, and the threads
    // later hold references to them.
    std::vector<std::unique_ptr<PictureMaker>> makers;
    for (unsigned t = 0; t < threadCount; ++t) {
        makers.push_back(std::make_unique<PictureMaker>(sources.fontFile, sources.labels));
        // Makers are built and checked one after another before any worker starts, because their
        // constructor initialises SDL_ttf, which is shared by the whole process.
        if (!makers.back()->IsReady(error)) return false;
    }

    // With an error code instead of an exception, a folder that already exists counts as success.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        error = "cannot create " + outDir.string() + ": " + ec.message();
        return false;
    }

    // The font first, on this thread: font files are opened and rasterised one at a time.
    BuiltFont font;
    // The first font entry builds the font and later ones reuse it; a list without font entries
    // builds none.
    bool fontBuilt = false;
    for (const ResourceSpec& spec : list.entries) {
        if (spec.kind != EntryKind::Font || fontBuilt) continue;
        std::vector<char16_t> missing;
        if (!BuildFont(sources.fontFile, kFontCellHeight, FontUnits(texts), font, missing, error))
            return false;
        // A missing character stops the run, since a text would otherwise have a gap. The message
        // gives the count and the first code: four hex digits and the end mark fit in the eight
        // bytes.
        if (!missing.empty()) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(missing.front()));
            error = "the TrueType font lacks " + std::to_string(missing.size()) +
                    " characters the texts use, the first U+" + code;
            return false;
        }
        fontBuilt = true;
    }

    // The work is cut into single pictures, so that a long animation spreads over every
    // thread instead of holding one back; its frames are put together in order afterwards.
    struct Unit {
        std::size_t entry;
        int frame;  // -1: the whole entry
    };
    std::vector<Unit> units;
    // Both tables are indexed like list.entries and get their full size before the threads start.
    // Growing them later would move slots that workers are writing to.
    std::vector<PackPart> parts(list.entries.size());
    std::vector<std::vector<PackPart>> frames(list.entries.size());
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ResourceSpec& spec = list.entries[i];
        if (spec.kind == EntryKind::Font) continue;
        if (spec.kind == EntryKind::List || spec.kind == EntryKind::ListOpaque) {
            // The frames get their slots now, so a worker can store frame 5 before frame 2 is
            // done. A negative count becomes 0 here and adds no units below.
            frames[i].resize(static_cast<std::size_t>(std::max(spec.frames, 0)));
            for (int f = 0; f < spec.frames; ++f)
                units.push_back({i, f});
        } else {
            units.push_back({i, -1});
        }
    }
    std::vector<std::string> errors(units.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&](const PictureMaker& pictures) {
        while (!failed) {
            // Takes the next unit atomically, so no two threads get the same one. With three units
            // the calls hand out 0, 1 and 2; later calls get 3 or more and end their thread.
            const std::size_t u = next++;
            if (u >= units.size()) return;
            const Unit unit = units[u];
            const ResourceSpec& spec = list.entries[unit.entry];
            bool ok = true;
            if (unit.frame < 0) {
                ok = MakePart(pictures, spec, parts[unit.entry], errors[u]);
            } else {
                PackBytes png;
                ok = pictures.MakePng(spec, unit.frame, spec.frames, png, errors[u]);
                // Stored before ok is looked at; a failed frame never reaches a pack, because its
                // message makes the error check below return first.
                frames[unit.entry][static_cast<std::size_t>(unit.frame)] =
                    PackPart::Leaf(PictureType(spec.kind), std::move(png));
            }
            // The other threads finish the unit they are on and then stop at the loop's test.
            if (!ok) failed = true;
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does its share with makers[0].
    for (unsigned t = 1; t < threadCount; ++t)
        workers.emplace_back(work, std::cref(*makers[t]));
    work(*makers[0]);
    // parts, frames and errors may be read only after these joins, which also make the workers'
    // writes visible here.
    for (std::thread& w : workers)
        w.join();
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const EntryKind kind = list.entries[i].kind;
        if (kind == EntryKind::List || kind == EntryKind::ListOpaque)
            parts[i] = PackPart::Multi(std::move(frames[i]));
    }
    // Reports the first message in unit order, not the first in time.
    for (const std::string& e : errors) {
        if (!e.empty()) {
            error = e;
            return false;
        }
    }

    // Index 0 is the main pack and 1 the locale pack. The same numbers are cast to and from
    // PackKind, so that enum and packNames below must keep this order.
    PackWriter packs[2];
    std::vector<SubFileBuilder*> subFiles[2];
    // Sub-files are made from 0 up to the last one, gaps included, so that an entry's sub-file
    // number indexes the builders directly.
    for (int p = 0; p < 2; ++p) {
        const int last = list.LastSubFile(static_cast<PackKind>(p));
        for (int s = 0; s <= last; ++s)
            subFiles[p].push_back(&packs[p].AddSubFile(true));
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ResourceSpec& spec = list.entries[i];
        auto& builders = subFiles[static_cast<int>(spec.pack)];
        if (spec.kind == EntryKind::Font) {
            // Each sub-file that lists the font gets the table and all its pages, the pages named
            // after the font: page 0 of "/Fonts/ParmaPetit" becomes "/Fonts/ParmaPetit/00".
            for (int s : spec.subFiles) {
                builders[s]->AddEntry(spec.path, 3, font.table);
                for (std::size_t page = 0; page < font.pages.size(); ++page) {
                    char suffix[24];
                    std::snprintf(suffix, sizeof suffix, "/%02zu", page);
                    builders[s]->AddEntry(spec.path + suffix, 1, font.pages[page]);
                }
            }
            continue;
        }
        for (int s : spec.subFiles)
            builders[s]->AddEntry(spec.path, parts[i]);
        // Passed without a move above, as an entry may go into several sub-files; once the last
        // has taken it, this slot's bytes are released early.
        parts[i] = PackPart();
    }

    const ConfigNames names{kMainPackName, kLocalePackName, "Fondarel"};
    const char* packNames[2] = {kMainPackName, kLocalePackName};
    for (int p = 0; p < 2; ++p) {
        std::string why;
        if (!packs[p].Write(outDir / packNames[p], &why)) {
            error = "cannot write " + (outDir / packNames[p]).string() + ": " + why;
            return false;
        }
    }
    std::string why;
    // Comes after the packs, so a pack that cannot be written leaves the folder's Config.xml as it
    // was.
    if (!WriteFileAtomically(outDir / "Config.xml", Bytes(MakeConfigXml(texts, names)), &why)) {
        error = "cannot write Config.xml: " + why;
        return false;
    }
    // The shortcut must exist for the game to start. It names no address, so that leaving
    // the game opens no browser.
    if (!WriteFileAtomically(outDir / "play.url", Bytes("[InternetShortcut]\r\n"), &why)) {
        error = "cannot write play.url: " + why;
        return false;
    }
    return true;
}
