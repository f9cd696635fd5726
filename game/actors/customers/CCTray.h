#pragma once
// The tray in front of a seated customer: the items already served to them. It fades in
// from the seating on; served items glide to their places side by side and fade in.

#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "game/actors/CCODish.h"
#include "game/rules/Dish.h"

inline constexpr char16_t TrayPicturePath[] = u"/Customers/Tray/Tray";

class CCTray : public CKCFrame {
  public:
    CCTray() = default;
    ~CCTray() override = default;

    void Initialize() override;
    bool Open() override;
    bool Close() override;
    void Update() override;

    virtual void Dim();
    virtual void Undim();
    // The served items (the empty dish for one not served). Without keepLayout the tray
    // starts transparent and the icons take their places at once; with it they glide there.
    virtual void SetContent(Dish cake, Dish drink, bool keepLayout);

    CKCImage& TrayImage() { return tray_; }
    CCODish& CakeIcon() { return cake_; }
    CCODish& DrinkIcon() { return drink_; }

  private:
    void Targets(float& cakeX, float& drinkX);

    CKCImage tray_;
    CCODish cake_;
    CCODish drink_;
};

// The playing scene's layer after the counter's front wall: the trays and coins of the
// filled seats, drawn over the wall.
class CCClient;
class CCClientFront : public CKComponent {
  public:
    // The customers at the seats, left to right; null for an empty seat.
    explicit CCClientFront(CCClient* const* seats = nullptr) : seats_(seats) {}
    void SetSeats(CCClient* const* seats) { seats_ = seats; }

    void Render() override;
    void Update() override {}

  private:
    CCClient* const* seats_;
};
