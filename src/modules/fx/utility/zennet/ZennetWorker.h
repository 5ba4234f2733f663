#pragma once

#include "modules/fx/utility/zennet/ZennetPlayer.h"
#include "modules/fx/utility/zennet/ZennetRecorder.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// The module's one thread, "audio file playback": it serves the player (its
// read-ahead) and the recorder (its drain), keeps the recorder drained while
// a decoder reads, polls while either has the audio thread taking or giving
// frames, and sleeps while neither has anything to do, until a command
// wakes it (the audio thread never does).
//
// The player and the recorder belong to the thread as much as to the
// module: when the module goes, a decode in flight is abandoned (it ends at
// its next read), the takes ended are completed, and the module waits for
// the thread a few milliseconds at most; a thread still inside a system
// call (a stalled disk) then finishes on its own and frees them. Nothing is
// cancelled under anyone's feet.
class ZennetWorker
{
public:
    // How long the module's removal waits for the thread.
    static constexpr int finishMs = 20;

    ZennetWorker();
    ~ZennetWorker();
    ZennetWorker (const ZennetWorker&) = delete;
    ZennetWorker& operator= (const ZennetWorker&) = delete;

    ZennetPlayer& player() { return shared->player; }
    ZennetRecorder& recorder() { return shared->recorder; }

    // After a command: the thread looks again.
    void wake();
    // The thread's work once on the calling thread (not the audio thread).
    bool serviceOnThisThread();

private:
    struct Shared
    {
        ZennetPlayer player;
        ZennetRecorder recorder;
        std::mutex lock;
        std::condition_variable changed;
        bool woken = false, exiting = false, finished = false;
    };

    static void run (std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared;
    std::thread thread;
};
