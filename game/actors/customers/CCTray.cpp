/*
 * Lays out up to two served dishes on a tray and animates them. SetContent replaces the dishes and
 * sets them on the tray's floor, and without keepLayout also puts them in place; each Update works
 * out the targets again and moves and fades the icons towards them. A separate layer draws the
 * front parts of the filled seats.
 */
#include "game/actors/customers/CCTray.h"

#include <cmath>

#include "game/actors/CCObject.h"
#include "game/actors/customers/CCClient.h"
#include "game/shared/GameGlobals.h"

namespace {

bool IsPresent(CCODish& icon) {
    return icon.PeekContent().type != DishNone;
}

}  // namespace

void CCTray::Initialize() {
    AddChild(&tray_);
    AddChild(&cake_);
    AddChild(&drink_);
    CKCFrame::Initialize();
    if (!TrayTexture.HasSource()) TrayTexture.LoadFromResourcePath(TrayPicturePath);
}

bool CCTray::Open() {
    if (!CKCFrame::Open()) return false;
    tray_.Hide();
    cake_.GetContent();
    drink_.GetContent();
    tray_.SetTexture(&TrayTexture);
    // Targets and SetContent measure from this size, so the texture has to be set first.
    SetSize(tray_.GetWidth(), tray_.GetHeight());
    return true;
}

bool CCTray::Close() {
    TrayTexture.Unload(true);
    return CKCFrame::Close();
}

// Centres the dishes with a gap of 3. On a tray 100 wide, a cake of 40 and a drink of 27 make 70,
// so cakeX is 15 and drinkX 58; a lone dish is centred by itself.
void CCTray::Targets(float& cakeX, float& drinkX) {
    const bool hasCake = IsPresent(cake_);
    const bool hasDrink = IsPresent(drink_);
    float total = hasCake && hasDrink ? 3.0f : 0.0f;
    if (hasCake) total += cake_.GetWidth();
    if (hasDrink) total += drink_.GetWidth();
    float x = (GetWidth() - total) * 0.5f;
    cakeX = x;
    if (hasCake) x += cake_.GetWidth() + 3;
    drinkX = x;
}

void CCTray::SetContent(Dish cake, Dish drink, bool keepLayout) {
    cake_.GetContent();
    drink_.GetContent();
    cake_.PutContent(cake);
    drink_.PutContent(drink);
    const bool hasCake = IsPresent(cake_);
    const bool hasDrink = IsPresent(drink_);
    if (!keepLayout) {
        float cakeX = 0;
        float drinkX = 0;
        Targets(cakeX, drinkX);
        if (hasCake) {
            cake_.SetX(cakeX);
        } else {
            // Left at 0 so that a dish added later with keepLayout fades in from nothing.
            cake_.SetAlpha(0);
        }
        if (hasDrink) {
            drink_.SetX(drinkX);
        } else {
            drink_.SetAlpha(0);
        }
        tray_.SetAlpha(0);
        tray_.Show();
    }
    const float height = GetHeight();
    if (hasCake) cake_.SetY(height - cake_.GetHeight() - 3);
    if (hasDrink) drink_.SetY(height - drink_.GetHeight() - 5);
}

void CCTray::Update() {
    float cakeX = 0;
    float drinkX = 0;
    Targets(cakeX, drinkX);
    auto glide = [](CCODish& icon, float target) {
        const float x = icon.GetX();
        // Halves the distance at each update and stops within 1.5: 40 away becomes 20, 10, 5, 2.5,
        // 1.25.
        if (std::fabs(x - target) > 1.5f) icon.SetX((x + target) * 0.5f);
        // The limit keeps the sum inside a byte: 244 gives 254, and from 245 on it is set to 255.
        icon.SetAlpha(
            static_cast<std::uint8_t>(icon.GetAlpha() < 245 ? icon.GetAlpha() + 10 : 255));
    };
    if (IsPresent(cake_)) glide(cake_, cakeX);
    if (IsPresent(drink_)) glide(drink_, drinkX);
    tray_.SetAlpha(static_cast<std::uint8_t>(tray_.GetAlpha() < 252 ? tray_.GetAlpha() + 3 : 255));
    CKCFrame::Update();
}

void CCTray::Dim() {
    tray_.SetColor(DimTint);
    cake_.Dim();
    drink_.Dim();
}

void CCTray::Undim() {
    tray_.SetColor(NormalTint);
    cake_.Undim();
    drink_.Undim();
}

void CCClientFront::Render() {
    if (seats_ == nullptr) return;
    // The array given to SetSeats must hold three entries and outlive its use here.
    for (int seat = 0; seat < 3; ++seat) {
        if (seats_[seat] != nullptr) seats_[seat]->RenderFront();
    }
}
