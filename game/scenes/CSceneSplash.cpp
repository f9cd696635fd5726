/*
 * Runs the logo sequence as a small state machine. Update moves step_ through fade-in, hold and
 * fade-out and uses counter_ as the alpha during fades and as a frame count during the hold, and
 * Render reads it accordingly. The phase lives in the global SplashPhase, not in the object, so
 * the run at the end of the program finds the phase that the first run left. ShowLogo chooses its
 * picture from SplashPhase and logoIndex_, so both must be set before it is called.
 */
#include "game/scenes/CSceneSplash.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "game/shared/SceneExchange.h"

CSceneSplash SplashScene;

namespace {

// The fade-in takes 50 updates from 0 to 250. The fade-out takes 50 more, from 254 down to 4,
// where the test against FadeStep ends it before the unsigned counter could wrap below zero.
constexpr std::uint32_t FadeStep = 5;
constexpr std::uint32_t FullAlpha = 250;
constexpr std::uint32_t FadeOutStart = 254;
constexpr std::uint32_t StartHoldFrames = 200;
constexpr std::uint32_t ExitHoldFrames = 400;
// A click or key during the hold puts the counter past the hold's end.
constexpr std::uint32_t StartHoldCut = 250;
// Must stay above ExitHoldFrames, as StartHoldCut must above StartHoldFrames: the next update
// makes 450 into 451, which is over 400 and starts the fade-out.
constexpr std::uint32_t ExitHoldCut = 450;

// Pixels a logo grows in each dimension per frame.
constexpr float StartLogoGrowth = 0.2f;
constexpr float ExitLogoGrowth = 0.08f;

constexpr char16_t ProductLogo[] = u"/Logos/Fondarel";
constexpr char16_t MakerLogoId[] = u"Korlune";
constexpr char16_t MakerLogo[] = u"/Logos/Korlune";

// The file test is on the path's text: ".png" or ".PNG" anywhere in it, no other case mix.
std::uint8_t PictureTypeOf(const WString& path) {
    const bool alpha = path.find(u".png") != WString::npos || path.find(u".PNG") != WString::npos;
    return alpha ? ResourceTypeAlphaImage : ResourceTypeImage;
}

}  // namespace

// The phase is reset here and not in Open, because Open also runs for the exit logos and must find
// their phase untouched.
void CSceneSplash::Initialize() {
    SplashPhase = SplashStartLogos;
    AddComponent(&logoImage_);
    CKScene::Initialize();
    finished_ = false;
}

// Builds the list that logoIndex_ walks. logoCount_ is taken from the finished list and not from
// the configuration: with three records and one unreadable file it is 2, and the indices stay
// without gaps.
void CSceneSplash::CollectLogos(std::int32_t when) {
    logos_.clear();
    const std::int32_t count = CKXMLConfig::CountLogos(when);
    for (std::int32_t i = 0; i < count; ++i) {
        ShownLogo logo{CKXMLConfig::GetLogo(when, i), nullptr};
        if (logo.record.kind == LogoExternal) {
            logo.file = std::make_unique<KNonCachedFile>();
            if (!logo.file->Open(logo.record.id, DataSourceRead)) {
                // It exists but cannot be read: left out like a missing one.
                LogFormat(LogError, u"CSceneSplash::Open: Can't open logo file %s", logo.record.id);
                continue;
            }
        }
        // The record moves because it owns its file. The file object itself stays at its heap
        // address when the vector grows, so the raw pointer later given to the texture remains
        // valid.
        logos_.push_back(std::move(logo));
    }
    logoCount_ = static_cast<std::int32_t>(logos_.size());
}

void CSceneSplash::Open() {
    logoIndex_ = 0;
    CKXMLConfig::RemoveMissingLogos();
    CKScene::Open();
    CKEngine::ShowCursor(false);
    step_ = SplashFadeIn;
    counter_ = 0;

    CollectLogos(SplashPhase == SplashExitLogos ? LogoAtEnd : LogoAtStart);
    if (logoCount_ > 0) {
        ShowLogo();
    } else if (SplashPhase == SplashExitLogos) {
        // With no exit logo to show, the scene is finished before its first update, and
        // GetNextScene answers the exit at once.
        SplashPhase = SplashDone;
        step_ = SplashLeaving;
        finished_ = true;
    } else {
        SplashPhase = SplashProductLogo;
        ShowLogo();
    }
}

void CSceneSplash::Close() {
    // The texture may read from a logo file: let go of both before the files close.
    logoTexture_.Unload(true);
    logoImage_.SetTexture(nullptr);
    for (ShownLogo& logo : logos_) {
        // Internal logos have no file, so the pointer may be null.
        if (logo.file) logo.file->Close();
    }
    logos_.clear();
    CKScene::Close();
}

// Looks the resource up before binding it, so a missing one is logged and reported to the caller,
// which then takes the texture off the image.
bool CSceneSplash::BindResource(WStringView path) {
    if (FindResource(path) == nullptr) {
        LogFormat(LogError, u"CSceneSplash::ShowLogo: No logo resource %s", path);
        return false;
    }
    logoTexture_.LoadFromResourcePath(path);
    return true;
}

void CSceneSplash::LoadLogo(const ShownLogo& logo) {
    bool bound = false;
    if (logo.record.kind == LogoExternal) {
        logoTexture_.SetSource(logo.file.get(), PictureTypeOf(logo.record.id), 0, 0);
        bound = true;
    } else if (logo.record.id == MakerLogoId) {
        bound = BindResource(MakerLogo);
    }
    if (bound) {
        logoImage_.SetTexture(&logoTexture_);
    } else {
        // An unknown internal logo shows nothing for its time.
        logoImage_.SetTexture(nullptr);
        logoImage_.SetSize(0, 0);
    }
}

// The old picture is unloaded first because all logos share one texture object. In the product
// phase logoIndex_ plays no part.
void CSceneSplash::ShowLogo() {
    logoTexture_.Unload(true);
    if (SplashPhase == SplashProductLogo) {
        if (BindResource(ProductLogo)) {
            logoImage_.SetTexture(&logoTexture_);
        } else {
            logoImage_.SetTexture(nullptr);
        }
    } else if (logoIndex_ >= 0 && logoIndex_ < logoCount_) {
        LoadLogo(logos_[static_cast<std::size_t>(logoIndex_)]);
    }
    PlaceLogo();
    logoImage_.Show();
}

void CSceneSplash::PlaceLogo() {
    if (SplashPhase == SplashProductLogo) {
        if (WideMode != 0) {
            logoImage_.SetPosition(0, 0);
        } else {
            logoImage_.SetPosition(-128, -16);
        }
        return;
    }
    logoImage_.SetPosition((static_cast<float>(ScreenWidth) - logoImage_.GetWidth()) * 0.5f,
                           (static_cast<float>(ScreenHeight) - logoImage_.GetHeight()) * 0.5f);
}

// Adds the same number of pixels to width and height, then centres again, since growth alone would
// push the logo right and down. At 0.2 a frame, some 300 frames add about 60 pixels.
void CSceneSplash::GrowLogo(float pixels) {
    logoImage_.SetSize(logoImage_.GetWidth() + pixels, logoImage_.GetHeight() + pixels);
    PlaceLogo();
}

void CSceneSplash::Update() {
    switch (step_) {
        case SplashFadeIn:
            if (counter_ < FullAlpha) {
                counter_ += FadeStep;
            } else {
                step_ = SplashHold;
                counter_ = 0;
            }
            break;
        case SplashHold:
            ++counter_;
            if (SplashPhase == SplashProductLogo) {
                // The product logo is not held: the loading scene follows at once.
                SplashPhase = SplashExitLogos;
                step_ = SplashLeaving;
                counter_ = 0;
            } else if (SplashPhase == SplashExitLogos) {
                if (counter_ > ExitHoldFrames) {
                    counter_ = FadeOutStart;
                    step_ = SplashFadeOut;
                }
            } else if (counter_ > StartHoldFrames) {
                counter_ = FadeOutStart;
                step_ = SplashFadeOut;
            }
            break;
        case SplashFadeOut:
            if (counter_ > FadeStep) {
                counter_ -= FadeStep;
            } else if (SplashPhase == SplashExitLogos) {
                // The exit run shows the first exit logo only.
                SplashPhase = SplashDone;
                step_ = SplashLeaving;
                finished_ = true;
            } else {
                // With two start logos, index 0 moves on to 1, and after 1 the product logo takes
                // over.
                if (logoIndex_ < logoCount_ - 1) {
                    ++logoIndex_;
                } else {
                    SplashPhase = SplashProductLogo;
                }
                step_ = SplashFadeIn;
                counter_ = 0;
                ShowLogo();
            }
            break;
        default:
            break;
    }

    // A leaving product logo must not be touched here: SplashPhase already names the exit logos,
    // so it would be resized and centred like one of them.
    if (step_ != SplashLeaving) {
        if (SplashPhase == SplashProductLogo) {
            PlaceLogo();
        } else if (SplashPhase == SplashStartLogos) {
            GrowLogo(StartLogoGrowth);
        } else if (SplashPhase == SplashExitLogos) {
            GrowLogo(ExitLogoGrowth);
        }
        logoImage_.Show();
    }
    CKScene::Update();
}

void CSceneSplash::Render() {
    if (SplashPhase == SplashDone) return;
    // The counter is no alpha during the hold or after the product logo has set it to 0 on
    // leaving, so both cases draw at full alpha. Otherwise the logo would blink out before the
    // loading scene appears.
    const bool opaque = GetNextScene() != 0 || step_ == SplashHold;
    logoImage_.SetAlpha(opaque ? 255
                               : static_cast<std::uint8_t>(std::min<std::uint32_t>(counter_, 255)));
    CKScene::Render();
}

void CSceneSplash::HandleEvent(CKEvent event) {
    // Input during a fade changes nothing, as counter_ holds the alpha then and a jump would show.
    if (step_ == SplashHold && (event.type == EventMouseDown || event.type == EventKeyPress)) {
        counter_ = SplashPhase == SplashExitLogos ? ExitHoldCut : StartHoldCut;
    }
    CKScene::HandleEvent(event);
}

int CSceneSplash::GetNextScene() {
    if (step_ != SplashLeaving) return 0;
    return finished_ ? SceneIdExit : SceneIdLoading;
}
