#include "modules/fx/utility/zennet/ZennetRecording.h"

#include "plugin/documents/AppFolders.h"

ZennetRecording::ZennetRecording (ZennetWorker& w) : worker (w), recorder (w.recorder())
{
}

ZennetRecording::~ZennetRecording()
{
    recorder.stop();
    worker.wake();
}

bool ZennetRecording::start (const juce::File& file, double hostRate)
{
    target = file;
    // Where a take whose folder goes is kept when no folder above it takes it.
    const bool started = recorder.start (file, hostRate,
                                         { AppFolders::userMusicFolder(),
                                           juce::File::getSpecialLocation (juce::File::tempDirectory) });
    worker.wake();
    return started;
}

void ZennetRecording::stop()
{
    recorder.stop();
    worker.wake();
}

bool ZennetRecording::takeEnded()
{
    if (! recorder.collect())
        return false;
    // A take whose name was taken meanwhile, or whose folder went, was kept elsewhere.
    if (const auto& kept = recorder.getOutcome().kept; kept != juce::File())
        target = kept;
    return true;
}

juce::File ZennetRecording::takeKeptLater()
{
    const auto kept = recorder.collectKeptLater();
    if (kept != juce::File())
        target = kept;
    return kept;
}

void ZennetRecording::endForNewRate()
{
    if (! recorder.isRecording())
        return;
    stop();
    endedByHost.fetch_add (1, std::memory_order_acq_rel);
}
