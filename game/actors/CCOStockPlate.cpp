/*
 * Keeps a pile of up to five equal cakes as one remembered dish, content_, and a number, count_.
 * PutContent shows the picture at index count_ and then raises the count, and GetContent lowers
 * the count and hides the same picture, so the visible pictures are those below count_. Reset
 * clears only the number and Open hides only the pictures, so a fresh start needs both. The three
 * look tables supply the form, the places and the picture of each plate.
 */
#include "game/actors/CCOStockPlate.h"

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"
#include "game/rules/ObjectKind.h"

// The extern declarations in the header give these constants external linkage, which a
// namespace-level const lacks by default. A plate stores only a reference to its look, so the look
// must outlive it.
const StockPlateLook PlateCircleLook{ObjectRingStock,
                                     FormRing,
                                     888,
                                     760,
                                     549,
                                     76,
                                     148,
                                     u"/Objects/RightCake/Circle",
                                     1,
                                     57,
                                     11,
                                     {58, 46, 34, 22, 10},
                                     u"CCOPlateCircle::GetContent"};
const StockPlateLook PlateStarLook{ObjectStarStock,
                                   FormStar,
                                   964,
                                   836,
                                   568,
                                   76,
                                   153,
                                   u"/Objects/RightCake/Star",
                                   2,
                                   52,
                                   9,
                                   {54, 44, 32, 21, 10},
                                   u"CCOPlateStar::GetContent"};
// As on the other plates, narrowX is wideX less 128, and cakeY falls by 10 to 12 pixels per cake,
// which raises each one above the last.
const StockPlateLook PlateWaveLook{ObjectWaveStock,
                                   FormWave,
                                   1040,
                                   912,
                                   577,
                                   76,
                                   158,
                                   u"/Objects/RightCake/Wave",
                                   0,
                                   57,
                                   6,
                                   {58, 46, 34, 22, 10},
                                   u"CCOPlateWave::GetContent"};

void CCOStockPlate::Initialize() {
    AddChild(&plateImage_);
    for (CKCImage& image : cakeImages_)
        AddChild(&image);
    CCObject::Initialize();
    plateTexture_.LoadFromResourcePath(u"/Location/Objects/RightPlate");
    cakeTexture_.LoadFromResourcePath(look_.cakePath);
    SetRect(KRect(WideMode ? look_.wideX : look_.narrowX, look_.y, look_.width, look_.height));
}

bool CCOStockPlate::Open() {
    const bool opened = CCObject::Open();
    if (opened) {
        plateImage_.SetTexture(&plateTexture_);
        plateImage_.SetPosition(look_.plateX, look_.plateY);
        plateImage_.Hide();
        for (int i = kStockPileSize - 1; i >= 0; --i) {
            cakeImages_[i].SetTexture(&cakeTexture_);
            cakeImages_[i].SetPosition(look_.cakeX, look_.cakeY[i]);
            cakeImages_[i].Hide();
        }
    }
    return opened;
}

void CCOStockPlate::Reset() {
    CCObject::Reset();
    count_ = 0;
}

void CCOStockPlate::SetLevel(std::int32_t level) {
    CCObject::SetLevel(level);
    // Only the plate's own picture follows the level; the cake pictures change in PutContent,
    // GetContent and Open.
    plateImage_.SetVisible(level != 0);
}

bool CCOStockPlate::PutContent(Dish dish) {
    const bool plain = dish.type == DishCake && dish.form == look_.form &&
                       dish.additionCount == 0 && dish.layerCount == 1 &&
                       dish.layers[0] == GlazeEmpty;
    // The room test also guards the index below. False tells the caller that the dish was not
    // taken, and nothing has changed by then.
    if (level_ == 0 || dish.dead || !plain || count_ >= kStockPileSize) return false;
    cakeImages_[count_].Show();
    count_ += 1;
    // Replaces the memory of the cakes already there: after putting a cake without a spell and
    // then one with a spell, two takes both return the one with the spell.
    content_ = dish;
    return true;
}

Dish CCOStockPlate::GetContent() {
    if (level_ == 0) return EmptyDish();
    // An empty plate asks for a hint at the mouse position and leaves the count at 0.
    if (count_ == 0) {
        RequestTip(tip_, MouseX, MouseY, 57, {20, 28, 43, 47});
        return EmptyDish();
    }
    // Lowered first, because the top cake of a pile of n has index n - 1. The check that follows
    // keeps that index between 0 and 4 before it is used.
    count_ -= 1;
    if (count_ < 0 || count_ > kStockPileSize - 1) {
        LogFormat(LogException, u"%s: Incorrect dish count - %d", look_.logPrefix, count_);
        return EmptyDish();
    }
    cakeImages_[count_].Hide();
    // Copied before the last take empties content_, or the final cake would come back as the empty
    // dish.
    const Dish taken = content_;
    if (count_ == 0) content_ = EmptyDish();
    return taken;
}

Dish CCOStockPlate::PeekContent() {
    if (level_ == 0 || count_ == 0) return EmptyDish();
    return content_;
}

void CCOStockPlate::DimBody() {
    plateImage_.SetColor(DimTint);
}
void CCOStockPlate::UndimBody() {
    plateImage_.SetColor(NormalTint);
}

// Works on all five pictures, hidden ones included, whatever the count is.
void CCOStockPlate::DimContent() {
    for (CKCImage& image : cakeImages_)
        image.SetColor(DimTint);
}

void CCOStockPlate::UndimContent() {
    for (CKCImage& image : cakeImages_)
        image.SetColor(NormalTint);
}

void CCOStockPlate::Dim() {
    DimContent();
    DimBody();
}

void CCOStockPlate::Undim() {
    UndimContent();
    UndimBody();
}
