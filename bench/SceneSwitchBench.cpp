// Scene switches of the whole program on the generated content and the SDL kit, as a player
// makes them: loading -> menu -> levels map -> story -> level 1 -> its result window -> map
// (level 1: the first customers of level 0 wait for the player's lesson),
// and round again from the map to the menu, three rounds (the first opens every scene for
// the first time; the later ones find what the kit kept of the earlier visits). For each
// switch, over the two seconds after it:
//  - the longest frame (frame function start to the end of drawing, and the most processor
//    time a frame took, which a busy machine does not stretch) and the longest wait
//    between two pictures shown (a frame held back while its pictures decode shows none);
//    target 50 ms for both;
//  - the pictures decoded and those the kit gave back from what it kept;
//  - interleaved with each switch, two baselines on the same renderer: the bare program's
//    longest frame over as many frames, drawn just before the switch (what the machine
//    itself costs a frame), and the bare program opening a scene as a program without
//    decoding ahead does: one frame that decodes the very pictures the switch loaded with
//    SDL_image, makes their textures and presents. The ratio is the longest wait against
//    that frame.
//
// SDL's dummy video driver and software renderer unless SDL_VIDEODRIVER (and
// SDL_RENDER_DRIVER) ask for others: under Xvfb at 1680x1050, SDL_VIDEODRIVER=x11 gives the
// 1280x800 layout. FONDAREL_SWITCH_FRAMES=1 also prints every frame of each switch. Run from
// anywhere: the content folder is the build's (make the `content` target), or the one named
// by FONDAREL_CONTENT_DIR.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ProgramTour.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"

const char* const kBenchName = "scene_switch_bench";

namespace {

constexpr int kRounds = 3;
constexpr int kWindowFrames = 120;  // two seconds after a switch
constexpr int kWaitFrames = 3600;   // at most, for a result window to open

struct SwitchFigures {
    std::string name;
    int round = 0;
    std::size_t firstFrame = 0;
    double longestFrame = 0, longestWait = 0;
    double longestCpu = 0;  // the most processor time a frame took (its wall time less waits)
    int held = 0, decoded = 0, takenBack = 0;
    double decodeCpu = 0;
    double bareLongest = 0, bareSwitch = 0;
    std::size_t pictures = 0;
};

// One move of the player: what it does, and when it counts as done (the new scene open).
struct Move {
    std::string name;
    std::function<void()> action;
    std::function<bool()> opened;
};

bool SceneIs(int id) {
    return CKEngine::GetCurrentScene() == id;
}

double Ms(double seconds) {
    return 1000 * seconds;
}

void Print(const SwitchFigures& f) {
    const double ratio = f.bareSwitch > 0 ? f.longestWait / f.bareSwitch : 0;
    std::printf(
        "round %d %-18s longest frame %6.1f ms (%5.1f of processor), longest wait %6.1f ms "
        "(%s 50), held %2d; %3d decoded (%5.1f ms of processor), %3d taken back; bare frame "
        "%5.1f ms, bare switch of the same %3zu pictures %6.1f ms: ratio %.2f\n",
        f.round, f.name.c_str(), Ms(f.longestFrame), Ms(f.longestCpu), Ms(f.longestWait),
        f.longestWait <= 0.050 && f.longestFrame <= 0.050 ? "within" : "above", f.held, f.decoded,
        Ms(f.decodeCpu), f.takenBack, Ms(f.bareLongest), f.pictures, Ms(f.bareSwitch), ratio);
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EnterGeneratedContent();
    UseTemporaryHome("/tmp/fondarel-switch-bench-XXXXXX");
    // A player who played before and read every tip: a tip that waits for a click would
    // hold the level.
    CStorage::InitStorage();
    CStorage::SetPlayerName(u"Ann");
    HintShown.fill(1);
    NewSpellHintShown.fill(1);
    TeachBeastyHintShown.fill(1);
    LevelsMapHintShown.fill(1);
    ShopHintShown.fill(1);
    CStorage::SaveProfile();
    CStorage::SaveSettings();
    const bool everyFrame = std::getenv("FONDAREL_SWITCH_FRAMES") != nullptr;

    CKTexture::SetDecodeAhead(true);
    TourKit kit;
    BareProgram bare;
    std::vector<SwitchFigures> switches;

    std::vector<Move> moves;
    for (int round = 1; round <= kRounds; ++round) {
        if (round == 1)
            moves.push_back({"loading -> menu", nullptr, [] { return SceneIs(SceneIdMenu); }});
        else
            moves.push_back({"map -> menu", [] { SwitchTo(SceneIdMenu); },
                             [] { return SceneIs(SceneIdMenu); }});
        moves.push_back({"menu -> map", [] { SwitchTo(SceneIdLevelsMap); },
                         [] { return SceneIs(SceneIdLevelsMap); }});
        moves.push_back(
            {"map -> story", [] { StartStory(); }, [] { return SceneIs(SceneIdStory); }});
        moves.push_back(
            {"story -> level 1", [] { StartLevel(1); }, [] { return SceneIs(SceneIdGame); }});
        // The level's end opens its result window, or first the popup of a cup won.
        moves.push_back({"level 1 -> result", [] { RunOutOfTime(); },
                         [] {
                             const int panel = CKEngine::GetCurrentSubScene();
                             if (panel == SubSceneIdLevelComplete || panel == SubSceneIdCups)
                                 return true;
                             RunOutOfTime();
                             return false;
                         }});
        // The result window's buttons switch without releasing every texture.
        moves.push_back({"result -> map", [] { CKEngine::RunScene(SceneIdLevelsMap); },
                         [] { return SceneIs(SceneIdLevelsMap); }});
    }

    std::size_t move = 0;
    int frame = 0;          // of the present move
    int waited = 0;         // frames since the action, until the scene opened
    bool started = false;   // the menu has opened once
    bool acted = false;     // the move's action ran
    bool counting = false;  // the move's window runs
    double bareLongest = 0;
    double actedAt = 0;  // the action's end; the picture shown then is the switch's start
    const double deadline = Now() + 600;
    kit.script = [&] {
        if (move >= moves.size()) {
            CKEngine::RunScene(SceneIdExit);
            return;
        }
        if (Now() > deadline) Fail("the switches did not end in time");
        // Tips are closed as a player who read them would, with a key.
        if (CKEngine::GetCurrentSubScene() == SubSceneIdTutorial && frame % 20 == 10) PressSpace();
        Move& m = moves[move];
        if (!started) {
            // The first move is the loading scene's own: noticed once the menu is open.
            if (!m.opened()) return;
            started = true;
            kit.decoded = 0;
            kit.takenBack = 0;
            kit.decodeSeconds = 0;
            kit.recordPictures = true;
            int w = 0, h = 0;
            SDL_RenderGetLogicalSize(kit.Renderer(), &w, &h);
            bare.Make(kit.Renderer(), w, h);
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(kit.Renderer(), &info);
            std::printf("video driver %s, renderer %s, %dx%d\n", SDL_GetCurrentVideoDriver(),
                        info.name, w, h);
            acted = counting = true;
            actedAt = 0;
            switches.push_back({m.name, 1, kit.frames.empty() ? 0 : kit.frames.size() - 1});
        }
        if (!acted) {
            // The bare program's frames just before the switch, as many as its window.
            bareLongest = 0;
            for (int i = 0; i < kWindowFrames; ++i) {
                const double start = Now();
                bare.FrameCpu();
                bareLongest = std::max(bareLongest, Now() - start);
            }
            kit.decoded = 0;
            kit.takenBack = 0;
            kit.decodeSeconds = 0;
            kit.TakePictures();
            kit.recordPictures = true;
            m.action();
            acted = true;
            waited = 0;
            actedAt = Now();
        }
        if (!counting) {
            if (!m.opened()) {
                if (++waited > kWaitFrames)
                    Fail(m.name + ": the scene did not open (scene " +
                         std::to_string(CKEngine::GetCurrentScene()) + ", panel " +
                         std::to_string(CKEngine::GetCurrentSubScene()) + ")");
                return;
            }
            counting = true;
            frame = 0;
            if (waited > 1)
                std::printf("  (%s opened %d frames after its action)\n", m.name.c_str(), waited);
            SwitchFigures f{m.name, int(move / 6) + 1, kit.frames.size()};
            // A result window opens within a frame whose update ends the level: that frame
            // counts.
            if (!kit.frames.empty() && waited > 0) f.firstFrame = kit.frames.size() - 1;
            switches.push_back(f);
            switches.back().bareLongest = bareLongest;
        }
        if (++frame < kWindowFrames) return;
        // The window is over: its figures, then the bare program opening the same pictures.
        SwitchFigures& f = switches.back();
        const std::size_t end = kit.frames.size();
        // The bare program's frames before the switch are not waited for.
        double lastShown = actedAt;
        for (std::size_t i = f.firstFrame; i-- > 0;)
            if (kit.frames[i].shownAt != 0) {
                lastShown = std::max(lastShown, kit.frames[i].shownAt);
                break;
            }
        for (std::size_t i = f.firstFrame; i < end; ++i) {
            const FrameRecord& r = kit.frames[i];
            f.longestFrame = std::max(f.longestFrame, r.wall);
            f.longestCpu = std::max(f.longestCpu, r.cpu);
            if (r.shownAt == 0) {
                ++f.held;
            } else {
                if (lastShown != 0) f.longestWait = std::max(f.longestWait, r.shownAt - lastShown);
                lastShown = r.shownAt;
            }
            if (everyFrame)
                std::printf("  %s frame %zu: %.1f ms (update %.1f)%s\n", f.name.c_str(),
                            i - f.firstFrame, Ms(r.wall), Ms(r.update),
                            r.shownAt == 0 ? " held" : "");
        }
        f.decoded = kit.decoded;
        f.takenBack = kit.takenBack;
        f.decodeCpu = kit.decodeSeconds;
        kit.recordPictures = false;
        const std::vector<LoadedPicture> pictures = kit.TakePictures();
        f.pictures = pictures.size();
        f.bareSwitch = bare.SwitchFrame(pictures);
        Print(f);
        std::fflush(stdout);
        ++move;
        frame = 0;
        acted = counting = false;
    };

    ProgramRun run;
    run.kit = &kit;
    run.exitWaitMilliseconds = 0;
    const int code = RunGame(run, GameScenes());
    if (move < moves.size())
        Fail("the switches did not end (exit code " + std::to_string(code) + ")");

    // Per switch, the worst of the later rounds beside the first.
    std::printf("summary (first visit; worst of the later rounds):\n");
    for (std::size_t i = 0; i < moves.size() / kRounds; ++i) {
        const SwitchFigures& first = switches[i];
        double frameLater = 0, waitLater = 0, bareSwitchLater = 0, cpuLater = 0;
        for (int r = 1; r < kRounds; ++r) {
            const SwitchFigures& later = switches[i + std::size_t(r) * (moves.size() / kRounds)];
            frameLater = std::max(frameLater, later.longestFrame);
            cpuLater = std::max(cpuLater, later.longestCpu);
            waitLater = std::max(waitLater, later.longestWait);
            bareSwitchLater = std::max(bareSwitchLater, later.bareSwitch);
        }
        const bool met =
            std::max({first.longestFrame, first.longestWait, frameLater, waitLater}) <= 0.050;
        std::printf(
            "  %-18s longest frame %6.1f; %6.1f ms (processor %5.1f; %5.1f ms), longest wait "
            "%6.1f; %6.1f ms (%s 50); bare switch %6.1f; %6.1f ms\n",
            first.name.c_str(), Ms(first.longestFrame), Ms(frameLater), Ms(first.longestCpu),
            Ms(cpuLater), Ms(first.longestWait), Ms(waitLater), met ? "within" : "above",
            Ms(first.bareSwitch), Ms(bareSwitchLater));
    }
    return code;
}
