// The playing scene's component list, its pictures and sounds, and their places.

#include <initializer_list>
#include <span>

#include "engine/base/Screen.h"
#include "engine/base/Text.h"
#include "engine/config/CKXMLConfig.h"
#include "game/play/CSceneGame.h"

namespace {

// Registers the playing scene's parts, then gives them their pictures, sounds and callbacks. The
// parts, textures and sounds are members of the scene and are passed on by address, so they have
// to stay in place while the scene runs. LoadResources loads textures before attaching them and
// calls PlacePictures once the pictures are set up.
constexpr int kFullVolume = 255;

}  // namespace

void CSceneGame::BuildScene() {
    panel_.AddTimer(0, 0, 0.7f);
    panel_.AddProgress(0, 1000, 2000);
    panel_.AddMoney(0, 0, 0, 0.6f);
    panel_.AddButton(CKXMLConfig::GetTranslation("GamePanel", 0));

    // Starts opaque: Update lowers its alpha from 255 by 5 a frame until the fade-in is over.
    AddComponent(&fade_);
    scenery_.AddTo(*this);
    AddComponent(&intro_);
    AddComponent(&neonLogo_);
    AddComponent(&birdInCage_);
    AddComponent(&aromaLamp_);
    // The figures have different types, so the list names their common base. They are registered
    // once for the whole scene; UpdateSeats switches one on when its customer sits down.
    for (CKComponent* c : std::initializer_list<CKComponent*>{
             &student_, &neila_, &mage_, &ghost_, &twins_, &witch_, &werewolf_, &elfGirl_})
        AddComponent(c);
    AddComponent(&workplace_);
    AddComponent(&cookboard_);
    for (CKComponent* o : std::initializer_list<CKComponent*>{
             &water_, &cola_, &champ_, &glasses_, &circle_, &star_, &wave_, &plateCircle_,
             &plateStar_, &plateWave_, &chocolator_, &jamer_, &milker_})
        AddComponent(o);
    AddComponent(&leftPlate_);
    AddComponent(&rightPlate_);
    AddComponent(&spellList_);
    AddComponent(&dragon_);
    AddComponent(&additions_);
    AddComponent(&workplaceWall_);
    AddComponent(&front_);
    AddComponent(&tip_);
    AddComponent(&panel_);
    AddComponent(&cursor_);
    AddComponent(&black_);
    AddComponent(&paused_);
}

void CSceneGame::LoadResources() {
    workplaceTexture_.LoadFromResourcePath(u"/Location/Workplace");
    cookboardTexture_.LoadFromResourcePath(u"/Location/Cookboard");
    workplaceWallTexture_.LoadFromResourcePath(u"/Location/WorkplaceWall");
    scenery_.LoadResources();
    blackTexture_.LoadFromResourcePath(u"/Black");
    pausedTexture_.LoadFromResourcePath(u"/Paused");

    black_.SetTexture(&blackTexture_);
    paused_.SetTexture(&pausedTexture_);
    workplace_.SetTexture(&workplaceTexture_);
    cookboard_.SetTexture(&cookboardTexture_);
    workplaceWall_.SetTexture(&workplaceWallTexture_);
    PlacePictures();

    panel_.SetClickHandler([this](std::int32_t id) { OnPanelButton(id); });
    // These objects hold a pointer to the tip window and speak through it themselves, whereas the
    // plates below get a callback.
    for (TipSpeaker* speaker :
         std::initializer_list<TipSpeaker*>{&water_, &cola_, &champ_, &glasses_, &circle_, &star_,
                                            &wave_, &chocolator_, &jamer_, &milker_})
        speaker->SetTip(&tip_);
    // The candidates are a view of the caller's list, so they are passed on at once and not kept.
    auto showTip = [this](float x, float y, std::int32_t first,
                          std::span<const std::int32_t> candidates) {
        tip_.ShowTip(x, y, first, candidates);
    };
    plateCircle_.SetTipRequest(showTip);
    plateStar_.SetTipRequest(showTip);
    plateWave_.SetTipRequest(showTip);
    leftPlate_.SetTipRequest(showTip);
    rightPlate_.SetTipRequest(showTip);

    static const char16_t* const kMusic[] = {u"/Sounds/Music/Loc1", u"/Sounds/Music/Loc2",
                                             u"/Sounds/Music/Loc3"};
    for (int i = 0; i < 3; ++i)
        locationMusic_[i].Initialize(kMusic[i], SoundGroupMusic, true, kFullVolume, false);
    glassSound_.Initialize(u"/Sounds/Game/Glass", SoundGroupEffects, false, kFullVolume, false);
    // Shared by bottles and assembly plates, so the click code sets the panning anew after each
    // start; takeCakeSound_ is shared in the same way.
    takeGlassSound_.Initialize(u"/Sounds/Game/TakeGlass", SoundGroupEffects, false, kFullVolume,
                               false);
    putCakeSound_.Initialize(u"/Sounds/Game/PutCake", SoundGroupEffects, false, kFullVolume, false);
    // Played by UpdatePanelValues when the time left is exactly zero.
    timeHasGoneSound_.Initialize(u"/Sounds/Game/TimeHasGone", SoundGroupEffects, false, kFullVolume,
                                 false);
    takeCakeSound_.Initialize(u"/Sounds/Game/TakeCake", SoundGroupEffects, false, kFullVolume,
                              false);
}

// Places authored for the wide layout; the narrow one moves everything 128 to the left.
void CSceneGame::PlacePictures() {
    scenery_.Place();
    workplace_.SetPosition(SceneX(0), 141);
    // Only x depends on the layout: in the narrow one 889 becomes 761, while y stays 456.
    cookboard_.SetPosition(SceneX(889), 456);
    workplaceWall_.SetPosition(SceneX(1139), 276);
}
