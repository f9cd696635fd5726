#include "engine/os/UserMessages.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

MessageBoxHandler& CurrentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

bool DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && x11[0]) || (wayland && wayland[0]);
}

// SDL shows its box on X in a forked copy of the program and waits for it. Killed while it
// waits (SIGTERM from the desktop), the game would leave that copy behind with its box:
// every process forked by the thread showing a box is told to die with that thread.
std::atomic<bool> ShowingBox{false};
pthread_t BoxThread;
pid_t BoxParent = 0;

void BindForkedChild() {
    if (!ShowingBox.load(std::memory_order_acquire) || !pthread_equal(pthread_self(), BoxThread))
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the line above took effect.
    if (getppid() != BoxParent) _exit(1);
}

class BoxChildrenDieWithUs {
  public:
    BoxChildrenDieWithUs() {
        static const bool registered = pthread_atfork(nullptr, nullptr, BindForkedChild) == 0;
        (void)registered;
        BoxThread = pthread_self();
        BoxParent = getpid();
        ShowingBox.store(true, std::memory_order_release);
    }
    ~BoxChildrenDieWithUs() { ShowingBox.store(false, std::memory_order_release); }
    BoxChildrenDieWithUs(const BoxChildrenDieWithUs&) = delete;
    BoxChildrenDieWithUs& operator=(const BoxChildrenDieWithUs&) = delete;
};

}  // namespace

void PrintNotice(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void ShowErrorMessage(const std::string& title, const std::string& text) {
    PrintNotice(title + " " + text);
    if (CurrentHandler()) {
        CurrentHandler()(title, text);
        return;
    }
    if (!DisplayAvailable()) return;
    const BoxChildrenDieWithUs guard;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}
