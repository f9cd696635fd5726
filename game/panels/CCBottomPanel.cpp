/*
 * Runs a strip along the bottom of the screen that slides in and out and carries a row of buttons,
 * timers, counters, money and progress bars. A scene adds the elements first and keeps the
 * returned ids; Initialize then makes their components children and loads the pictures, and Begin
 * measures and places the row. While the panel is open, the setters change values by id and Update
 * moves the strip and the money and progress animations. Clicks come back through
 * CurrentBottomPanel, which Begin sets and Close clears. Free destroys the elements, so the ids
 * end there.
 */
#include "game/panels/CCBottomPanel.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "game/panels/CCBottomPanelProgress.h"
#include "game/shared/GameGlobals.h"

// The click callback is a free function that receives only the button, so it finds its panel here.
// Null means no panel takes clicks.
CCBottomPanel* CurrentBottomPanel = nullptr;

namespace {

// Fits the image to its icon once the icon's picture is bound; until then only holds it, so
// that an icon bound later is not taken for a picture of no size.
void FitCounterIcon(CKCImage& image, CKTexture* icon) {
    if (icon != nullptr && icon->HasSource())
        image.SetTexture(icon);
    else
        image.ReplaceTexture(icon);
}

constexpr float PanelHeight = 68;
constexpr float RestingOffset = 67.5f;  // the slide stops at the first step past this
constexpr float SlideStep = 2;
constexpr float LineCentre = 37;  // pictures and texts are centred on this line
constexpr float TextGap = 5;      // between a picture and its text
constexpr float ButtonWidth = 202;
constexpr float ButtonTop = 15;
constexpr float ButtonHeight = 45;
constexpr float TimerTextWidth = 120;  // per unit of text scale
constexpr float DigitWidth = 48;       // per character and unit of text scale
constexpr float TextHalfHeight = 45;   // per unit of text scale

constexpr KColor White{255, 255, 255};
constexpr KColor DimTint{130, 140, 160};
constexpr KColor ValueColor{255, 213, 53};
constexpr KColor CaptionColor{255, 202, 0};
constexpr KColor CaptionOutline{52, 38, 0};

// Characters of a number written with "%d".
std::int32_t DigitCount(std::int32_t number) {
    // A minus sign counts as a character: 250 gives 3, -5 gives 2 and 0 gives 1.
    return static_cast<std::int32_t>(FormatText(u"%d", number).size());
}

// A maximum of 0 stands for no limit: 3 with maximum 10 reads "3/10", with maximum 0 just "3".
WString ValueText(std::int32_t value, std::int32_t maximum) {
    return maximum != 0 ? FormatText(u"%d/%d", value, maximum) : FormatText(u"%d", value);
}

// Minutes do not roll over into hours: 125 reads "2:05" and 3725 reads "62:05".
WString ClockText(std::int32_t seconds) {
    return FormatText(u"%d:%02d", seconds / 60, seconds % 60);
}

// Creates a component; a failure is logged with the Add operation's name and gives null.
template <class Component>
std::unique_ptr<Component> Create(const char16_t* method) {
    // Only a failed allocation becomes null. Another exception leaves the Add method before it
    // appends the element, so the list stays as it was.
    try {
        return std::make_unique<Component>();
    } catch (const std::bad_alloc&) {
        LogFormat(LogException, u"CCBottomPanel::%s: Exception while creating an object", method);
        return nullptr;
    }
}

float ScreenWidthF() {
    return static_cast<float>(ScreenWidth);
}
float ScreenHeightF() {
    return static_cast<float>(ScreenHeight);
}

}  // namespace

// Shows the next goal still to be reached. With goals 100 and 250, a value of 80 is shown with
// 100, a value of 100 already with 250, and 250 stands alone. The two goals use different
// separator characters. A second goal of 0 turns both goals off.
WString BottomPanelMoneyText(std::int32_t value, std::int32_t firstGoal, std::int32_t secondGoal) {
    if (secondGoal == 0) return FormatText(u"%d", value);
    if (value < firstGoal) return FormatText(u"%d\u0002%d", value, firstGoal);
    if (value < secondGoal) return FormatText(u"%d\u0001%d", value, secondGoal);
    return FormatText(u"%d", value);
}

// Turns the remaining value into a picture number that rises as the value falls: with maximum 120,
// a value of 120 gives 0 and 30 gives 60 - 15 = 45. Without a positive maximum the result is
// picture 0, which also avoids dividing by zero.
std::int32_t BottomPanelClockPicture(std::int32_t value, std::int32_t maximum) {
    if (maximum <= 0) return 0;
    // In 64 bits, so a large value gives an out-of-range picture rather than overflowing.
    const std::int64_t picture = 60 - (std::int64_t{value} * 60) / maximum;
    // The clamp lets the result fit 32 bits yet keeps a bad value recognisable: 150 of 120 gives
    // 60 - 75 = -15 and so -1, which callers reject. They must check the range before using it as
    // an index.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(picture, -1, ClockPictureCount));
}

// Only addresses are stored, so the art can be linked before Initialize loads it. They point into
// this very object, so a copied or moved panel would still refer to the old one's members.
CCBottomPanel::CCBottomPanel() {
    progressArt_.back = &progressBackTexture_;
    progressArt_.fill = &progressFillTexture_;
    progressArt_.border = &progressBorderTexture_;
    progressArt_.cup = cupTextures_.data();
    progressArt_.star = starTextures_.data();
    progressArt_.starReached = &starReachedSound_;
    progressArt_.cupReached = &cupReachedSound_;
}

CCBottomPanel::~CCBottomPanel() {
    // The test keeps the end of one panel from cutting off clicks to another that is open.
    if (CurrentBottomPanel == this) CurrentBottomPanel = nullptr;
}

// --- Adding elements ---

std::int32_t CCBottomPanel::AppendElement(BottomPanelElement element) {
    // The id is the position in the list. Elements are not removed singly, so an id holds until
    // Free. The vector may move its elements as it grows, but the components are separate heap
    // objects, so pointers to them stay good.
    elements_.push_back(std::move(element));
    return static_cast<std::int32_t>(elements_.size()) - 1;
}

std::int32_t CCBottomPanel::AddButton(WStringView caption) {
    BottomPanelElement element;
    element.kind = ElementButton;
    // If creation fails, the element is still added with a null button and takes an id, so later
    // ids do not shift. Every use of a component therefore has to test for null.
    element.button = Create<CKCButton>(u"AddButton");
    element.caption = WString(caption);
    return AppendElement(std::move(element));
}

std::int32_t CCBottomPanel::AddTimer(std::int32_t seconds, std::int32_t totalSeconds,
                                     float textScale) {
    BottomPanelElement element;
    element.kind = ElementTimer;
    element.image = Create<CKCImage>(u"AddTimer");
    // The label is made only after the image, as LayOutValueLabel places it beside the image and
    // does nothing without one.
    if (element.image) element.label = Create<CKCLabel>(u"AddTimer");
    element.shownValue = seconds;
    element.maximum = totalSeconds;
    element.textScale = textScale;
    return AppendElement(std::move(element));
}

std::int32_t CCBottomPanel::AddCounter(CKTexture* icon, std::int32_t value, std::int32_t maximum,
                                       float textScale) {
    BottomPanelElement element;
    element.kind = ElementCounter;
    element.image = Create<CKCImage>(u"AddCounter");
    if (element.image) {
        // A scene may bind its icons only when it opens (from a pack part open then): the
        // layout fits the image once the picture is known.
        FitCounterIcon(*element.image, icon);
        element.label = Create<CKCLabel>(u"AddCounter");
    }
    element.shownValue = value;
    element.maximum = maximum;
    element.textScale = textScale;
    return AppendElement(std::move(element));
}

std::int32_t CCBottomPanel::AddMoney(std::int32_t value, std::int32_t firstGoal,
                                     std::int32_t secondGoal, float textScale) {
    BottomPanelElement element;
    element.kind = ElementMoney;
    element.image = Create<CKCImage>(u"AddMoney");
    if (element.image) element.label = Create<CKCLabel>(u"AddMoney");
    element.shownValue = value;
    // Target and shown value start equal, so Update has nothing to count at first.
    element.target = value;
    element.firstGoal = firstGoal;
    // For money, maximum holds the second goal; for a progress bar it holds the cup goal.
    element.maximum = secondGoal;
    element.textScale = textScale;
    return AppendElement(std::move(element));
}

std::int32_t CCBottomPanel::AddProgress(std::int32_t value, std::int32_t starGoal,
                                        std::int32_t cupGoal) {
    BottomPanelElement element;
    element.kind = ElementProgress;
    element.image = Create<CKCImage>(u"AddProgress");
    // Stops at the first failure, which leaves the remaining pictures null; Initialize, Dim and
    // Free skip those.
    for (std::unique_ptr<CKCImage>& picture : element.progress) {
        if (!element.image) break;
        picture = Create<CKCImage>(u"AddProgress");
        if (!picture) break;
    }
    element.shownValue = value;
    element.target = value;
    element.firstGoal = starGoal;
    element.maximum = cupGoal;
    return AppendElement(std::move(element));
}

// --- Lifecycle ---

void CCBottomPanel::Initialize() {
    // The background stays a child through Free, so a second Initialize must not list it twice.
    if (!GetChildren().Contains(&background_)) AddChild(&background_);
    // Only elements already in the list become children, so they must be added before this call.
    for (BottomPanelElement& element : elements_) {
        auto add = [this](CKComponent* component) {
            if (component != nullptr) AddChild(component);
        };
        switch (element.kind) {
            case ElementButton:
                add(element.button.get());
                break;
            case ElementTimer:
            case ElementCounter:
            case ElementMoney:
                add(element.image.get());
                add(element.label.get());
                break;
            case ElementProgress: {
                auto& p = element.progress;
                // Their drawing order.
                for (CKCImage* c :
                     {p[ProgressBack].get(), element.image.get(), p[ProgressBorderA].get(),
                      p[ProgressBorderB].get(), p[ProgressStarIcon].get(), p[ProgressBorderC].get(),
                      p[ProgressCupIcon].get(), p[ProgressBorderD].get()}) {
                    add(c);
                }
                break;
            }
        }
    }
    CKCFrame::Initialize();

    // Each clock picture has its own two-digit colour file, such as /BottomPanel/Clock/07_c for
    // index 7, while all share one mask.
    for (int i = 0; i < ClockPictureCount; ++i) {
        clockTextures_[i].LoadFromDoubleResourcePath(FormatText(u"/BottomPanel/Clock/%02d_c", i),
                                                     u"/BottomPanel/Clock/mask");
    }
    coinsTexture_.LoadFromResourcePath(u"/BottomPanel/Coins");
    CKTexture::LoadFromMultiResourcePath(cupTextures_.data(), u"/BottomPanel/Progress/Cup",
                                         ProgressMarkPictures);
    CKTexture::LoadFromMultiResourcePath(starTextures_.data(), u"/BottomPanel/Progress/Star",
                                         ProgressMarkPictures);
    progressBackTexture_.LoadFromResourcePath(u"/BottomPanel/Progress/Back");
    progressFillTexture_.LoadFromResourcePath(u"/BottomPanel/Progress/Progress");
    progressBorderTexture_.LoadFromResourcePath(u"/BottomPanel/Progress/Border");

    starReachedSound_.Initialize(u"/Sounds/Game/StarReached", SoundGroupEffects, false, 255, false);
    cupReachedSound_.Initialize(u"/Sounds/Game/CupReached", SoundGroupEffects, false, 255, false);
}

void CCBottomPanel::Free() {
    CKCFrame::Free();
    // The components leave the child list before clear destroys them, or the frame would keep
    // pointers to dead objects. A scene that opens the panel again must add its elements again.
    for (BottomPanelElement& element : elements_) {
        for (CKComponent* c : {static_cast<CKComponent*>(element.button.get()),
                               static_cast<CKComponent*>(element.image.get()),
                               static_cast<CKComponent*>(element.label.get())}) {
            if (c != nullptr) RemoveChild(c);
        }
        for (std::unique_ptr<CKCImage>& picture : element.progress) {
            if (picture) RemoveChild(picture.get());
        }
    }
    elements_.clear();
}

bool CCBottomPanel::Begin() {
    CurrentBottomPanel = this;
    const float screenWidth = ScreenWidthF();
    // Starts with the top edge on the lower screen edge, so nothing shows until SlideIn is called
    // and Update has moved it.
    SetRect(KRect(0, ScreenHeightF(), screenWidth, PanelHeight));

    backTexture_.LoadFromResourcePath(u"/BottomPanel/Back");
    background_.SetTexture(&backTexture_);
    background_.SetPosition(0, 0);
    buttonTextures_[ButtonDisabled].LoadFromResourcePath(u"/BottomPanel/BtnDsbl");
    buttonTextures_[ButtonNormal].LoadFromResourcePath(u"/BottomPanel/BtnNorm");
    buttonTextures_[ButtonHover].LoadFromResourcePath(u"/BottomPanel/BtnOver");
    buttonTextures_[ButtonPressed].LoadFromResourcePath(u"/BottomPanel/BtnDown");

    // An empty panel skips the layout, as the gap is divided by the number of elements.
    if (!elements_.empty()) {
        float total = 0;
        // This pass also fits the counter icons to their pictures, so it must run before the loop
        // below reads image sizes.
        for (BottomPanelElement& element : elements_)
            total += ElementWidth(element);
        // Spreads the free width evenly, with half a gap at each end. Two buttons on a screen 1024
        // wide leave 1024 - 404 = 620, so the gap is 310, the buttons start at 155 and 667, and
        // 155 remains on the right. Elements wider than the screen in total give a negative gap
        // and overlap.
        const float gap = (screenWidth - total) / static_cast<float>(elements_.size());
        float x = gap / 2;
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            BottomPanelElement& element = elements_[i];
            const auto id = static_cast<std::int32_t>(i);
            switch (element.kind) {
                case ElementButton:
                    LayOutButton(element, x);
                    break;
                case ElementTimer:
                    // A clock that cannot be shown keeps its place for the next element.
                    if (!LayOutTimer(element, id, x)) continue;
                    break;
                case ElementCounter:
                    if (element.image) {
                        element.image->SetPosition(x,
                                                   LineCentre - element.image->GetHeight() * 0.5f);
                        element.image->Show();
                    }
                    LayOutValueLabel(element, 1);
                    break;
                case ElementMoney:
                    if (element.image) {
                        // The coin picture is bound here and not in AddMoney, because Initialize
                        // loads it only after the elements were added.
                        element.image->SetTexture(&coinsTexture_);
                        element.image->SetPosition(x,
                                                   LineCentre - element.image->GetHeight() * 0.5f);
                        element.image->Show();
                    }
                    // Room for two numbers, the value and a goal, as in ElementWidth.
                    LayOutValueLabel(element, 2);
                    // Must follow the label layout, which puts the label's earlier text back.
                    ShowMoneyText(element);
                    break;
                case ElementProgress:
                    LayOutProgress(element, x, progressArt_);
                    break;
            }
            x += ElementWidth(element) + gap;
        }
    }
    return CKCFrame::Open();
}

bool CCBottomPanel::Close() {
    // From here on a click still plays its sound but reaches no handler.
    CurrentBottomPanel = nullptr;
    return CKCFrame::Close();
}

// --- Layout ---

float CCBottomPanel::ElementWidth(BottomPanelElement& element) {
    const float scale = element.textScale;
    switch (element.kind) {
        case ElementButton:
            return ButtonWidth;
        case ElementTimer:
            // The first clock picture stands for all of them and the text has a fixed width, so
            // the time left does not affect the row.
            return clockTextures_[0].GetImageWidthF() + TextGap + scale * TimerTextWidth;
        case ElementCounter: {
            float iconWidth = 0;
            if (element.image) {
                // Fitted again, as the icon may have been bound after it was added.
                FitCounterIcon(*element.image, element.image->GetTexture());
                iconWidth = element.image->GetWidth();
            }
            // Measured from the maximum, not the value, so the layout holds while the value
            // changes. A maximum of 250 at scale 0.5 takes 0.5 * 48 * 3 = 72 for the text; a
            // maximum of 0 still reserves one character.
            return iconWidth + TextGap + scale * DigitWidth * DigitCount(element.maximum);
        }
        case ElementMoney:
            return coinsTexture_.GetImageWidthF() + TextGap +
                   scale * DigitWidth * DigitCount(element.maximum) * 2;
        case ElementProgress:
            return ProgressElementWidth(progressArt_);
    }
    return 0;
}

void CCBottomPanel::LayOutButton(BottomPanelElement& element, float x) {
    CKCButton* button = element.button.get();
    // A button that could not be created leaves an empty place, as its width is already counted.
    if (button == nullptr) return;
    button->SetCaption(element.caption, &GameFont, 0.5f, AlignCenter);
    button->SetHighlightMode(HighlightHoverOver);
    button->SetOnClick(BottomPanelButtonClicked);
    button->SetStateLook(ButtonDisabled, &buttonTextures_[ButtonDisabled], White, 255, OutlineNone,
                         White, 0);
    for (int state : {ButtonNormal, ButtonHover, ButtonPressed}) {
        button->SetStateLook(state, &buttonTextures_[state], CaptionColor, 255, OutlineFourCopies,
                             CaptionOutline, 1);
    }
    button->SetRect(KRect(x, ButtonTop, ButtonWidth, ButtonHeight));
    button->Show();
    // Opening the panel enables each button, so DisableButton has an effect only when called after
    // Begin.
    button->Enable();
}

bool CCBottomPanel::LayOutTimer(BottomPanelElement& element, std::int32_t id, float x) {
    const std::int32_t picture = BottomPanelClockPicture(element.shownValue, element.maximum);
    // Checked before the picture is used as an index and before anything is shown, so a rejected
    // timer is left untouched.
    if (picture < 0 || picture >= ClockPictureCount) {
        LogFormat(LogException, u"CCBottomPanel::Begin: Incorrect value at %d: %d/%d", id,
                  element.shownValue, element.maximum);
        return false;
    }
    if (element.image) {
        element.image->SetTexture(&clockTextures_[picture]);
        element.image->SetPosition(x, LineCentre - element.image->GetHeight() * 0.5f);
        element.image->Show();
    }
    // Comes after the image is placed, because the label's position is read from it.
    LayOutValueLabel(element, 1);
    if (element.label) element.label->SetText(ClockText(element.shownValue));
    return true;
}

// Puts the label to the right of its image, centred on the panel's line: at scale 0.5 the top is
// 37 - 22.5 = 14.5 and the height 45, so the middle is again 37.
void CCBottomPanel::LayOutValueLabel(BottomPanelElement& element, std::int32_t widthFactor) {
    CKCLabel* label = element.label.get();
    if (label == nullptr || !element.image) return;
    const float scale = element.textScale;
    CKCImage& image = *element.image;
    // Setup also takes a text, so the present one is read first and handed back. This keeps a
    // counter's text that SetValue wrote before the panel opened.
    const WString text = label->GetText();
    label->Setup(&GameFont, scale, 255, ValueColor, AlignLeft, text);
    // A negative scale must not give the label a negative size.
    const float width =
        std::max(0.0f, scale * DigitWidth * DigitCount(element.maximum) * widthFactor);
    const float height = std::max(0.0f, scale * 2 * TextHalfHeight);
    label->SetRect(KRect(image.GetX() + image.GetWidth() + TextGap,
                         LineCentre - scale * TextHalfHeight, width, height));
    label->Show();
}

// --- Values ---

bool CCBottomPanel::IsValidId(std::int32_t id) const {
    // As an unsigned number a negative id becomes huge, -1 being 4294967295, so one comparison
    // rejects both ends.
    return static_cast<std::uint32_t>(id) < elements_.size();
}

// Gives null for a bad id without logging, unlike CheckedElement. The pointer is good only until
// the next Add or Free.
const BottomPanelElement* CCBottomPanel::GetElement(std::int32_t id) const {
    return IsValidId(id) ? &elements_[static_cast<std::size_t>(id)] : nullptr;
}

BottomPanelElement* CCBottomPanel::CheckedElement(std::int32_t id, const char16_t* method) {
    if (!IsValidId(id)) {
        LogFormat(LogError, u"CCBottomPanel::%s: id (%d) more than element size (%d)", method, id,
                  elements_.size());
        return nullptr;
    }
    return &elements_[static_cast<std::size_t>(id)];
}

void CCBottomPanel::ShowMoneyText(BottomPanelElement& element) {
    if (element.label) {
        element.label->SetText(
            BottomPanelMoneyText(element.shownValue, element.firstGoal, element.maximum));
    }
}

// The caller must have checked the picture's range, as it is used as an index here without a test.
void CCBottomPanel::ShowClock(BottomPanelElement& element, std::int32_t picture) {
    if (element.image) element.image->SetTexture(&clockTextures_[picture]);
    if (element.label) element.label->SetText(ClockText(element.shownValue));
}

// A negative maximum keeps the one already set. What happens to the value depends on the kind:
// timers, counters and money show it at once, a progress bar only takes it as its target, and a
// button logs an error.
void CCBottomPanel::SetValue(std::int32_t id, std::int32_t value, std::int32_t maximum) {
    BottomPanelElement* element = CheckedElement(id, u"SetValue");
    if (element == nullptr) return;
    switch (element->kind) {
        case ElementButton:
            Log(LogError, u"CCBottomPanel::SetValue: trying to set value to non-value object");
            return;
        case ElementTimer: {
            // Stored before the check, so after a rejected value the old picture and text stay
            // while GetValue already returns the new number.
            element->shownValue = value;
            if (maximum >= 0) element->maximum = maximum;
            const std::int32_t picture = BottomPanelClockPicture(value, element->maximum);
            if (picture < 0 || picture >= ClockPictureCount) {
                LogFormat(LogException, u"CCBottomPanel::SetValue: Incorrect value at %d: %d/%d",
                          id, value, element->maximum);
                return;
            }
            ShowClock(*element, picture);
            return;
        }
        case ElementMoney:
            // The target moves along with the value, or the next Update would count away from it.
            element->target = value;
            [[fallthrough]];
        case ElementCounter:
            element->shownValue = value;
            if (maximum >= 0) element->maximum = maximum;
            if (element->label) element->label->SetText(ValueText(value, element->maximum));
            return;
        case ElementProgress:
            element->target = value;
            return;
    }
}

// Jumps to the value without counting. A negative second goal keeps both goals, whatever firstGoal
// is. Another kind of element is ignored without a log entry.
void CCBottomPanel::SetMoney(std::int32_t id, std::int32_t value, std::int32_t firstGoal,
                             std::int32_t secondGoal) {
    BottomPanelElement* element = CheckedElement(id, u"SetMoney");
    if (element == nullptr || element->kind != ElementMoney) return;
    element->shownValue = value;
    element->target = value;
    if (secondGoal >= 0) {
        element->firstGoal = firstGoal;
        element->maximum = secondGoal;
    }
    ShowMoneyText(*element);
}

void CCBottomPanel::SetTarget(std::int32_t id, std::int32_t target) {
    // For money the change shows from the next Update on, one unit a frame when rising.
    if (BottomPanelElement* element = CheckedElement(id, u"SetTarget")) element->target = target;
}

void CCBottomPanel::SetProgress(std::int32_t id, std::int32_t value, std::int32_t starGoal,
                                std::int32_t cupGoal) {
    BottomPanelElement* element = CheckedElement(id, u"SetProgress");
    if (element == nullptr) return;
    // The target stays as it was, so IsAnimating gives true when the new value differs from it.
    element->shownValue = value;
    element->firstGoal = starGoal;
    element->maximum = cupGoal;
}

std::int32_t CCBottomPanel::GetValue(std::int32_t id) {
    const BottomPanelElement* element = CheckedElement(id, u"GetValue");
    // Gives the value on display, which lags behind the target while money counts up. A bad id
    // also gives 0, told from a real zero only by the log.
    return element != nullptr ? element->shownValue : 0;
}

bool CCBottomPanel::IsAnimating(std::int32_t id) {
    const BottomPanelElement* element = CheckedElement(id, u"IsAnimating");
    if (element == nullptr) return false;
    // At rest needs both: the shown value has reached the target, and the animation counter is
    // negative.
    return !(element->shownValue == element->target && element->animationCounter < 0);
}

void CCBottomPanel::EnableButton(std::int32_t id) {
    BottomPanelElement* element = CheckedElement(id, u"EnableButton");
    if (element == nullptr) return;
    if (element->kind != ElementButton) {
        Log(LogError, u"CCBottomPanel::EnableButton: trying to enable non-button");
        return;
    }
    if (element->button) element->button->Enable();
}

void CCBottomPanel::DisableButton(std::int32_t id) {
    BottomPanelElement* element = CheckedElement(id, u"DisableButton");
    if (element == nullptr) return;
    if (element->kind != ElementButton) {
        Log(LogError, u"CCBottomPanel::DisableButton: trying to disable non-button");
        return;
    }
    if (element->button) element->button->Disable();
}

// --- Frames ---

void CCBottomPanel::SlideIn() {
    // Each direction cancels the other, so a slide turned round halfway goes on from the present
    // height.
    slideIn_ = true;
    slideOut_ = false;
}

void CCBottomPanel::SlideOut() {
    slideOut_ = true;
    slideIn_ = false;
}

void CCBottomPanel::Update() {
    CKCFrame::Update();
    const float screenHeight = ScreenHeightF();
    // From the screen's edge the strip rises 2 a frame: after 33 frames it stands 66 high, still
    // under 67.5, so one more step brings it to 68, the full panel height. Sliding out takes the
    // same 34 frames back.
    if (slideIn_) {
        if (GetY() > screenHeight - RestingOffset) SetY(GetY() - SlideStep);
        if (GetY() <= screenHeight - RestingOffset) slideIn_ = false;
    }
    if (slideOut_) {
        if (GetY() < screenHeight) SetY(GetY() + SlideStep);
        if (GetY() >= screenHeight) slideOut_ = false;
    }
    // Timers and counters do not run by themselves; their owner has to call SetValue.
    for (BottomPanelElement& element : elements_) {
        if (element.kind == ElementProgress) {
            UpdateProgress(element, progressArt_);
        } else if (element.kind == ElementMoney) {
            UpdateMoney(element);
        }
    }
}

void CCBottomPanel::UpdateMoney(BottomPanelElement& element) {
    // Money has no animation beyond the counting, so IsAnimating depends on the two values alone.
    // From 100 to a target of 103 takes three frames.
    element.animationCounter = -1;
    if (element.target == element.shownValue) return;
    // Counts up one unit a frame; a lower target is shown at once.
    element.shownValue =
        element.target > element.shownValue ? element.shownValue + 1 : element.target;
    ShowMoneyText(element);
}

void CCBottomPanel::Dim() {
    background_.SetColor(DimTint);
    // Pictures are tinted while buttons and labels turn gray. Each kind owns only some of these
    // components, hence the null tests.
    for (BottomPanelElement& element : elements_) {
        if (element.button) element.button->EnableGrayscale();
        if (element.image) element.image->SetColor(DimTint);
        if (element.label) element.label->EnableGrayscale();
        for (std::unique_ptr<CKCImage>& picture : element.progress) {
            if (picture) picture->SetColor(DimTint);
        }
    }
}

void CCBottomPanel::Undim() {
    // White is the neutral tint; a colour set on an image before Dim is not brought back.
    background_.SetColor(White);
    for (BottomPanelElement& element : elements_) {
        if (element.button) element.button->DisableGrayscale();
        if (element.image) element.image->SetColor(White);
        if (element.label) element.label->DisableGrayscale();
        for (std::unique_ptr<CKCImage>& picture : element.progress) {
            if (picture) picture->SetColor(White);
        }
    }
}

// --- Clicks ---

void CCBottomPanel::ButtonClicked(CKCButton* button) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const BottomPanelElement& element = elements_[i];
        // Matches by address, so the position found equals the id that AddButton returned. An
        // unknown button calls nothing.
        if (element.kind != ElementButton || element.button.get() != button) continue;
        if (clickHandler_) clickHandler_(static_cast<std::int32_t>(i));
        // Leaves right after the handler, so the loop does not go on over a list the handler may
        // have changed.
        return;
    }
}

void BottomPanelButtonClicked(CKCButton* button) {
    // The sound comes first and does not depend on an open panel or a handler.
    ClickSound.Play();
    if (CurrentBottomPanel != nullptr) CurrentBottomPanel->ButtonClicked(button);
}
