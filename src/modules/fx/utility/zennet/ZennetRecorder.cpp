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
    lastLost.store (0, std::memory_order_relaxed);
    lastWritten.store (0, std::memory_order_relaxed);
    if (! (hostRate > 0.0) || file.getFullPathName().isEmpty() || file.isDirectory())
        return false;
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file, 32768);
    if (! stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), hostRate, 2, 16, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    auto recording = std::make_unique<Recording>();
    const int size = (int) std::ceil (hostRate * ringSeconds) + 1;
    recording->writer = std::move (writer);
    recording->left.assign ((size_t) size, 0.0f);
    recording->right.assign ((size_t) size, 0.0f);
    recording->fifo = std::make_unique<juce::AbstractFifo> (size);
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
        if (finished != nullptr)
            drain (*finished);
    }
    if (finished == nullptr)
        return;
    lastLost.store (finished->lost.load(), std::memory_order_relaxed);
    lastWritten.store (finished->writtenFrames.load(), std::memory_order_relaxed);
    // Writes the header's sizes and closes the file.
    finished.reset();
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
    if (auto* r = audioSide.load (std::memory_order_seq_cst))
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

bool ZennetRecorder::drain (Recording& r)
{
    int start1, size1, start2, size2;
    r.fifo->prepareToRead (r.fifo->getNumReady(), start1, size1, start2, size2);
    if (size1 + size2 == 0)
        return false;
    const float* first[] = { r.left.data() + start1, r.right.data() + start1 };
    const float* second[] = { r.left.data() + start2, r.right.data() + start2 };
    if (size1 > 0)
        r.writer->writeFromFloatArrays (first, 2, size1);
    if (size2 > 0)
        r.writer->writeFromFloatArrays (second, 2, size2);
    r.fifo->finishedRead (size1 + size2);
    r.writtenFrames.fetch_add (size1 + size2, std::memory_order_relaxed);
    return true;
}

bool ZennetRecorder::service()
{
    const juce::ScopedLock lock (workerLock);
    return current != nullptr && drain (*current);
}
