#pragma once
// A pack with every picture and voice line the customers ask for, written from the
// characters' own animation tables and opened as the engine opens packs, a fake kit, a
// seeded generator and the model's seats emptied. Every sound has bytes of a length of its
// own, so a play recorded by the fake kit names the line that was said.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "game/actors/customers/CCClient.h"
#include "game/actors/customers/CCPElfGirl.h"
#include "game/actors/customers/CCPGhost.h"
#include "game/actors/customers/CCPMage.h"
#include "game/actors/customers/CCPNeila.h"
#include "game/actors/customers/CCPStudent.h"
#include "game/actors/customers/CCPTwins.h"
#include "game/actors/customers/CCPWerewolf.h"
#include "game/actors/customers/CCPWitch.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"
#include "tests/game/actors/ActorPack.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

// A voice folder: the path with "%02d" (or "%d") and the highest number drawn.
struct VoiceLines {
    const char* format;
    int last;
};

inline const std::vector<VoiceLines>& AllVoiceLines() {
    static const std::vector<VoiceLines> lines = {
        {"/Sounds/Game/Money", 0},
        {"/Customers/ElfGirl/Appear/%02d", 5},
        {"/Customers/ElfGirl/Food/%02d", 5},
        {"/Customers/ElfGirl/Ball", 0},
        {"/Customers/ElfGirl/Good", 0},
        {"/Customers/ElfGirl/Bad", 0},
        {"/Customers/Neila/Appear/%02d", 4},
        {"/Customers/Neila/Food/%02d", 3},
        {"/Customers/Neila/Good/%02d", 4},
        {"/Customers/Neila/Misc/%02d", 1},
        {"/Customers/Neila/Greet/%02d", 3},
        {"/Customers/Neila/Wait/%02d", 4},
        {"/Customers/Neila/Angry/%02d", 2},
        {"/Customers/Neila/Bad/%02d", 2},
        {"/Customers/Student/Appear/%02d", 5},
        {"/Customers/Student/Food/%02d", 3},
        {"/Customers/Student/Good/%02d", 4},
        {"/Customers/Student/Misc/%02d", 1},
        {"/Customers/Student/Greet/%02d", 3},
        {"/Customers/Student/Wait/%02d", 2},
        {"/Customers/Student/Angry/%02d", 1},
        {"/Customers/Student/Bad/%02d", 2},
        {"/Customers/Twins/Appear/%02d", 7},
        {"/Customers/Twins/Laugh/0_%d", 3},
        {"/Customers/Twins/Laugh/1_%d", 3},
        {"/Customers/Twins/Sad/%02d", 4},
        {"/Customers/Twins/Claps/%02d", 1},
        {"/Customers/Twins/Good/%02d", 6},
        {"/Customers/Twins/Bad/%02d", 1},
        {"/Customers/Ghost/Appear/%02d", 3},
        {"/Customers/Ghost/Bad/%02d", 2},
        {"/Customers/Ghost/Greet/%02d", 2},
        {"/Customers/Ghost/Food/%02d", 3},
        {"/Customers/Ghost/Good/%02d", 5},
        {"/Customers/Mage/Appear/%02d", 3},
        {"/Customers/Mage/Reading/%02d", 11},
        {"/Customers/Mage/Angry/%02d", 2},
        {"/Customers/Mage/Wait/%02d", 4},
        {"/Customers/Mage/Bad/%02d", 1},
        {"/Customers/Mage/Food/%02d", 5},
        {"/Customers/Mage/Good/%02d", 5},
        {"/Customers/Mage/Hit", 0},
        {"/Customers/Werewolf/Appear/%02d", 6},
        {"/Customers/Werewolf/Food/%02d", 5},
        {"/Customers/Werewolf/Good/%02d", 7},
        {"/Customers/Werewolf/Bad/%02d", 0},
        {"/Customers/Witch/Appear/%02d", 5},
        {"/Customers/Witch/Sing/%02d", 2},
        {"/Customers/Witch/Good/%02d", 4},
        {"/Customers/Witch/Food/%02d", 6},
        {"/Customers/Witch/Caw", 0},
    };
    return lines;
}

// The animation tables of the characters in the pack.
struct AnimationTable {
    const CustomerAnimation* animations;
    int count;
};

class CustomerPack {
  public:
    explicit CustomerPack(const std::vector<AnimationTable>& tables) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::current_path() / ("customer_fixture_" + std::to_string(getpid()) +
                                                   "_" + std::to_string(counter++) + ".pak");
        PackWriter writer;
        SubFileBuilder& sub = writer.AddSubFile(false);
        auto list = [&sub](const std::string& path, int count, int w, int h) {
            std::vector<PackPart> parts;
            for (int i = 0; i < count; ++i)
                parts.push_back(PackPart::Leaf(ResourceTypeAlphaImage, PngHeader(w + i, h)));
            sub.AddMulti(path, parts);
        };
        for (const char* mood : {"Sunny", "White", "Gray", "Stormy"})
            list(std::string("/Customers/Clouds/") + mood, 30, 170, 140);
        for (const char* mood : {"SunnyToWhite", "WhiteToGray", "GrayToStormy"})
            list(std::string("/Customers/Clouds/") + mood, 8, 170, 140);
        list("/Money/Coin", 38, 50, 50);
        for (int d = 0; d <= 9; ++d) {
            sub.AddEntry("/Money/Digits/" + std::to_string(d), ResourceTypeAlphaImage,
                         PngHeader(16 + d, 24));
        }
        sub.AddEntry("/Money/Digits/Plus", ResourceTypeAlphaImage, PngHeader(14, 24));
        sub.AddEntry("/Customers/Tray/Tray", ResourceTypeAlphaImage, PngHeader(150, 60));
        AddDishResources(sub, HeaderOnly);
        sub.AddEntry(NarrowString(GhostStillPath), ResourceTypeAlphaImage, PngHeader(120, 190));
        for (const AnimationTable& table : tables) {
            for (int i = 0; i < table.count; ++i) {
                const CustomerAnimation& a = table.animations[i];
                list(NarrowString(a.path), a.count, 100, 200 + i);
            }
        }
        std::size_t size = 1;
        for (const VoiceLines& v : AllVoiceLines()) {
            for (int n = 0; n <= v.last; ++n) {
                char name[96];
                std::snprintf(name, sizeof name, v.format, n);
                if (names_.count(name) != 0) continue;
                sizes_[size] = name;
                names_[name] = size;
                sub.AddEntry(name, 2, PackBytes(size, 7));
                ++size;
            }
        }
        std::string error;
        EXPECT_TRUE(writer.Write(path_, &error)) << error;
        pack_ = OpenResourceFile(WidenUtf8(path_.string()), 0);
    }
    ~CustomerPack() {
        CloseResourceFile(pack_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    CustomerPack(const CustomerPack&) = delete;
    CustomerPack& operator=(const CustomerPack&) = delete;

    // The line whose bytes have this length.
    std::string NameOfSize(std::size_t size) const {
        auto it = sizes_.find(size);
        return it == sizes_.end() ? "?" : it->second;
    }

  private:
    std::filesystem::path path_;
    CKResourceFile* pack_ = nullptr;
    std::map<std::size_t, std::string> sizes_;
    std::map<std::string, std::size_t> names_;
};

// One pack for the whole test program: the pictures shared by every customer keep their
// binding to it from the first test on.
inline CustomerPack& SharedCustomerPack() {
    static CustomerPack pack({
        {CCPElfGirl::kAnimations, CCPElfGirl::AnimationCount},
        {CCPNeila::kAnimations, CCPNeila::AnimationCount},
        {CCPStudent::kAnimations, CCPStudent::AnimationCount},
        {CCPTwins::kAnimations, CCPTwins::AnimationCount},
        {CCPGhost::kAnimations, CCPGhost::AnimationCount},
        {CCPMage::kAnimations, CCPMage::AnimationCount},
        {CCPWerewolf::kAnimations, CCPWerewolf::AnimationCount},
        {CCPWitch::kAnimations, CCPWitch::AnimationCount},
    });
    return pack;
}

// A panel that only stands registered under its id, so a switch to it is carried out.
class PanelStandIn : public CKScene {
  public:
    explicit PanelStandIn(int id) : id_(id) {}
    int GetId() override { return id_; }

  private:
    int id_;
};

// The world a customer lives in for a test: wide layout, seeded numbers, empty seats, no
// cups won, no panel open.
class CustomerWorld : public ::testing::Test {
  protected:
    CustomerWorld() : pack(SharedCustomerPack()) {
        SetKit(&kit);
        static PanelStandIn pause(SubSceneIdPause), cups(SubSceneIdCups);
        CKEngine::RegisterSubScene(&pause);
        CKEngine::RegisterSubScene(&cups);
        ScreenWidth = 1280;
        ScreenHeight = 800;
        WideMode = 1;
        // The range draws re-seed from the clock now and then: a clock that counts its own
        // readings keeps every run the same.
        SetRandomClock([] { return 7u; }, [this] { return ++clockTicks; });
        RandomSeed(1234);
        LevelModel::ResetSeats();
        LevelModel::LevelMoney = 0;
        CupWon.fill(0);
        CupToShow = CupGallery;
        SceneMode = SceneModeLevel;
        CKEngine::RunSubScene(0);
        CKSound::SetGroupVolume(SoundGroupEffects, 100);
    }
    ~CustomerWorld() override {
        SetRandomClock({}, {});
        CKEngine::RunSubScene(0);
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }

    // The lines said since the last call, in order (the coin's sound included).
    std::vector<std::string> Said() {
        std::vector<std::string> said;
        for (std::size_t i = seenCalls_; i < kit.channelCalls.size(); ++i) {
            const FakeChannelCall& call = kit.channelCalls[i];
            if (call.op == FakeChannelOp::Play) said.push_back(pack.NameOfSize(call.streamSize));
        }
        seenCalls_ = kit.channelCalls.size();
        return said;
    }
    // The volume of the last line said.
    int LastVolume() const {
        for (auto it = kit.channelCalls.rbegin(); it != kit.channelCalls.rend(); ++it) {
            if (it->op == FakeChannelOp::Play) return it->value;
        }
        return -1;
    }
    // A seat with an order of one ring cake (and a water drink when `drink`), waiting.
    static SeatOrder& Seat(int seat, std::int32_t customer, bool drink = false) {
        SeatOrder& order = LevelModel::Seats[static_cast<std::size_t>(seat)];
        order = SeatOrder{};
        order.customer = customer;
        order.cake.type = DishCake;
        order.cake.layerCount = 1;
        order.cake.layers[0] = GlazeChocolate;
        if (drink) {
            order.drink.type = DishDrink;
            order.drink.liquid = LiquidWater;
        }
        order.state = SeatWaiting;
        order.price = 40;
        return order;
    }
    // Seats the customer as the playing scene does.
    static void Seat(CCClient& client, int seat) {
        const SeatOrder& order = LevelModel::Seats[static_cast<std::size_t>(seat)];
        client.SetActive(true);
        client.SetSeat(seat);
        client.ShowOrder(order.cake, order.drink, false);
        client.ShowTray(Dish{}, Dish{}, false);
    }
    // Runs `n` updates with the patience held.
    void Run(CCClient& client, int n, std::int32_t patience) {
        for (int i = 0; i < n; ++i)
            Step(client, patience);
    }
    // Runs until `done` holds (true) or `limit` updates have passed (false).
    template <class Done>
    bool RunUntil(CCClient& client, std::int32_t patience, int limit, Done done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(client, patience);
        }
        return done();
    }
    void Step(CCClient& client, std::int32_t patience) {
        // Unless a test listens for silence, every line is over by the next update.
        if (shortLines) kit.ScriptStreamsEnd();
        client.SetPatience(patience);
        client.Update();
    }

    FakeKit kit;
    CustomerPack& pack;
    bool shortLines = true;
    std::uint32_t clockTicks = 0;

  private:
    std::size_t seenCalls_ = 0;
};
