#pragma once
// What the start-up scenes stand on in a test: the fake kit, the screen mode, a main pack
// and a locale pack written in code (pictures are PNG headers of the real sizes: the fake
// kit reads sizes and never decodes), and "Config.xml" given as text with the logos a test
// asks for. Everything is undone after each test.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "game/shared/SceneExchange.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

struct PictureSpec {
    const char* path;
    int width, height;
};

// The start-up pictures of main sub-file 0, with the sizes the content has.
inline const std::vector<PictureSpec>& StartupPictures() {
    static const std::vector<PictureSpec> pictures = {
        {"/Logos/Fondarel", 1280, 800},   {"/Logos/Korlune", 400, 200},
        {"/Loading/Back", 1280, 800},     {"/Loading/Blue", 870, 100},
        {"/Loading/GreenLeft", 20, 100},  {"/Loading/GreenMid", 16, 100},
        {"/Loading/GreenRight", 20, 100}, {"/Loading/Fondarel", 600, 200},
        {"/Loading/Dragon", 300, 300},    {"/Loading/Rays", 1048, 1140},
    };
    return pictures;
}

// The marker picture in each sub-file that the loading thread opens.
inline const char* const MarkerPaths[] = {"/Marker/Main1", "/Marker/Main2", "/Marker/Main19",
                                          "/Marker/Locale1"};

class StartupTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::current_path() / ("startup_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        PackWriter main;
        SubFileBuilder& first = main.AddSubFile(true);
        for (const PictureSpec& p : StartupPictures())
            first.AddEntry(p.path, 1, PngHeader(p.width, p.height));
        for (int i = 1; i < 20; ++i) {
            SubFileBuilder& sub = main.AddSubFile(true);
            sub.AddEntry("/Marker/Main" + std::to_string(i), 1, PngHeader(64, 32));
        }
        PackWriter locale;
        locale.AddSubFile(false).AddEntry("/Marker/Locale0", 1, PngHeader(8, 8));
        locale.AddSubFile(true).AddEntry("/Marker/Locale1", 1, PngHeader(8, 8));
        std::string error;
        ASSERT_TRUE(main.Write(folder_ / "main.pak", &error)) << error;
        ASSERT_TRUE(locale.Write(folder_ / "locale.pak", &error)) << error;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The engine runs on the fake kit, so the scenes' cursor calls reach it.
    StartupTest() {
        SetKit(&kit);
        EngineParams params;
        params.title = u"Start-up test";
        EXPECT_TRUE(CKEngine::Initialize(params));
        UseMode(true);
        SplashPhase = 0;
        UseConfig("");
    }
    ~StartupTest() override {
        CloseAllResourceFiles();
        CKTexture::UnloadAll();
        if (EngineStarted) CKEngine::Free();
        SetKit(nullptr);
    }

    static void UseMode(bool wide) {
        WideMode = wide ? 1 : 0;
        ScreenWidth = wide ? 1280 : 1024;
        ScreenHeight = wide ? 800 : 768;
    }

    // Reads a configuration whose Splash element holds `logos` and opens sub-file 0 of both
    // packs, as the program entry does before the loop.
    void UseConfig(const std::string& logos) {
        CloseAllResourceFiles();
        const std::string xml = "<Game><DefaultLocale>en</DefaultLocale><Resource file=\"" +
                                (folder_ / "main.pak").string() + "\"/><Splash>" + logos +
                                "</Splash><Locale lang=\"en\" name=\"English\"><Header>Test"
                                "</Header><Resource file=\"" +
                                (folder_ / "locale.pak").string() + "\"/></Locale></Game>";
        ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml));
        OpenResourceFile(MainResourceFile, 0);
        OpenResourceFile(CurrentLocale->resourceFile, 0);
    }

    static std::string InternalLogo(const std::string& id, const std::string& when) {
        return "<Logo resource=\"internal\" id=\"" + id + "\" when=\"" + when + "\"/>";
    }
    static std::string ExternalLogo(const std::filesystem::path& file, const std::string& when) {
        return "<Logo resource=\"external\" id=\"" + file.string() + "\" when=\"" + when + "\"/>";
    }
    // A picture file in the test's folder.
    static std::filesystem::path WritePicture(const std::string& name, int width, int height) {
        const std::filesystem::path path = folder_ / name;
        const PackBytes bytes = PngHeader(width, height);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }

    // One frame as the engine runs it for a scene without sub-scenes: Update, then a fresh
    // record of what Render draws.
    void Frame(CKScene& scene) {
        scene.Update();
        kit.ClearRecords();
        scene.Render();
    }

    static int AlphaOf(const KitQuad& quad) { return static_cast<int>(quad.v[0].colour >> 24); }
    static float WidthOf(const KitQuad& quad) { return quad.v[1].x - quad.v[0].x; }
    static float HeightOf(const KitQuad& quad) { return quad.v[3].y - quad.v[0].y; }

    FakeKit kit;
    LogCapture log;
    static inline std::filesystem::path folder_;
};
