// The dish view drawn through the SDL kit under the dummy drivers on the pictures the content
// generator makes, read back from the software renderer: every layer of a dish shows where
// the layout puts it and nothing later in the drawing order covers it.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "engine/media/CKTexture.h"
#include "game/actors/CCOCursor.h"
#include "game/actors/CCODish.h"
#include "game/actors/CCOTip.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "support/RealKitFixture.h"
#include "tools/content/Texts.h"

namespace {

// Each test shows a component on a screen of this size, captures the frame and compares it with
// pictures decoded while the shared pack was being built. The environment therefore has to run
// before the first test, and the layout and pixel checks below use these same two numbers. Dish
// layers are checked by walking their own picture and skipping what a later layer covers; the hint
// and hand tests sample chosen areas instead. Screen pixels that nothing touched are expected to
// read as opaque black.
constexpr int Width = 1024;
constexpr int Height = 768;

// A picture as the game decodes it: ARGB pixels.
struct Decoded {
    // Both stay 0 when decoding failed, and pixels is then empty.
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Rows lie one after another without padding: with width 40, At(3, 2) reads index 83. There is
    // no bounds check, so callers keep x and y inside the picture.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Converts whatever format the PNG has to ARGB8888, so that alpha can be read as the top byte
// everywhere below. Bytes that SDL_image cannot read give an empty picture.
Decoded Decode(const PackBytes& png) {
    Decoded d;
    SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the stream to SDL_image, which closes it even when loading fails, so there is no
    // close here.
    SDL_Surface* loaded = IMG_Load_RW(in, 1);
    if (loaded == nullptr) return d;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    d.width = argb->w;
    d.height = argb->h;
    d.pixels.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
    // SDL may pad a row, so the source steps by pitch in bytes while the copy is packed by width.
    for (int y = 0; y < d.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < d.width; ++x)
            d.pixels[static_cast<std::size_t>(y * d.width + x)] = row[x];
    }
    SDL_FreeSurface(argb);
    return d;
}

// Compares blue, green and red and leaves alpha out. The tolerance is inclusive per channel:
// 0xFF102030 and 0xFF1C2030 differ by 12 in red, so they match at 12 and not at 11.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

// The generated pictures of the dishes, the hand and the hint bubble, the game font made
// from the generator's texts and the configuration with them, written into one pack that
// stays open for the whole program (the shared dish pictures bind to it once); the
// pictures are kept decoded.
class GeneratedDishPack : public ::testing::Environment {
  public:
    // The steps depend on each other: the pictures and the font go into the sub-file before the
    // pack is written, and the pack is written before it is opened. A fatal failure here keeps
    // googletest from running the tests.
    void SetUp() override {
        ResourceList list;
        std::string error;
        ASSERT_TRUE(LoadGeneratedList(list, error)) << error;
        PackWriter writer;
        SubFileBuilder& sub = writer.AddSubFile(true);
        const auto wanted = [](const ResourceSpec& spec) {
            // The machines' glazing runs and the bottles' filling runs are not the dish's.
            const std::string last = spec.path.substr(spec.path.rfind('/') + 1);
            const bool run = spec.path.find("/Anim") != std::string::npos ||
                             (!last.empty() && last[0] >= '0' && last[0] <= '9');
            // The run filter applies to the objects alone; cursor and tip pictures are taken even
            // when their names are numbered.
            return (HasPrefix(spec.path, {"/Objects/"}) && !run) ||
                   HasPrefix(spec.path, {"/Cursor/", "/Tutorial/Tip"});
        };
        GeneratedPictures how;
        // Called while the pictures are being generated, so it must be set before
        // AddGeneratedPictures. Just frame 0 of a picture is kept, so an animated layer such as
        // the rainbow can be compared with it only while it shows its first frame.
        how.made = [this](const ResourceSpec& spec, int frame, const PackBytes& png) {
            if (frame == 0) pictures[spec.path] = Decode(png);
        };
        ASSERT_TRUE(AddGeneratedPictures(sub, list, wanted, error, how)) << error;
        std::string tsv;
        ASSERT_TRUE(
            ReadTextFile(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "texts.tsv", tsv));
        std::vector<TextSpec> texts;
        ASSERT_TRUE(ParseTexts(tsv, texts, error)) << error;
        ASSERT_TRUE(
            CKXMLConfig::InitializeFromText(MakeConfigXml(texts, {"M.pak", "L.pak", "T"}), "en"));
        ASSERT_TRUE(AddGeneratedFont(sub, "/Fonts/Test", TextUnits(texts), error)) << error;
        path_ = OwnTestFile("dish_generated", ".pak");
        ASSERT_TRUE(writer.Write(path_, &error)) << error;
        pack_ = OpenResourceFile(WidenUtf8(path_.string()), 0);
        ASSERT_NE(pack_, nullptr);
    }
    void TearDown() override {
        // The pack is closed before its file is removed, because Windows refuses to delete an open
        // file. A failed removal is ignored and does not fail the run.
        CloseResourceFile(pack_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    // Decoded first frames by resource path. Tests look them up with at(), so a path that was not
    // generated throws and fails the test instead of comparing with an empty picture.
    std::map<std::string, Decoded> pictures;

  private:
    std::filesystem::path path_;
    CKResourceFile* pack_ = nullptr;
};

// A plain pointer for the tests to reach the pictures; googletest owns the environment and deletes
// it.
GeneratedDishPack* Pack = nullptr;
// The initialiser registers the environment during static initialisation, before the tests run,
// and sets Pack on the way.
[[maybe_unused]] ::testing::Environment* const kPack =
    ::testing::AddGlobalTestEnvironment(Pack = new GeneratedDishPack);

class DishRealKitTest : public ::testing::Test, public RealKitScreen {
  protected:
    // The screen comes first, and if it fails to open the view is never set up and the test body
    // is skipped.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelDishTest", Width, Height));
        view.Initialize();
        view.Open();
    }
    // Font pages and textures are dropped before the screen closes, so that nothing loaded for one
    // test's screen carries over to the next.
    void TearDown() override {
        GameFont.FreePages();
        CKTexture::UnloadAll();
        CloseScreen();
    }

    void RenderFrame() { RenderFrame(view); }
    // Leaves the captured frame in pixels, replacing the previous one. A fatal failure here
    // returns from this helper alone, and the calling test goes on.
    void RenderFrame(CKComponent& drawn) {
        ASSERT_NO_FATAL_FAILURE(CaptureFrame(0, [&] { drawn.Render(); }));
        // FONDAREL_DISH_PNG names a file stem to save each frame under, for a person to
        // look at.
        SaveFrameIfAsked("FONDAREL_DISH_PNG",
                         std::string("-") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(saved++) + ".png");
    }

    // One expected layer. The image belongs to the component under test and must outlive this
    // record; what appears in failure messages.
    struct Layer {
        CKCImage* image;
        std::string picture;  // the resource path of its picture
        const char* what;
    };
    // The layer's opaque picture pixels that no later layer covers, drawn as in its picture.
    // Returns how many were compared.
    int ExpectShows(const Layer& layer, const std::vector<Layer>& drawnAfter) {
        const Decoded& own = Pack->pictures.at(layer.picture);
        // Image positions are relative to the dish, so the dish's own position is added before
        // truncating to whole pixels. The later layers below are converted in the same way to keep
        // the two aligned.
        const int ox = static_cast<int>(view.GetX() + layer.image->GetX());
        const int oy = static_cast<int>(view.GetY() + layer.image->GetY());
        EXPECT_TRUE(layer.image->IsVisible()) << layer.what;
        // A different width means the layer shows some other picture than the one named, which
        // makes the pixel comparison below hard to trust.
        EXPECT_EQ(static_cast<int>(layer.image->GetWidth()), own.width) << layer.what;
        int compared = 0, matching = 0;
        for (int y = 0; y < own.height; ++y) {
            for (int x = 0; x < own.width; ++x) {
                // A partly transparent pixel blends with what lies under it, so its screen colour
                // is not the picture's.
                if ((own.At(x, y) >> 24) != 0xFF) continue;
                bool covered = false;
                for (const Layer& later : drawnAfter) {
                    if (!later.image->IsVisible()) continue;
                    const Decoded& other = Pack->pictures.at(later.picture);
                    // Turns the screen point into the later layer's own coordinates: with ox 100,
                    // x 5 and the later layer at 90, lx is 15.
                    const int lx = ox + x - static_cast<int>(view.GetX() + later.image->GetX());
                    const int ly = oy + y - static_cast<int>(view.GetY() + later.image->GetY());
                    // The range tests come first because At does not check. Here even faint alpha
                    // counts as covering, since it already changes the colour below.
                    if (lx >= 0 && ly >= 0 && lx < other.width && ly < other.height &&
                        (other.At(lx, ly) >> 24) != 0) {
                        covered = true;
                    }
                }
                if (covered) continue;
                ++compared;
                matching += Near(Pixel(ox + x, oy + y), own.At(x, y), 12);
            }
        }
        // Without this a layer hidden completely would pass the next check with 0 of 0.
        EXPECT_GT(compared, 10) << layer.what << " must show somewhere";
        // Integer division rounds the threshold down: of 200 compared pixels 190 must match, of 11
        // it is 10.
        EXPECT_GE(matching, compared * 95 / 100)
            << layer.what << ": " << matching << " of " << compared << " pixels as drawn";
        return compared;
    }

    CCODish view;
    // Numbers the saved frames. The fixture is built anew for each test, so it restarts at 0, and
    // the test's name keeps the files apart.
    int saved = 0;
};

TEST_F(DishRealKitTest, ATwoTierGlazedCakeShowsEveryLayerItsAdditionsAndItsSpell) {
    Dish cake = PlainCake(FormStar);
    cake.layerCount = 2;
    cake.layers = {GlazeJam, GlazeChocolate};
    cake.AppendAddition(AdditionCherry);
    cake.AppendAddition(AdditionSeasame);
    cake.AppendAddition(AdditionStrawberry);
    cake.spell = SpellLighting;
    ASSERT_TRUE(view.PutContent(cake));
    view.CenterAt(300, 300);
    RenderFrame();

    // Listed in the expected drawing order, which differs from the order of the additions: the
    // cherry was appended before the sesame but is drawn over it.
    const Layer rainbow{&view.RainbowImage(), "/Objects/Spell/Rainbow", "the rainbow"};
    const Layer bottom{&view.BottomLayer(), "/Objects/Star/StillJam", "the jam layer below"};
    const Layer top{&view.TopLayer(), "/Objects/Star/StillChoco", "the chocolate layer on top"};
    const Layer seasame{&view.SeasameImage(), "/Objects/Addition/OnCake/Star", "the sesame"};
    const Layer cherry{&view.CherryImage(), "/Objects/Addition/InHand/CherryRed",
                       "the red cherry on chocolate"};
    const Layer strawberry{&view.StrawberryImage(), "/Objects/Addition/InHand/Strawberry",
                           "the strawberry"};
    // Each call passes the layers drawn after its own, so the lists shrink by one until the
    // strawberry, which nothing may cover.
    ExpectShows(rainbow, {bottom, top, seasame, cherry, strawberry});
    ExpectShows(bottom, {top, seasame, cherry, strawberry});
    ExpectShows(top, {seasame, cherry, strawberry});
    ExpectShows(seasame, {cherry, strawberry});
    ExpectShows(cherry, {strawberry});
    ExpectShows(strawberry, {});
    // The layers are what they are: jam red below, chocolate brown on top.
    const std::uint32_t choco = Pixel(static_cast<int>(view.GetX() + view.TopLayer().GetX() + 12),
                                      static_cast<int>(view.GetY() + view.TopLayer().GetY() + 9));
    EXPECT_LT((choco >> 16 & 0xFF), 170u) << std::hex << choco;
    // The shift binds tighter than the mask, so this reads red against blue: 0xFF5A3010 gives 90
    // against 16 + 30 and passes.
    EXPECT_GT((choco >> 16 & 0xFF), (choco & 0xFF) + 30) << "brown: " << std::hex << choco;
    // Nothing is drawn far from the dish.
    EXPECT_EQ(Pixel(600, 600), 0xFF000000u);

    // The rainbow moves on every tenth update.
    const std::vector<std::uint32_t> before = pixels;
    for (int i = 0; i < 10; ++i)
        view.Update();
    // Overwrites pixels, which is why the first frame was copied out.
    RenderFrame();
    int changed = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        changed += !Near(pixels[i], before[i], 8);
    EXPECT_GT(changed, 20) << "the rainbow's next frame";
}

TEST_F(DishRealKitTest, ADrinkShowsItsGlassAndItsAdditions) {
    Dish drink = FilledDrink(LiquidCola);
    drink.AppendAddition(AdditionCherry);
    drink.AppendAddition(AdditionLemon);
    drink.AppendAddition(AdditionParasol);
    ASSERT_TRUE(view.PutContent(drink));
    view.CenterAt(500, 400);
    RenderFrame();

    const Layer glass{&view.GlassImage(), "/Objects/ColedGlass", "the cola glass"};
    // The same image member as on a cake, but in a drink it shows a picture made for the glass.
    const Layer cherry{&view.CherryImage(), "/Objects/Cola/Additions/Cherry", "the cherry"};
    const Layer parasol{&view.ParasolImage(), "/Objects/Cola/Additions/Parasol", "the parasol"};
    const Layer lemon{&view.LemonImage(), "/Objects/Cola/Additions/Lemon", "the lemon"};
    ExpectShows(glass, {cherry, parasol, lemon});
    ExpectShows(cherry, {parasol, lemon});
    ExpectShows(parasol, {lemon});
    ExpectShows(lemon, {});
    // The glass itself is see-through: its cola shows dark brown in the middle of it.
    const int gx = static_cast<int>(view.GetX() + view.GlassImage().GetX());
    const int gy = static_cast<int>(view.GetY() + view.GlassImage().GetY());
    const std::uint32_t cola = Pixel(gx + 16, gy + 50);
    EXPECT_LT(cola >> 16 & 0xFF, 120u) << std::hex << cola;
    EXPECT_GT(cola >> 16 & 0xFF, cola & 0xFF) << "brown, not blue: " << std::hex << cola;
    EXPECT_TRUE(Near(cola, Pack->pictures.at("/Objects/ColedGlass").At(16, 50), 12));
    // Centred on its glass.
    EXPECT_EQ(gx + 16, 500);
    // With the centre asked for at (500, 400), the glass's top left corner must land on (484,
    // 362).
    EXPECT_EQ(gy + 37, 400 - 1);
}

TEST_F(DishRealKitTest, ABurntTwoTierCakeShowsOnlyItsBurntPicture) {
    Dish burnt = PlainCake(FormRing);
    burnt.layerCount = 2;
    burnt.layers = {GlazeJam, GlazeChocolate};
    burnt.AppendAddition(AdditionCherry);
    burnt.spell = SpellSparkling;
    // This flag must override the two layers, the cherry and the spell set above.
    burnt.dead = 1;
    ASSERT_TRUE(view.PutContent(burnt));
    view.CenterAt(200, 200);
    RenderFrame();
    const Layer top{&view.TopLayer(), "/Objects/Circle/StillFired", "the burnt cake"};
    ExpectShows(top, {});
    const Decoded& picture = Pack->pictures.at("/Objects/Circle/StillFired");
    // Centred on the burnt picture; nothing else is drawn.
    EXPECT_EQ(static_cast<int>(view.GetX()), 200 - picture.width / 2);
    // Every second pixel in both directions is sampled, about a quarter of the area: a 70 by 60
    // picture allows fewer than 1060 lit samples. Something drawn inside the picture's rectangle
    // would escape this count, but ExpectShows above compares those pixels.
    int lit = 0;
    for (int y = 0; y < Height; y += 2)
        for (int x = 0; x < Width; x += 2)
            lit += Pixel(x, y) != 0xFF000000u;
    EXPECT_LT(lit, picture.width * picture.height / 4 + 10) << "the picture's pixels alone";
}

TEST_F(DishRealKitTest, EveryHintFitsTheScreenAndItsBubbleShowsAroundItsText) {
    // The font is loaded before any hint is shown, because the checks measure the text's width.
    // The path is the one the environment stored the generated font under.
    GameFont.Initialize(0);
    GameFont.LoadFromResourcePath(u"/Fonts/Test");
    CCOTip tip;
    tip.Initialize();
    tip.Open();
    // Even at the edges every text and its bubble stay on the screen.
    for (std::int32_t id = 0; id < 70; ++id) {
        // Five pixels from the left edge, the middle, and five from the right edge.
        for (float x : {5.0f, 512.0f, 1019.0f}) {
            tip.ShowTip(x, 300, id, {});
            // Fatal, because an empty text would fit anywhere and make the checks below
            // meaningless.
            ASSERT_FALSE(tip.Text().GetText().empty()) << id;
            EXPECT_GE(tip.LeftPiece().GetX(), 0) << id;
            EXPECT_LE(tip.RightPiece().GetX() + tip.RightPiece().GetWidth(), Width) << id;
            EXPECT_LE(tip.Text().GetTextWidth(), Width - 32) << id;
        }
    }
    tip.ShowTip(5, 300, 21, {});
    RenderFrame(tip);
    const Decoded& left = Pack->pictures.at("/Tutorial/TipLeft");
    const int lx = static_cast<int>(tip.LeftPiece().GetX());
    const int ly = static_cast<int>(tip.LeftPiece().GetY());
    int compared = 0, matching = 0;
    for (int y = 0; y < left.height; ++y) {
        for (int x = 0; x < 12; ++x) {  // the cap, left of where the text may reach
            if ((left.At(x, y) >> 24) != 0xFF) continue;
            ++compared;
            matching += Near(Pixel(lx + x, ly + y), left.At(x, y), 12);
        }
    }
    EXPECT_GT(compared, 30);
    EXPECT_GE(matching, compared * 95 / 100);
    // The text in its yellow inside the bubble.
    int yellow = 0;
    // One past the bubble's last column: the end of the scan for text and the base for the check
    // outside it.
    const int right = static_cast<int>(tip.RightPiece().GetX() + tip.RightPiece().GetWidth());
    for (int y = ly; y < ly + 46; ++y) {
        for (int x = lx; x < right; ++x) {
            const std::uint32_t p = Pixel(x, y);
            // Strong red and green with little blue: 0xFFFFCC33 counts, while white fails on its
            // blue.
            yellow += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 150 && (p & 0xFF) < 110;
        }
    }
    EXPECT_GT(yellow, 100) << "the text";
    EXPECT_EQ(Pixel(right + 4, ly + 20), 0xFF000000u) << "nothing past the bubble";
}

TEST_F(DishRealKitTest, TheHandPointsAtThePointerAndCarriesItsItemOnIt) {
    CustomCursor = 1;
    CCOCursor cursor;
    cursor.Initialize();
    cursor.Open();
    MouseX = 400;
    MouseY = 300;
    // Every pose reaches the pointer with its tip.
    for (std::int32_t mode : {HandStill, HandTake, HandPush, HandSpell}) {
        cursor.SetHandMode(mode);
        // Gives the pose time to run on, with the position set again before each update.
        for (int i = 0; i < 60; ++i) {
            cursor.SetPosition(MouseX, MouseY);
            cursor.Update();
        }
        RenderFrame(cursor);
        // Counts lit pixels in the 7 by 7 block around the pointer; at least 9 of the 49 must be
        // lit.
        int near = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                near += Pixel(400 + dx, 300 + dy) != 0xFF000000u;
        EXPECT_GT(near, 8) << "mode " << mode << " animation " << cursor.GetAnimation();
    }
    // Carrying a cake: the cake centred on the pointer and no hand.
    cursor.SetHandMode(HandCarry);
    Dish cake = PlainCake(FormWave);
    cake.layers[0] = GlazeSugarmilk;
    cursor.PutContent(cake);
    cursor.SetPosition(MouseX, MouseY);
    cursor.Update();
    RenderFrame(cursor);
    const Decoded& layer = Pack->pictures.at("/Objects/Wave/StillMilk");
    // The cake is centred, so the pixel under the pointer must be the middle of its picture; a
    // hand drawn over it would change the colour.
    EXPECT_TRUE(Near(Pixel(400, 300), layer.At(layer.width / 2, layer.height / 2), 12))
        << std::hex << Pixel(400, 300);
    // The cake reaches about half its width to the right of the pointer, so a full width away the
    // screen must still be black.
    EXPECT_EQ(Pixel(400 + layer.width, 300), 0xFF000000u);
}

}  // namespace
