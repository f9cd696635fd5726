// The levels map's frame: pointer, ambience, birds, highlight, fades, cups, tutorial steps,
// the location pictures and the hidden words.

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/core/CKEngine.h"
#include "engine/core/TypedText.h"
#include "engine/input/MouseState.h"
#include "game/rules/MapRules.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/shared/Cups.h"
#include "game/shared/DrawnPointer.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"

namespace {

constexpr int kPulseStep = 10;
// Twice 255, for one rise and one fall of the alpha.
constexpr int kPulsePeriod = 510;
constexpr float kAmbienceReach = 400;
constexpr float kBirdWidth = 40;
constexpr float kBirdHeight = 30;

}  // namespace

void CSceneLevelsMap::Update() {
    CKScene::Update();
    UpdatePointer();
    UpdateAmbience();
    UpdateBirds();
    UpdateHighlight();

    ++framesSinceOpen_;
    if (framesSinceOpen_ <= kMapFadeFrames) {
        // Reaches 0 at frame 51 (255 - 5 * 51). kMapFadeFrames must not be larger, or the value
        // would turn negative and wrap in the cast.
        blackOverlay_.SetAlpha(static_cast<std::uint8_t>(255 - 5 * framesSinceOpen_));
        if (framesSinceOpen_ == kMapFadeFrames) AwardMapCups();
    } else if (StartDueTutorialStep()) {
        // The frame ends here when a step has opened, so the fade-out, the location pictures and
        // the word check skip it.
        return;
    }
    // Runs after the fade-in above, so its alpha wins when a scene is chosen before the map is
    // fully visible.
    UpdateFadeOut();
    UpdateLocationPictures();
    if (framesSinceOpen_ % kMapWordCheckFrames == 0) CheckHiddenWords();
}

void CSceneLevelsMap::UpdatePointer() {
    UpdateDrawnPointer(cursorImage_, CKEngine::GetCurrentSubScene() == SubSceneIdNone);
}

void CSceneLevelsMap::UpdateAmbience() {
    for (int k = 0; k < kMapLocations; ++k) {
        CKCImage& picture = locationPictures_[k];
        const float cx = picture.GetX() + picture.GetWidth() / 2;
        const float cy = picture.GetY() + picture.GetHeight() / 2;
        const float d = std::hypot(MouseX - cx, MouseY - cy);
        int volume = 0;
        if (d < kAmbienceReach) {
            // At a distance of 200 the volume is 50, and with 4.0 it runs out exactly at the reach
            // of 400. The location with k = 2 falls more slowly and still has about 11 there, then
            // drops to 0.
            const float fall = k == 2 ? 4.5f : 4.0f;
            volume = static_cast<int>(100 - d / fall);
        }
        ambience_[k].SetVolume(volume);
    }
}

void CSceneLevelsMap::UpdateBirds() {
    for (MapBird& bird : birds_)
        UpdateBird(bird);
}

void CSceneLevelsMap::LaunchBird(MapBird& bird) {
    bird.ticks = 0;
    bird.frame = 0;
    bird.turn = BirdStraight;
    float x = 0;
    float y = 0;
    // On a screen smaller than the bird the difference would be negative and wrap to a large
    // number in the uint16_t cast, hence the floor of 0.
    const int maxX = std::max(0, ScreenWidth - static_cast<int>(kBirdWidth));
    const int maxY = std::max(0, ScreenHeight - static_cast<int>(kBirdHeight));
    switch (RandomU8(0, 3)) {
        case 0:  // from the bottom edge, up
            bird.direction = BirdUp;
            x = RandomU16(0, static_cast<std::uint16_t>(maxX));
            y = ScreenHeight;
            break;
        case 1:  // from the left edge, right
            bird.direction = BirdRight;
            x = -kBirdWidth;
            y = RandomU16(0, static_cast<std::uint16_t>(maxY));
            break;
        case 2:  // from the top edge, down
            bird.direction = BirdDown;
            x = RandomU16(0, static_cast<std::uint16_t>(maxX));
            y = -kBirdHeight;
            break;
        default:  // from the right edge, left
            bird.direction = BirdLeft;
            x = ScreenWidth;
            y = RandomU16(0, static_cast<std::uint16_t>(maxY));
            break;
    }
    // Texture sets are indexed by turn * 8 + direction, as in UpdateBird, so the direction alone
    // picks a set of turn 0.
    bird.image->SetTexture(&birdTextures_[bird.direction][0]);
    bird.image->SetPosition(x, y);
    bird.image->Show();
}

void CSceneLevelsMap::UpdateBird(MapBird& bird) {
    // Negative ticks mark a bird that is off the screen and waiting; each frame gives it one
    // chance to start.
    if (bird.ticks < 0) {
        if (Chance(1)) LaunchBird(bird);
        return;
    }
    CKCImage& image = *bird.image;
    float dx = 0;
    float dy = 0;
    BirdStep(bird.direction, bird.turn, bird.frame, dx, dy);
    image.SetPosition(image.GetX() + dx, image.GetY() + dy);

    ++bird.ticks;
    if (bird.ticks % kBirdTicksPerFrame == 0) {
        bird.frame = bird.ticks / kBirdTicksPerFrame;
        // When the leg ends, frame equals kBirdLegFrames, which is past the leg's last picture.
        // The next leg sets its own first picture below.
        if (bird.frame < kBirdLegFrames)
            image.ReplaceTexture(&birdTextures_[bird.turn * 8 + bird.direction][bird.frame]);
    }
    if (bird.frame < kBirdLegFrames) return;

    // The leg is over: leave the screen, or bend toward the pointer.
    bird.ticks = 0;
    bird.frame = 0;
    // The turn flown in this leg is now complete, so the heading must be updated before a new turn
    // is chosen from it.
    bird.direction = BirdDirectionAfter(bird.direction, bird.turn);
    const float x = image.GetX();
    const float y = image.GetY();
    // Tested only between legs, so a bird launched just outside an edge has a whole leg to fly in
    // before it can count as gone.
    if (x < -kBirdWidth || x >= ScreenWidth || y < -kBirdHeight || y >= ScreenHeight) {
        bird.ticks = -1;
        image.Hide();
        return;
    }
    const int randomDirection = RandomI8(0, 7);
    const float vx = MouseX - x;
    // Screen y grows downward; the swapped difference makes up positive, so a pointer above the
    // bird gives a positive vy.
    const float vy = y - MouseY;
    float length = std::hypot(vx, vy);
    // With the pointer exactly on the picture's corner both parts are 0, and dividing by 0 would
    // give NaN.
    if (length == 0) length = 1;
    const int wanted = BirdWantedDirection(vx / length, vy / length, randomDirection);
    bird.turn = BirdTurnToward(bird.direction, wanted);
    image.ReplaceTexture(&birdTextures_[bird.turn * 8 + bird.direction][0]);
}

void CSceneLevelsMap::UpdateHighlight() {
    highlightPulse_ += kPulseStep;
    if (highlightPulse_ >= kPulsePeriod) highlightPulse_ = 0;
    // Climbs 0, 10 up to 250, then falls as 510 - 260 = 250 down to 510 - 500 = 10, and starts
    // again at 0: 51 frames a cycle.
    const int alpha = highlightPulse_ <= 255 ? highlightPulse_ : kPulsePeriod - highlightPulse_;
    highlightImage_.SetAlpha(static_cast<std::uint8_t>(alpha));
}

void CSceneLevelsMap::AwardMapCups() {
    // Only the first cup earned can show now; the others wait for the next visit.
    for (int cup : MapCups) {
        if (MapCupEarned(cup)) AwardCup(cup);
    }
}

bool CSceneLevelsMap::StartDueTutorialStep() {
    if (LevelsMapTutorial.showStep == nullptr || !SubSceneIsBuilt(SubSceneIdTutorial)) return false;
    if (CKEngine::GetCurrentSubScene() != SubSceneIdNone) return false;
    const int step = DueMapTutorialStep({LastLevelExcellent, LastLevelFailed, needMoneyHint_});
    if (step < 0) return false;
    LevelsMapTutorial.showStep(step);
    // These two steps use up the level result that called for them, so it does not raise the same
    // step again on the next frame.
    if (step == 3) LastLevelExcellent = 0;
    if (step == 4) LastLevelFailed = 0;
    return true;
}

void CSceneLevelsMap::UpdateFadeOut() {
    if (pendingScene_ == 0) return;
    bottomPanel_.SlideOut();
    fadeOutFrames_ = std::min(fadeOutFrames_ + 1, kMapFadeFrames);
    blackOverlay_.SetAlpha(static_cast<std::uint8_t>(5 * fadeOutFrames_));
    // The chosen scene is handed to nextScene_ only once the screen is black. Until then the map
    // keeps running under the growing overlay.
    if (fadeOutFrames_ == kMapFadeFrames) {
        nextScene_ = pendingScene_;
        blackOverlay_.SetAlpha(255);
    }
}

void CSceneLevelsMap::UpdateLocationPictures() {
    // Ten frames a picture, the three locations three frames apart.
    const int c = framesSinceOpen_;
    for (int k = 0; k < kMapLocations; ++k) {
        const int offset = 3 * k;
        if (c % 10 != offset) continue;
        // The location with k = 1 changes at counts 3, 13 and 23, which give frames 0, 1 and 2
        // before the wrap. Each offset must stay below 10, or its picture would never change.
        const int frame = ((c - offset) / 10) % kMapLocationFrames;
        locationPictures_[k].ReplaceTexture(&locationFrames_[k][frame]);
    }
}

void CSceneLevelsMap::CheckHiddenWords() {
    // A word typed while the map fades out would restart the map and lose the chosen
    // scene, and one typed under a panel that keeps the map going would close that panel
    // from inside its own frame (a tip shown then is lost). The words wait instead.
    if (pendingScene_ != 0 || CKEngine::GetCurrentSubScene() != SubSceneIdNone) return;
    const WString typed = CopyTypedText();
    const WStringView words[] = {MapWordOpenLevel, MapWordOpenLocation};
    const int found = FindHiddenWord(typed, words);
    if (found < 0) return;
    // Cleared only after a match, so a half-typed word can still be finished, while a found one
    // does not act again at the next check.
    ClearTypedText();
    const bool changed = found == 0 ? OpenFirstLockedLevel(LevelState, UpgradeLevels) >= 0
                                    : OpenFirstLockedLocation(LevelState, UpgradeLevels) >= 0;
    // Restarts the map to show the new state. A negative result from the opening call means that
    // nothing changed, and the map runs on.
    if (changed) CKEngine::RunScene(SceneIdLevelsMap);
}
