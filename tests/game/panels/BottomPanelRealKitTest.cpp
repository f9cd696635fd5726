// The bottom panel drawn through the SDL kit under the dummy drivers, read back from the
// software renderer: the clock, the coins and their texts land where the layout puts them,
// on solid pictures and on the placeholder content the generator makes.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>
#include <string>

#include "BottomPanelFixture.h"
#include "engine/media/CKFont.h"
#include "game/panels/CCBottomPanel.h"
#include "game/panels/CCBottomPanelProgress.h"
#include "game/shared/GameGlobals.h"
#include "support/RealKitFixture.h"
#include "tools/content/Sounds.h"

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr std::uint32_t ValueColour = 0xFFFFD535;  // the panel's text colour

// A picture of one colour, saved as PNG bytes.
PackBytes SolidPng(int width, int height, std::uint32_t argb) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, argb);
    PackBytes buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

void PutU32(PackBytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

void PutU16(PackBytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// A font whose every glyph is the same solid 10 x 20 block of its page.
PackBytes BlockFont(WStringView units) {
    PackBytes b;
    PutU32(b, static_cast<std::uint32_t>(units.size()));
    for (char16_t unit : units) {
        PutU32(b, unit);
        PutU32(b, 0);
        for (std::uint16_t v : {0, 0, 10, 20})
            PutU16(b, v);
    }
    return b;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 10) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

class BottomPanelRealKitTest : public ::testing::Test, public RealKitScreen {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelPanelTest", Width, Height));
    }
    void TearDown() override {
        GameFont.FreePages();
        CKTexture::UnloadAll();
        CurrentBottomPanel = nullptr;
        CloseScreen();
    }

    void RenderFrame(CCBottomPanel& panel) {
        ASSERT_NO_FATAL_FAILURE(CaptureFrame(0, [&] { panel.Render(); }));
    }
    // The box around the pixels of the value colour (glyph cores, and their smoothed edges
    // over the dark bar) within a region; empty (x1 < x0) when there are none.
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        bool Empty() const { return x1 < x0; }
    };
    Box ValueColourBox(int left, int top, int right, int bottom) const {
        Box box;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const std::uint32_t p = Pixel(x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r > 200 && g > 160 && g < 235 && b < 110 && r > g) {
                    box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                    box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
                }
            }
        }
        return box;
    }
    // Saves the frame when FONDAREL_PANEL_PNG names a file, so a person can look at it.
    void SaveFrame(const char* suffix) const {
        SaveFrameIfAsked("FONDAREL_PANEL_PNG", std::string(suffix) + ".png");
    }
};

TEST_F(BottomPanelRealKitTest, TheClockAndTheMoneyStandWhereTheLayoutPutsThem) {
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    sub.AddEntry("/Fonts/Test", ResourceTypeFont, BlockFont(u"0123456789:/\u0001\u0002"));
    sub.AddEntry("/Fonts/Test/00", ResourceTypeAlphaImage, SolidPng(16, 20, 0xFFFFFFFF));
    AddPanelResources(sub, SolidPng);
    const auto path = OwnTestFile("panel_real", ".pak");
    ASSERT_TRUE(writer.Write(path));
    CKResourceFile* pack = OpenResourceFile(WidenUtf8(path.string()), 0);
    GameFont.Initialize(0);
    GameFont.LoadFromResourcePath(u"/Fonts/Test");

    CCBottomPanel panel;
    panel.AddTimer(45, 90, 0.7f);
    panel.AddMoney(10, 100, 200, 0.6f);
    panel.Initialize();
    panel.Begin();
    panel.SlideIn();
    for (int frame = 0; frame < 40; ++frame)
        panel.Update();
    ASSERT_FLOAT_EQ(panel.GetY(), Height - 68);
    RenderFrame(panel);

    // Widths 60 + 5 + 84 and 40 + 5 + 0.6 * 48 * 3 * 2; the gap is what is left, halved.
    const float gap = (Width - 149 - 217.8f) / 2;
    const int top = Height - 68;
    const int clockX = static_cast<int>(gap / 2);
    const int coinsX = static_cast<int>(gap / 2 + 149 + gap);
    EXPECT_TRUE(Near(Pixel(10, top + 3), FixturePanelBack)) << std::hex << Pixel(10, top + 3);
    // Clock picture 30 (half the time gone) stands 30 pixels either side of the line y 37.
    EXPECT_TRUE(Near(Pixel(clockX + 30, top + 37), FixtureClockOther, 16))
        << std::hex << Pixel(clockX + 30, top + 37);
    EXPECT_TRUE(Near(Pixel(clockX + 30, top + 4), FixturePanelBack)) << "above the clock";
    // "0:45" at scale 0.7: four glyphs of 7 x 14 pixels from 5 pixels right of the clock.
    const int timerText = clockX + 60 + 5;
    EXPECT_TRUE(Near(Pixel(timerText - 2, top + 12), FixturePanelBack)) << "before the text";
    EXPECT_TRUE(Near(Pixel(timerText + 1, top + 12), ValueColour))
        << std::hex << Pixel(timerText + 1, top + 12);
    EXPECT_TRUE(Near(Pixel(timerText + 26, top + 12), ValueColour));
    EXPECT_TRUE(Near(Pixel(timerText + 32, top + 12), FixturePanelBack)) << "after the text";

    EXPECT_TRUE(Near(Pixel(coinsX + 20, top + 37), FixtureCoins))
        << std::hex << Pixel(coinsX + 20, top + 37);
    // "10", the first goal's mark and "100": six glyphs of 6 x 12 pixels.
    const int moneyText = coinsX + 40 + 5;
    EXPECT_TRUE(Near(Pixel(moneyText - 2, top + 16), FixturePanelBack)) << "before the text";
    EXPECT_TRUE(Near(Pixel(moneyText + 1, top + 16), ValueColour))
        << std::hex << Pixel(moneyText + 1, top + 16);
    EXPECT_TRUE(Near(Pixel(moneyText + 33, top + 16), ValueColour));
    EXPECT_TRUE(Near(Pixel(moneyText + 40, top + 16), FixturePanelBack)) << "after the text";

    // Counting past the first goal: "150", the second goal's mark and "200", one glyph more.
    panel.SetTarget(1, 150);
    for (int frame = 0; frame < 140; ++frame)
        panel.Update();
    RenderFrame(panel);
    EXPECT_EQ(panel.GetElement(1)->label->GetText(), u"150\u0001200");
    EXPECT_TRUE(Near(Pixel(moneyText + 39, top + 16), ValueColour));
    EXPECT_TRUE(Near(Pixel(moneyText + 46, top + 16), FixturePanelBack));

    CloseResourceFile(pack);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The panel's pictures, its sounds and a game font as the content generator makes them, in
// one pack: the pictures of the generator's resource list, the font rasterised from the
// TrueType font the generator uses.
bool WriteGeneratedPanelPack(const std::filesystem::path& path, const ResourceList& list,
                             std::string& error) {
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    const auto panel = [](const ResourceSpec& spec) {
        return HasPrefix(spec.path, {"/BottomPanel/"});
    };
    if (!AddGeneratedPictures(sub, list, panel, error)) return false;
    for (const ResourceSpec& spec : list.entries) {
        if (spec.path == "/Sounds/Game/StarReached" || spec.path == "/Sounds/Game/CupReached" ||
            spec.path == "/Sounds/Common/Click") {
            PackBytes wav;
            if (!MakeSound(spec.path, spec.look, wav, error)) return false;
            sub.AddEntry(spec.path, 2, std::move(wav));
        }
    }
    std::set<char16_t> units;
    for (char16_t c : WStringView(u"0123456789:/Pause\u0001\u0002"))
        units.insert(c);
    return AddGeneratedFont(sub, "/Fonts/Test", units, error) && writer.Write(path, &error);
}

// A single picture of the list as the generator draws it.
Canvas DrawPicture(const ResourceList& list, const std::string& path) {
    PictureMaker pictures{FONDAREL_CONTENT_FONT};
    for (const ResourceSpec& spec : list.entries) {
        if (spec.path == path) return pictures.Draw(spec, spec.runIndex, spec.runLength);
    }
    return Canvas{0, 0};
}

// The clock picture `frame` as the generator draws it, its mask's blue channel as alpha.
struct GeneratedClock {
    Canvas colour{0, 0};
    Canvas mask{0, 0};
};

GeneratedClock DrawClock(const ResourceList& list, int frame) {
    PictureMaker pictures{FONDAREL_CONTENT_FONT};
    char name[32];
    std::snprintf(name, sizeof name, "/BottomPanel/Clock/%02d_c", frame);
    GeneratedClock clock;
    for (const ResourceSpec& spec : list.entries) {
        if (spec.path == name) clock.colour = pictures.Draw(spec, frame, 61);
        if (spec.path == "/BottomPanel/Clock/mask") clock.mask = pictures.Draw(spec, 0, 1);
    }
    return clock;
}

TEST_F(BottomPanelRealKitTest, ThePlayingScenesBarOnGeneratedContent) {
    ResourceList list;
    std::string error;
    ASSERT_TRUE(LoadGeneratedList(list, error)) << error;
    const auto path = OwnTestFile("panel_generated", ".pak");
    ASSERT_TRUE(WriteGeneratedPanelPack(path, list, error)) << error;
    CKResourceFile* pack = OpenResourceFile(WidenUtf8(path.string()), 0);
    ASSERT_NE(pack, nullptr);
    GameFont.Initialize(0);
    GameFont.LoadFromResourcePath(u"/Fonts/Test");
    ClickSound.Initialize(u"/Sounds/Common/Click", SoundGroupEffects, false, 255, false);

    // The playing scene's bar: the level clock, the money bar, the money and the pause button,
    // with the first level's goals, half its time gone and 120 earned.
    CCBottomPanel panel;
    const std::int32_t timer = panel.AddTimer(0, 0, 0.7f);
    const std::int32_t progress = panel.AddProgress(0, 1000, 2000);
    const std::int32_t money = panel.AddMoney(0, 0, 0, 0.6f);
    panel.AddButton(u"Pause");
    panel.Initialize();
    panel.SetValue(timer, 45, 90);
    panel.SetProgress(progress, 0, 160, 230);
    panel.SetMoney(money, 0, 160, 230);
    panel.Begin();
    panel.SlideIn();
    for (int frame = 0; frame < 130; ++frame) {
        panel.SetValue(progress, 120, 0);
        panel.SetTarget(money, 120);
        panel.Update();
    }
    ASSERT_FLOAT_EQ(panel.GetY(), Height - 68);
    ASSERT_EQ(panel.GetValue(money), 120);
    ASSERT_EQ(panel.GetValue(progress), 120);
    RenderFrame(panel);
    SaveFrame("-generated");
    const int top = Height - 68;

    // The clock: picture 30 where the layout put it, drawn through its mask.
    const BottomPanelElement& clockElement = *panel.GetElement(timer);
    ASSERT_EQ(clockElement.image->GetTexture(), panel.GetClockTexture(30));
    const int clockX = static_cast<int>(clockElement.image->GetX());
    const int clockY = top + static_cast<int>(clockElement.image->GetY());
    const GeneratedClock half = DrawClock(list, 30);
    const GeneratedClock full = DrawClock(list, 0);
    const int clockSize = half.colour.Width();
    ASSERT_GT(clockSize, 0);
    ASSERT_EQ(clockElement.image->GetWidth(), clockSize);
    int compared = 0, differing = 0;
    for (int y = 0; y < clockSize; y += 3) {
        for (int x = 0; x < clockSize; x += 3) {
            if ((half.mask.Pixel(x, y) & 0xFF) != 0xFF) continue;
            ++compared;
            EXPECT_TRUE(Near(Pixel(clockX + x, clockY + y), half.colour.Pixel(x, y), 16))
                << x << "," << y << std::hex << " " << Pixel(clockX + x, clockY + y) << " "
                << half.colour.Pixel(x, y);
            differing += !Near(half.colour.Pixel(x, y), full.colour.Pixel(x, y), 16);
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(differing, 0) << "pictures 00 and 30 must tell apart";

    // "0:45" in the value colour from 5 pixels right of the clock, the tops of its glyph
    // cells at the label's y.
    CKCLabel& clockText = *clockElement.label;
    EXPECT_EQ(clockText.GetText(), u"0:45");
    const float clockTextX = clockElement.image->GetX() + clockSize + 5;
    EXPECT_FLOAT_EQ(clockText.GetX(), clockTextX);
    EXPECT_FLOAT_EQ(clockText.GetY(), 37 - 0.7f * 45);
    const Box clockBox =
        ValueColourBox(clockX + clockSize + 1, top, clockX + clockSize + 101, Height);
    ASSERT_FALSE(clockBox.Empty());
    EXPECT_GE(clockBox.x0, static_cast<int>(clockTextX));
    EXPECT_LE(clockBox.x0, static_cast<int>(clockTextX) + 8);
    EXPECT_GE(clockBox.y0, top + static_cast<int>(clockText.GetY()));
    EXPECT_GT(clockBox.x1 - clockBox.x0, 20) << "four glyphs";
    EXPECT_NEAR((clockBox.y0 + clockBox.y1) / 2.0, top + 37, 6) << "centred on the bar's line";

    // The money: the coins picture, then "120", the star goal's mark and "160".
    const BottomPanelElement& moneyElement = *panel.GetElement(money);
    EXPECT_EQ(moneyElement.label->GetText(), u"120\u0002160");
    const int coinsX = static_cast<int>(moneyElement.image->GetX());
    const int coinsY = top + static_cast<int>(moneyElement.image->GetY());
    const Canvas coin = DrawPicture(list, "/BottomPanel/Coins");
    const int coinWidth = coin.Width();
    ASSERT_EQ(moneyElement.image->GetWidth(), coinWidth);
    const int coinMiddleX = coinWidth / 2, coinMiddleY = coin.Height() / 2;
    EXPECT_TRUE(Near(Pixel(coinsX + coinMiddleX, coinsY + coinMiddleY),
                     coin.Pixel(coinMiddleX, coinMiddleY), 16))
        << std::hex << Pixel(coinsX + coinMiddleX, coinsY + coinMiddleY) << " the coin's face";
    const int moneyTextX = coinsX + coinWidth + 5;
    const Box moneyBox =
        ValueColourBox(coinsX + coinWidth + 1, top, coinsX + coinWidth + 161, Height);
    ASSERT_FALSE(moneyBox.Empty());
    EXPECT_GE(moneyBox.x0, moneyTextX);
    EXPECT_LE(moneyBox.x0, moneyTextX + 8);
    EXPECT_GE(moneyBox.y0, top + static_cast<int>(moneyElement.label->GetY()));
    EXPECT_GT(moneyBox.x1 - moneyBox.x0, 40) << "seven glyphs";
    EXPECT_NEAR((moneyBox.y0 + moneyBox.y1) / 2.0, top + 37, 6) << "centred on the bar's line";
    const std::vector<std::uint32_t> before = pixels;

    // Counted past the star goal: "175", the cup goal's mark and "230" in the same place.
    for (int frame = 0; frame < 60; ++frame) {
        panel.SetTarget(money, 175);
        panel.Update();
    }
    RenderFrame(panel);
    SaveFrame("-counted");
    EXPECT_EQ(moneyElement.label->GetText(), u"175\u0001230");
    const Box countedBox =
        ValueColourBox(coinsX + coinWidth + 1, top, coinsX + coinWidth + 161, Height);
    EXPECT_GE(countedBox.x0, moneyTextX);
    EXPECT_LE(countedBox.x0, moneyTextX + 8);
    int changed = 0;
    for (int y = moneyBox.y0; y <= moneyBox.y1; ++y) {
        for (int x = moneyBox.x0; x <= moneyBox.x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * Width + x;
            changed += !Near(before[i], pixels[i], 40);
        }
    }
    EXPECT_GT(changed, 30) << "the text was written again";

    ClickSound.Free();
    CloseResourceFile(pack);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace
