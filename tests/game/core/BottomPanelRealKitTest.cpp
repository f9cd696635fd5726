// The bottom panel drawn through the SDL kit under the dummy drivers, read back from the
// software renderer: the clock, the coins and their texts land where the layout puts them.

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdlib>
#include <memory>

#include "BottomPanelFixture.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/Font.h"
#include "game/core/CCBottomPanel.h"
#include "game/core/GameGlobals.h"

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr std::uint32_t ValueColour = 0xFFFFD535;  // the panel's text colour

// A picture of one colour, saved as PNG bytes.
PackBytes SolidPng(int width, int height, std::uint32_t argb) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, argb);
    // The memory stream cannot grow, so the PNG must fit into this 1 MiB; the buffer is cut to the
    // written length afterwards.
    PackBytes buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument 0 leaves the stream open, so that SDL_RWtell can still report how many
    // bytes were written.
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

// Lowest byte first: 0x11223344 is stored as 44 33 22 11.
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
    // A count followed by 16 bytes for each character, so the 14 characters of the test give 4 +
    // 14 * 16 = 228 bytes. With all glyphs the same size, the width of a text depends only on its
    // length.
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

// Compares the three colour channels one by one and leaves out the top byte, alpha. A difference
// equal to the tolerance still passes.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 10) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

class BottomPanelRealKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit = std::make_unique<SdlKit>();
        // The process id keeps the names of test runs going on side by side apart; the pack file
        // below does the same.
        kit->System_SetWindowClass(u"FondarelPanelTest" + WidenUtf8(std::to_string(getpid())));
        kit->System_SetStateInt(KitIntState::ScreenWidth, Width);
        kit->System_SetStateInt(KitIntState::ScreenHeight, Height);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit->System_PreInitiate());
        ASSERT_TRUE(kit->System_CheckVideoMode());
        ASSERT_TRUE(kit->System_Initiate());
        SetKit(kit.get());
        BottomPanelScreenWidth = Width;
        BottomPanelScreenHeight = Height;
    }
    void TearDown() override {
        // Font pages and textures are released while the kit is still set and running; the
        // shutdown comes last. GoogleTest calls this even after a fatal failure in SetUp.
        GameFont.FreePages();
        CKTexture::UnloadAll();
        SetKit(nullptr);
        CurrentBottomPanel = nullptr;
        if (kit != nullptr) kit->System_Shutdown();
    }

    void RenderFrame(CCBottomPanel& panel) {
        ASSERT_TRUE(kit->Gfx_BeginScene());
        kit->Gfx_Clear(0);
        panel.Render();
        // Flushed first so that drawing still held back reaches the renderer before the read. The
        // read itself comes before the scene ends, as SDL does not keep the back buffer defined
        // after presenting.
        kit->Graphics().Flush();
        pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
        ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), Width * 4),
                  0)
            << SDL_GetError();
        kit->Gfx_EndScene();
    }
    std::uint32_t Pixel(int x, int y) const {
        // Alpha is forced to opaque, so a printed value differs from the expected one only in
        // colour.
        return pixels[static_cast<std::size_t>(y) * Width + x] | 0xFF000000u;
    }

    std::unique_ptr<SdlKit> kit;
    std::vector<std::uint32_t> pixels;
};

TEST_F(BottomPanelRealKitTest, TheClockAndTheMoneyStandWhereTheLayoutPutsThem) {
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    // The two control characters need glyphs as well, since the money label uses such a character
    // as the mark between its numbers.
    sub.AddEntry("/Fonts/Test", ResourceTypeFont, BlockFont(u"0123456789:/\u0001\u0002"));
    sub.AddEntry("/Fonts/Test/00", ResourceTypeAlphaImage, SolidPng(16, 20, 0xFFFFFFFF));
    AddPanelResources(sub, SolidPng);
    const auto path =
        std::filesystem::current_path() / ("panel_real_" + std::to_string(getpid()) + ".pak");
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
    // The panel must have come to rest, as the pixel rows below are counted from y 700; the
    // assertion after the loop makes sure of it.
    for (int frame = 0; frame < 40; ++frame)
        panel.Update();
    ASSERT_FLOAT_EQ(panel.GetY(), Height - 68);
    RenderFrame(panel);

    // Widths 60 + 5 + 84 and 40 + 5 + 0.6 * 48 * 3 * 2; the gap is what is left, halved.
    const float gap = (Width - 149 - 217.8f) / 2;
    // The gap comes to 328.6, so the clock starts at x 164 and the coins at x 641, fractions cut
    // off.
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
    // The text covers x 229 to 256. The samples at 230 and 255 fall into the first and the last
    // glyph, those at 227 and 261 just outside.
    EXPECT_TRUE(Near(Pixel(timerText - 2, top + 12), FixturePanelBack)) << "before the text";
    EXPECT_TRUE(Near(Pixel(timerText + 1, top + 12), ValueColour))
        << std::hex << Pixel(timerText + 1, top + 12);
    EXPECT_TRUE(Near(Pixel(timerText + 26, top + 12), ValueColour));
    EXPECT_TRUE(Near(Pixel(timerText + 32, top + 12), FixturePanelBack)) << "after the text";

    EXPECT_TRUE(Near(Pixel(coinsX + 20, top + 37), FixtureCoins))
        << std::hex << Pixel(coinsX + 20, top + 37);
    // "10", the first goal's mark and "100": six glyphs of 6 x 12 pixels.
    const int moneyText = coinsX + 40 + 5;
    // Six glyphs cover x 686 to 721, so 719 is still text and 726 is background.
    EXPECT_TRUE(Near(Pixel(moneyText - 2, top + 16), FixturePanelBack)) << "before the text";
    EXPECT_TRUE(Near(Pixel(moneyText + 1, top + 16), ValueColour))
        << std::hex << Pixel(moneyText + 1, top + 16);
    EXPECT_TRUE(Near(Pixel(moneyText + 33, top + 16), ValueColour));
    EXPECT_TRUE(Near(Pixel(moneyText + 40, top + 16), FixturePanelBack)) << "after the text";

    // Counting past the first goal: "150", the second goal's mark and "200", one glyph more.
    panel.SetTarget(1, 150);
    // The shown amount climbs over the updates; from 10 to 150 there are 140 to count, and the
    // text is read after as many updates.
    for (int frame = 0; frame < 140; ++frame)
        panel.Update();
    RenderFrame(panel);
    EXPECT_EQ(panel.GetElement(1)->label->GetText(), u"150\u0001200");
    // The seventh glyph stretches the text to x 727: 725 is now text, close to where the
    // background was found before, and 732 is still clear.
    EXPECT_TRUE(Near(Pixel(moneyText + 39, top + 16), ValueColour));
    EXPECT_TRUE(Near(Pixel(moneyText + 46, top + 16), FixturePanelBack));

    CloseResourceFile(pack);
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing, so it cannot fail the test.
    std::filesystem::remove(path, ignored);
}

}  // namespace
