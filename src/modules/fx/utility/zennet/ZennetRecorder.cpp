#include "modules/fx/utility/zennet/ZennetRecorder.h"

#include <algorithm>
#include <cmath>
#include <thread>

ZennetRecorder::ZennetRecorder() = default;

ZennetRecorder::~ZennetRecorder()
{
    stop();
}

bool ZennetRecorder::start (const juce::File& file, double hostRate)
{
    stop();
    outcome = {};
    outcome.rate = hostRate;
    lastLost.store (0, std::memory_order_relaxed);
    lastWritten.store (0, std::memory_order_relaxed);
    auto recording = std::make_unique<Recording>();
    const int error = hostRate > 0.0 && ! file.isDirectory() ? recording->take.create (file, hostRate) : EINVAL;
    if (error != 0)
    {
        outcome.fault = ZennetTakeFiles::faultOf (error);
        outcome.error = error;
        return false;
    }
    const int size = (int) std::ceil (hostRate * ringSeconds) + 1;
    recording->left.assign ((size_t) size, 0.0f);
    recording->right.assign ((size_t) size, 0.0f);
    recording->fifo = std::make_unique<juce::AbstractFifo> (size);
    recording->outcome.kept = file;
    recording->outcome.rate = hostRate;
    auto* forAudio = recording.get();
    {
        const juce::ScopedLock lock (workerLock);
        current = std::move (recording);
    }
    audioSide.store (forAudio, std::memory_order_seq_cst);
    return true;
}

void ZennetRecorder::stop()
{
    if (audioSide.exchange (nullptr, std::memory_order_seq_cst) == nullptr && current == nullptr)
        return;
    // A block that read the pointer before it was cleared may still write:
    // wait for it to end (the counter is odd inside a block).
    const auto seen = blockCount.load (std::memory_order_seq_cst);
    if ((seen & 1) != 0)
        while (blockCount.load (std::memory_order_seq_cst) == seen)
            std::this_thread::yield();

    std::unique_ptr<Recording> finished;
    {
        const juce::ScopedLock lock (workerLock);
        finished = std::move (current);
        if (finished != nullptr && ! finished->stopped.load (std::memory_order_acquire))
        {
            drain (*finished);
            if (! finished->stopped.load (std::memory_order_acquire))
            {
                // Writes the header's sizes and closes the file.
                if (const int error = finished->take.finish(); error != 0)
                    stopOnFault (*finished, error);
                finished->outcome.frames = finished->take.getFrames();
            }
        }
    }
    if (finished == nullptr)
        return;
    outcome = finished->outcome;
    lastLost.store (finished->lost.load(), std::memory_order_relaxed);
    lastWritten.store (finished->writtenFrames.load(), std::memory_order_relaxed);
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

bool ZennetRecorder::needsDraining() const
{
    const juce::ScopedLock lock (workerLock);
    return current != nullptr && ! current->stopped.load (std::memory_order_acquire);
}

int64_t ZennetRecorder::getLostFrames() const
{
    const juce::ScopedLock lock (workerLock);
    return current != nullptr ? current->lost.load (std::memory_order_relaxed) : lastLost.load (std::memory_order_relaxed);
}

int64_t ZennetRecorder::getWrittenFrames() const
{
    const juce::ScopedLock lock (workerLock);
    return current != nullptr ? current->writtenFrames.load (std::memory_order_relaxed)
                              : lastWritten.load (std::memory_order_relaxed);
}

std::size_t ZennetRecorder::ringBytes() const
{
    const juce::ScopedLock lock (workerLock);
    return current != nullptr ? (current->left.size() + current->right.size()) * sizeof (float) : 0;
}

void ZennetRecorder::write (const float* left, const float* right, int n) noexcept
{
    blockCount.fetch_add (1, std::memory_order_seq_cst);
    auto* r = audioSide.load (std::memory_order_seq_cst);
    // A take that stopped by itself takes nothing more (nor counts it lost).
    if (r != nullptr && ! r->stopped.load (std::memory_order_acquire))
    {
        int start1, size1, start2, size2;
        r->fifo->prepareToWrite (n, start1, size1, start2, size2);
        std::copy_n (left, size1, r->left.data() + start1);
        std::copy_n (right, size1, r->right.data() + start1);
        std::copy_n (left + size1, size2, r->left.data() + start2);
        std::copy_n (right + size1, size2, r->right.data() + start2);
        r->fifo->finishedWrite (size1 + size2);
        if (size1 + size2 < n)
            r->lost.fetch_add (n - size1 - size2, std::memory_order_relaxed);
    }
    blockCount.fetch_add (1, std::memory_order_seq_cst);
}

void ZennetRecorder::stopOnFault (Recording& r, int error)
{
    auto& o = r.outcome;
    o.fault = ZennetTakeFiles::faultOf (error);
    o.error = error;
    int kept = 0;
    if (o.fault == ZennetTakeFiles::Fault::gone && r.take.isOpen())
    {
        // Its folder was removed (the file with it), or the file deleted or
        // replaced: what was written lives on in the open file, and is
        // written anew where it was (beside whatever took its name).
        const auto where = r.take.getFile();
        kept = r.take.keepAs (where.exists() ? where.getNonexistentSibling() : where);
    }
    else
        kept = r.take.finish();
    o.kept = kept == 0 ? r.take.getFile() : juce::File();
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
    r.fifo->finishedRead (size1 + size2);
    r.writtenFrames.store (r.take.getFrames(), std::memory_order_relaxed);
    // Writes to a file whose folder was removed still succeed, into nothing.
    if (error == 0 && ! r.take.isStillThere())
        error = ENOENT;
    if (error != 0)
        stopOnFault (r, error);
    return size1 + size2 > 0;
}

bool ZennetRecorder::service()
{
    const juce::ScopedLock lock (workerLock);
    return current != nullptr && drain (*current);
}
