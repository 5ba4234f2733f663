/*
 * Connects a module's parameters, set-up and audio blocks to three members that do the work:
 * playback runs blocks on the audio thread, service prepares channels on the message thread, and
 * switcher carries the chosen channel between them. A parameter change is either recomputed at
 * once or left as a request that service picks up on its timer. Most set-up methods take
 * setUpLock, which service also tries at each tick, so the two never rebuild channels together.
 * Nothing is prepared until finishConstruction has set tablesLoaded and forceCalcParams has run.
 */
#include "modules/frame/ModuleFrame.h"

#include "modules/frame/ChannelSwitch.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/MessageThread.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int minimumScratch = 512;

// Lock-free: calcParameter also runs on the audio thread.
bool onMessageThread()
{
    return MessageThread::isCurrent();
}
} // namespace

ModuleFrameLengths ModuleFrameLengths::at (float fs, const ModuleFrameConfig& config)
{
    ModuleFrameLengths l;
    l.bypassFade = FadeLengths::bypass (fs, config.bypassFadeSeconds);
    l.silenceFade = FadeLengths::silence (fs, config.silenceFadeSeconds);
    l.warmUp = std::max (0, (int) (fs * config.warmUpSeconds));
    l.crossfade = FadeLengths::crossfade (fs);
    return l;
}

ModuleFrame::ModuleFrame (const ModuleFrameConfig& frameConfig, const ParameterTable& table)
    : config (frameConfig),
      parameterTable (table),
      switcher (std::make_unique<ChannelSwitch>()),
      playback (*this),
      service (*this, table.size())
{
    allocateParameters (parameterTable.size());
    frameLengths = ModuleFrameLengths::at (sampleRate, config);
    changeBufferSize (minimumScratch, true);
}

ModuleFrame::~ModuleFrame()
{
    service.stop();
}

void ModuleFrame::finishConstruction (bool curvesLoaded)
{
    tablesLoaded = curvesLoaded;
    // A wet path that did not exist yet during the constructor's changeBufferSize learns the
    // capacity here.
    if (auto* path = wetPath())
        path->reserve (playback.capacity());
    applyDefaultParameters();
    reset();
    service.start();
}

int ModuleFrame::getSoundingChannel() const
{
    return switcher->soundingChannel();
}

bool ModuleFrame::isCrossfading() const
{
    return switcher->isCrossfading();
}

// Spreads 0..1 evenly over the channels: with three, 0.8 gives 1.6 and so channel 2. Without a
// channel parameter the count is 1 and the result is 0.
int ModuleFrame::channelOf (float value) const
{
    const int count = config.channelParameter < 0 ? 1 : numChannels();
    return std::clamp (StateXml::nearest ((double) value * (double) (count - 1)), 0, count - 1);
}

int ModuleFrame::oversamplingOf (float value) const
{
    return std::clamp (StateXml::nearest ((double) (3.0f * value)), 0, 3);
}

bool ModuleFrame::onOfParameters() const
{
    return getParameter (config.onParameter) > 0.5f;
}

int ModuleFrame::channelOfParameters() const
{
    return config.channelParameter < 0 ? 0 : channelOf (getParameter (config.channelParameter));
}

// ---- parameters ------------------------------------------------------------

void ModuleFrame::setParameter (int index, float value)
{
    // The stages are only stable inside 0..1.
    storeAcceptedParameter (index, value);
}

void ModuleFrame::calcParameter (int index)
{
    if (! tablesLoaded || ! isParameterIndex (index) || index == config.onParameter)
        return;

    if (index == config.channelParameter)
    {
        service.askChannel();
        return;
    }
    if (index == config.oversamplingParameter)
    {
        // Passing the power rather than the raw value lets small moves cost nothing: 0.70 and 0.72
        // both give power 2, so no rebuild is asked.
        service.askOversampling (oversamplingOf (getParameter (index)));
        return;
    }

    // recomputeNow waits for setUpLock, which the audio thread must not do; other threads only
    // mark the index for the next tick.
    if (onMessageThread())
        service.recomputeNow (index);
    else
        service.mark (index);
}

// ---- set-up (audio stopped) -------------------------------------------------

void ModuleFrame::setSampleRate (float fs)
{
    const std::lock_guard lock (setUpLock);
    // Written as a negated comparison so that NaN is refused too; the previous rate then stays in
    // force.
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    DspBase::setSampleRate (fs);
    frameLengths = ModuleFrameLengths::at (fs, config);
    for (int c = 0; c < numChannels(); ++c)
        channel (c).setSampleRate (fs);
    if (auto* path = wetPath())
        path->setSampleRate (fs);
}

void ModuleFrame::resetBuffer()
{
    const std::lock_guard lock (setUpLock);
    for (int c = 0; c < numChannels(); ++c)
        channel (c).resetBuffer();
    if (auto* path = wetPath())
        path->resetBuffer();
}

void ModuleFrame::resetBufferASync()
{
    playback.clearFromOutside();
}

void ModuleFrame::resetCoeffs()
{
    const std::lock_guard lock (setUpLock);
    prepared.store (false);
    // With no current channel, service ticks return early and recomputeNow touches no channel
    // until forceCalcParams prepares one.
    service.forget();
    for (int c = 0; c < numChannels(); ++c)
        channel (c).resetCoeffs();
    if (auto* path = wetPath())
        path->resetCoeffs();
}

void ModuleFrame::changeBufferSize (int n, bool)
{
    // Longer blocks are processed in pieces of this size: the audio thread
    // never allocates.
    const auto size = (size_t) std::max (n, minimumScratch);
    // The floor applies here: a request for 64 samples reserves 512, one for 2048 reserves 2048.
    playback.reserve (size);
    switcher->reserve (size);
    if (auto* path = wetPath())
        path->reserve (playback.capacity());
}

void ModuleFrame::forceCalcParams()
{
    const std::lock_guard lock (setUpLock);
    if (! tablesLoaded)
        return;
    jassert (numChannels() <= ChannelSwitch::maxChannels);
    // Comes first because it chooses the current channel that the switcher is then settled on.
    service.prepareFirst();

    // Audio is stopped: its fields are set from here.
    switcher->settle (service.currentChannel());
    hold.settle();
    switcher->publish (false);
    // The build above already used the present parameters; a request left standing would make the
    // next tick silence the module for a needless rebuild.
    service.clearRequests();
    playback.settle (onOfParameters());
    prepared.store (true, std::memory_order_release);
}

void ModuleFrame::calc()
{
    if (! tablesLoaded)
        return;
    if (! playback.hasRun())
    {
        forceCalcParams();
        // Has to follow forceCalcParams, whose settle would put the fade back to a steady state.
        playback.fadeInAfterCalc();
        return;
    }
    // A rebuild behind a hold: silence, then a fade in from it.
    service.askRebuild();
}

// ---- service timer (message thread) ----------------------------------------

void ModuleFrame::serviceRequests()
{
    // One call may only begin a rebuild: it asks for the hold, and a later call does the work once
    // the audio thread has taken it.
    service.run();
}

// ---- audio thread -----------------------------------------------------------

void ModuleFrame::process (float* block, int n)
{
    playback.run (block, nullptr, n);
}

void ModuleFrame::process (float* left, float* right, int n)
{
    playback.run (left, right, n);
}
