#include "game/scenes/CSceneLoading.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>

#include "engine/base/Log.h"
#include "engine/core/CKEngine.h"
#include "game/shared/PackDamageNotice.h"
#include "game/shared/SceneIds.h"

CSceneLoading LoadingScene;

namespace {

constexpr std::uint32_t Complete = 100;

// The bar and the logo arrive over the first 50 frames.
constexpr std::uint32_t ArrivalFrames = 51;
// Pixels of bar per percent, in single precision: 9 pixels at 1 %, 84 at 10, 831 at 100.
constexpr float BarPixelsPerPercent = 8.3f;
// The point of the rays picture they turn about; they turn a thousandth of a radian a frame.
constexpr float RaysHotX = 524;
constexpr float RaysHotY = 570;
constexpr float FramesPerRadian = 1000;

float BarMiddleWidth(std::uint32_t percent) {
    return std::floor(static_cast<float>(percent) * BarPixelsPerPercent + 1.0f);
}

}  // namespace

CSceneLoading::~CSceneLoading() {
    WaitForThread();
}

void CSceneLoading::Initialize() {
    // The list order is the draw order: the middle piece goes over the right cap.
    AddComponent(&backImage_);
    AddComponent(&raysImage_);
    AddComponent(&dragonImage_);
    AddComponent(&barBackImage_);
    AddComponent(&barLeftImage_);
    AddComponent(&barRightImage_);
    AddComponent(&barMiddleImage_);
    AddComponent(&logoImage_);
    CKScene::Initialize();

    backTexture_.LoadFromResourcePath(u"/Loading/Back");
    barBackTexture_.LoadFromResourcePath(u"/Loading/Blue");
    barLeftTexture_.LoadFromResourcePath(u"/Loading/GreenLeft");
    barMiddleTexture_.LoadFromResourcePath(u"/Loading/GreenMid");
    barRightTexture_.LoadFromResourcePath(u"/Loading/GreenRight");
    logoTexture_.LoadFromResourcePath(u"/Loading/Fondarel");
    dragonTexture_.LoadFromResourcePath(u"/Loading/Dragon");
    raysTexture_.LoadFromResourcePath(u"/Loading/Rays");
}

void CSceneLoading::SetLoadingTable(std::vector<LoadingStep> table) {
    std::stable_sort(table.begin(), table.end(), [](const LoadingStep& a, const LoadingStep& b) {
        return a.progress < b.progress;
    });
    table_ = std::move(table);
}

void CSceneLoading::Free() {
    WaitForThread();
    CKScene::Free();
}

void CSceneLoading::PlaceImages() {
    const bool wide = WideMode != 0;
    const float bottom = static_cast<float>(ScreenHeight);
    struct Placement {
        CKCImage* image;
        CKTexture* texture;
        float wideX, wideY, narrowX, narrowY;
    };
    // The background moves 138 pixels in the narrow mode, not the 128 of the other pieces.
    const Placement placements[] = {
        {&backImage_, &backTexture_, 0, 0, -138, -16},
        {&dragonImage_, &dragonTexture_, 97, 30, -31, 14},
        {&raysImage_, &raysTexture_, 97, -134, -31, -150},
        {&barBackImage_, &barBackTexture_, 205, bottom, 77, bottom},
        {&barLeftImage_, &barLeftTexture_, 205, bottom, 77, bottom},
        {&barMiddleImage_, &barMiddleTexture_, 225, bottom, 97, bottom},
        {&barRightImage_, &barRightTexture_, 225, bottom, 97, bottom},
    };
    for (const Placement& p : placements) {
        p.image->SetTexture(p.texture);
        p.image->SetPosition(wide ? p.wideX : p.narrowX, wide ? p.wideY : p.narrowY);
    }
    logoImage_.SetTexture(&logoTexture_);
    const float logoX = (static_cast<float>(ScreenWidth) - logoImage_.GetWidth()) * 0.5f - 30;
    logoImage_.SetPosition(logoX, -220);
}

void CSceneLoading::Open() {
    CKScene::Open();
    PlaceImages();

    WaitForThread();
    LoadProgress.store(0, std::memory_order_release);
    QuitRequested.store(false, std::memory_order_release);
    shownProgress_ = 0;
    frames_ = 0;
    nextDecoded_ = false;

    for (CKCImage* image :
         {&barBackImage_, &barLeftImage_, &barMiddleImage_, &barRightImage_, &logoImage_}) {
        image->SetAlpha(0);
    }
    barMiddleImage_.SetWidth(1);

    CKEngine::ShowCursor(false);
    StartThread();
}

void CSceneLoading::StartThread() {
    try {
        thread_ = std::thread(
            [steps = std::span<const LoadingStep>(table_)] { RunLoadingThread(steps); });
    } catch (const std::exception& error) {
        // Without a second thread the loading is done here, before the first frame.
        LogFormat(LogException, u"CSceneLoading::Open: Can't start the loading thread: %s",
                  error.what());
        RunLoadingThread(table_);
    }
}

void CSceneLoading::WaitForThread() {
    // The scene leaves only after the thread's last write, so this wait is at most the
    // thread's return.
    if (thread_.joinable()) thread_.join();
}

void CSceneLoading::Close() {
    WaitForThread();
    CKScene::Close();
}

void CSceneLoading::Update() {
    // The loading thread cannot show a box itself.
    ShowPendingPackDamageNotice();
    const std::uint32_t loaded = LoadProgress.load(std::memory_order_acquire);
    if (QuitRequested.load(std::memory_order_acquire) && loaded == Complete) {
        // Leaving at once: the bar keeps the width it had.
        shownProgress_ = Complete;
    }
    DecodeNextScene(loaded);
    if (shownProgress_ < loaded) {
        ++shownProgress_;
        barMiddleImage_.SetWidth(BarMiddleWidth(shownProgress_));
        barRightImage_.SetX(barMiddleImage_.GetX() + barMiddleImage_.GetWidth() - 1);
    }

    ++frames_;
    if (frames_ < ArrivalFrames) {
        const float barY = static_cast<float>(ScreenHeight) - 2.0f * static_cast<float>(frames_);
        const auto alpha = static_cast<std::uint8_t>(5 * frames_);
        for (CKCImage* piece :
             {&barBackImage_, &barLeftImage_, &barMiddleImage_, &barRightImage_}) {
            piece->SetY(barY);
            piece->SetAlpha(alpha);
        }
        logoImage_.SetAlpha(alpha);
        logoImage_.SetY(4.0f * static_cast<float>(frames_) - 220.0f);
    }

    raysImage_.SetHotSpot(RaysHotX, RaysHotY);
    raysImage_.SetAngle(static_cast<float>(frames_) / FramesPerRadian);

    CKScene::Update();
}

void CSceneLoading::DecodeNextScene(std::uint32_t loaded) {
    // The thread publishes a greater value only once every row below it is done.
    if (nextDecoded_) return;
    const int set = CKEngine::PictureSetOfScene(SceneIdMenu);
    for (const LoadingStep& step : table_)
        if (step.pictureSet == set && loaded > step.progress) {
            CKTexture::DecodeSet(set);
            nextDecoded_ = true;
            return;
        }
}

bool CSceneLoading::CanExit() {
    QuitRequested.store(true, std::memory_order_release);
    return false;
}

int CSceneLoading::GetNextScene() {
    if (shownProgress_ < Complete) return 0;
    return QuitRequested.load(std::memory_order_acquire) ? SceneIdExit : SceneIdMenu;
}
