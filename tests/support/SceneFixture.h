#pragma once
// What a scene or panel test on the fake kit stands on: the fake kit as the game's kit, the
// log kept quiet, a fresh home folder and storage with the settings, the profile and the
// built scenes reset, and a configuration naming the main and locale packs the test suite
// writes into a folder of its own. A fixture derives from it, writes its packs in its
// SetUpTestSuite and configures them in its constructor; frees what it made itself in its
// destructor, before this closes the packs and resets the rest.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/VolumeSetters.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

class FakeKitSceneTest : public ::testing::Test {
  protected:
    // Writes main.pak and locale.pak into the folder `stem`_<pid> of the working folder; with
    // no locale pack given, one holding a single marker picture. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    static void WriteScenePacks(const std::string& stem, PackWriter& main,
                                PackWriter* locale = nullptr) {
        folder_ = std::filesystem::current_path() / (stem + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        PackWriter marker;
        if (locale == nullptr) {
            marker.AddSubFile(false).AddEntry("/Marker", 1, PngHeader(8, 8));
            locale = &marker;
        }
        std::string error;
        ASSERT_TRUE(main.Write(folder_ / "main.pak", &error)) << error;
        ASSERT_TRUE(locale->Write(folder_ / "locale.pak", &error)) << error;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    FakeKitSceneTest() {
        SetKit(&kit);
        previousSink_ = SetLogSink([](int, const WString&) {});
        ResetSettingsVariables();
        ResetProfileVariables();
        ResetBuiltScenes();
        CStorage::SetWindowModeQuery({});
        CStorage::SetVolumesListener(ApplyVolumes);
        CStorage::InitStorage();
    }
    ~FakeKitSceneTest() override {
        CloseAllResourceFiles();
        CKTexture::UnloadAll();
        CStorage::SetWindowModeQuery({});
        CStorage::SetVolumesListener({});
        ResetSettingsVariables();
        ResetProfileVariables();
        ResetBuiltScenes();
        SetLogSink(previousSink_);
        SetKit(nullptr);
    }

    // The configuration of the packs (the locale pack left out unless `withLocale`), with
    // `texts` in the English locale under `header`; the main pack opened.
    void ConfigureScenePacks(const std::string& texts, const std::string& header = "Test",
                             bool withLocale = true) {
        const std::string locale =
            withLocale ? "<Resource file=\"" + (folder_ / "locale.pak").string() + "\"/>" : "";
        const std::string xml = "<Game><DefaultLocale>en</DefaultLocale><Resource file=\"" +
                                (folder_ / "main.pak").string() +
                                "\"/><Splash/><Locale lang=\"en\" name=\"English\"><Header>" +
                                header + "</Header>" + locale + texts + "</Locale></Game>";
        EXPECT_TRUE(CKXMLConfig::InitializeFromText(xml));
        OpenResourceFile(MainResourceFile, 0);
    }

    FakeKit kit;
    TempHome home;
    static inline std::filesystem::path folder_;

  private:
    LogSink previousSink_;
};
