#pragma once
// What the kitchen-object tests share: the pack of the ovens', machines', bottles' and
// shelf's pictures and sounds, a hint bubble that writes down what it is asked to show, a
// probe on the fake kit's channels that tells when a sound started, and a fresh model.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <vector>

#include "ActorPack.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKSound.h"
#include "game/actors/CCOTip.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "support/DishBuilders.h"

// Picture sizes of the kitchen's own resources.
constexpr int FixtureOvenWidth = 60, FixtureOvenHeight = 80;
constexpr int FixtureLampWidth = 60, FixtureLampHeight = 40;
constexpr int FixtureSmokeSize = 80;
constexpr int FixtureMachineWidth = 72, FixtureMachineHeight = 170;
constexpr int FixtureCraneWidth = 40, FixtureCraneHeight = 60;
constexpr int FixtureGlazeWidth = 70, FixtureGlazeHeight = 60;
constexpr int FixtureBottleWidth = 76, FixtureBottleHeight = 256;
constexpr int FixtureShelfGlassWidth = 40, FixtureShelfGlassHeight = 100;

inline void AddRun(SubFileBuilder& sub, const std::string& first, int count, int width, int height,
                   const PictureMakerFn& picture) {
    const std::string stem = first.substr(0, first.size() - 2);
    for (int i = 0; i < count; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        sub.AddEntry(stem + number, ResourceTypeAlphaImage,
                     picture(width, height, 0xFF000000u | static_cast<std::uint32_t>(i * 16)));
    }
}

inline void AddKitchenResources(SubFileBuilder& sub, const PictureMakerFn& picture) {
    for (const char* oven : {"CircleRing", "StarRing", "WaveRing"}) {
        const std::string folder = std::string("/Location/Objects/") + oven;
        AddRun(sub, folder + "/Fill/00", 7, FixtureOvenWidth, FixtureOvenHeight, picture);
        AddRun(sub, folder + "/Cook/00", 4, FixtureOvenWidth, FixtureOvenHeight, picture);
        AddRun(sub, folder + "/Burn/00", 3, FixtureOvenWidth, FixtureOvenHeight, picture);
        AddRun(sub, folder + "/Lamp/00", 5, FixtureLampWidth, FixtureLampHeight, picture);
    }
    AddRun(sub, "/Location/Objects/Smoke/00", 6, FixtureSmokeSize, FixtureSmokeSize, picture);
    for (const char* machine : {"Chocolator", "Jamer", "Milker"}) {
        const std::string folder = std::string("/Location/Objects/") + machine;
        sub.AddEntry(folder + "/Still", ResourceTypeAlphaImage,
                     picture(FixtureMachineWidth, FixtureMachineHeight, 0xFF604020));
        AddList(sub, folder + "/Anim", 13, FixtureMachineWidth, FixtureMachineHeight, picture,
                0xFF806040);
        sub.AddEntry(folder + "/Crane", ResourceTypeAlphaImage,
                     picture(FixtureCraneWidth, FixtureCraneHeight, 0xFF404040));
    }
    for (const char* form : {"Circle", "Star", "Wave"}) {
        for (const char* anim : {"AnimChoco", "AnimJam", "AnimMilk"}) {
            AddRun(sub, std::string("/Objects/") + form + "/" + anim + "/00", 16, FixtureGlazeWidth,
                   FixtureGlazeHeight, picture);
        }
    }
    for (const char* bottle : {"Water", "Cola", "Champ"}) {
        const std::string folder = std::string("/Location/Objects/") + bottle + "Bottle";
        sub.AddEntry(folder + "/Still", ResourceTypeAlphaImage,
                     picture(FixtureBottleWidth, FixtureBottleHeight, 0xFF2080C0));
        AddList(sub, folder + "/Anim", 13, FixtureBottleWidth, FixtureBottleHeight, picture,
                0xFF2060A0);
        AddRun(sub, std::string("/Objects/") + bottle + "/00", 13, FixtureGlassWidth,
               FixtureGlassHeight, picture);
    }
    sub.AddEntry("/Location/Objects/BottleShadow", ResourceTypeAlphaImage,
                 picture(140, 40, 0x80000000));
    sub.AddEntry("/Objects/GlassOnShelf", ResourceTypeImage,
                 picture(FixtureShelfGlassWidth, FixtureShelfGlassHeight, 0xFFC0E0FF));
    sub.AddEntry("/Objects/GlassOnShelf_mask", ResourceTypeImage,
                 picture(FixtureShelfGlassWidth, FixtureShelfGlassHeight, 0xFFFFFFFF));
    std::uint8_t fill = 1;
    for (const char* sound :
         {"CakeStart", "CakeDone", "CakeFired", "Glazing", "GlazeToCake", "PutCake",
          "AdditionToCake", "SeasameToCake", "Water", "WaterToGlass", "Glass", "CherryToGlass",
          "LemonToGlass", "ParasolToGlass", "TakeGlass"}) {
        sub.AddEntry(std::string("/Sounds/Game/") + sound, 2, PackBytes(64, fill++));
    }
}

// The hint bubble, writing down each request instead of drawing it.
class RecordingTip : public CCOTip {
  public:
    struct Request {
        float x, y;
        std::int32_t first;
        std::vector<std::int32_t> candidates;
    };
    using CCOTip::ShowTip;
    void ShowTip(float x, float y, std::int32_t first,
                 std::span<const std::int32_t> candidates) override {
        requests.push_back({x, y, first, {candidates.begin(), candidates.end()}});
    }
    // The first id of the last request, -2 when none came.
    std::int32_t LastFirst() const { return requests.empty() ? -2 : requests.back().first; }
    std::vector<Request> requests;
};

// Tells which sounds the fake kit was asked to play. A sound's stream is made the first time
// it is asked whether it plays, so binding a sound reads its handle off the kit's records;
// bind each sound before it first plays.
class SoundProbe {
  public:
    explicit SoundProbe(FakeKit& kit) : kit_(kit) {}

    template <typename... Sounds>
    void Bind(Sounds&... sounds) {
        // An object made where an old one was finds the old one's sounds at its addresses.
        (handles_.erase(&sounds), ...);
        (Handle(sounds), ...);
    }
    // Play calls on the sound's channel since the last Forget.
    int Plays(CKSound& sound) { return Count(sound, FakeChannelOp::Play); }
    int Stops(CKSound& sound) { return Count(sound, FakeChannelOp::Stop); }
    void Forget() { mark_ = kit_.channelCalls.size(); }
    FakeChannelState State(CKSound& sound) { return kit_.ChannelState(Handle(sound)); }

  private:
    KitChannel Handle(CKSound& sound) {
        auto found = handles_.find(&sound);
        if (found != handles_.end()) return found->second;
        const std::size_t before = kit_.channelCalls.size();
        sound.IsPlaying();
        KitChannel channel = 0;
        for (std::size_t i = before; i < kit_.channelCalls.size(); ++i)
            if (kit_.channelCalls[i].op == FakeChannelOp::Load)
                channel = kit_.channelCalls[i].channel;
        EXPECT_NE(channel, 0u) << "a sound bound after its first play";
        handles_[&sound] = channel;
        return channel;
    }
    int Count(CKSound& sound, FakeChannelOp op) {
        const KitChannel channel = Handle(sound);
        int n = 0;
        for (std::size_t i = mark_; i < kit_.channelCalls.size(); ++i)
            n += kit_.channelCalls[i].op == op && kit_.channelCalls[i].channel == channel;
        return n;
    }
    FakeKit& kit_;
    std::map<CKSound*, KitChannel> handles_;
    std::size_t mark_ = 0;
};

// A fake kit, a seeded generator, a fresh model with every object present at level 1 on a
// level where cakes burn, and the wide layout.
class KitchenTest : public ::testing::Test {
  protected:
    KitchenTest() : sounds(kit) {
        SetKit(&kit);
        RandomSeed(5);
        WideMode = 1;
        ScreenWidth = 1280;
        ScreenHeight = 800;
        ResetProfileVariables();
        LevelModel::InitObjects();
        UpgradeLevels.fill(1);
        LevelModel::SelectLevel(30);
        LevelModel::StartLevel();
    }
    ~KitchenTest() override {
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }

    // Brings a kitchen object to a level: initialised, opened, reset, levelled, speaking
    // through the recording tip; the model's slot gets the same level.
    template <typename Object>
    void Prepare(Object& object, int kind, int level) {
        object.Initialize();
        object.Open();
        object.Reset();
        object.SetLevel(level);
        object.SetTip(&tip);
        LevelModel::ObjectSlots[static_cast<std::size_t>(kind)].level =
            static_cast<std::uint8_t>(level);
    }

    static void Run(CCObject& object, int updates) {
        for (int i = 0; i < updates; ++i)
            object.Update();
    }

    FakeKit kit;
    SoundProbe sounds;
    RecordingTip tip;
};

inline bool Tinted(CKCImage& image, KColor tint) {
    const KColor c = image.GetColor();
    return c.red == tint.red && c.green == tint.green && c.blue == tint.blue;
}

#define EXPECT_PLACED(component, ex, ey)                       \
    do {                                                       \
        EXPECT_FLOAT_EQ((component).GetX(), ex) << #component; \
        EXPECT_FLOAT_EQ((component).GetY(), ey) << #component; \
    } while (0)

// Dishes compared whole: kind, layers, additions as a set, spell and the burnt flag.
inline bool SameItem(const Dish& a, const Dish& b) {
    return a.IsSame(b) && a.spell == b.spell && a.dead == b.dead;
}
