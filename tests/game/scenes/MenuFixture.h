#pragma once
// What the menu stands on in a test: the engine started on the fake kit (a window of
// 1280 x 800 on a large desktop unless a test asks otherwise), a fresh home folder for the
// save files, the game font with the printable ASCII letters but "~", the options page's
// pictures, the menu's texts, and a menu object of the test's own. Frames are run by calling the
// scene as the engine does.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneMenu.h"
#include "game/shared/GameGlobals.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

// Every glyph is 10 pixels wide, so a caption's width is 10 x its length x the scale.
inline PackBytes MenuFontRecords() {
    PackBytes records;
    auto put = [&records](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            records.push_back(std::uint8_t(v >> (8 * i)));
    };
    std::vector<char16_t> units;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        if (c != u'~') units.push_back(c);
    }
    units.push_back(u'\u00E9');
    put(static_cast<std::uint32_t>(units.size()), 4);
    for (char16_t c : units) {
        put(c, 4);
        put(0, 4);
        put(0, 2);
        put(0, 2);
        put(10, 2);
        put(20, 2);
    }
    return records;
}

inline std::string MenuTexts() {
    struct Text {
        const char* section;
        int id;
        const char* text;
    };
    const Text texts[] = {
        {"Copyright", 0, "Top line"},
        {"MainMenu", 0, "Menu"},
        {"MainMenu", 1, "Options"},
        {"MainMenu", 2, "Cups"},
        {"GameMenu", 0, "Welcome,"},
        {"GameMenu", 1, "!"},
        {"GameMenu", 2, "Welcome back,"},
        {"GameMenu", 4, "Play"},
        {"GameMenu", 5, "Change player"},
        {"GameMenu", 6, "Quit"},
        {"EnterName", 0, "Your name"},
        {"EnterName", 1, "OK"},
        {"EnterName", 2, "Cancel"},
        {"ChooseProfile", 0, "Players"},
        {"ChooseProfile", 1, "New player"},
        {"ChooseProfile", 2, "Back"},
        {"DeleteProfile", 0, "Delete?"},
        {"DeleteProfile", 1, "Yes"},
        {"DeleteProfile", 2, "No"},
        {"OptsMenu", 0, "Options"},
        {"OptsMenu", 1, "Window"},
        {"OptsMenu", 2, "Full screen"},
        {"OptsMenu", 3, "System pointer"},
        {"OptsMenu", 4, "Own pointer"},
        {"OptsMenu", 5, "Effects"},
        {"OptsMenu", 6, "Music"},
        {"OptsMenu", 7, "Back"},
    };
    std::string xml;
    for (const Text& t : texts) {
        xml += "<Text id=\"" + std::string(t.section) + "\"";
        if (t.id != 0) xml += " idx=\"" + std::to_string(t.id) + "\"";
        xml += ">" + std::string(t.text) + "</Text>";
    }
    return xml;
}

class MenuTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        PackWriter main;
        SubFileBuilder& sub = main.AddSubFile(false);
        sub.AddEntry("/Fonts/ParmaPetit", 3, MenuFontRecords())
            .AddEntry("/Fonts/ParmaPetit/00", 1, PngHeader(128, 128))
            .AddEntry("/Menu/PanelSmall/Slider/Back", 1, PngHeader(171, 24));
        for (const char* name : {"Dsbl", "Norm", "Over", "Down"}) {
            sub.AddEntry(std::string("/Menu/PanelSmall/Slider/") + name, 1, PngHeader(24, 24));
            sub.AddEntry(std::string("/Menu/PanelSmall/CheckBox/") + name, 1, PngHeader(24, 24));
        }
        sub.AddEntry("/Menu/PanelSmall/CheckBox/Selected", 1, PngHeader(24, 24));
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("menu", main));
    }

    MenuTest() {
        ConfigureScenePacks(MenuTexts());
        GameFont.Initialize(0);
        GameFont.LoadFromResourcePath(GameFontPath);
    }
    ~MenuTest() override {
        if (menu) menu->Close();
        menu.reset();
        if (EngineStarted) CKEngine::Free();
        GameFont.FreePages();
    }

    // The engine in a window of the wide or the narrow mode (narrow: the wide mode is
    // withdrawn), or full screen.
    void StartEngine(bool wide = true, bool fullscreen = false) {
        EngineParams params;
        params.title = u"Menu test";
        if (!wide) params.width2 = params.height2 = 0;
        params.fullscreen = fullscreen ? 1 : 0;
        ASSERT_TRUE(CKEngine::Initialize(params));
        CStorage::SetWindowModeQuery(
            []() -> std::optional<bool> { return CKEngine::IsFullscreen(); });
    }

    // A saved profile file with that name and wallet; the current profile stays as it was.
    static void SaveProfileFile(std::uint8_t number, const char16_t* name,
                                std::int32_t wallet = 0) {
        const std::uint8_t current = CStorage::GetCurrentProfile();
        ResetProfileVariables();
        CStorage::SetCurrentProfile(number);
        CStorage::SetPlayerName(name);
        Wallet = wallet;
        ASSERT_TRUE(CStorage::SaveProfile());
        ResetProfileVariables();
        CStorage::SetCurrentProfile(current);
    }

    // The menu as the loading thread and the engine set it up: Initialize, then Open and
    // Resume, with the current profile loaded as the start-up does.
    void OpenMenu(std::uint8_t current = 0) {
        if (!EngineStarted) StartEngine();
        CStorage::SetCurrentProfile(current);
        CStorage::LoadProfile(true);
        menu = std::make_unique<CSceneMenu>();
        menu->Initialize();
        menu->Open();
        menu->Resume();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            menu->Update();
    }
    // Frames until the menu is idle (at most 1000); false when it never got there.
    bool RunUntilIdle() {
        for (int i = 0; i < 1000; ++i) {
            menu->Update();
            if (menu->GetMenuState() == MenuIdle) return true;
        }
        return false;
    }
    // Frames until the menu asks for another scene.
    int RunUntilNextScene() {
        for (int i = 0; i < 1000; ++i) {
            menu->Update();
            if (menu->GetNextScene() != 0) return i + 1;
        }
        return -1;
    }

    void Type(const std::u16string& text) {
        for (char16_t unit : text)
            menu->HandleEvent(CKEventSymbol(unit));
    }
    void Press(int virtualKey) { menu->HandleEvent(CKEventKeyPress(virtualKey)); }

    std::string SaveFile(const WString& path) const {
        std::ifstream in(ToUtf8(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool ProfileFileExists(std::uint8_t number) const {
        return std::filesystem::exists(ToUtf8(CStorage::ProfileFilePath(number)));
    }

    std::unique_ptr<CSceneMenu> menu;
};
