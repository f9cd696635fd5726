// Every character's whole visit recorded tick by tick over twelve seeded runs, and held
// against the recording of the characters as they stand: what a character shows and says
// must not change when its state code is reshaped. A run is seeded, its patience falls (and
// in some runs rises again for a while), and it is served in part, served whole or not at
// all. FONDAREL_CUSTOMER_TRACE=1 prints each trace, for comparing one build with another.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "CustomerFixture.h"
#include "game/actors/customers/CCPElfGirl.h"
#include "game/actors/customers/CCPGhost.h"
#include "game/actors/customers/CCPMage.h"
#include "game/actors/customers/CCPNeila.h"
#include "game/actors/customers/CCPStudent.h"
#include "game/actors/customers/CCPTwins.h"
#include "game/actors/customers/CCPWerewolf.h"
#include "game/actors/customers/CCPWitch.h"

namespace {

constexpr int kRuns = 12;
constexpr int kLongestVisit = 5000;

std::unique_ptr<CCClient> MakeCharacter(std::int32_t kind) {
    switch (kind) {
        case CustomerStudent:
            return std::make_unique<CCPStudent>();
        case CustomerNeila:
            return std::make_unique<CCPNeila>();
        case CustomerMage:
            return std::make_unique<CCPMage>();
        case CustomerGhost:
            return std::make_unique<CCPGhost>();
        case CustomerTwins:
            return std::make_unique<CCPTwins>();
        case CustomerWitch:
            return std::make_unique<CCPWitch>();
        case CustomerWerewolf:
            return std::make_unique<CCPWerewolf>();
        default:
            return std::make_unique<CCPElfGirl>();
    }
}

// FNV-1a over the trace text.
std::uint64_t Fingerprint(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

class CustomerTraceTest : public CustomerWorld {
  protected:
    // One visit of `kind` in run `run`: a line a tick of the state, the tick, the idle
    // choice, the flags, the figure's picture (by the order pictures were first seen), place,
    // size and alpha, the coin, and the lines said.
    std::string Trace(std::int32_t kind, int run) {
        // Each run on its own: the generator and the clock it re-seeds from start again.
        clockTicks = 0;
        RandomSeed(5000 + static_cast<std::uint32_t>(run));
        LevelModel::ResetSeats();
        const int seat = kind == CustomerTwins ? run % 2 : run % 3;
        SeatOrder& order = Seat(seat, kind, run % 3 != 0);
        order.waited = 1000;
        if (kind == CustomerTwins) {
            SeatOrder& second = LevelModel::Seats[static_cast<std::size_t>(seat + 1)];
            second = SeatOrder{};
            second.customer = CustomerTwinsSecond;
        }
        std::unique_ptr<CCClient> who = MakeCharacter(kind);
        who->Initialize();
        who->Open();
        Seat(*who, seat);

        // Runs 0, 4, 8 are served whole, 1, 5, 9 served one item then left, the rest never.
        const bool servedWhole = run % 4 == 0;
        const bool servedHalf = run % 4 == 1;
        const int serveAt = 300 + 170 * run;
        const int fall = 3 + run % 5;
        std::map<const CKTexture*, int> pictures;
        std::ostringstream out;
        for (int t = 0; t < kLongestVisit && !who->IsGone(); ++t) {
            std::int32_t patience = 10000 - fall * t;
            // Runs 2 and 6 get their patience back for a while (a spell, say), run 10 once angry.
            if ((run == 2 || run == 6) && t > 1200 && t < 1500) patience = 7000;
            if (run == 10 && t > 3300 && t < 3500) patience = 900;
            if (patience < 0) patience = 0;
            if ((servedWhole || servedHalf) && t == serveAt) {
                if (order.drink.type != DishNone) {
                    order.cakeServed = 1;
                    who->OnGotFood();
                } else if (servedWhole) {
                    order.cakeServed = 1;
                    who->OnServed();
                }
            }
            if (servedWhole && order.drink.type != DishNone && t == serveAt + 120) {
                order.drinkServed = 1;
                who->OnServed();
            }
            if (who->Coin().IsVisible() && t % 97 == 0) who->CollectMoney();
            Step(*who, patience);
            const CKTexture* picture = who->Figure().GetTexture();
            const auto seen = pictures.emplace(picture, static_cast<int>(pictures.size())).first;
            CKCImage& figure = who->Figure();
            out << t << ' ' << who->GetState() << ' ' << who->GetTick() << ' '
                << who->GetIdleChoice() << ' ' << int(who->IsReady()) << int(who->IsTrayShown())
                << int(who->HasSaidFoodLine()) << int(who->Figure().IsVisible()) << ' '
                << seen->second << ' ' << figure.GetX() << ',' << figure.GetY() << ' '
                << figure.GetWidth() << 'x' << figure.GetHeight() << ' ' << int(figure.GetAlpha())
                << ' ' << int(who->Coin().IsVisible());
            for (const std::string& line : Said())
                out << ' ' << line;
            out << '\n';
        }
        out << "gone " << int(who->IsGone()) << '\n';
        who->Close();
        return out.str();
    }
};

struct Recorded {
    std::int32_t kind;
    const char* name;
    std::uint64_t runs[kRuns];
};

// The recording of the characters as they stand.
constexpr Recorded kRecorded[] = {
    {CustomerStudent,
     "student",
     {0x9431cfa9f9e1024aull, 0x8effd4c1cc69ea1eull, 0x470e70f8666ed6eaull, 0xe7cd682eed3a949ull,
      0x6e51b036157d74deull, 0x79edec6612225994ull, 0xa26407ee4645a64eull, 0xfe5d977b46f4bb43ull,
      0x2d2032a923e830d7ull, 0x52049460d01772a9ull, 0xf9f97d7b91f074ull, 0x7c91a494321065c4ull}},
    {CustomerNeila,
     "Neila",
     {0x1926d1a78e302d4cull, 0xed238df9392510cull, 0xf474b6681c90417bull, 0x15cb8a56f297f9c2ull,
      0x2302c8e5e887f90cull, 0x3eec7c7181955469ull, 0xa588e8d73c83825full, 0x3ba313bf478cc6ffull,
      0x73db51f2f1965ddfull, 0x9ca94225400eff0cull, 0xbcb832f61d7170aull, 0xf2ed9ffd8c09c960ull}},
    {CustomerMage,
     "mage",
     {0x4dfab6771c0aef8dull, 0xe6c589c3b51753c2ull, 0xec90060ace195e6cull, 0x9814c7420ff82695ull,
      0x89bd2eaa90364e33ull, 0x9d8888e77e8e4e54ull, 0xbe07ee186841757eull, 0x22387b81f5e9a117ull,
      0x989b47f2864f09c3ull, 0xd5af4aa955602034ull, 0x6802bd1dacb28319ull, 0x56d005d45a73a02cull}},
    {CustomerGhost,
     "ghost",
     {0x8ba14ee08443f6c0ull, 0xb1133fd876cf6defull, 0x376136399ac9b8cdull, 0xad524f9219a00594ull,
      0x4db0e3e2f6c6fe12ull, 0xbeacd9974f7b2714ull, 0xa031731a438a822dull, 0xafe8314d17b15615ull,
      0xc747625799363251ull, 0xc32f5c420b1325f5ull, 0xac90979b993cd8ccull, 0x3fb123052f29d93aull}},
    {CustomerTwins,
     "twins",
     {0x9cc27d01e172d473ull, 0x4a91edb63c4aebbcull, 0xa9db6915d2f44843ull, 0x647aaf87483943b9ull,
      0x2cebc4008112fe48ull, 0x4804754711e93344ull, 0x42c588fc04c498adull, 0xff7c59a2392ff1bull,
      0x309b87eb4c973888ull, 0xbba2c8bae5793de3ull, 0x1e1a733446c205bull, 0x353c5a8a1abe6157ull}},
    {CustomerWitch,
     "witch",
     {0x361f2154d81f5ff4ull, 0xa2a1dcdb8d7a3af7ull, 0x72952d95046c44dfull, 0xc6c45f8a89337c71ull,
      0xafb20afb622cc270ull, 0xccfebdd5c4fff944ull, 0x33a31b2bb715e733ull, 0x7cbb49daaf2ceaa0ull,
      0xdffead0e085f6e52ull, 0xc31fbd4987ecb51full, 0xb8ceb1900652b3e2ull, 0x3d641707d84f99acull}},
    {CustomerWerewolf,
     "werewolf",
     {0x860b360c50fe982cull, 0x9eb1a3e8b9d1f880ull, 0x8bd29c7195fce8d8ull, 0x88176fa77d39e12cull,
      0xe4f7c5dae3cd2ad5ull, 0xbd3562d15b4ef615ull, 0x847b92204493dd05ull, 0x82c7778dcdca56c1ull,
      0x98ab63c210ce0fe9ull, 0xf89d00d348ae0e89ull, 0x4fb7a0140cd77794ull, 0x811c7a1ef732751bull}},
    {CustomerElfGirl,
     "elf girl",
     {0xe90c589498da72b5ull, 0x4d97bfa162865311ull, 0x8f52c5eae1b9caf9ull, 0x15dfe03e4d500e38ull,
      0xf8d35674f35c7f60ull, 0xb999f522c105614bull, 0x7f6ab3c4693da8a1ull, 0x6e4ef71d2a275c27ull,
      0xc220ce3829d1ed04ull, 0xffcd9ccc7e2c3799ull, 0xde2c95471b0702bbull, 0x888206a85d242386ull}},
};

TEST_F(CustomerTraceTest, EveryCharacterPlaysItsVisitsAsRecorded) {
    const char* printVar = std::getenv("FONDAREL_CUSTOMER_TRACE");
    const bool printing = printVar != nullptr && std::string(printVar) == "1";
    std::ostringstream table;
    for (const Recorded& recorded : kRecorded) {
        table << "    {" << recorded.name << ":";
        for (int run = 0; run < kRuns; ++run) {
            const std::string trace = Trace(recorded.kind, run);
            if (printing) std::cout << "== " << recorded.name << " run " << run << "\n" << trace;
            const std::uint64_t print = Fingerprint(trace);
            table << " 0x" << std::hex << print << "ull," << std::dec;
            EXPECT_EQ(print, recorded.runs[run]) << recorded.name << " run " << run;
        }
        table << "}\n";
    }
    if (HasFailure()) std::cout << "the fingerprints of this build:\n" << table.str();
}

}  // namespace
