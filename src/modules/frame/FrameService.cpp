#include "modules/frame/FrameService.h"

#include "modules/frame/ChannelSwitch.h"
#include "modules/frame/ModuleFrame.h"
#include "plugin/floor/HeavyBuilds.h"

#include <mutex>

namespace
{
// Polls the requests of the other threads; fast enough that a knob automated
// from the host's thread is recomputed without a noticeable lag.
constexpr int serviceIntervalMs = 30;
} // namespace

FrameService::FrameService (ModuleFrame& owner, int parameterCount) : frame (owner)
{
    serviceMarks.resize (parameterCount);
}

FrameService::~FrameService()
{
    stopTimer();
}

void FrameService::start()
{
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (serviceIntervalMs);
}

void FrameService::askOversampling (int power)
{
    if (appliedOversampling.load() == power)
        return;
    appliedOversampling.store (power);
    askRebuild();
}

bool FrameService::hasPendingWork() const
{
    return frame.hold.isPending() || rebuildRequested.load() || warmUpRequested.load() || channelRequested.load()
           || serviceMarks.pending() || frame.switcher->followUp;
}

void FrameService::prepareFirst()
{
    current = frame.channelOfParameters();
    prepareChannel (current);
    rebuildWetPath();
    // What was built counts as applied: the same request again changes nothing.
    appliedOversampling.store (frame.oversamplingOf (frame.getParameter (frame.config.oversamplingParameter)));
}

void FrameService::clearRequests()
{
    rebuildRequested.store (false);
    warmUpRequested.store (false);
    channelRequested.store (false);
    serviceMarks.clear();
}

void FrameService::forget()
{
    current = -1;
    appliedOversampling.store (-1);
}

void FrameService::recomputeNow (int index)
{
    const std::lock_guard lock (frame.setUpLock);
    frame.pushParameter (index, frame.getParameter (index));
    if (current >= 0 && current < frame.numChannels())
        frame.recomputeParameter (index, current);
}

void FrameService::pushAllParameters()
{
    for (int i = 0; i < frame.getParameterNum(); ++i)
        frame.pushParameter (i, frame.getParameter (i));
}

void FrameService::rebuildWetPath()
{
    if (auto* path = frame.wetPath())
        path->rebuild (frame.oversamplingOf (frame.getParameter (frame.config.oversamplingParameter)));
}

void FrameService::prepareChannel (int index)
{
    HeavyBuilds::note();
    pushAllParameters();
    frame.applyLiveParameters (index);
    frame.channel (index).forceCalc (frame.oversamplingOf (frame.getParameter (frame.config.oversamplingParameter)));
    runDummyProcess (index);
}

void FrameService::runDummyProcess (int index)
{
    if (! frame.config.warmUp || index < 0 || index >= frame.numChannels())
        return;
    auto& chain = frame.channel (index);
    for (int i = 0; i < frame.frameLengths.warmUp; ++i)
    {
        double left = 0.0, right = 0.0;
        chain.dummyProcess (left, right);
    }
}

void FrameService::run()
{
    // A prepare running on another thread has the channels: try next tick.
    const std::unique_lock lock (frame.setUpLock, std::try_to_lock);
    if (! lock.owns_lock())
        return;
    if (! frame.tablesLoaded || current < 0)
        return;

    serviceMarks.drain ([this] (int index) { recomputeNow (index); });

    if (frame.hold.isPending())
    {
        if (frame.hold.isTaken())
            doHeldWork();
        return;
    }

    if (rebuildRequested.load (std::memory_order_acquire) || warmUpRequested.load (std::memory_order_acquire))
    {
        frame.hold.ask();
        // A module cleared from outside has held itself for this one already.
        if (frame.hold.isTaken())
            doHeldWork();
        return;
    }

    serviceChannel();
}

void FrameService::serviceChannel()
{
    auto& sw = *frame.switcher;
    const bool asked = channelRequested.exchange (false, std::memory_order_acq_rel);
    if (! asked && ! sw.followUp)
        return;
    const auto mix = sw.mix();
    if (mix.held)
    {
        // Released, but not yet played since: its channels are not known.
        if (asked)
            channelRequested.store (true, std::memory_order_release);
        return;
    }

    const int target = frame.channelOfParameters();
    sw.followUp = false;
    if (target == mix.heading)
    {
        // Where the audio thread heads already (an offer not yet taken is
        // withdrawn).
        if (target != current)
        {
            current = target;
            sw.command (target);
            sw.followUp = true; // it may have taken the offer meanwhile
        }
        return;
    }
    if ((mix.channels >> target) & 1u)
    {
        // Still fading out: the crossfade turns back to it as it stands. Its
        // knobs may have moved since it was the current channel.
        if (target != current)
        {
            current = target;
            const auto& config = frame.config;
            for (int i = 0; i < frame.getParameterNum(); ++i)
                if (i != config.onParameter && i != config.channelParameter && i != config.oversamplingParameter)
                    frame.recomputeParameter (i, target);
            sw.command (target);
        }
        sw.followUp = true;
        return;
    }
    current = target;
    if (sw.isOffered (target, mix))
    {
        sw.command (target); // warmed up for this switch already
        return;
    }
    // Not played and not offered: ours to warm up.
    prepareChannel (target);
    sw.offer (target);
}

void FrameService::doHeldWork()
{
    // The audio thread is silent or bypassed and touches no channel.
    const bool rebuild = rebuildRequested.exchange (false);
    warmUpRequested.store (false);
    const int requested = frame.channelOfParameters();
    if (rebuild || requested != current)
    {
        channelRequested.store (false);
        current = requested;
        prepareChannel (current);
        if (rebuild)
            rebuildWetPath();
    }
    else
    {
        HeavyBuilds::note();
        pushAllParameters();
        frame.applyLiveParameters (current);
        runDummyProcess (current);
    }
    // Released, the audio thread plays the channel commanded.
    frame.switcher->followUp = false;
    frame.switcher->command (current);
    frame.hold.finish();
}
