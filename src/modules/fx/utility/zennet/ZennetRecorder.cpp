/*
 * Records stereo blocks to disk through one ring per take: write() fills it on the audio thread,
 * service() empties it on the worker through serve() and drain(), and collect() brings the result
 * back to the message thread. Each take is a shared Recording whose flags pass its plain fields
 * between threads: ended gives the worker the drop counts and holes, finished gives the message
 * thread the outcome. Those fields must therefore be complete before their flag is stored.
 */
#include "modules/fx/utility/zennet/ZennetRecorder.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace
{
// Serial and frame count share one 64-bit word so that a single compare-exchange tests the one and
// updates the other. Serial 3 with 96000 frames is stored as 3 << 48 | 96000.
constexpr int serialShift = 48;
constexpr std::uint64_t framesMask = (std::uint64_t (1) << serialShift) - 1;
} // namespace

ZennetRecorder::ZennetRecorder() = default;

ZennetRecorder::~ZennetRecorder()
{
    // finishAll() passes over takes that have not ended, so the running one must be ended first.
    stop();
    finishAll();
}

bool ZennetRecorder::start (const juce::File& file, double hostRate, std::vector<juce::File> fallbacks)
{
    stop();
    outcome = {};
    outcome.rate = hostRate;
    outcome.made = file;
    const auto serial = ++nextSerial & 0xFFFF;
    lostFrames.store (0, std::memory_order_relaxed);
    // From here an older take still being drained fails the serial test in publishWritten() and
    // cannot overwrite the new count.
    written.store (serial << serialShift, std::memory_order_relaxed);
    auto recording = std::make_shared<Recording> (ringTotal);
    const int error = hostRate > 0.0 && ! file.isDirectory() ? recording->take.create (file, hostRate) : EINVAL;
    if (error != 0)
    {
        outcome.fault = ZennetTakeFiles::faultOf (error);
        outcome.error = error;
        return false;
    }
    // AbstractFifo keeps one slot empty, hence the extra frame: 48000 Hz gives 96001 slots, of
    // which 96000 can be filled.
    const int size = (int) std::ceil (hostRate * ringSeconds) + 1;
    recording->left.assign ((size_t) size, 0.0f);
    recording->right.assign ((size_t) size, 0.0f);
    // Added only once the buffers have their size, because the destructor subtracts that size: a
    // start that failed above changes nothing.
    ringTotal.fetch_add ((size_t) size * 2 * sizeof (float));
    recording->fifo = std::make_unique<juce::AbstractFifo> (size);
    recording->serial = serial;
    recording->fallbacks = std::move (fallbacks);
    recording->outcome = outcome;
    recording->outcome.kept = file;
    auto* forAudio = recording.get();
    {
        const std::lock_guard<std::mutex> lock (handOver);
        takes.push_back (recording);
        takesHeld.store ((int) takes.size(), std::memory_order_release);
        running = std::move (recording);
        // Comes last, when the ring and the fifo are complete, as the next block may write at
        // once. The raw pointer stays valid because running and takes own the take.
        audioSide.store (forAudio, std::memory_order_seq_cst);
    }
    return true;
}

void ZennetRecorder::stop()
{
    std::shared_ptr<Recording> r, before;
    {
        const std::lock_guard<std::mutex> lock (handOver);
        if (running == nullptr)
            return;
        r = std::move (running);
        running.reset();
        // The take ended before is freed outside the lock.
        before = std::exchange (lastEnded, r);
        audioSide.store (nullptr, std::memory_order_seq_cst);
    }
    // A block that read the pointer before it was cleared may still write:
    // wait for it to end (the counter is odd inside a block). Never the disk.
    const auto seen = blockCount.load (std::memory_order_seq_cst);
    // Waits for a change, not for an even value, so closely following blocks cannot hold it up:
    // with seen at 7, a count of 9 also ends the wait, since that later block reads null.
    if ((seen & 1) != 0)
        while (blockCount.load (std::memory_order_seq_cst) == seen)
            std::this_thread::yield();
    r->ended.store (true, std::memory_order_release);
}

bool ZennetRecorder::isRecording() const
{
    const auto* r = audioSide.load (std::memory_order_acquire);
    return r != nullptr && ! r->stopped.load (std::memory_order_acquire);
}

bool ZennetRecorder::hasStopped() const
{
    const auto* r = audioSide.load (std::memory_order_acquire);
    return r != nullptr && r->stopped.load (std::memory_order_acquire);
}

bool ZennetRecorder::isEnding() const
{
    const std::lock_guard<std::mutex> lock (handOver);
    return lastEnded != nullptr && ! lastEnded->finished.load (std::memory_order_acquire);
}

bool ZennetRecorder::collect()
{
    std::shared_ptr<Recording> r;
    {
        const std::lock_guard<std::mutex> lock (handOver);
        r = lastEnded;
    }
    if (r == nullptr || r->collected || ! r->finished.load (std::memory_order_acquire))
        return false;
    r->collected = true;
    outcome = r->outcome;
    return true;
}

juce::File ZennetRecorder::collectKeptLater()
{
    std::shared_ptr<Recording> r;
    {
        const std::lock_guard<std::mutex> lock (handOver);
        r = lastEnded;
    }
    // Waits for collect(), which would otherwise replace the whole outcome and lose the kept file
    // set here.
    if (r == nullptr || ! r->collected || r->keptLaterCollected || ! r->keptLaterReady.load (std::memory_order_acquire))
        return {};
    r->keptLaterCollected = true;
    outcome.kept = r->keptLater;
    return r->keptLater;
}

int64_t ZennetRecorder::getWrittenFrames() const
{
    return (int64_t) (written.load (std::memory_order_relaxed) & framesMask);
}

void ZennetRecorder::write (const float* left, const float* right, int n) noexcept
{
    // Turned odd before the pointer is read: when stop() finds an even count after clearing the
    // pointer, a block that starts later reads null.
    blockCount.fetch_add (1, std::memory_order_seq_cst);
    auto* r = audioSide.load (std::memory_order_seq_cst);
    // A take that stopped by itself takes nothing more (nor counts it lost).
    if (r != nullptr && ! r->stopped.load (std::memory_order_acquire))
    {
        int start1, size1, start2, size2;
        // Gives at most the free space, in two runs when the ring wraps: 512 frames at slot 95901
        // of 96001 become 100 at the end and 412 from slot 0.
        r->fifo->prepareToWrite (n, start1, size1, start2, size2);
        std::copy_n (left, size1, r->left.data() + start1);
        std::copy_n (right, size1, r->right.data() + start1);
        std::copy_n (left + size1, size2, r->left.data() + start2);
        std::copy_n (right + size1, size2, r->right.data() + start2);
        r->fifo->finishedWrite (size1 + size2);
        r->accepted += size1 + size2;
        if (const int dropped = n - size1 - size2; dropped > 0)
        {
            // Frames dropped right after others extend the same hole.
            auto* last = r->holeCount > 0 ? &r->holes[(size_t) r->holeCount - 1] : nullptr;
            // An unchanged accepted means no frame came between. If 100 of 256 frames fit and
            // bring accepted to 96000, the hole is { 96000, 156 }; a next block of 256 dropped
            // whole makes it 412. With the array full, the last entry takes the rest.
            if (last != nullptr && (last->at == r->accepted || r->holeCount == maxHoles))
                last->frames += dropped;
            else
                r->holes[(size_t) r->holeCount++] = { r->accepted, dropped };
            r->dropped += dropped;
            lostFrames.fetch_add (dropped, std::memory_order_relaxed);
        }
    }
    blockCount.fetch_add (1, std::memory_order_seq_cst);
}

void ZennetRecorder::publishWritten (const Recording& r)
{
    // Only while it is still the take counted (a new start resets it).
    const auto wanted = r.serial << serialShift | ((std::uint64_t) r.take.getFrames() & framesMask);
    auto seen = written.load (std::memory_order_relaxed);
    // A failed exchange reloads seen, so the serial is tested again on each round and a start() in
    // between ends the loop.
    while ((seen >> serialShift) == r.serial && seen != wanted
           && ! written.compare_exchange_weak (seen, wanted, std::memory_order_relaxed))
    {
    }
}

void ZennetRecorder::keepSomewhere (Recording& r)
{
    auto& o = r.outcome;
    if (o.keepFolders.empty())
    {
        // Where it was, the first existing folder above, then the fallbacks.
        const auto own = r.take.getFile().getParentDirectory();
        auto above = own.getParentDirectory();
        while (! above.isDirectory() && ! above.isRoot())
            above = above.getParentDirectory();
        o.keepFolders = { own, above };
        for (const auto& f : r.fallbacks)
            if (f != juce::File() && std::find (o.keepFolders.begin(), o.keepFolders.end(), f) == o.keepFolders.end())
                o.keepFolders.push_back (f);
    }
    const auto kept = r.take.keepIn (o.keepFolders);
    // held is still false only on the first try, so that error stays and a retry leaves it alone.
    if (! r.held)
        o.keepError = kept.error;
    r.held = kept.file == juce::File();
    r.nextTry = std::chrono::steady_clock::now() + std::chrono::milliseconds (keepRetryMs);
    // Once finished, the outcome is the message thread's: a later keep is told apart.
    if (! r.finished.load (std::memory_order_relaxed))
        o.kept = kept.file;
    else if (! r.held)
    {
        r.keptLater = kept.file;
        r.keptLaterReady.store (true, std::memory_order_release);
    }
}

// Settles where the frames end up: a moved file is finished where it is now, one that is gone but
// open is copied, and otherwise the file is finished in place. If none of this works, kept stays
// empty.
void ZennetRecorder::stopOnFault (Recording& r, int error)
{
    using ZennetTakeFiles::Whereabouts;
    auto& o = r.outcome;
    o.fault = ZennetTakeFiles::faultOf (error);
    o.error = error;
    o.kept = juce::File();
    if (o.fault == ZennetTakeFiles::Fault::gone && r.take.isOpen())
        o.whereabouts = r.take.whereabouts();
    if (o.fault == ZennetTakeFiles::Fault::gone && o.whereabouts == Whereabouts::moved)
    {
        // Still on disk, elsewhere: finished where it is now.
        if (const auto now = r.take.whereNow(); now != juce::File() && r.take.finish() == 0)
            o.kept = now;
    }
    if (o.kept == juce::File() && o.fault == ZennetTakeFiles::Fault::gone && r.take.isOpen())
        // Its frames live on in the open file only: a copy is made first.
        keepSomewhere (r);
    else if (o.kept == juce::File() && r.take.finish() == 0)
        o.kept = r.take.getFile();
    o.frames = r.take.getFrames();
    r.stopped.store (true, std::memory_order_release);
}

bool ZennetRecorder::drain (Recording& r)
{
    if (r.stopped.load (std::memory_order_acquire))
        return false;
    int start1, size1, start2, size2;
    r.fifo->prepareToRead (r.fifo->getNumReady(), start1, size1, start2, size2);
    int error = 0;
    if (size1 > 0)
        error = r.take.append (r.left.data() + start1, r.right.data() + start1, size1);
    if (error == 0 && size2 > 0)
        error = r.take.append (r.left.data() + start2, r.right.data() + start2, size2);
    // Gives the slots back to write(), so it must follow both appends. After an error too, the
    // frames leave the ring.
    r.fifo->finishedRead (size1 + size2);
    publishWritten (r);
    // Writes to a file whose folder was removed still succeed, into nothing.
    if (error == 0 && ! r.take.isStillThere())
        error = ENOENT;
    if (error != 0)
        stopOnFault (r, error);
    return size1 + size2 > 0;
}

bool ZennetRecorder::serve (Recording& r, bool last)
{
    // A take held open is tried again, ended or not (no panel may end it).
    if (r.held && (last || std::chrono::steady_clock::now() >= r.nextTry))
        keepSomewhere (r);
    if (r.finished.load (std::memory_order_relaxed))
        return false;
    // Drained before ended is read, so a running take needs just one drain; once ended is seen,
    // the second picks up blocks that arrived in between.
    const bool wrote = drain (r);
    if (! r.ended.load (std::memory_order_acquire))
        return wrote;
    // Handed over: the audio thread is done with it.
    drain (r);
    auto& o = r.outcome;
    if (! r.stopped.load (std::memory_order_relaxed))
    {
        // Writes the header's sizes and closes the file.
        if (const int error = r.take.finish(); error != 0)
            stopOnFault (r, error);
        o.frames = r.take.getFrames();
    }
    o.lostFrames = r.dropped;
    o.holes = r.holes;
    o.holeCount = r.holeCount;
    r.finished.store (true, std::memory_order_release);
    return wrote;
}

bool ZennetRecorder::service()
{
    const std::lock_guard<std::mutex> serving (serviceLock);
    {
        const std::lock_guard<std::mutex> lock (handOver);
        served = takes;
    }
    bool wrote = false;
    for (auto& r : served)
        wrote = serve (*r, false) || wrote;
    {
        const std::lock_guard<std::mutex> lock (handOver);
        // A held take stays although finished, as its open file must still be tried. Erasing moves
        // pointers only, because served still owns the takes removed.
        takes.erase (std::remove_if (takes.begin(), takes.end(),
                                     [] (const auto& r) { return r->finished.load (std::memory_order_relaxed) && ! r->held; }),
                     takes.end());
        takesHeld.store ((int) takes.size(), std::memory_order_release);
    }
    // What is freed is freed here, on the worker.
    served.clear();
    return wrote;
}

void ZennetRecorder::finishAll()
{
    const std::lock_guard<std::mutex> serving (serviceLock);
    {
        const std::lock_guard<std::mutex> lock (handOver);
        served = takes;
    }
    for (auto& r : served)
        if (r->ended.load (std::memory_order_acquire))
        {
            serve (*r, true);
            // The first call may leave a take held; this one tries it again without waiting for
            // nextTry. For a take not held it returns at the finished test.
            serve (*r, true);
        }
    served.clear();
}
