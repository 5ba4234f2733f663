#include "modules/fx/utility/zennet/ZennetRecording.h"

ZennetRecording::ZennetRecording (ZennetWorker& w) : worker (w), recorder (w.recorder())
{
}

ZennetRecording::~ZennetRecording()
{
    recorder.stop();
}

bool ZennetRecording::start (const juce::File& file, double hostRate)
{
    target = file;
    const bool started = recorder.start (file, hostRate);
    worker.wake();
    return started;
}

void ZennetRecording::stop()
{
    recorder.stop();
    // A take whose name was taken meanwhile was kept beside it.
    if (const auto& kept = recorder.getOutcome().kept; kept != juce::File())
        target = kept;
}

void ZennetRecording::endForNewRate()
{
    if (! recorder.isRecording())
        return;
    recorder.stop();
    endedByHost.fetch_add (1, std::memory_order_acq_rel);
}
