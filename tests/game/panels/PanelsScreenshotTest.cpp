// The pause panel and the result window drawn through the SDL kit under the dummy drivers
// on the pictures and font the content generator makes: parchment between wooden rollers
// over the dimmed screen. With FONDAREL_PANELS_PNG naming a file prefix, each frame checked
// is also saved for a person to look at.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/XMLConfig.h"
#include "engine/data/ResourceFile.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/Font.h"
#include "engine/media/Texture.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubScenePause.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/Generator.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"
#include "tools/pack/PackWriter.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

bool Wanted(const std::string& path) {
    return path == "/Black" || path == "/Menu/Arrow" || path.rfind("/Menu/PanelSmall/", 0) == 0 ||
           path.rfind("/Menu/PanelBig/", 0) == 0 || path.rfind("/Complete/", 0) == 0;
}

bool WritePanelsPack(const std::filesystem::path& path, std::string& error) {
    ResourceList list;
    if (!LoadResourceList(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "resources.tsv", list,
                          error))
        return false;
    PictureMaker pictures{FONDAREL_CONTENT_FONT};
    if (!pictures.IsReady(error)) return false;
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    for (const ResourceSpec& spec : list.entries) {
        if (!spec.IsPicture() || !Wanted(spec.path)) continue;
        const std::uint8_t type =
            spec.kind == EntryKind::Opaque || spec.kind == EntryKind::ListOpaque
                ? ResourceTypeImage
                : ResourceTypeAlphaImage;
        if (spec.kind == EntryKind::List || spec.kind == EntryKind::ListOpaque) {
            std::vector<PackPart> frames;
            for (int i = 0; i < spec.frames; ++i) {
                PackBytes png;
                if (!pictures.MakePng(spec, i, spec.frames, png, error)) return false;
                frames.push_back(PackPart::Leaf(type, std::move(png)));
            }
            sub.AddMulti(spec.path, std::move(frames));
        } else {
            PackBytes png;
            if (!pictures.MakePng(spec, spec.runIndex, spec.runLength, png, error)) return false;
            sub.AddEntry(spec.path, type, std::move(png));
        }
    }
    std::set<char16_t> units;
    for (char c = ' '; c <= '~'; ++c)
        units.insert(static_cast<char16_t>(c));
    BuiltFont font;
    std::vector<char16_t> missing;
    if (!BuildFont(FONDAREL_CONTENT_FONT, kFontCellHeight, units, font, missing, error))
        return false;
    sub.AddEntry("/Fonts/Test", ResourceTypeFont, font.table);
    for (std::size_t page = 0; page < font.pages.size(); ++page) {
        char name[48];
        std::snprintf(name, sizeof name, "/Fonts/Test/%02u", static_cast<unsigned>(page % 100));
        sub.AddEntry(name, ResourceTypeAlphaImage, font.pages[page]);
    }
    return writer.Write(path, &error);
}

class PanelsScreenshotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pack_ =
            std::filesystem::current_path() / ("panels_shots_" + std::to_string(getpid()) + ".pak");
        std::string error;
        ASSERT_TRUE(WritePanelsPack(pack_, error)) << error;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove(pack_, ignored);
    }
    void SetUp() override {
        previousSink_ = SetLogSink([](int, const WString&) {});
        kit = std::make_unique<SdlKit>();
        kit->System_SetWindowClass(u"FondarelPanelsShot" + WidenUtf8(std::to_string(getpid())));
        kit->System_SetStateInt(KitIntState::Width, Width);
        kit->System_SetStateInt(KitIntState::Height, Height);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit->System_PreInitiate());
        ASSERT_TRUE(kit->System_CheckVideoMode());
        ASSERT_TRUE(kit->System_Initiate());
        SetKit(kit.get());
        ScreenWidth = Width;
        ScreenHeight = Height;
        WideMode = 1;
        ResetProfileVariables();
        const std::string xml =
            "<Game><DefaultLocale>en</DefaultLocale><Splash/><Locale lang=\"en\" "
            "name=\"English\"><Header>T</Header><Text id=\"Pause\">Pause</Text><Text "
            "id=\"Pause\" idx=\"1\">Resume</Text><Text id=\"Pause\" idx=\"2\">Restart</Text><Text "
            "id=\"Pause\" idx=\"3\">Exit</Text><Text id=\"OptsMenu\" idx=\"5\">Effects</Text><Text "
            "id=\"OptsMenu\" idx=\"6\">Music</Text><Text id=\"LevelComplete\" "
            "idx=\"9\">Continue</Text><Text id=\"LevelComplete\" idx=\"12\">Quit</Text></Locale>"
            "</Game>";
        ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml));
        ASSERT_NE(OpenResourceFile(WidenUtf8(pack_.string()), 0), nullptr);
        GameFont.Initialize(0);
        GameFont.LoadFromResourcePath(u"/Fonts/Test");
    }
    void TearDown() override {
        CKTexture::UnloadAll();
        GameFont.FreePages();
        CloseAllResourceFiles();
        ResetProfileVariables();
        SetKit(nullptr);
        if (kit) kit->System_Shutdown();
        ScreenWidth = ScreenHeight = 0;
        WideMode = 0;
        SetLogSink(previousSink_);
    }

    void Shoot(CKScene& panel, const char* name) {
        ASSERT_TRUE(kit->Gfx_BeginScene());
        kit->Gfx_Clear(0xFF3C5A3C);  // a green stand-in for the scene below
        panel.Render();
        kit->Graphics().Flush();
        pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
        ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), Width * 4),
                  0)
            << SDL_GetError();
        kit->Gfx_EndScene();
        const char* base = std::getenv("FONDAREL_PANELS_PNG");
        if (base != nullptr && *base != 0) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels.data(), Width, Height, 32, Width * 4, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(IMG_SavePNG(surface, (std::string(base) + name + ".png").c_str()), 0);
            SDL_FreeSurface(surface);
        }
    }
    struct Rgb {
        int r, g, b;
    };
    Rgb At(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * Width + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // Parchment: light and warm.
    void ExpectParchment(int x, int y) const {
        const Rgb p = At(x, y);
        EXPECT_GT(p.r, 180) << x << ", " << y;
        EXPECT_GT(p.r, p.b + 30) << x << ", " << y;
    }
    // Wood: brown, darker than the parchment.
    void ExpectWood(int x, int y) const {
        const Rgb p = At(x, y);
        EXPECT_GT(p.r, p.b + 20) << x << ", " << y;
        EXPECT_LT(p.r, 200) << x << ", " << y;
    }

    std::unique_ptr<SdlKit> kit;
    std::vector<std::uint32_t> pixels;
    static inline std::filesystem::path pack_;
    LogSink previousSink_;
};

TEST_F(PanelsScreenshotTest, PauseIsParchmentBetweenWoodenRollers) {
    CSubScenePause pause;
    pause.Initialize();
    pause.Open();
    for (int i = 0; i < 40; ++i)
        pause.Update();
    Shoot(pause, "pause");
    const int cx = (Width - 580) / 2, cy = (Height - 374) / 2;
    ExpectParchment(cx + 290, cy + 240);
    ExpectWood(cx + 290, cy + 8);   // the top roller
    ExpectWood(cx + 2, cy + 200);   // the side rail
    const Rgb dimmed = At(40, 40);  // the scene below, half dark
    EXPECT_LT(dimmed.g, 0x5A);
    EXPECT_GT(dimmed.g, 0x10);
    pause.Close();
    pause.Free();
}

TEST_F(PanelsScreenshotTest, ResultWindowShowsItsScrollAndCup) {
    CSubSceneComplete window;
    window.Initialize();
    window.ClearLines();
    window.AddLine(u"Customers:", u"", 0, 14, 0);
    window.AddLine(u"Time:", u"s", 0, 185, 180);
    window.AddEmptyLine();
    window.AddLine(u"Wallet:", u"", 100, 640, 0);
    window.SetTitle(u"Gold result!");
    window.SetResult(true, true);
    window.Open();
    for (int i = 0; i < 36 + 11; ++i)
        window.Update();
    window.HandleEvent([] {
        CKEvent escape;
        escape.type = EventKeyPress;
        escape.SetKeyCode(27);
        return escape;
    }());
    for (int i = 0; i < 20; ++i)
        window.Update();
    Shoot(window, "result");
    const int wx = (Width - 960) / 2;
    ExpectParchment(wx + 300, 68 + 400);
    ExpectWood(wx + 480, 68 + 10);
    const Rgb cup = At(wx + 620, 68 + 75 + 70);  // the cup's bowl
    EXPECT_GT(cup.r, 200);
    EXPECT_GT(cup.g, 140);
    EXPECT_LT(cup.b, 120);
    window.Close();
    window.Free();
}

}  // namespace
