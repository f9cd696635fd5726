// The bare program the real-window benchmark sets beside the game: a window of the game's
// picture size, at the screen's top left, that is cleared and presented every frame, on the
// renderer the kit would take (SDL's own choice) and paced as the kit paces a window (by its
// own loop on the timer, presents not waiting for the display), so that the two differ only
// in what a frame draws. With FONDAREL_FRAME_TIMES set, the time of each picture goes to that
// file as the game's do.
//
// Usage: bare_window SECONDS [WIDTH HEIGHT]   (bench/window-level-bench.sh runs it)

#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/kit/FrameLoop.h"
#include "engine/kit/FrameTimeLog.h"

namespace {

class BareHost : public FrameLoopHost {
  public:
    BareHost(SDL_Renderer* renderer, int seconds)
        : renderer_(renderer),
          epoch_(std::chrono::steady_clock::now()),
          end_(epoch_ + std::chrono::seconds(seconds)) {}
    std::uint64_t NowMs() override {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - epoch_)
                                 .count());
    }
    void WaitUntil(std::uint64_t deadlineMs) override {
        std::this_thread::sleep_until(epoch_ + std::chrono::milliseconds(deadlineMs));
    }
    bool HandleOneMessage() override {
        SDL_Event event;
        if (!SDL_PollEvent(&event)) return false;
        if (event.type == SDL_QUIT) quit_ = true;
        return true;
    }
    bool Finished() override { return quit_ || std::chrono::steady_clock::now() >= end_; }
    void Idle() override {}
    bool IsActive() override { return true; }
    void AdvanceClock(float) override {}
    bool Frame() override { return false; }
    void EndFrame() override {}
    void Render() override {
        ++frames;
        SDL_SetRenderDrawColor(renderer_, Uint8(frames), 40, 60, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        times_.Record();
    }
    int frames = 0;

  private:
    SDL_Renderer* renderer_;
    std::chrono::steady_clock::time_point epoch_, end_;
    bool quit_ = false;
    FrameTimeLog times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Run alone (as scripts/bench.sh runs every benchmark, with its own flags) it only says
    // what it is for.
    const bool counted = (argc == 2 || argc == 4) && argv[1][0] >= '1' && argv[1][0] <= '9';
    if (!counted) {
        std::printf(
            "bare_window SECONDS [WIDTH HEIGHT]: the real-window benchmark's baseline "
            "(bench/window-level-bench.sh runs it); nothing to measure alone\n");
        return 0;
    }
    const int seconds = std::atoi(argv[1]);
    const int width = argc == 4 ? std::atoi(argv[2]) : 1280;
    const int height = argc == 4 ? std::atoi(argv[3]) : 800;
    if (seconds <= 0 || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        std::fprintf(stderr, "bare_window: SECONDS, WIDTH and HEIGHT must be positive\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // As the kit makes its window: no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("Bare window", 0, 0, width, height, 0);
    // As the kit makes its renderer: in a window its presents never wait for the refresh.
    SDL_Renderer* renderer =
        window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr) SDL_RenderSetVSync(renderer, 0);
    if (renderer == nullptr && window != nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("bare window %dx%d, renderer %s, paced by the timer\n", width, height, info.name);
    std::fflush(stdout);
    BareHost host(renderer, seconds);
    RunFrameLoop(host, FramePacer::Pacing::Timer);
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("%d frames in %d s, processor %.2f s\n", host.frames, seconds,
                double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
