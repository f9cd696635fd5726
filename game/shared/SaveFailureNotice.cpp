/*
 * Turns the first save failure of a run into a line of text that is drawn over the scene for a
 * fixed number of frames. TellSaveFailure builds the text and sets the frame count; each
 * RenderSaveFailureNotice call takes one frame off and draws the strip with the text on it. Time
 * therefore passes only as frames are rendered.
 */
#include "game/shared/SaveFailureNotice.h"

#include <algorithm>

#include "engine/base/FormatString.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/kit/Kit.h"
#include "engine/media/CKFont.h"
#include "engine/ui/CKCLabel.h"
#include "game/shared/GameGlobals.h"

namespace {

// Ten seconds at 60 frames a second, the last one fading out.
constexpr int kShownFrames = 600;
constexpr int kFadeFrames = 60;
constexpr KColor NoticeColor{255, 210, 50};
constexpr KColor NoticeOutline{0, 0, 0};
// A dark strip along the top of the screen, over whatever the scene shows there.
constexpr float kStripHeight = 34;
constexpr float kTextHeight = 22;
constexpr float kMargin = 16;
constexpr float kLargestScale = 0.4f;

struct NoticeState {
    bool told = false;
    int framesLeft = 0;
    WString text;
    CKCLabel label;
};

NoticeState& State() {
    // Never deleted, so the label's destructor does not run at exit, when other global objects are
    // being destroyed.
    static NoticeState* state = new NoticeState;
    return *state;
}

}  // namespace

void TellSaveFailure(const std::string& reason) {
    NoticeState& state = State();
    // told stays set after the line has faded, so later failures of the run neither restart it nor
    // change its text.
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
    // Full until 60 frames are left, then falling evenly: 30 left gives 255 * 30 / 60 = 127, and
    // the last drawn frame, with 0 left, is fully transparent.
    const auto alpha =
        static_cast<std::uint8_t>(255 * std::min(state.framesLeft, kFadeFrames) / kFadeFrames);
    const float width = static_cast<float>(ScreenWidth);
    if (Kit* kit = GetKit()) {
        KitQuad strip;
        const float xs[4] = {0, width, width, 0}, ys[4] = {0, 0, kStripHeight, kStripHeight};
        for (int i = 0; i < 4; ++i) {
            strip.v[i].x = xs[i];
            strip.v[i].y = ys[i];
            strip.v[i].colour =
                MakeVertexColor(static_cast<std::uint8_t>(alpha * 7 / 8), KColor{0, 0, 0});
        }
        kit->Gfx_RenderQuad(strip);
    }
    // As large as fits the screen's width, up to the size of the menus' small print.
    CKCLabel& label = state.label;
    // Set up at scale 1 first, because the width measured there is what the scale is worked out
    // from.
    label.Setup(&GameFont, 1.0f, alpha, NoticeColor, AlignCenter, state.text);
    const float natural = label.GetTextWidth();
    const float lineHeight = GameFont.GetLineHeight(1.0f);
    float scale = kLargestScale;
    // The smallest limit wins. On a screen 800 wide, text 2400 wide gets (800 - 32) / 2400 = 0.32
    // instead of 0.4. The checks for zero avoid dividing by an empty measurement.
    if (natural > 0) scale = std::min(scale, (width - 2 * kMargin) / natural);
    if (lineHeight > 0) scale = std::min(scale, kTextHeight / lineHeight);
    label.SetScale(scale);
    label.SetOutline(OutlineFourCopies, NoticeOutline, 1.0f);
    const float textHeight = lineHeight * scale;
    // Centres the text in the strip's height: text 22 high starts at (34 - 22) / 2 = 6.
    label.SetRect(KRect(0, (kStripHeight - textHeight) / 2, width, textHeight));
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
