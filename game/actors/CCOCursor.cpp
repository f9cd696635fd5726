/*
 * Draws the pointer as a posed hand, a carried dish, a trail of sparkles and a growing rune, and
 * moves them on by one tick per Update. SetHandMode starts or reverses an animation, StepAnimation
 * runs it and looks up its successor in kChain, and SetFrame turns the result into a texture when
 * frameChanged_ is set. Update works with the position the scene gave the cursor, while Render
 * moves the cursor to the mouse just for the drawing and then puts it back. Initialize has to come
 * first, since it adds the children and loads the textures.
 */
#include "game/actors/CCOCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"
#include "game/rules/ProfileVariables.h"

// Frames times ticksPerFrame is the length of one pass: StillToTake lasts 7 * 2 = 14 updates,
// SpellWait 13 * 3 = 39. The rows must keep the order of CursorAnimation, and from the second row
// on the name is also a resource folder. SetHandMode mirrors frames with the constants 6 and 12,
// so a changed frame count of a transition has to be changed there too.
const std::array<CursorAnimationInfo, kCursorAnimations> CursorAnimations{{
    {u"Still", 1, 3, 45, 88},
    {u"StillToTake", 7, 2, 45, 88},
    {u"TakeWait", 13, 3, 57, 90},
    {u"TakeToStill", 7, 2, 45, 88},
    {u"StillToPush", 7, 2, 41, 88},
    {u"PushWait", 13, 3, 41, 100},
    {u"PushDoPush", 13, 2, 39, 88},
    {u"PushToStill", 7, 2, 41, 88},
    {u"StillToSpell", 13, 2, 1, 36},
    {u"SpellWait", 13, 3, 50, 34},
    {u"SpellDoSpell", 13, 2, 19, 28},
    {u"SpellToStill", 13, 2, 45, 11},
}};

namespace {

// The hand stands this far up and left of the pointer, before the animation's own offset.
constexpr float kHandOffsetX = -60;
// With StillToTake's own offset the hand lands at the pointer plus (-60 + 45, -110 + 88), which is
// (-15, -22).
constexpr float kHandOffsetY = -110;

// The animation that follows one that ended, by the hand mode Still, Take, Push, Spell.
constexpr std::int32_t kChain[kCursorAnimations][4] = {
    {CursorStill, CursorStillToTake, CursorStillToPush, CursorStillToSpell},
    {CursorTakeToStill, CursorTakeWait, CursorTakeToStill, CursorTakeToStill},
    {CursorTakeToStill, CursorTakeWait, CursorTakeToStill, CursorTakeToStill},
    {CursorStill, CursorStillToTake, CursorStillToPush, CursorStillToSpell},
    {CursorPushToStill, CursorPushToStill, CursorPushWait, CursorPushToStill},
    {CursorPushToStill, CursorPushToStill, CursorPushWait, CursorPushToStill},
    {CursorPushToStill, CursorPushToStill, CursorPushDoPush, CursorPushToStill},
    {CursorStill, CursorStillToTake, CursorStillToPush, CursorStillToSpell},
    {CursorSpellToStill, CursorSpellToStill, CursorSpellToStill, CursorSpellWait},
    {CursorSpellToStill, CursorSpellToStill, CursorSpellToStill, CursorSpellWait},
    {CursorSpellToStill, CursorSpellToStill, CursorSpellToStill, CursorSpellDoSpell},
    {CursorStill, CursorStillToTake, CursorStillToPush, CursorStillToSpell},
};

// The pose each mode waits in, reached at once when the hand stops carrying.
constexpr std::int32_t kWaiting[4] = {CursorStill, CursorTakeWait, CursorPushWait, CursorSpellWait};

// Has to be a multiple of kSparkleFade: 125 / 5 brings a sparkle to exactly 0 after 25 updates.
// Update skips an alpha below the fade step, so a remainder would stay on screen and block slot 0.
constexpr std::uint8_t kSparkleBirthAlpha = 125;
constexpr std::uint8_t kSparkleFade = 5;

}  // namespace

CCOCursor::CCOCursor() = default;

void CCOCursor::Initialize() {
    // A second Initialize loads the textures again but must not add the children twice.
    if (!childrenAdded_) {
        // Half the sparkles pass behind the hand and half in front of it.
        for (int i = 0; i < kCursorSparkles; i += 2)
            AddChild(&sparkles_[Index(i)]);
        AddChild(&hand_);
        AddChild(&dish_);
        for (int i = 1; i < kCursorSparkles; i += 2)
            AddChild(&sparkles_[Index(i)]);
        AddChild(&rune_);
        childrenAdded_ = true;
    }
    handTextures_[0].LoadFromResourcePath(u"/Cursor/Still/Still");
    // An animation owns kCursorMaxFrames slots in a row, so animation 1 starts at slot 13 and
    // animation 2 at slot 26. Still has a single picture with a path of its own and is loaded
    // apart.
    for (int a = 1; a < kCursorAnimations; ++a) {
        CKTexture::LoadFromMultiResourcePath(HandTexture(a, 0),
                                             WString(u"/Cursor/") + CursorAnimations[Index(a)].name,
                                             kCursorMaxFrames);
    }
    for (int i = 0; i < kCursorSparkleTextures; ++i) {
        char16_t path[32];
        const char16_t prefix[] = u"/Cursor/Effect/";
        std::copy(std::begin(prefix), std::end(prefix), path);
        // The index of the terminator copied with the prefix; the two digits overwrite it and a
        // new one follows them. Texture 7 gets the path ending in 07, texture 19 the one ending in
        // 19.
        const std::size_t at = std::size(prefix) - 1;
        path[at] = static_cast<char16_t>(u'0' + i / 10);
        path[at + 1] = static_cast<char16_t>(u'0' + i % 10);
        path[at + 2] = 0;
        sparkleTextures_[Index(i)].LoadFromResourcePath(path);
    }
    runeTextures_[0].LoadFromResourcePath(u"/Rune/0");
    runeTextures_[1].LoadFromResourcePath(u"/Rune/1");
    runeTextures_[2].LoadFromResourcePath(u"/Rune/2");
    spellRainbow_.Initialize(u"/Sounds/Game/SpellRainbow", SoundGroupEffects, false, 255, false);
    CCObject::Initialize();
}

void CCOCursor::Reset() {
    CCObject::Reset();
    offsetX_ = 0;
    offsetY_ = 0;
    handMode_ = HandStill;
    dish_.Hide();
    hand_.SetTexture(HandTexture(CursorStill, 0));
    hand_.Show();
    nextSparkleTexture_ = 0;
    sparklesInUse_ = 0;
    content_ = Dish{};
    // Sparkles stay visible and are switched off by alpha 0, which Update reads as a dead slot.
    for (CKCImage& sparkle : sparkles_) {
        sparkle.Show();
        sparkle.SetAlpha(0);
    }
}

// Leaves the hand mode alone: the dish is drawn in place of the hand once SetHandMode has been
// given HandCarry.
bool CCOCursor::PutContent(Dish dish) {
    if (content_.IsSame(dish)) return false;
    content_ = dish;
    dish_.PutContent(dish);
    dish_.SetPosition(0, 0);
    return true;
}

Dish CCOCursor::GetContent() {
    const Dish carried = content_;
    content_ = Dish{};
    dish_.GetContent();  // the view must not go on showing what the hand gave away
    return carried;
}

// Remembers whether the sound was playing, so that ResumeSounds does not touch one that had
// already ended.
void CCOCursor::PauseSounds() {
    if (spellRainbow_.IsPlaying()) {
        spellRainbow_.Pause();
        soundPaused_ = 1;
    } else {
        soundPaused_ = 0;
    }
}

void CCOCursor::ResumeSounds() {
    if (soundPaused_ == 1) spellRainbow_.Resume();
    soundPaused_ = 0;
}

// Clearing the tick gives the first frame its full length, and the flag makes the next SetFrame
// swap the picture.
void CCOCursor::StartAnimation(std::int32_t animation, std::uint32_t frame) {
    animation_ = animation;
    frame_ = frame;
    frameTick_ = 0;
    frameChanged_ = 1;
}

// Asking for the mode already held does not restart a transition, so this may be called repeatedly
// with the same mode.
void CCOCursor::SetHandMode(std::int32_t mode) {
    if (mode < HandStill || mode > HandCarry) {
        LogFormat(LogError, u"CCOCursor::SetHandMode: Incorrect mode %d", mode);
        return;
    }
    // A carried dish is centred on the pointer by Render, so the hand's offset must be gone. The
    // animation is left where it was, because leaving this mode picks a new one anyway.
    if (mode == HandCarry) {
        handMode_ = HandCarry;
        offsetX_ = 0;
        offsetY_ = 0;
        SetFrame();
        return;
    }
    offsetX_ = kHandOffsetX;
    offsetY_ = kHandOffsetY;
    const std::uint32_t f = frame_;
    // The hand was hidden while carrying, so there is no movement to play back and it appears
    // directly in the waiting pose.
    if (handMode_ == HandCarry) {
        StartAnimation(kWaiting[mode], 0);
    } else {
        switch (animation_) {
            case CursorStill:
                if (mode == HandStill) frame_ = 0;
                if (mode == HandTake) StartAnimation(CursorStillToTake, 0);
                if (mode == HandPush) StartAnimation(CursorStillToPush, 0);
                if (mode == HandSpell) StartAnimation(CursorStillToSpell, 0);
                break;
            case CursorStillToTake:
                // Frame f of a seven-frame transition matches frame 6 - f of the reverse one:
                // turning back at frame 2 starts TakeToStill at frame 4. StepAnimation keeps f at
                // 6 or below, so the unsigned subtraction cannot wrap.
                if (mode != HandTake) StartAnimation(CursorTakeToStill, 6 - f);
                break;
            case CursorTakeWait:
                if (mode != HandTake) StartAnimation(CursorTakeToStill, 0);
                break;
            case CursorTakeToStill:
                // Another mode than Take lets the return finish first; kChain then starts the
                // right transition from Still.
                if (mode == HandTake) StartAnimation(CursorStillToTake, 6 - f);
                break;
            case CursorStillToPush:
                if (mode != HandPush) StartAnimation(CursorPushToStill, 6 - f);
                break;
            case CursorPushWait:
                if (mode != HandPush) StartAnimation(CursorPushToStill, 0);
                break;
            case CursorPushToStill:
                if (mode == HandPush) StartAnimation(CursorStillToPush, 6 - f);
                break;
            case CursorStillToSpell:
                // The spell transitions have 13 frames, so the mirror is 12 - f: frame 3 turns
                // into frame 9.
                if (mode != HandSpell) StartAnimation(CursorSpellToStill, 12 - f);
                break;
            case CursorSpellWait:
                if (mode != HandSpell) StartAnimation(CursorSpellToStill, 0);
                break;
            case CursorSpellToStill:
                if (mode == HandSpell) StartAnimation(CursorStillToSpell, 12 - f);
                break;
            default:
                break;  // the two DoPush and DoSpell loops are left as they are
        }
    }
    handMode_ = mode;
    SetFrame();
}

void CCOCursor::SetFrame() {
    if (frameChanged_ == 0) return;
    // The hand is not drawn here, so the change is dropped. Leaving HandCarry goes through
    // StartAnimation, which raises the flag again.
    if (handMode_ == HandCarry && CustomCursor == 0) {
        frameChanged_ = 0;
        return;
    }
    // A frame outside the animation keeps the old picture. The flag is still cleared below, so the
    // error is logged once per change and not on each update.
    if (animation_ >= 0 && animation_ < kCursorAnimations &&
        frame_ < CursorAnimations[Index(animation_)].frames) {
        hand_.SetTexture(HandTexture(animation_, static_cast<int>(frame_)));
    } else {
        LogFormat(LogError, u"CCOCursor::SetFrame: Incorrect frame %d in animation %d",
                  static_cast<int>(frame_), animation_);
    }
    frameChanged_ = 0;
}

// Takes the slot at sparklesInUse_, which is the first one after the living sparkles.
void CCOCursor::BornSparkle() {
    const int f = static_cast<int>(frame_);
    float dx = -35;
    // While the spell waits, the birth point moves sideways with the hand's picture: -35 at frame
    // 0, -21 at frame 7, -47 at frame 12.
    if (animation_ == CursorSpellWait) dx = f <= 7 ? 2.0f * f - 35 : -11.0f - 3.0f * f;
    CKCImage& sparkle = sparkles_[Index(sparklesInUse_)];
    sparkle.SetTexture(&sparkleTextures_[Index(nextSparkleTexture_)]);
    sparkle.SetAlpha(kSparkleBirthAlpha);
    sparkle.SetPosition(hand_.GetX() + dx, hand_.GetY() - 28);
    // Stored with the cursor's position added, so that Update can subtract the current position
    // and hold the sparkle still on the screen.
    sparklePositions_[Index(sparklesInUse_)] =
        KPoint{sparkle.GetX() + GetX(), sparkle.GetY() + GetY()};
    ++sparklesInUse_;
    ++nextSparkleTexture_;
    // Keeps the index inside the array. Births are at least two updates apart and a sparkle lives
    // 25, so about 13 slots are in use at a time.
    if (sparklesInUse_ >= kCursorSparkles) {
        LogFormat(LogException, u"CCOCursor::Update: Image Effect too large (%d)", sparklesInUse_);
        sparklesInUse_ = 0;
    }
    if (nextSparkleTexture_ >= kCursorSparkleTextures) nextSparkleTexture_ = 0;
}

// Must not run in HandCarry: kChain has four columns and that mode would index a fifth. Update
// calls it in the branch where the hand is shown.
void CCOCursor::StepAnimation() {
    const CursorAnimationInfo& info = CursorAnimations[Index(animation_)];
    ++frameTick_;
    if (frameTick_ >= info.ticksPerFrame) {
        ++frame_;
        frameTick_ = 0;
        if (animation_ != CursorStill) frameChanged_ = 1;
    }
    // The successor depends on the mode held at this moment, so a mode change during a transition
    // takes effect here.
    if (frame_ >= info.frames) {
        frame_ = 0;
        const std::int32_t next = kChain[animation_][handMode_];
        // The next animation's first picture; Still repeating keeps the one it shows.
        if (next != animation_ || next != CursorStill) frameChanged_ = 1;
        animation_ = next;
    }
}

// The rune grows by a tenth per update. It starts at a tenth of its size, and 24 steps multiply
// that by about 9.8, so it is nearly full size when it is hidden at tick 25.
void CCOCursor::StepCastEffect() {
    if (effectRune_ == 0) return;
    ++effectTick_;
    if (effectTick_ >= kCastEffectLength) {
        rune_.Hide();
        effectRune_ = 0;
        return;
    }
    const float w = rune_.GetWidth();
    const float h = rune_.GetHeight();
    rune_.SetRect(KRect(rune_.GetX() - w / 20, rune_.GetY() - h / 20, w + w / 10, h + h / 10));
    // Falls from 240 at tick 1 to 10 at tick 24; the return above keeps the value from going below
    // 0.
    rune_.SetAlpha(static_cast<std::uint8_t>(250 - 10 * effectTick_));
}

void CCOCursor::Update() {
    CCObject::Update();
    for (int i = 0; i < kCursorSparkles; ++i) {
        CKCImage& sparkle = sparkles_[Index(i)];
        if (sparkle.GetAlpha() < kSparkleFade) continue;
        sparkle.SetAlpha(static_cast<std::uint8_t>(sparkle.GetAlpha() - kSparkleFade));
        // Sparkles stay where they were born while the hand moves on.
        sparkle.SetPosition(sparklePositions_[Index(i)].x - GetX(),
                            sparklePositions_[Index(i)].y - GetY());
    }
    // Slot 0 holds the oldest sparkle, and its death moves the others down a place. This comes
    // before BornSparkle, which needs the corrected count. When the last sparkle dies nothing
    // moves and the count stays 1; the next birth takes slot 1 and slides down one update later.
    if (sparkles_[0].GetAlpha() == 0 && sparkles_[1].GetAlpha() != 0) {
        for (int i = 0; i + 1 < kCursorSparkles; ++i) {
            CKCImage& to = sparkles_[Index(i)];
            CKCImage& from = sparkles_[Index(i + 1)];
            to.ReplaceTexture(from.GetTexture());
            to.SetRect(from.GetRect());
            to.SetAlpha(from.GetAlpha());
            sparklePositions_[Index(i)] = sparklePositions_[Index(i + 1)];
        }
        // The last slot moved down a place; left as it was it would be drawn twice.
        sparkles_[kCursorSparkles - 1].SetAlpha(0);
        sparklesInUse_ = std::max(0, sparklesInUse_ - 1);
    }
    if (handMode_ == HandCarry) {
        hand_.Hide();
        dish_.Show();
    } else if (CustomCursor == 0) {
        hand_.Hide();
        dish_.Hide();
    } else {
        hand_.Show();
        dish_.Hide();
        if ((animation_ == CursorSpellWait || animation_ == CursorSpellDoSpell) &&
            frameTick_ % 3 == 0) {
            BornSparkle();
        }
        StepAnimation();
    }
    StepCastEffect();
    // Comes last so that a frame reached by StepAnimation is shown in the same update.
    SetFrame();
}

void CCOCursor::Render() {
    const KPoint placed = GetPosition();
    if (handMode_ == HandCarry) {
        const int halfWidth = static_cast<int>(dish_.GetWidth()) / 2;
        const int halfHeight = static_cast<int>(dish_.GetHeight()) / 2;
        SetPosition(MouseX + offsetX_ - halfWidth, MouseY + offsetY_ - halfHeight);
    } else {
        const CursorAnimationInfo& info = CursorAnimations[Index(animation_)];
        SetPosition(MouseX + offsetX_ + info.offsetX, MouseY + offsetY_ + info.offsetY);
    }
    // The rune is a child but stands at a fixed screen place, so it is kept out of the drawing
    // that follows the mouse and drawn by itself below, even when the mouse has left the screen.
    rune_.Hide();
    if (MouseX >= 0 && MouseX < ScreenWidth && MouseY >= 0 && MouseY < ScreenHeight)
        CCObject::Render();
    // The place the scene gave stays the frame's own, so sparkles keep their screen places
    // also when the cursor is updated without being placed first.
    SetPosition(placed.x, placed.y);
    if (effectRune_ != 0) {
        rune_.Show();
        rune_.SetPosition(effectX_ - rune_.GetWidth() / 2, effectY_ - rune_.GetHeight() / 2);
        rune_.Render();
    }
}

void CCOCursor::StartSpellEffect(std::int32_t rune) {
    effectRune_ = rune;
    effectTick_ = 0;
    effectX_ = MouseX;
    effectY_ = MouseY;
    // Another number leaves the texture of the previous rune in place.
    if (rune >= 1 && rune <= 3) rune_.SetTexture(&runeTextures_[Index(rune - 1)]);
    spellRainbow_.Play();
    // Maps the screen width to -90..90: the left edge gives -90, the middle 0, three quarters
    // across 45.
    const int pan =
        ScreenWidth > 0 ? static_cast<int>(std::trunc(180 * effectX_ / ScreenWidth)) - 90 : 0;
    spellRainbow_.SetPanning(pan);
    CKTexture* picture = rune_.GetTexture();
    const float w = picture != nullptr ? picture->GetImageWidthF() : 0;
    const float h = picture != nullptr ? picture->GetImageHeightF() : 0;
    // The starting size and alpha that StepCastEffect grows and fades from; without a texture the
    // size stays 0.
    rune_.SetSize(w / 10, h / 10);
    rune_.SetAlpha(250);
    rune_.Show();
}
