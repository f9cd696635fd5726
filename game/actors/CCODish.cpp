/*
 * Turns a Dish value into a small group of images: cake layers or a glass, the additions on them
 * and the spell effects. PutContent hides the old picture, lays out the new one by its type in raw
 * coordinates, adds the effects, and lets FitFrame shift the images so that the dish starts at 0,
 * 0 and the frame has its size. Update then animates the effects and the wobble, and CenterAt
 * places the result by its main image. The textures are shared by the dishes through DishTextures
 * and must be loaded by Initialize before the first PutContent.
 */
#include "game/actors/CCODish.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/media/CKTexture.h"
#include "game/shared/GameGlobals.h"

namespace {

// A glazed layer's picture by form and glaze, the burnt one after the four glazes.
constexpr int kLayerPictures = 5;
// Follows the glazes in the same row of pictures, so a burnt layer of form f is at f * 5 + 4.
constexpr int kBurntPicture = 4;
constexpr int kSparkleFrames = 17;
constexpr int kRainbowFrames = 25;

struct Offset {
    float x, y;
};

// Where a layer stands: the only or upper one at y1, the lower one at y2.
struct LayerRows {
    float y1, y2;
};
// A smaller y is higher up: a two-layer cake of the first form has its lower layer at 22 and its
// upper one at 12, while a single layer stands at 12.
constexpr std::array<LayerRows, kCakeFormCount> kLayerRows{{{12, 22}, {10, 18}, {14, 25}}};

// The effects over a cake, from its top layer, by form and top glaze (Chocolate, Jam,
// Sugarmilk).
struct EffectOffsets {
    Offset rainbow, sparkle;
};
// There is no row for an unglazed top, so the index is the glaze minus one.
constexpr EffectOffsets kCakeEffects[kCakeFormCount][3] = {
    {{{-9, -23}, {-15, -50}}, {{-9, -25}, {-17, -52}}, {{-9, -25}, {-17, -49}}},
    {{{-3, -24}, {-11, -50}}, {{-3, -23}, {-11, -49}}, {{-3, -23}, {-12, -49}}},
    {{{-3, -24}, {-10, -52}}, {{-2, -23}, {-10, -51}}, {{-3, -22}, {-11, -50}}},
};

// Additions on a cake, by form.
struct CakePlaces {
    Offset seasame, nut, strawberry, cherry;
};
constexpr std::array<CakePlaces, kCakeFormCount> kCakePlaces{{
    {{0, 11}, {2, 13}, {16, 0}, {34, 7}},
    {{9, 14}, {8, 12}, {23, 0}, {36, 12}},
    {{4, 16}, {9, 19}, {22, 0}, {38, 12}},
}};

// Additions and effects on a filled glass, by liquid (Water, Cola, Champagne).
struct GlassPlaces {
    Offset cherry, lemon, parasol, rainbow, sparkle;
};
// Measured from the corner of the glass, before FitFrame shifts anything. The index is the liquid
// minus one, as an empty glass has no entry.
constexpr std::array<GlassPlaces, 3> kGlassPlaces{{
    {{9, -5}, {24, -10}, {-17, -17}, {-17, -13}, {-24, -59}},
    {{10, -5}, {24, -10}, {-19, -17}, {-17, -13}, {-25, -56}},
    {{8, -4}, {23, -10}, {-19, -16}, {-17, -11}, {-24, -59}},
}};

const char16_t* const kFormFolders[kCakeFormCount] = {u"/Objects/Circle/", u"/Objects/Star/",
                                                      u"/Objects/Wave/"};
const char16_t* const kLayerNames[kLayerPictures] = {u"StillEmpty", u"StillChoco", u"StillJam",
                                                     u"StillMilk", u"StillFired"};
const char16_t* const kFormNames[kCakeFormCount] = {u"Circle", u"Star", u"Wave"};
const char16_t* const kAdditionNames[kAdditionKindCount] = {u"Cherry",     u"Lemon", u"Seasame",
                                                            u"Strawberry", u"Nut",   u"Parasol"};
const char16_t* const kLiquidFolders[3] = {
    u"/Objects/Water/Additions/", u"/Objects/Cola/Additions/", u"/Objects/Champ/Additions/"};
const char16_t* const kGlassPaths[4] = {u"/Objects/Glass", u"/Objects/WateredGlass",
                                        u"/Objects/ColedGlass", u"/Objects/ChampedGlass"};

// The textures are shared, so a second dish finds them loaded and skips the work.
void LoadOnce(CKTexture& texture, const WString& path) {
    if (!texture.HasSource()) texture.LoadFromResourcePath(path);
}

}  // namespace

void LoadGlassDecorations() {
    DishTextureSet& t = DishTextures;
    for (std::size_t liquid = 0; liquid < 3; ++liquid) {
        LoadOnce(t.parasolsOnGlass[liquid], WString(kLiquidFolders[liquid]) + u"Parasol");
        LoadOnce(t.cherriesOnGlass[liquid], WString(kLiquidFolders[liquid]) + u"Cherry");
        LoadOnce(t.lemonsOnGlass[liquid], WString(kLiquidFolders[liquid]) + u"Lemon");
    }
    // The first frame stands for the whole list, because the frames are loaded together.
    if (!t.sparkleFrames[0].HasSource()) {
        CKTexture::LoadFromMultiResourcePath(t.sparkleFrames.data(), u"/Objects/Spell/Sparkling",
                                             kSparkleFrames);
    }
    if (!t.rainbowFrames[0].HasSource()) {
        CKTexture::LoadFromMultiResourcePath(t.rainbowFrames.data(), u"/Objects/Spell/Rainbow",
                                             kRainbowFrames);
    }
}

namespace {

void LoadDishTextures() {
    DishTextureSet& t = DishTextures;
    for (int form = 0; form < kCakeFormCount; ++form) {
        for (int picture = 0; picture < kLayerPictures; ++picture) {
            // Form 1 with picture 2 goes to slot 1 * 5 + 2 = 7; LayOutCake computes the same
            // index.
            LoadOnce(t.cakeLayers[static_cast<std::size_t>(form * kLayerPictures + picture)],
                     WString(kFormFolders[form]) + kLayerNames[picture]);
        }
        LoadOnce(t.seasameOnCake[static_cast<std::size_t>(form)],
                 WString(u"/Objects/Addition/OnCake/") + kFormNames[form]);
    }
    LoadOnce(t.cherriesOnCake[0], u"/Objects/Addition/InHand/CherryRed");
    LoadOnce(t.cherriesOnCake[1], u"/Objects/Addition/InHand/CherryDark");
    for (int kind = 0; kind < kAdditionKindCount; ++kind) {
        LoadOnce(t.additionsInHand[static_cast<std::size_t>(kind)],
                 WString(u"/Objects/Addition/InHand/") + kAdditionNames[kind]);
    }
    // Here the liquid itself is the index, with the empty glass at 0, unlike the decorations on
    // glasses, which use the liquid minus one.
    for (std::size_t liquid = 0; liquid < 4; ++liquid)
        LoadOnce(t.glasses[liquid], kGlassPaths[liquid]);
    LoadGlassDecorations();
}

// These two checks come before a dish's values are used as array indexes; a dish that fails them
// is not drawn.
bool ValidForm(std::int32_t form) {
    return form >= 0 && form < kCakeFormCount;
}
bool ValidGlaze(std::int32_t glaze) {
    return glaze >= GlazeEmpty && glaze <= GlazeSugarmilk;
}

// Thousandths, so the stated values come out exact.
constexpr double Milli(int value) {
    return value / 1000.0;
}

// The wobble rises slowly to its peak, falls fast below rest, settles there a moment and
// swings back. The points and steps given for it are kept exactly; between the last points
// a monotone cubic (Fritsch-Carlson) joins them without overshooting.
std::array<float, kTremblingLength> BuildTremblingTable() {
    std::array<double, kTremblingLength> v{};
    // The running value is a whole number of thousandths, so the many small steps add up without
    // rounding drift.
    int milli = 1005;
    v[0] = Milli(milli);
    int i = 1;
    // Carries on from the shared index i up to and including last, so the calls must stand in
    // rising order. The first one ends at 1005 + 79 * 5 = 1400, which is 1.4.
    auto steps = [&](int last, auto step) {
        for (; i <= last; ++i) {
            milli += step(i);
            v[static_cast<std::size_t>(i)] = Milli(milli);
        }
    };
    steps(79, [](int) { return 5; });   // 1.4 at 79
    steps(109, [](int) { return 4; });  // 1.52
    steps(129, [](int) { return 3; });  // 1.58
    steps(139, [](int) { return 2; });  // 1.6
    steps(149, [](int) { return 1; });  // 1.61
    // Creeping up to 1.615 at 163, held to 169.
    for (; i <= 169; ++i)
        v[static_cast<std::size_t>(i)] = 1.61 + 0.005 * std::min(i - 149, 14) / 14.0;
    // The loop above wrote its values without touching milli, which still stands at 1610, so it is
    // set to the height just reached.
    milli = 1615;
    steps(190, [](int k) { return -(k - 169); });       // steps 1..21: 1.384 at 190
    steps(201, [](int k) { return -(32 + k - 191); });  // steps 32..42: 0.977 at 201
    // Steps shrinking from 45 to 15: 0.644 at 210, 0.56 at 214.
    constexpr int kEasing[13] = {45, 44, 42, 40, 37, 35, 33, 30, 27, 26, 23, 20, 15};
    // The first step here is for index 202, and 13 entries reach exactly to 214.
    steps(214, [&](int k) { return -kEasing[k - 202]; });

    struct Knot {
        int index;
        double value;
    };
    // The first knot repeats the value the steps ended on, so the two parts join without a jump.
    // The last index, 279, has to be the table's last: a longer table would keep zeros at its end
    // and a shorter one would be written past its end. From 1.003 there the wobble runs on into
    // 1.005 at index 0.
    constexpr Knot knots[] = {{214, 0.56},  {222, 0.56},  {234, 0.62},
                              {250, 0.893}, {263, 0.996}, {279, 1.003}};
    constexpr int n = sizeof knots / sizeof knots[0];
    double slope[n - 1];
    double tangent[n];
    for (int k = 0; k + 1 < n; ++k)
        slope[k] = (knots[k + 1].value - knots[k].value) / (knots[k + 1].index - knots[k].index);
    // Flat ends: the curve leaves the steps at rest and settles before the table starts again.
    tangent[0] = 0;
    tangent[n - 1] = 0;
    for (int k = 1; k + 1 < n; ++k) {
        // A flat or turning neighbour asks for a flat tangent, which keeps the stretch from 214 to
        // 222 at exactly 0.56. It also keeps a zero slope out of the division below.
        if (slope[k - 1] * slope[k] <= 0) {
            tangent[k] = 0;
        } else {
            // Weighted harmonic mean: never overshoots the neighbouring points.
            const double h0 = knots[k].index - knots[k - 1].index;
            const double h1 = knots[k + 1].index - knots[k].index;
            const double w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
            // At index 234 the slopes are 0.005 and about 0.0171 and the weights 44 and 40, which
            // gives a tangent of about 0.0075, nearer to the gentler slope.
            tangent[k] = (w0 + w1) / (w0 / slope[k - 1] + w1 / slope[k]);
        }
    }
    for (int k = 0; k + 1 < n; ++k) {
        const double h = knots[k + 1].index - knots[k].index;
        // Both ends are included, so an inner knot is written twice with the same value.
        for (int j = knots[k].index; j <= knots[k + 1].index; ++j) {
            // The place between the two knots, from 0 to 1, fed into the cubic Hermite form. Index
            // 228 lies halfway from 222 to 234 and comes out at about 0.579, a little under the
            // straight line's 0.59.
            const double t = (j - knots[k].index) / h;
            const double t2 = t * t, t3 = t2 * t;
            v[static_cast<std::size_t>(j)] =
                (2 * t3 - 3 * t2 + 1) * knots[k].value + (t3 - 2 * t2 + t) * h * tangent[k] +
                (-2 * t3 + 3 * t2) * knots[k + 1].value + (t3 - t2) * h * tangent[k + 1];
        }
    }
    std::array<float, kTremblingLength> table{};
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = static_cast<float>(v[k]);
    return table;
}

}  // namespace

const std::array<float, kTremblingLength>& TremblingTable() {
    // Built on the first call and kept, so Update can read it on each tick at no cost.
    static const std::array<float, kTremblingLength> table = BuildTremblingTable();
    return table;
}

// The one list used for drawing order, hiding, tinting and fitting; an image missing here would be
// left out of all four.
std::array<CKCImage*, 11> CCODish::Images() {
    return {&rainbow_,    &bottom_, &top_,     &glass_, &seasame_, &cherry_,
            &strawberry_, &nut_,    &parasol_, &lemon_, &sparkle_};
}

void CCODish::Initialize() {
    // The children are added once, however often Initialize runs.
    if (!childrenAdded_) {
        // Drawing order, back to front.
        for (CKCImage* image : Images())
            AddChild(image);
        childrenAdded_ = true;
    }
    CCObject::Initialize();
    LoadDishTextures();
}

bool CCODish::Open() {
    const bool opened = CCObject::Open();
    if (opened) {
        content_ = Dish{};
        HideAll();
        counter_ = 0;
    }
    return opened;
}

void CCODish::Reset() {
    CCObject::Reset();
    counter_ = 0;
}

void CCODish::HideAll() {
    for (CKCImage* image : Images())
        image->Hide();
}

void CCODish::Place(CKCImage& image, CKTexture* texture, float x, float y) {
    image.SetTexture(texture);
    image.SetPosition(x, y);
    image.Show();
}

// One image per kind of addition, so the same addition twice on a dish is drawn once. An unknown
// kind gives null, which callers have to check.
CKCImage* CCODish::AdditionImage(std::int32_t addition) {
    switch (addition) {
        case AdditionCherry:
            return &cherry_;
        case AdditionLemon:
            return &lemon_;
        case AdditionSeasame:
            return &seasame_;
        case AdditionStrawberry:
            return &strawberry_;
        case AdditionNut:
            return &nut_;
        case AdditionParasol:
            return &parasol_;
        default:
            return nullptr;
    }
}

void CCODish::LayOutCake(const Dish& dish) {
    if (!ValidForm(dish.form)) return;
    const std::size_t form = static_cast<std::size_t>(dish.form);
    // A burnt cake is one picture without rows, additions or effects, so its glazes are not looked
    // at.
    if (dish.dead != 0) {
        Place(top_, &DishTextures.cakeLayers[form * kLayerPictures + kBurntPicture], 0, 0);
        return;
    }
    const int layers = dish.Layers();
    // The glazes are checked before anything is placed, so a bad upper layer does not leave half a
    // cake.
    for (int layer = 0; layer < layers; ++layer) {
        if (!ValidGlaze(dish.layers[static_cast<std::size_t>(layer)])) return;
    }
    auto picture = [&](int layer) {
        return &DishTextures.cakeLayers[form * kLayerPictures +
                                        static_cast<std::size_t>(
                                            dish.layers[static_cast<std::size_t>(layer)])];
    };
    const LayerRows rows = kLayerRows[form];
    if (layers == 1) {
        Place(top_, picture(0), 0, rows.y1);
    } else if (layers == 2) {
        Place(bottom_, picture(0), 0, rows.y2);
        Place(top_, picture(1), 0, rows.y1);
    } else {
        return;  // a cake without a layer has nothing to show
    }
    // The effects are only positioned here; PutContent decides whether they are shown. They hang
    // on the top layer and so rise with it.
    const std::int32_t topGlaze = dish.TopGlaze();
    if (topGlaze != GlazeEmpty) {
        const EffectOffsets& fx = kCakeEffects[form][topGlaze - 1];
        rainbow_.SetPosition(top_.GetX() + fx.rainbow.x, top_.GetY() + fx.rainbow.y);
        sparkle_.SetPosition(top_.GetX() + fx.sparkle.x, top_.GetY() + fx.sparkle.y);
    }
    const CakePlaces& at = kCakePlaces[form];
    for (int k = 0; k < dish.Additions(); ++k) {
        switch (dish.additions[static_cast<std::size_t>(k)]) {
            case AdditionSeasame:
                Place(seasame_, &DishTextures.seasameOnCake[form], at.seasame.x, at.seasame.y);
                break;
            case AdditionNut:
                // Nut and strawberry look the same on a cake as in the hand, while sesame and
                // cherry have pictures of their own for cakes.
                Place(nut_, &DishTextures.additionsInHand[AdditionNut], at.nut.x, at.nut.y);
                break;
            case AdditionStrawberry:
                Place(strawberry_, &DishTextures.additionsInHand[AdditionStrawberry],
                      at.strawberry.x, at.strawberry.y);
                break;
            case AdditionCherry:
                // The red cherry goes on chocolate, the dark one on the other tops.
                Place(cherry_, &DishTextures.cherriesOnCake[topGlaze == GlazeChocolate ? 0 : 1],
                      at.cherry.x, at.cherry.y);
                break;
            default:
                break;  // lemon and parasol belong on glasses
        }
    }
}

void CCODish::LayOutDrink(const Dish& dish) {
    if (dish.liquid < LiquidEmpty || dish.liquid > LiquidChampagne) return;
    Place(glass_, &DishTextures.glasses[static_cast<std::size_t>(dish.liquid)], 0, 0);
    // An empty glass has no additions and no entry in the tables below, where its index would be
    // -1.
    if (dish.liquid == LiquidEmpty) return;
    const std::size_t liquid = static_cast<std::size_t>(dish.liquid - 1);
    const GlassPlaces& at = kGlassPlaces[liquid];
    for (int k = 0; k < dish.Additions(); ++k) {
        switch (dish.additions[static_cast<std::size_t>(k)]) {
            case AdditionCherry:
                Place(cherry_, &DishTextures.cherriesOnGlass[liquid], at.cherry.x, at.cherry.y);
                break;
            case AdditionLemon:
                Place(lemon_, &DishTextures.lemonsOnGlass[liquid], at.lemon.x, at.lemon.y);
                break;
            case AdditionParasol:
                Place(parasol_, &DishTextures.parasolsOnGlass[liquid], at.parasol.x, at.parasol.y);
                break;
            default:
                break;  // cake additions are not drawn on glasses
        }
    }
    rainbow_.SetPosition(at.rainbow.x, at.rainbow.y);
    sparkle_.SetPosition(at.sparkle.x, at.sparkle.y);
}

void CCODish::LayOutAddition(std::int32_t addition) {
    CKCImage* image = AdditionImage(addition);
    // Also guards the texture index in the next line, since an unknown addition has no image.
    if (image == nullptr) return;
    Place(*image, &DishTextures.additionsInHand[static_cast<std::size_t>(addition)], 0, 0);
}

void CCODish::LayOutSpell(std::int32_t spell) {
    if (spell == SpellLighting) Place(rainbow_, &DishTextures.rainbowFrames[0], 0, 0);
    if (spell == SpellSparkling) Place(sparkle_, &DishTextures.sparkleFrames[0], 0, 0);
}

// Replaces whatever was shown, even by the same dish, and restarts the animations through
// FitFrame.
bool CCODish::PutContent(Dish dish) {
    content_ = dish;
    HideAll();
    switch (dish.type) {
        case DishCake:
            LayOutCake(dish);
            break;
        case DishDrink:
            LayOutDrink(dish);
            break;
        case DishAddition:
            if (dish.additionCount > 0) LayOutAddition(dish.additions[0]);
            break;
        case DishSpell:
            LayOutSpell(dish.spell);
            break;
        default:
            break;
    }
    // Burnt cakes and loose additions show no effect, even if a spell is set on them. The layout
    // above has already given the positions.
    const bool effects = (dish.type == DishCake && dish.dead == 0) || dish.type == DishDrink;
    if (effects && dish.spell == SpellLighting) {
        rainbow_.SetTexture(&DishTextures.rainbowFrames[0]);
        rainbow_.Show();
    }
    if (effects && dish.spell == SpellSparkling) {
        sparkle_.SetTexture(&DishTextures.sparkleFrames[0]);
        sparkle_.Show();
    }
    // Has to come after the layout and the effects, as it measures the visible images and moves
    // them. If no part of the dish could be drawn, it also hides an effect switched on above.
    FitFrame();
    return true;
}

void CCODish::FitFrame() {
    counter_ = 0;
    // The effects reach past the dish; the frame fits the dish alone.
    const bool rainbowShown = rainbow_.IsVisible();
    // Remembered so that the effect can be hidden for measuring and brought back afterwards.
    const bool sparkleShown = sparkle_.IsVisible();
    rainbow_.Hide();
    sparkle_.Hide();
    // Starting bounds turned inside out: with nothing visible, right - left stays at -2000 and the
    // empty case below is taken. Image positions must stay well within 1000 for this to work.
    float left = 1000, top = 1000, right = -1000, bottom = -1000;
    for (CKCImage* image : Images()) {
        if (!image->IsVisible()) continue;
        left = std::min(left, image->GetX());
        top = std::min(top, image->GetY());
        right = std::max(right, image->GetX() + image->GetWidth());
        bottom = std::max(bottom, image->GetY() + image->GetHeight());
    }
    rainbow_.SetVisible(rainbowShown);
    sparkle_.SetVisible(sparkleShown);
    if (right - left > 0 && bottom - top > 0) {
        // Hidden images move too, so the dish keeps its arrangement. A parasol at (-17, -17) on a
        // water glass makes left and top -17, and the glass moves from (0, 0) to (17, 17).
        for (CKCImage* image : Images())
            image->SetPosition(image->GetX() - left, image->GetY() - top);
        SetSize(right - left, bottom - top);
    } else {
        HideAll();
        SetSize(0, 0);
    }
}

// Hands the dish over and leaves this view empty; the frame keeps its last size until the next
// PutContent.
Dish CCODish::GetContent() {
    const Dish shown = content_;
    content_ = Dish{};
    HideAll();
    return shown;
}

void CCODish::Update() {
    ++counter_;
    // A rainbow frame lasts 10 updates, so its 25 frames take 250.
    if (counter_ % 10 == 0 && rainbow_.IsVisible()) {
        rainbow_.ReplaceTexture(&DishTextures.rainbowFrames[(counter_ / 10) % kRainbowFrames]);
    }
    if (counter_ % 8 == 0 && sparkle_.IsVisible()) {
        sparkle_.ReplaceTexture(&DishTextures.sparkleFrames[(counter_ / 8) % kSparkleFrames]);
    }
    // 17 frames of 8 updates make 136, so the tint changes just as the sparkle returns to its
    // first frame.
    if (counter_ % 136 == 0) sparkle_.SetColor(SparkleTints[RandomU8(0, 4)]);
    const bool wobbles =
        (content_.type == DishCake && content_.dead == 0) || content_.type == DishDrink;
    if (wobbles && content_.spell == SpellTrembling) {
        const float t = TremblingTable()[counter_ % kTremblingLength];
        // Halves the swing around 1: the table's peak of 1.615 becomes about 1.31 and its low of
        // 0.56 becomes 0.78. The other direction gets 1 / s, so the dish grows thinner as it grows
        // taller and keeps its area.
        const float s = 0.5f * t + 0.5f;
        SetScale(0.5f, 0.95f, 1 / s, s);
    } else {
        // Set on each update without a wobble, so a dish that follows a trembling one does not
        // keep its stretched shape.
        SetScale(0.5f, 0.5f, 1, 1);
    }
    CCObject::Update();
}

void CCODish::Dim() {
    for (CKCImage* image : Images())
        image->SetColor(DimTint);
}

void CCODish::Undim() {
    for (CKCImage* image : Images())
        image->SetColor(NormalTint);
}

// Centres the main image and not the frame, so a parasol or lemon reaching out to one side does
// not push the dish off its place. It reads the positions FitFrame left and so belongs after
// PutContent.
void CCODish::CenterAt(float x, float y) {
    CKCImage* main = nullptr;
    if (content_.type == DishCake) {
        // A burnt cake is drawn by its top image alone, whatever its layer count.
        main = (content_.dead == 0 && content_.Layers() == 2) ? &bottom_ : &top_;
    } else if (content_.type == DishDrink) {
        main = &glass_;
    } else if (content_.type == DishAddition && content_.additionCount > 0) {
        main = AdditionImage(content_.additions[0]);
    }
    // Without a main image, as for an empty dish, the position is kept and just cut to whole
    // numbers below.
    if (main != nullptr) {
        SetPosition(x - main->GetX() - main->GetWidth() / 2,
                    y - main->GetY() - main->GetHeight() / 2);
    }
    // Whole pixels, cut toward zero: 100.5 becomes 100.
    SetPosition(std::trunc(GetX()), std::trunc(GetY()));
}

// Inside the dish's frame and after FitFrame's shift, so it is not (0, 0) when an addition reaches
// out to the left or above the glass.
KPoint CCODish::GetGlassPosition() {
    return glass_.GetPosition();
}
