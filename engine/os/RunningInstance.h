#pragma once
// One running copy of the game per user. The first copy holds an flock on
// "<folder>/<name>.lock" and listens on the FIFO "<folder>/<name>.raise"; a second copy
// finds the lock taken, writes one byte into the FIFO so that the first one brings its
// window to the front, and stops.

#include <string>

class RunningInstance {
  public:
    enum class Result {
        Acquired,      // this is the only running copy
        OtherRunning,  // another copy holds the lock and has been asked to come forward
        Unavailable,   // no lock could be made here (the game may run all the same)
    };

    RunningInstance() = default;
    RunningInstance(const RunningInstance&) = delete;
    RunningInstance& operator=(const RunningInstance&) = delete;
    ~RunningInstance();

    // folder: UTF-8 path of an existing folder, name: a plain file name word.
    Result Acquire(const std::string& folder, const std::string& name);
    // The lock for `name` in the user's lock folder (InstanceLockFolder of the user's data
    // folder), taken unless this copy holds it already: true when another copy holds it and
    // has been asked to come forward.
    bool OtherCopyRunning(const std::string& name);
    // True once for every request of another copy to come to the front since the last call.
    bool TakeRaiseRequest();
    void Release();
    bool IsHeld() const { return lockFd_ >= 0; }

  private:
    int lockFd_ = -1;
    int raiseFd_ = -1;
    std::string raisePath_;
};

// The folder for the lock: $XDG_RUNTIME_DIR, else the fallback given.
std::string InstanceLockFolder(const std::string& fallback);
