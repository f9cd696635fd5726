/*
 * Reads generated content back and collects every mismatch with its specification in one report.
 * CheckContent runs a Checker once: it loads the sources, compares Config.xml with the texts,
 * opens the packs that Config.xml names, and then checks the listed entries, decoding their
 * pictures, fonts and sounds. The order matters, since each stage uses what the one before left in
 * the members. Most findings are noted and the run goes on, so one run can show many problems;
 * engine messages logged as errors join the same report.
 */
#include "tools/content/Check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/ImageSize.h"
#include "engine/media/CKFont.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/Pictures.h"

namespace {

// A failed read gives the same empty vector as an empty resource; callers leave it to the decoders
// to report it.
std::vector<std::uint8_t> CopyBytes(CKResource& resource) {
    std::vector<std::uint8_t> bytes(resource.GetSize());
    if (!bytes.empty() && !resource.GetSource()->Read(bytes.data(), 0, resource.GetSize())) {
        bytes.clear();
    }
    return bytes;
}

// Strips spaces but not tabs or line breaks; text of spaces alone becomes empty. The
// specification's text is compared as it stands.
std::string Trimmed(const WString& text) {
    std::string s = ToUtf8(text);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // The last non-space exists because a first one was found: "  ab " has them at 2 and 3, so two
    // characters are kept.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

class Checker {
  public:
    Checker(const ContentSources& sources, const std::filesystem::path& dir)
        : sources_(sources), dir_(dir) {}

    CheckReport Run() {
        // The sink captures this object, so it must be replaced by the previous one before the
        // Checker goes away.
        previousSink_ = SetLogSink([this](int level, const WString& text) {
            if (level <= LogError) Problem("engine: " + ToUtf8(text));
        });
        if (LoadSources(sources_, list_, texts_, error_)) {
            CheckConfig();
            if (OpenPacks()) CheckResources();
            // Runs even when OpenPacks fails, since some sub-files may be open by then. The
            // pointers in packs_ must not be used afterwards.
            CloseAllResourceFiles();
        } else {
            Problem(error_);
        }
        SetLogSink(previousSink_);
        return report_;
    }

  private:
    void Problem(std::string text) { report_.problems.push_back(std::move(text)); }

    // Relative names in Config.xml are taken from the content's directory, not the working
    // directory.
    std::filesystem::path Beside(const WString& name) const {
        std::filesystem::path p(ToUtf8(name));
        return p.is_absolute() ? p : dir_ / p;
    }

    void CheckConfig() {
        const WString file = WidenUtf8((dir_ / "Config.xml").string());
        // The second locale first: the English one stays selected for the texts below.
        for (const TextSpec& t : texts_) {
            // A text whose language cannot be initialized is passed over without a report; the
            // first that can is the one sample taken from the other locales.
            if (t.locale == "en" || !CKXMLConfig::Initialize(file, t.locale)) continue;
            if (!CurrentLocale || CurrentLocale->lang != t.locale) {
                Problem("Config.xml: the system language " + t.locale +
                        " does not select its locale");
            } else if (Trimmed(CKXMLConfig::GetTranslation(t.section, t.id)) != t.text) {
                Problem("Config.xml: " + t.locale + " text " + t.section + "/" +
                        std::to_string(t.id) + " differs");
            }
            // One text of one other locale is enough to show that selection works.
            break;
        }
        if (!CKXMLConfig::Initialize(file, "en")) {
            Problem("Config.xml: cannot be read");
            return;
        }
        if (!CurrentLocale || CurrentLocale->lang != "en")
            Problem("Config.xml: English is not selected");
        if (CKXMLConfig::CountLogos(LogoAtStart) < 1 || CKXMLConfig::CountLogos(LogoAtEnd) < 1) {
            Problem("Config.xml: no start or end logo");
        }
        for (const TextSpec& t : texts_) {
            if (t.locale != "en") continue;
            ++report_.textsChecked;
            if (Trimmed(CKXMLConfig::GetTranslation(t.section, t.id)) != t.text) {
                Problem("Config.xml: text " + t.section + "/" + std::to_string(t.id) + " differs");
            }
        }
        // Read while English is selected, so the locale pack opened later is the English one. If
        // an early return skips this, the names stay empty and OpenPacks reports that.
        mainPack_ = MainResourceFile;
        if (CurrentLocale) localePack_ = CurrentLocale->resourceFile;
        if (!std::filesystem::exists(dir_ / "play.url")) Problem("play.url is missing");
    }

    bool OpenPacks() {
        // The order must follow PackKind's values, as p is cast to it and also indexes packs_.
        const WString names[2] = {mainPack_, localePack_};
        for (int p = 0; p < 2; ++p) {
            if (names[p].empty()) {
                Problem(std::string(p ? "the locale" : "the main") +
                        " pack is not named in Config.xml");
                return false;
            }
            const WString path = WidenUtf8(Beside(names[p]).string());
            // Sub-files are opened from 0 up without gaps, so that packs_[p][s] is sub-file s.
            for (int s = 0; s <= list_.LastSubFile(static_cast<PackKind>(p)); ++s) {
                try {
                    CKResourceFile* file = OpenResourceFile(path, s);
                    if (!file->IsLoaded())
                        Problem(ToUtf8(path) + ": sub-file " + std::to_string(s) +
                                " is unreadable");
                    // An unreadable sub-file is kept too; leaving it out would shift the index of
                    // those after it.
                    packs_[p].push_back(file);
                } catch (const ResourceFileError&) {
                    // A pack that cannot be opened ends the check of resources, while an
                    // unreadable sub-file is just noted.
                    Problem(ToUtf8(path) + ": cannot be read");
                    return false;
                }
            }
        }
        return true;
    }

    bool CheckPicture(const ResourceSpec& spec, int frame, CKResource& r,
                      const std::string& where) {
        int width = 0, height = 0;
        PictureSize(spec, frame, width, height);
        std::vector<std::uint8_t> bytes = CopyBytes(r);
        int w = 0, h = 0;
        // The size is read in two ways, by the engine's own reader here and by SDL_image's decoder
        // below; both must give the expected one.
        if (!ReadImageSize(bytes.data(), bytes.size(), &w, &h)) {
            Problem(where + ": the picture's size cannot be read");
            return false;
        }
        // The final 1 makes SDL_image close the stream. The stream reads from bytes without
        // copying, so the vector must outlive the decoding.
        SDL_Surface* s =
            IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!s) {
            Problem(where + ": does not decode: " + IMG_GetError());
            return false;
        }
        const bool sizeOk = s->w == width && s->h == height && w == s->w && h == s->h;
        if (!sizeOk) {
            Problem(where + ": " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                    ", expected " + std::to_string(width) + "x" + std::to_string(height));
        }
        SDL_FreeSurface(s);
        // Counts pictures that decode, even at the wrong size; the return value also demands the
        // right size.
        ++report_.picturesDecoded;
        return sizeOk;
    }

    void CheckSound(CKResource& r, const std::string& where) {
        std::vector<std::uint8_t> bytes = CopyBytes(r);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // With the mixer open, the sound goes through SDL_mixer's decoders. Otherwise SDL's own
        // loader is used, which understands WAV data alone.
        if (audioOpen_) {
            Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
            // A sound that decodes to no samples counts as a failure, but its chunk still has to
            // be freed.
            if (!chunk || chunk->alen == 0) {
                Problem(where + ": does not decode: " + Mix_GetError());
            } else {
                ++report_.soundsDecoded;
            }
            if (chunk) Mix_FreeChunk(chunk);
            return;
        }
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) || length == 0) {
            Problem(where + ": does not decode: " + SDL_GetError());
        } else {
            ++report_.soundsDecoded;
        }
        // Also reached after a failure: buffer starts as null, which SDL_FreeWAV accepts.
        SDL_FreeWAV(buffer);
    }

    void CheckFont(CKResource& r, const std::string& where) {
        CKFont font;
        font.Initialize(1);
        font.LoadFromResource(&r);
        for (char16_t unit : FontUnits(texts_)) {
            if (!font.HasSymbol(unit)) Problem(where + ": no glyph for U+" + std::to_string(unit));
        }
        if (font.CountPages() < 1) Problem(where + ": no pages");
        for (int page = 0; page < font.CountPages(); ++page) {
            char suffix[24];
            // Page 3 is looked up under the font's path with "/03" added, in the same pack file as
            // the font.
            std::snprintf(suffix, sizeof suffix, "/%02d", page);
            CKResource* picture =
                r.GetOwner()->GetResource(WidenLatin1(std::string(kFontPath) + suffix));
            if (!picture) {
                Problem(where + ": page " + std::to_string(page) + " is missing");
                // A missing page does not end the loop, so the others are still decoded.
                continue;
            }
            std::vector<std::uint8_t> bytes = CopyBytes(*picture);
            SDL_Surface* s =
                IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (!s) Problem(where + ": page " + std::to_string(page) + " does not decode");
            if (s) SDL_FreeSurface(s);
        }
    }

    // `next` is the entry after this one in the list, if any.
    void CheckEntry(const ResourceSpec& spec, const ResourceSpec* next, CKResourceFile& pack,
                    int subFile) {
        // Names the entry in each message, with its pack and sub-file, for example "path (locale
        // 1)".
        const std::string where = spec.path + " (" +
                                  (spec.pack == PackKind::Main ? "main" : "locale") + " " +
                                  std::to_string(subFile) + ")";
        CKResource* r = pack.GetResource(WidenLatin1(spec.path));
        // Counted before the lookup result is tested, so missing entries are included.
        ++report_.resourcesChecked;
        if (!r) {
            Problem(where + ": missing");
            return;
        }
        switch (spec.kind) {
            case EntryKind::Opaque:
            case EntryKind::Alpha: {
                // Pictures with and without alpha have separate resource types, and the pack must
                // hold the one the list asks for.
                const ResourceType type =
                    spec.kind == EntryKind::Opaque ? ResourceTypeImage : ResourceTypeAlphaImage;
                if (r->GetType() != type)
                    Problem(where + ": wrong type " + std::to_string(r->GetType()));
                CheckPicture(spec, 0, *r, where);
                // A run of frames is stepped through by neighbours.
                const CKResource* after = r->GetNeighbour(1);
                // The last frame of a run has no successor to check: in a run of 4, frames 0 to 2
                // are tested. The neighbour in the pack must have the path of the next entry in
                // the list.
                if (spec.runIndex + 1 < spec.runLength &&
                    (!after || !next || ToUtf8(after->GetPath()) != next->path)) {
                    Problem(where + ": the next frame of its run does not follow it");
                }
                break;
            }
            case EntryKind::List:
            case EntryKind::ListOpaque: {
                if (r->GetType() != ResourceTypeMulti) Problem(where + ": not a list");
                // A wrong count is reported, and the pictures that are there are checked all the
                // same.
                if (static_cast<int>(r->GetSubResourceCount()) != spec.frames) {
                    Problem(where + ": " + std::to_string(r->GetSubResourceCount()) +
                            " pictures, expected " + std::to_string(spec.frames));
                }
                for (std::size_t i = 0; i < r->GetSubResourceCount(); ++i) {
                    // Stops at the first bad picture, so that one faulty list does not fill the
                    // report with repeats.
                    if (!CheckPicture(spec, static_cast<int>(i), *r->GetSubResource(i),
                                      where + " picture " + std::to_string(i)))
                        break;
                }
                break;
            }
            case EntryKind::Font:
                if (r->GetType() != ResourceTypeFont) Problem(where + ": not a font");
                CheckFont(*r, where);
                break;
            case EntryKind::Sound:
            case EntryKind::Music:
                CheckSound(*r, where);
                break;
        }
    }

    void CheckResources() {
        // Decoding needs no sound device: the silent driver, unless the caller names one.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
        // The hint above has to be set before this, because SDL picks its driver on
        // initialization. A failure here is no problem in itself: CheckSound falls back to SDL's
        // loader.
        audioOpen_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                     Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0;
        for (std::size_t i = 0; i < list_.entries.size(); ++i) {
            const ResourceSpec& spec = list_.entries[i];
            const ResourceSpec* next =
                i + 1 < list_.entries.size() ? &list_.entries[i + 1] : nullptr;
            // An entry may stand in several sub-files and is checked in each, so it adds to
            // resourcesChecked once for each.
            for (int s : spec.subFiles) {
                auto& packs = packs_[static_cast<int>(spec.pack)];
                if (s < static_cast<int>(packs.size())) CheckEntry(spec, next, *packs[s], s);
            }
        }
        // Comes after the loop because CheckSound needs the mixer open; its chunks are already
        // freed by now.
        if (audioOpen_) Mix_CloseAudio();
    }

    // A reference, so the caller's sources must outlive the Checker.
    const ContentSources& sources_;
    std::filesystem::path dir_;
    ResourceList list_;
    std::vector<TextSpec> texts_;
    std::string error_;
    LogSink previousSink_;
    WString mainPack_, localePack_;
    // Indexed by PackKind, then by sub-file. The files are not deleted here; CloseAllResourceFiles
    // ends their use.
    std::vector<CKResourceFile*> packs_[2];
    bool audioOpen_ = false;
    CheckReport report_;
};

}  // namespace

// Works on the engine's shared state: it leaves the configuration it loaded selected and closes
// all open resource files, including any the caller had opened, so call it when no pack is in use.
CheckReport CheckContent(const ContentSources& sources, const std::filesystem::path& dir) {
    return Checker(sources, dir).Run();
}
