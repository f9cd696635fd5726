#pragma once
// Drawing through the SDL kit under the dummy drivers on the pictures the content generator
// made for the build's content: a pack of its pictures chosen by path (and its font, when a test
// draws text), a window whose frames are read back from the software renderer as ARGB pixels, and
// the frame saved as a PNG for a person to look at when an environment variable names a file.
// A test program using it defines FONDAREL_CONTENT_DATA_DIR and FONDAREL_CONTENT_FONT.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/base/Text.h"
#include "engine/kit/SdlKit.h"
#include "tests/support/BuiltContent.h"
#include "tests/support/TestFolder.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/Generator.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"
#include "tools/pack/PackWriter.h"

// How a test's pack takes the generator's pictures.
struct GeneratedPictures {
    // Lists of more frames than this repeat their first picture, which keeps a test of a
    // long animation quick (0: every frame is drawn).
    int repeatFirstFrameAbove = 0;
    // Told of every picture put in the pack (frame 0 for a single picture).
    std::function<void(const ResourceSpec& spec, int frame, const PackBytes& png)> made;
};

// The generator's resource list, read from the content sources.
inline bool LoadGeneratedList(ResourceList& list, std::string& error) {
    return LoadResourceList(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "resources.tsv",
                            list, error);
}

// Adds the pictures of the list that `wanted` takes to the sub-file, as the generator made
// them for the build's content and with the pack types it gives them.
inline bool AddGeneratedPictures(SubFileBuilder& sub, const ResourceList& list,
                                 const std::function<bool(const ResourceSpec&)>& wanted,
                                 std::string& error, const GeneratedPictures& how = {}) {
    for (const ResourceSpec& spec : list.entries) {
        if (!spec.IsPicture() || !wanted(spec)) continue;
        const std::uint8_t type =
            spec.kind == EntryKind::Opaque || spec.kind == EntryKind::ListOpaque
                ? ResourceTypeImage
                : ResourceTypeAlphaImage;
        std::vector<PackBytes> parts;
        if (!BuiltContent::Parts(spec, parts, error)) return false;
        if (spec.kind == EntryKind::List || spec.kind == EntryKind::ListOpaque) {
            if (static_cast<int>(parts.size()) != spec.frames) {
                error = spec.path + ": " + std::to_string(parts.size()) +
                        " frames in the build's content, " + std::to_string(spec.frames) +
                        " listed";
                return false;
            }
            std::vector<PackPart> frames;
            const bool repeatFirst =
                how.repeatFirstFrameAbove > 0 && spec.frames > how.repeatFirstFrameAbove;
            for (int i = 0; i < spec.frames; ++i) {
                PackBytes png = parts[repeatFirst ? 0 : static_cast<std::size_t>(i)];
                if (how.made) how.made(spec, i, png);
                frames.push_back(PackPart::Leaf(type, std::move(png)));
            }
            sub.AddMulti(spec.path, std::move(frames));
        } else {
            if (how.made) how.made(spec, 0, parts.front());
            sub.AddEntry(spec.path, type, std::move(parts.front()));
        }
    }
    return true;
}

// Adds the game font rasterised from the generator's TrueType font for `units`, under `path`
// with its pages at `path`/00, /01...
inline bool AddGeneratedFont(SubFileBuilder& sub, const std::string& path,
                             const std::set<char16_t>& units, std::string& error) {
    BuiltFont font;
    std::vector<char16_t> missing;
    if (!BuildFont(FONDAREL_CONTENT_FONT, kFontCellHeight, units, font, missing, error))
        return false;
    sub.AddEntry(path, ResourceTypeFont, font.table);
    for (std::size_t page = 0; page < font.pages.size(); ++page) {
        char name[16];
        std::snprintf(name, sizeof name, "/%02u", static_cast<unsigned>(page % 100));
        sub.AddEntry(path + name, ResourceTypeAlphaImage, font.pages[page]);
    }
    return true;
}

// The printable ASCII characters, for a font that draws plain texts.
inline std::set<char16_t> AsciiUnits() {
    std::set<char16_t> units;
    for (char c = ' '; c <= '~'; ++c)
        units.insert(static_cast<char16_t>(c));
    return units;
}

// A pack of the generator's pictures that `wanted` takes, in one sub-file.
inline bool WriteGeneratedPack(const std::filesystem::path& path,
                               const std::function<bool(const ResourceSpec&)>& wanted,
                               std::string& error, const GeneratedPictures& how = {}) {
    ResourceList list;
    if (!LoadGeneratedList(list, error)) return false;
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    if (!AddGeneratedPictures(sub, list, wanted, error, how)) return false;
    return writer.Write(path, &error);
}

// True when the path starts with one of the prefixes.
inline bool HasPrefix(const std::string& path, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (path.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// A file in the program's own temporary folder, which no other test program uses.
inline std::filesystem::path OwnTestFile(const std::string& stem, const std::string& extension) {
    return TestFolder() / (stem + "_" + std::to_string(getpid()) + extension);
}

// The window of the SDL kit under the dummy drivers and the last frame read back from it.
// A fixture takes it as a second base, so its tests reach `kit` and `pixels` as their own.
class RealKitScreen {
  public:
    struct Rgb {
        int r, g, b;
    };

    // Opens a window of the size and makes it the game's kit and screen; call it through
    // ASSERT_NO_FATAL_FAILURE.
    void OpenScreen(const std::string& windowClass, int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
        kit = std::make_unique<SdlKit>();
        kit->System_SetWindowClass(WidenUtf8(windowClass + std::to_string(getpid())));
        kit->System_SetStateInt(KitIntState::Width, width);
        kit->System_SetStateInt(KitIntState::Height, height);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit->System_PreInitiate());
        ASSERT_TRUE(kit->System_CheckVideoMode());
        ASSERT_TRUE(kit->System_Initiate());
        SetKit(kit.get());
        ScreenWidth = static_cast<std::uint16_t>(width);
        ScreenHeight = static_cast<std::uint16_t>(height);
    }
    // The game's kit unset and the window shut.
    void CloseScreen() {
        SetKit(nullptr);
        if (kit != nullptr) kit->System_Shutdown();
    }

    // One frame: the screen cleared to `clear`, `draw` called, and the result read back
    // into `pixels`.
    void CaptureFrame(std::uint32_t clear, const std::function<void()>& draw) {
        ASSERT_TRUE(kit->Gfx_BeginScene());
        kit->Gfx_Clear(clear);
        draw();
        kit->Graphics().Flush();
        pixels.assign(static_cast<std::size_t>(screenWidth_) * screenHeight_, 0);
        ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), screenWidth_ * 4),
                  0)
            << SDL_GetError();
        kit->Gfx_EndScene();
    }

    // The frame's pixel, opaque.
    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * screenWidth_ + x] | 0xFF000000u;
    }
    Rgb ColourAt(int x, int y) const {
        const std::uint32_t p = Pixel(x, y);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // Pixels within the box [x0, x1) x [y0, y1) whose red, green and blue pass the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = Pixel(x, y);
                n += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
            }
        }
        return n;
    }

    // Saves the frame when the environment variable names a file (`tail` appended to its
    // value), so a person can look at it.
    void SaveFrameIfAsked(const char* variable, const std::string& tail = "") const {
        const char* base = std::getenv(variable);
        if (base == nullptr || *base == 0) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(pixels.data()), screenWidth_, screenHeight_, 32,
            screenWidth_ * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(base) + tail).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<SdlKit> kit;
    std::vector<std::uint32_t> pixels;

  private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};
