#pragma once

#include "modules/fx/utility/zennet/ZennetWorker.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

// The module's takes as the panel sees them (message thread; a new host rate
// may end one on the thread that prepares): a take started and ended, where
// it is kept, the file the last one was saved as, and how many takes a new
// host rate ended. The recorder itself lives in the worker, which finishes
// every take ended: nothing here waits for the disk.
class ZennetRecording
{
public:
    explicit ZennetRecording (ZennetWorker& worker);
    // A running take is ended; the worker completes it and leaves it on disk.
    ~ZennetRecording();

    // False (idle, the reason in getOutcome()) when the file cannot be written.
    bool start (const juce::File& file, double hostRate);
    // Ends the take (also one that stopped by itself) and returns at once;
    // takeEnded() tells when the worker has finished it.
    void stop();
    // A recording is one rate: a new one ends it and counts it.
    void endForNewRate();

    bool isRecording() const { return recorder.isRecording(); }
    // The take stopped by itself (a full disk, its folder removed, a failed
    // write): the panel then ends the recording and says so.
    bool stoppedByItself() const { return recorder.hasStopped(); }
    // The last take ended is still being finished.
    bool isEnding() const { return recorder.isEnding(); }
    // True once for each take ended, when it is finished: what became of it
    // is then in getOutcome(), and the target is where it was kept.
    bool takeEnded();
    // A take that could be kept nowhere at first: where it was kept later
    // (once; none otherwise). The target is then there.
    juce::File takeKeptLater();
    const ZennetRecorder::Outcome& getOutcome() const { return recorder.getOutcome(); }
    const juce::File& getTarget() const { return target; }
    int64_t getLostFrames() const { return recorder.getLostFrames(); }
    // The panel offers to save after each one.
    int getEndedByHost() const { return endedByHost.load (std::memory_order_acquire); }

    // Where the last take was saved (stored in documents).
    void setRecordedFile (const juce::File& file) { recordedFile = file; }
    const juce::File& getRecordedFile() const { return recordedFile; }

private:
    ZennetWorker& worker;
    ZennetRecorder& recorder;
    juce::File target, recordedFile;
    std::atomic<int> endedByHost { 0 };
};
