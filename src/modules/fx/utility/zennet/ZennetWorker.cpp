#include "modules/fx/utility/zennet/ZennetWorker.h"

#include <chrono>

namespace
{
// The nap between looks while the audio thread takes from the player's ring
// (about 0.7 s ahead) or gives to the recorder's (2 s).
constexpr auto pollInterval = std::chrono::milliseconds (20);
} // namespace

ZennetWorker::ZennetWorker() : shared (std::make_shared<Shared>())
{
    // While a decoder reads for long (a length counted, a slow disk), the
    // recording is still drained.
    shared->player.setBetweenReads ([s = shared.get()] { s->recorder.service(); });
    thread = std::thread (run, shared);
}

ZennetWorker::~ZennetWorker()
{
    shared->player.abandon();
    std::unique_lock<std::mutex> lock (shared->lock);
    shared->exiting = true;
    shared->changed.notify_all();
    const bool finished = shared->changed.wait_for (lock, std::chrono::milliseconds (finishMs), [this] { return shared->finished; });
    lock.unlock();
    if (finished)
        thread.join();
    else
        thread.detach();
}

void ZennetWorker::wake()
{
    {
        const std::lock_guard<std::mutex> lock (shared->lock);
        shared->woken = true;
    }
    shared->changed.notify_one();
}

bool ZennetWorker::serviceOnThisThread()
{
    const bool played = shared->player.service();
    const bool recorded = shared->recorder.service();
    return played || recorded;
}

void ZennetWorker::run (std::shared_ptr<Shared> s)
{
    juce::Thread::setCurrentThreadName ("audio file playback");
    for (;;)
    {
        {
            const std::lock_guard<std::mutex> lock (s->lock);
            if (s->exiting)
                break;
            s->woken = false;
        }
        const bool played = s->player.service();
        const bool recorded = s->recorder.service();
        if (played || recorded)
            continue;
        const bool poll = s->player.wantsPolling() || s->recorder.needsDraining();
        std::unique_lock<std::mutex> lock (s->lock);
        const auto called = [&s] { return s->woken || s->exiting; };
        if (poll)
            s->changed.wait_for (lock, pollInterval, called);
        else
            s->changed.wait (lock, called);
    }
    // The takes ended (the module's removal ends the running one) are
    // completed here, however long the disk takes: nobody waits for it.
    s->recorder.finishAll();
    {
        const std::lock_guard<std::mutex> lock (s->lock);
        s->finished = true;
    }
    s->changed.notify_all();
}
