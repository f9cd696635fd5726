#include "game/shared/SaveFailureNotice.h"

#include <algorithm>

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/XMLConfig.h"
#include "engine/ui/CKCLabel.h"
#include "game/shared/GameGlobals.h"

namespace {

// Ten seconds at 60 frames a second, the last one fading out.
constexpr int kShownFrames = 600;
constexpr int kFadeFrames = 60;
constexpr KColor NoticeColor{255, 210, 50};
constexpr KColor NoticeOutline{0, 0, 0};

struct NoticeState {
    bool told = false;
    int framesLeft = 0;
    WString text;
    CKCLabel label;
};

NoticeState& State() {
    static NoticeState* state = new NoticeState;
    return *state;
}

}  // namespace

void TellSaveFailure(const std::string& reason) {
    NoticeState& state = State();
    if (state.told) return;
    state.told = true;
    WString format = CKXMLConfig::GetTranslation("Notice", 0);
    // Without its text the player is still told, in the words of the log.
    if (format.empty()) format = u"Progress could not be saved (%s)";
    state.text = FormatText(format, WidenUtf8(reason));
    state.framesLeft = kShownFrames;
    LogFormat(LogError, u"Save failed, the player is told: %s", state.text);
}

void RenderSaveFailureNotice() {
    NoticeState& state = State();
    if (state.framesLeft <= 0) return;
    --state.framesLeft;
    CKCLabel& label = state.label;
    label.Setup(&GameFont, 0.5f, 255, NoticeColor, AlignCenter, state.text);
    label.SetOutline(OutlineFourCopies, NoticeOutline, 1.0f);
    label.SetRect(KRect(0, 8, static_cast<float>(ScreenWidth), 30));
    label.SetAlpha(
        static_cast<std::uint8_t>(255 * std::min(state.framesLeft, kFadeFrames) / kFadeFrames));
    label.Render();
}

const WString& SaveFailureNoticeText() {
    return State().text;
}

int SaveFailureNoticeFramesLeft() {
    return State().framesLeft;
}

void ResetSaveFailureNotice() {
    NoticeState& state = State();
    state.told = false;
    state.framesLeft = 0;
    state.text.clear();
}
