#pragma once
// A FIFO made where a file of the game should be, and a writer that hands whatever reader
// opens it `bytes` and then the end. A reader that waits for FIFOs thus gets the bytes as
// if from a file; one that never opens it leaves the writer waiting until the feeder goes,
// which then releases it.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

class FifoFeeder {
  public:
    FifoFeeder(std::string path, std::string bytes) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (!made_) return;
        writer_ = std::thread([this, bytes = std::move(bytes)] {
            // A reader that opens the FIFO and closes it unread would have the write raise
            // SIGPIPE and end the whole test program: this thread takes EPIPE instead.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
            if (fd < 0) return;
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (wrote <= 0) break;
                done += static_cast<std::size_t>(wrote);
            }
            ::close(fd);
            const timespec now{0, 0};
            while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
            }
        });
    }
    ~FifoFeeder() {
        if (!made_) return;
        // A reader of our own lets the writer's open return, whatever happened before.
        const int release = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (release >= 0) ::close(release);
        ::unlink(path_.c_str());
    }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

    bool Made() const { return made_; }

  private:
    std::string path_;
    bool made_ = false;
    std::thread writer_;
};
