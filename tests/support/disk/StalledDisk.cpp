/*
 * Takes the place of pwrite and mkdir so that a test can hold up writes below a folder, or make
 * new folders there disappear. The test names the folder through the StalledDisk functions, and
 * the replacements look it up in one shared state under its mutex. Until a test first does so, an
 * atomic flag lets them skip that state. A held write waits on the condition variable until it is
 * released or its time is up, and the test waits on the same variable for writes to arrive.
 */
#include "support/disk/StalledDisk.h"

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
struct State
{
    std::mutex lock;
    std::condition_variable changed;
    // An empty folder means that nothing is held up or removed.
    std::string stalled, removing;
    std::chrono::steady_clock::time_point stallEnd;
    int removals = 0;
    // Writes held at this moment, so it falls again, while waited and removed only grow.
    int waiting = 0;
    long waited = 0, removed = 0;
};

// Never destroyed: a write may come while the program ends.
State& state()
{
    static auto* s = new State();
    return *s;
}

// Stays true once set: release() only clears the folder.
std::atomic<bool> armed { false };

bool isUnder (const std::string& path, const std::string& folder)
{
    // The separator check keeps /tmp/ab from counting as under /tmp/a. The folder itself does not
    // count, and it must be given without a slash at its end.
    return ! folder.empty() && path.size() > folder.size() && path.compare (0, folder.size(), folder) == 0
           && path[folder.size()] == '/';
}

std::string pathOf (int fd)
{
    char path[4096];
    const auto n = ::readlink (("/proc/self/fd/" + std::to_string (fd)).c_str(), path, sizeof path - 1);
    // readlink writes no terminating zero, so the length it returns sets the end of the string.
    return n > 0 ? std::string (path, (size_t) n) : std::string();
}

void waitIfStalled (int fd)
{
    if (! armed.load (std::memory_order_acquire))
        return;
    const auto path = pathOf (fd);
    auto& s = state();
    std::unique_lock<std::mutex> lock (s.lock);
    if (! isUnder (path, s.stalled) || std::chrono::steady_clock::now() >= s.stallEnd)
        return;
    ++s.waiting;
    ++s.waited;
    // Wakes a test in awaitWaitingWrites.
    s.changed.notify_all();
    // The mutex is let go during the wait; otherwise release() could never get in to end it.
    s.changed.wait_until (lock, s.stallEnd, [&s, &path] { return ! isUnder (path, s.stalled); });
    --s.waiting;
}
} // namespace

namespace StalledDisk
{
void stallWritesUnder (const std::string& folder, std::chrono::milliseconds length)
{
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    s.stalled = folder;
    s.stallEnd = std::chrono::steady_clock::now() + length;
    armed.store (true, std::memory_order_release);
}

void release()
{
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    s.stalled.clear();
    s.changed.notify_all();
}

int waitingWrites()
{
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    return s.waiting;
}

long stalledWrites()
{
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    return s.waited;
}

bool awaitWaitingWrites (int count, std::chrono::milliseconds timeout)
{
    auto& s = state();
    std::unique_lock<std::mutex> lock (s.lock);
    // False when the time runs out first.
    return s.changed.wait_for (lock, timeout, [&s, count] { return s.waiting >= count; });
}

void removeFoldersMadeUnder (const std::string& folder, int times)
{
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    s.removing = folder;
    s.removals = times;
    armed.store (true, std::memory_order_release);
}

long removedFolders()
{
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    return s.removed;
}
} // namespace StalledDisk

// The program's own: they take the C library's place for every caller.
extern "C" ssize_t pwrite (int fd, const void* data, size_t n, off_t at)
{
    waitIfStalled (fd);
    // A direct system call, since calling pwrite by name would come back here.
    return (ssize_t) ::syscall (SYS_pwrite64, fd, data, n, at);
}

extern "C" int mkdir (const char* path, mode_t mode)
{
    const int result = (int) ::syscall (SYS_mkdirat, AT_FDCWD, path, mode);
    if (result != 0 || ! armed.load (std::memory_order_acquire))
        return result;
    auto& s = state();
    const std::lock_guard<std::mutex> lock (s.lock);
    // Only a folder that was really made uses up a removal. The caller is still told that mkdir
    // succeeded, though the folder is gone again.
    if (s.removals > 0 && isUnder (path, s.removing))
    {
        --s.removals;
        ++s.removed;
        ::syscall (SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR);
    }
    return result;
}
