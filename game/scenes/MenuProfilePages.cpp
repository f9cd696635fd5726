// The menu pages that greet the player and manage the profiles: the main page, the name
// entry, the profile list and the delete confirmation.

#include <algorithm>

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneMenu.h"
#include "game/scenes/MenuLook.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneIds.h"

namespace {

constexpr char16_t Caret[] = u"|";
constexpr char16_t VirtualKeyBackspace = 8;
constexpr char16_t VirtualKeyEnter = 13;

bool HasVisibleCharacter(const WString& text) {
    return std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit != u' '; });
}

// A character the name may take: one the game font can draw, never a control character
// or half of a surrogate pair (which would leave a broken name in the file).
bool AcceptsCharacter(char16_t unit) {
    if (unit < 0x20 || unit == 0x7F) return false;
    if (unit >= 0xD800 && unit <= 0xDFFF) return false;
    return GameFont.HasSymbol(unit);
}

WString Greeting(WStringView opening, const WString& name, WStringView closing) {
    WString text(opening);
    // The texts cannot end in a space (the configuration reader trims it away), so the
    // name is set apart here.
    if (!text.empty() && text.back() != u' ' && !name.empty()) text += u' ';
    text += name;
    text += closing;
    return text;
}

}  // namespace

// --- Main page -------------------------------------------------------------------------

void CSceneMenu::FillMainPage() {
    // A profile read from its file is greeted as a returning player.
    const std::int32_t opening = ProfileLoaded ? 2 : 0;
    mainPage_.greeting.SetText(Greeting(CKXMLConfig::GetTranslation("GameMenu", opening),
                                        PlayerName, CKXMLConfig::GetTranslation("GameMenu", 1)));
}

void CSceneMenu::OnMainPageButton(CKCBlinkButton* button) {
    if (button == &mainPage_.play) {
        pendingScene_ = SceneIdLevelsMap;
    } else if (button == &mainPage_.changeProfile) {
        targetPage_ = MenuPageProfiles;
    } else if (button == &mainPage_.quit) {
        pendingScene_ = SceneIdExit;
    } else {
        return;
    }
    LeaveSmallPage();
}

// --- Name entry --------------------------------------------------------------------------

void CSceneMenu::FillNameEntry() {
    namePage_.title.SetText(CKXMLConfig::GetTranslation("EnterName", 0));
    SetMenuButtonCaption(namePage_.ok, CKXMLConfig::GetTranslation("EnterName", 1));
    SetMenuButtonCaption(namePage_.cancel, CKXMLConfig::GetTranslation("EnterName", 2));
    namePage_.ok.Enable();
    const std::uint8_t profiles = CStorage::CountProfiles();
    if (profiles > 0) {
        namePage_.cancel.Enable();
        namePage_.cancel.Show();
        namePage_.cancel.SetRect(KRect(50, 190, 480, 50));
        namePage_.ok.SetRect(KRect(50, 140, 480, 50));
        namePage_.name.SetRect(KRect(50, 80, 480, 50));
        typedName_ = PlayerName;
        namePage_.name.SetText(typedName_);
        namePage_.ok.SetVisible(HasVisibleCharacter(typedName_));
    } else {
        // The first player: there is nothing to go back to. What was typed during the
        // intro stays (Open starts the name empty).
        namePage_.cancel.Disable();
        namePage_.cancel.Hide();
        namePage_.ok.SetRect(KRect(50, 165, 480, 50));
        namePage_.name.SetRect(KRect(50, 90, 480, 50));
        namePage_.ok.Hide();
        namePage_.name.SetText(typedName_.empty() ? WString(Caret) : typedName_);
    }
    profileNames_.clear();
    for (std::uint8_t i = 0; i < profiles; ++i)
        profileNames_.push_back(CStorage::ProfileName(i));
}

void CSceneMenu::RefreshNameEntry() {
    if (frameCounter_ % 60 < 30 && menuState_ == MenuIdle) {
        namePage_.name.SetText(typedName_ + Caret);
        namePage_.name.SetX(51.2f);
    } else {
        namePage_.name.SetText(typedName_);
        namePage_.name.SetX(50);
    }
    const bool taken =
        std::find(profileNames_.begin(), profileNames_.end(), typedName_) != profileNames_.end();
    namePage_.ok.SetVisible(HasVisibleCharacter(typedName_) && !taken);
}

void CSceneMenu::HandleNameEntryEvent(const CKEvent& event) {
    if (event.type == EventSymbol) {
        const char16_t unit = event.Character();
        if (AcceptsCharacter(unit) && typedName_.size() < MenuNameLimit) typedName_ += unit;
        RefreshNameEntry();
        return;
    }
    if (event.type != EventKeyPress) return;
    if (event.KeyCode() == VirtualKeyBackspace) {
        if (!typedName_.empty()) typedName_.pop_back();
        RefreshNameEntry();
    } else if (event.KeyCode() == VirtualKeyEnter && namePage_.ok.IsVisible()) {
        ClickSound.Play();
        OnButton(&namePage_.ok);
    }
}

void CSceneMenu::OnNameEntryButton(CKCBlinkButton* button) {
    if (button == &namePage_.ok) {
        // OK is offered only for a name that may be kept; a hidden OK never confirms.
        if (!namePage_.ok.IsVisible()) return;
        CStorage::SetPlayerName(typedName_);
        CStorage::SaveProfile();
        CStorage::SaveSettings();
        targetPage_ = MenuPageMain;
    } else if (button == &namePage_.cancel) {
        if (!namePage_.cancel.IsVisible() || !namePage_.cancel.IsEnabled()) return;
        CStorage::SetCurrentProfile(savedProfile_);
        CStorage::LoadProfile(true);
        targetPage_ = MenuPageProfiles;
    } else {
        return;
    }
    LeaveSmallPage();
}

std::int32_t CSceneMenu::PageForCurrentProfile() {
    if (!PlayerName.empty()) return MenuPageMain;
    StartNamingCurrentProfile(CStorage::GetCurrentProfile());
    return MenuPageNameEntry;
}

void CSceneMenu::StartNamingCurrentProfile(std::uint8_t returnProfile) {
    // A current number past the last file would leave a gap once saved: the player gets the
    // next free number instead. A file that exists but has no readable name is named where
    // it is.
    savedProfile_ = returnProfile;
    const std::uint8_t profiles = CStorage::CountProfiles();
    if (CStorage::GetCurrentProfile() > profiles) CStorage::SetCurrentProfile(profiles);
    CStorage::LoadProfile(true);
}

// --- Profile list ------------------------------------------------------------------------

void CSceneMenu::FillProfileList() {
    const std::uint8_t profiles = CStorage::CountProfiles();
    const std::uint8_t current = CStorage::GetCurrentProfile();
    for (int i = 0; i < MenuProfileRows; ++i) {
        CKCBlinkButton& row = profilesPage_.rows[i];
        CKCBlinkButton& mark = profilesPage_.deleteMarks[i];
        const float y = 100.0f + 40.0f * static_cast<float>(i);
        if (i < profiles) {
            SetMenuButtonCaption(row, CStorage::ProfileName(static_cast<std::uint8_t>(i)));
            row.Show();
            row.Enable();
            const bool isCurrent = i == current;
            mark.SetVisible(!isCurrent);
            if (isCurrent) {
                mark.Disable();
            } else {
                mark.Enable();
            }
            const float w = row.GetTextWidth();
            const float x = 480 - w / 2 - (isCurrent ? 6 : 24);
            row.SetRect(KRect(x, y, w + 12, 40));
            mark.SetRect(KRect(x + w + 12 + 6, y, 60, 40));
        } else {
            SetMenuButtonCaption(row, u"");
            row.Hide();
            row.Disable();
            mark.Hide();
            mark.Disable();
            const float w = 10;
            row.SetRect(KRect(480 - w / 2 - 24, y, w + 12, 40));
            mark.SetRect(KRect(480 - w / 2 - 24 + w + 12 + 6, y, 60, 40));
        }
    }
    if (profiles >= MenuProfileRows) {
        profilesPage_.newProfile.Hide();
        profilesPage_.newProfile.Disable();
    } else {
        profilesPage_.newProfile.SetRect(KRect(50, 100.0f + 40.0f * profiles, 860, 40));
        profilesPage_.newProfile.Show();
        profilesPage_.newProfile.Enable();
    }
    profilesPage_.back.Show();
    profilesPage_.back.Enable();
}

void CSceneMenu::OnProfilesButton(CKCBlinkButton* button) {
    const std::uint8_t profiles = CStorage::CountProfiles();
    if (button == &profilesPage_.newProfile) {
        if (profiles >= MenuProfileRows) return;
        savedProfile_ = CStorage::GetCurrentProfile();
        CStorage::SetCurrentProfile(profiles);
        CStorage::LoadProfile(true);  // no file yet: a fresh profile
        targetPage_ = MenuPageNameEntry;
        LeaveBigPage();
        return;
    }
    if (button == &profilesPage_.back) {
        targetPage_ = PageForCurrentProfile();
        LeaveBigPage();
        return;
    }
    for (int i = 0; i < MenuProfileRows; ++i) {
        const auto number = static_cast<std::uint8_t>(i);
        if (button == &profilesPage_.rows[i]) {
            if (i >= profiles) return;
            const std::uint8_t before = CStorage::GetCurrentProfile();
            CStorage::SetCurrentProfile(number);
            CStorage::LoadProfile(true);
            // The window stays as it is; the settings file then records the mode in use.
            CKEngine::SetFullscreen(CStorage::IsFullScreen());
            CStorage::SaveSettings();
            targetPage_ = MenuPageMain;
            if (PlayerName.empty()) {
                // A profile whose file could not be read: it gets a name before anything
                // is played, or cancel brings back the one chosen before.
                StartNamingCurrentProfile(before);
                targetPage_ = MenuPageNameEntry;
            }
            LeaveBigPage();
            return;
        }
        if (button == &profilesPage_.deleteMarks[i]) {
            if (i >= profiles || number == CStorage::GetCurrentProfile()) return;
            deleteIndex_ = number;
            targetPage_ = MenuPageDelete;
            LeaveBigPage();
            return;
        }
    }
}

// --- Delete confirmation -------------------------------------------------------------------

void CSceneMenu::FillDeleteConfirmation() {
    namePage_.title.SetText(CKXMLConfig::GetTranslation("DeleteProfile", 0));
    namePage_.name.SetText(CStorage::ProfileName(deleteIndex_));
    namePage_.name.SetRect(KRect(50, 80, 480, 50));
    SetMenuButtonCaption(namePage_.ok, CKXMLConfig::GetTranslation("DeleteProfile", 1));
    namePage_.ok.SetRect(KRect(50, 140, 480, 50));
    namePage_.ok.Enable();
    namePage_.ok.Show();
    SetMenuButtonCaption(namePage_.cancel, CKXMLConfig::GetTranslation("DeleteProfile", 2));
    namePage_.cancel.SetRect(KRect(50, 190, 480, 50));
    namePage_.cancel.Enable();
    namePage_.cancel.Show();
}

void CSceneMenu::OnDeleteButton(CKCBlinkButton* button) {
    if (button == &namePage_.ok) {
        // The current profile is never offered; its number may have moved since.
        if (deleteIndex_ != CStorage::GetCurrentProfile()) CStorage::DeleteProfile(deleteIndex_);
    } else if (button != &namePage_.cancel) {
        return;
    }
    targetPage_ = MenuPageProfiles;
    LeaveSmallPage();
}

// --- Every page button -------------------------------------------------------------------

void CSceneMenu::OnButton(CKCBlinkButton* button) {
    if (menuState_ != MenuIdle) return;
    switch (menuPage_) {
        case MenuPageMain:
            OnMainPageButton(button);
            break;
        case MenuPageOptions:
            if (button == &optionsPage_.back) {
                targetPage_ = MenuPageMain;
                LeaveSmallPage();
            }
            break;
        case MenuPageNameEntry:
            OnNameEntryButton(button);
            break;
        case MenuPageProfiles:
            OnProfilesButton(button);
            break;
        case MenuPageDelete:
            OnDeleteButton(button);
            break;
        default:
            break;
    }
}
