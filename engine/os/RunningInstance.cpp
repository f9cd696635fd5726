/*
 * Lets the first copy to lock a file own the name, while a later copy signals it through a FIFO.
 * Acquire takes the lock before touching the FIFO, so only the lock holder creates and reads it.
 * The owner has to poll TakeRaiseRequest to notice a signal, and Release undoes both.
 */
#include "engine/os/RunningInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/os/UserFolders.h"

namespace {

void AskOtherToComeForward(const std::string& raisePath) {
    // No reader (the other copy has no FIFO open) fails at once with ENXIO: nothing waits.
    const int fd = ::open(raisePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    // A regular file at this path would open as well; the check keeps the byte out of it.
    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        const char request = 'R';
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &request, 1);
    }
    ::close(fd);
}

}  // namespace

RunningInstance::~RunningInstance() {
    Release();
}

RunningInstance::Result RunningInstance::Acquire(const std::string& folder,
                                                 const std::string& name) {
    Release();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos) {
        return Result::Unavailable;
    }
    const std::string lockPath = folder + "/" + name + ".lock";
    const std::string raisePath = folder + "/" + name + ".raise";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is examined before close, which may overwrite it.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        if (!taken) return Result::Unavailable;
        AskOtherToComeForward(raisePath);
        return Result::OtherRunning;
    }
    // From here the copy counts as the holder: a FIFO that can't be made or opened costs only the
    // raise requests, and the result stays Acquired.
    lockFd_ = fd;
    raisePath_ = raisePath;
    if (::mkfifo(raisePath.c_str(), 0600) != 0 && errno != EEXIST) return Result::Acquired;
    const int raise = ::open(raisePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (raise >= 0 && ::fstat(raise, &info) == 0 && S_ISFIFO(info.st_mode)) {
        raiseFd_ = raise;
    } else if (raise >= 0) {
        ::close(raise);
    }
    return Result::Acquired;
}

bool RunningInstance::TakeRaiseRequest() {
    if (raiseFd_ < 0) return false;
    bool requested = false;
    char buffer[64];
    ssize_t got;
    // Draining the FIFO merges waiting requests into one true. The loop ends on 0 (no writer has
    // it open) or -1 (nothing to read), and O_NONBLOCK keeps either from waiting.
    while ((got = ::read(raiseFd_, buffer, sizeof buffer)) > 0)
        requested = true;
    return requested;
}

void RunningInstance::Release() {
    if (raiseFd_ >= 0) ::close(raiseFd_);
    raiseFd_ = -1;
    // The FIFO goes while the lock is still held; once it drops, another copy may create its own
    // at the same path, and a late unlink would delete that one.
    if (lockFd_ >= 0) {
        ::unlink(raisePath_.c_str());
        ::close(lockFd_);  // closing drops the lock
    }
    lockFd_ = -1;
    raisePath_.clear();
}

bool RunningInstance::OtherCopyRunning(const std::string& name) {
    if (IsHeld()) return false;
    // The test is a real attempt to lock, so false usually leaves this copy as the holder;
    // Unavailable gives false too.
    return Acquire(InstanceLockFolder(UserDataFolder(true)), name) == Result::OtherRunning;
}

std::string InstanceLockFolder(const std::string& fallback) {
    const std::string runtime = UserRuntimeFolder();
    return runtime.empty() ? fallback : runtime;
}
