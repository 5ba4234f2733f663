#include "modules/frame/ModuleFrame.h"

#include "dsp/core/DspCommon.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/HeavyBuilds.h"
#include "plugin/floor/MessageThread.h"

#include <algorithm>
#include <cmath>

namespace
{
// Polls the requests of the other threads; fast enough that a knob automated
// from the host's thread is recomputed without a noticeable lag.
constexpr int serviceIntervalMs = 30;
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
    l.bypassFade = std::max (1, (int) (fs * config.bypassFadeSeconds));
    l.silenceFade = std::max (1, (int) ((double) fs * config.silenceFadeSeconds));
    l.warmUp = std::max (0, (int) (fs * config.warmUpSeconds));
    l.crossfade = dsp::bandLength (fs);
    return l;
}

ModuleFrame::ModuleFrame (const ModuleFrameConfig& frameConfig, const ParameterTable& table)
    : config (frameConfig), parameterTable (table)
{
    allocateParameters (parameterTable.size());
    allocateMacroParameterIndex();
    frameLengths = ModuleFrameLengths::at (sampleRate, config);
    changeBufferSize (minimumScratch, true);
}

ModuleFrame::~ModuleFrame()
{
    stopTimer();
}

void ModuleFrame::finishConstruction (bool curvesLoaded)
{
    tablesLoaded = curvesLoaded;
    if (auto* path = wetPath())
        path->reserve ((int) dryLeft.size());
    applyDefaultParameters();
    reset();
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (serviceIntervalMs);
}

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
    if (const auto accepted = ParameterTable::accepted (value))
        storeParameter (index, *accepted);
}

void ModuleFrame::calcParameter (int index)
{
    if (! tablesLoaded || ! isParameterIndex (index) || index == config.onParameter)
        return;

    if (index == config.channelParameter)
    {
        channelRequested.store (true, std::memory_order_release);
        return;
    }
    if (index == config.oversamplingParameter)
    {
        // The power applied already: nothing to rebuild, no silence.
        const int power = oversamplingOf (getParameter (index));
        if (appliedOversampling.load() == power)
            return;
        appliedOversampling.store (power);
        rebuildRequested.store (true, std::memory_order_release);
        return;
    }

    if (onMessageThread())
        recomputeNow (index);
    else if (index < 32)
        dirtyParameters.fetch_or (1u << index, std::memory_order_acq_rel);
}

void ModuleFrame::recomputeNow (int index)
{
    const std::lock_guard lock (setUpLock);
    pushParameter (index, getParameter (index));
    if (currentChannel >= 0 && currentChannel < numChannels())
        recomputeParameter (index, currentChannel);
}

void ModuleFrame::pushAllParameters()
{
    for (int i = 0; i < getParameterNum(); ++i)
        pushParameter (i, getParameter (i));
}

// ---- set-up (audio stopped) -------------------------------------------------

void ModuleFrame::setSampleRate (float fs)
{
    const std::lock_guard lock (setUpLock);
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
    if (holdAcknowledged || ! prepared.load (std::memory_order_acquire))
        return;
    resetPlayingBuffers();
    if (! config.warmUpAfterClear)
        return;

    // The cleared chain is not heard until it has settled: a sounding module
    // goes silent (the container has faded it out already), one fading to dry
    // ends its fade, and the service timer warms the chain up behind the hold
    // that the next block acknowledges.
    if (processState == on || processState == fadeInFromDry || processState == fadeInFromSilence
        || processState == fadeOutToSilence)
    {
        processState = muted;
        wetGain = 0.0;
        dryGain = 0.0;
    }
    else if (processState == fadeOutToDry)
    {
        processState = bypassed;
        wetGain = 0.0;
        dryGain = 1.0;
    }
    warmUpRequested.store (true, std::memory_order_release);
}

void ModuleFrame::resetPlayingBuffers()
{
    channel (soundingChannel).resetBuffer();
    if (crossfading)
        channel (crossfadeTarget).resetBuffer();
    if (auto* path = wetPath())
        path->resetBuffer();
}

void ModuleFrame::resetCoeffs()
{
    const std::lock_guard lock (setUpLock);
    prepared.store (false);
    currentChannel = -1;
    appliedOversampling.store (-1);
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
    for (auto* buffer : { &dryLeft, &dryRight, &crossLeft, &crossRight })
        if (buffer->size() < size)
            buffer->assign (size, 0.0f);
    if (auto* path = wetPath())
        path->reserve ((int) dryLeft.size());
}

void ModuleFrame::rebuildWetPath()
{
    if (auto* path = wetPath())
        path->rebuild (oversamplingOf (getParameter (config.oversamplingParameter)));
}

void ModuleFrame::prepareChannel (int index)
{
    HeavyBuilds::note();
    pushAllParameters();
    applyLiveParameters (index);
    channel (index).forceCalc (oversamplingOf (getParameter (config.oversamplingParameter)));
    runDummyProcess (index);
}

void ModuleFrame::runDummyProcess (int index)
{
    if (! config.warmUp || index < 0 || index >= numChannels())
        return;
    auto& chain = channel (index);
    for (int i = 0; i < frameLengths.warmUp; ++i)
    {
        double left = 0.0, right = 0.0;
        chain.dummyProcess (left, right);
    }
}

void ModuleFrame::forceCalcParams()
{
    const std::lock_guard lock (setUpLock);
    if (! tablesLoaded)
        return;
    currentChannel = channelOfParameters();
    prepareChannel (currentChannel);
    rebuildWetPath();
    // What was built counts as applied: the same request again changes nothing.
    appliedOversampling.store (oversamplingOf (getParameter (config.oversamplingParameter)));

    soundingChannel = currentChannel;
    preparedChannel.store (currentChannel);
    crossfading = false;
    switchPhase.store (switchIdle);
    holdRequested.store (false);
    held.store (false);
    holdAcknowledged = false;
    rebuildRequested.store (false);
    restartFromSilence.store (false);
    warmUpRequested.store (false);
    channelRequested.store (false);
    dirtyParameters.store (0);

    onCurrent = onOfParameters();
    processState = onCurrent ? on : bypassed;
    wetGain = onCurrent ? 1.0 : 0.0;
    dryGain = onCurrent ? 0.0 : 1.0;
    prepared.store (true, std::memory_order_release);
}

void ModuleFrame::calc()
{
    if (! tablesLoaded)
        return;
    if (! processHasRun.load())
    {
        forceCalcParams();
        if (onCurrent)
        {
            processState = config.calcFadesInFromDry ? fadeInFromDry : fadeInFromSilence;
            wetGain = 0.0;
            dryGain = 1.0;
            fadeStep = 1.0 / (double) frameLengths.silenceFade;
        }
        return;
    }
    restartFromSilence.store (true);
    rebuildRequested.store (true, std::memory_order_release);
}

// ---- service timer (message thread) ----------------------------------------

bool ModuleFrame::hasPendingWork() const
{
    return holdRequested.load() || rebuildRequested.load() || warmUpRequested.load() || channelRequested.load()
           || dirtyParameters.load() != 0;
}

void ModuleFrame::serviceRequests()
{
    // A prepare running on another thread has the channels: try next tick.
    const std::unique_lock lock (setUpLock, std::try_to_lock);
    if (! lock.owns_lock())
        return;
    if (! tablesLoaded || currentChannel < 0)
        return;

    if (const auto dirty = dirtyParameters.exchange (0, std::memory_order_acq_rel))
        for (int i = 0; i < getParameterNum() && i < 32; ++i)
            if ((dirty >> i) & 1u)
                recomputeNow (i);

    if (holdRequested.load (std::memory_order_acquire))
    {
        if (held.load (std::memory_order_acquire))
            doHeldWork();
        return;
    }

    if (rebuildRequested.load (std::memory_order_acquire) || warmUpRequested.load (std::memory_order_acquire))
    {
        holdRequested.store (true, std::memory_order_release);
        return;
    }

    if (channelRequested.load (std::memory_order_acquire) && switchPhase.load (std::memory_order_acquire) == switchIdle)
    {
        channelRequested.store (false);
        const int target = channelOfParameters();
        if (target == currentChannel)
            return;
        // The audio thread plays only the current channel now: the target is ours.
        prepareChannel (target);
        currentChannel = target;
        switchTarget.store (target, std::memory_order_relaxed);
        switchPhase.store (switchPublished, std::memory_order_release);
    }
}

void ModuleFrame::doHeldWork()
{
    // The audio thread is silent or bypassed and touches no channel.
    const bool rebuild = rebuildRequested.exchange (false);
    warmUpRequested.store (false);
    const int requested = channelOfParameters();
    if (rebuild || requested != currentChannel)
    {
        channelRequested.store (false);
        currentChannel = requested;
        prepareChannel (currentChannel);
        if (rebuild)
            rebuildWetPath();
    }
    else
    {
        HeavyBuilds::note();
        pushAllParameters();
        applyLiveParameters (currentChannel);
        runDummyProcess (currentChannel);
    }
    preparedChannel.store (currentChannel, std::memory_order_relaxed);
    held.store (false, std::memory_order_relaxed);
    holdRequested.store (false, std::memory_order_release);
}

// ---- audio thread -----------------------------------------------------------

void ModuleFrame::process (float* block, int n)
{
    run (block, nullptr, n);
}

void ModuleFrame::process (float* left, float* right, int n)
{
    run (left, right, n);
}

// The gains go on from where they stand: a fade reversed halfway never jumps.
void ModuleFrame::startFade (int state, int length)
{
    processState = state;
    fadeStep = 1.0 / (double) length;
}

void ModuleFrame::settleCrossfade()
{
    if (crossfading)
    {
        crossfading = false;
        soundingChannel = crossfadeTarget;
    }
    else if (switchPhase.load (std::memory_order_acquire) == switchPublished)
    {
        soundingChannel = switchTarget.load (std::memory_order_relaxed);
    }
    switchPhase.store (switchIdle, std::memory_order_release);
}

void ModuleFrame::takeRequests()
{
    const bool holding = holdRequested.load (std::memory_order_acquire);
    if (holding && ! holdAcknowledged)
    {
        if (processState == bypassed || processState == muted)
        {
            settleCrossfade();
            holdAcknowledged = true;
            held.store (true, std::memory_order_release);
        }
        else if (processState == on || processState == fadeInFromDry || processState == fadeInFromSilence)
        {
            startFade (fadeOutToSilence, frameLengths.silenceFade);
        }
    }
    else if (! holding && holdAcknowledged)
    {
        // Released: the prepared channel is the one to play.
        holdAcknowledged = false;
        soundingChannel = preparedChannel.load (std::memory_order_relaxed);
        if (processState == muted)
        {
            const bool wantOn = onOfParameters();
            onCurrent = wantOn;
            startFade (wantOn ? fadeInFromSilence : fadeInDryFromSilence,
                       wantOn ? frameLengths.silenceFade : frameLengths.bypassFade);
            wetGain = 0.0;
            dryGain = wantOn ? 1.0 : 0.0;
        }
    }

    // While the objects are held (or about to be), nothing may turn them on;
    // a silent module (held, or cleared from outside and waiting for its
    // hold) takes the switch when it is released.
    const bool wantOn = onOfParameters();
    if (wantOn != onCurrent && ! holdAcknowledged && ! (holding && wantOn) && processState != muted)
    {
        onCurrent = wantOn;
        if (wantOn)
            startFade (fadeInFromDry, frameLengths.bypassFade);
        else if (processState != bypassed)
            startFade (fadeOutToDry, frameLengths.bypassFade);
    }
}

void ModuleFrame::applyLiveToPlaying()
{
    applyLiveParameters (soundingChannel);
    if (crossfading)
        applyLiveParameters (crossfadeTarget);
}

void ModuleFrame::run (float* left, float* right, int n)
{
    processHasRun.store (true, std::memory_order_relaxed);
    if (! tablesLoaded || n <= 0 || ! prepared.load (std::memory_order_acquire))
        return;

    const int capacity = (int) dryLeft.size();
    while (n > capacity)
    {
        run (left, right, capacity);
        left += capacity;
        if (right != nullptr)
            right += capacity;
        n -= capacity;
    }

    takeRequests();

    const int state = processState;
    if (state == bypassed)
        return;
    if (state == muted)
    {
        std::fill (left, left + n, 0.0f);
        if (right != nullptr)
            std::fill (right, right + n, 0.0f);
        return;
    }

    playing (state, left, right, n);
    // A fade or a gain after the last flush inside the chains can take a
    // tiny wet value below the normal range: none leaves the module.
    dsp::flushSubnormals (left, n);
    if (right != nullptr)
        dsp::flushSubnormals (right, n);
}

void ModuleFrame::playing (int state, float* left, float* right, int n)
{
    applyLiveToPlaying();
    if (state == on)
    {
        processWet (left, right, n);
        return;
    }

    const bool dryReference = state == fadeInFromDry || state == fadeOutToDry || state == fadeInDryFromSilence;
    if (dryReference)
    {
        std::copy (left, left + n, dryLeft.data());
        if (right != nullptr)
            std::copy (right, right + n, dryRight.data());
    }
    else
    {
        std::fill (dryLeft.data(), dryLeft.data() + n, 0.0f);
        std::fill (dryRight.data(), dryRight.data() + n, 0.0f);
    }

    if (state == fadeInDryFromSilence)
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] = (float) (dryGain * (double) dryLeft[(size_t) i]);
            if (right != nullptr)
                right[i] = (float) (dryGain * (double) dryRight[(size_t) i]);
            if (processState == fadeInDryFromSilence)
            {
                if (dryGain < 1.0)
                    dryGain += fadeStep;
                else
                {
                    dryGain = 1.0;
                    processState = bypassed;
                }
            }
        }
        return;
    }

    processWet (left, right, n);

    // The gain that rises, the one that falls, and the state at the end.
    const bool fadingIn = state == fadeInFromDry || state == fadeInFromSilence;
    double& rising = fadingIn ? wetGain : dryGain;
    double& falling = fadingIn ? dryGain : wetGain;
    const int end = fadingIn ? on : state == fadeOutToSilence ? muted : bypassed;
    for (int i = 0; i < n; ++i)
    {
        left[i] = (float) (wetGain * (double) left[i] + dryGain * (double) dryLeft[(size_t) i]);
        if (right != nullptr)
            right[i] = (float) (wetGain * (double) right[i] + dryGain * (double) dryRight[(size_t) i]);
        if (processState != state)
            continue; // the fade ended earlier in this block
        // Within a part in 10^9 of the end counts as there: the sum of the
        // steps may fall just short.
        if (rising < 1.0 - 1e-9)
        {
            rising += fadeStep;
            falling -= fadeStep;
        }
        else
        {
            rising = 1.0;
            falling = 0.0;
            processState = end;
        }
    }

    if (state == fadeOutToDry && processState == bypassed)
    {
        // Settled chains for the next turn-on: cleared here, warmed up by the
        // service timer while the module stays bypassed.
        resetPlayingBuffers();
        if (config.warmUp)
            warmUpRequested.store (true, std::memory_order_release);
    }
}

void ModuleFrame::processWet (float* left, float* right, int n)
{
    if (! crossfading && switchPhase.load (std::memory_order_acquire) == switchPublished)
    {
        crossfadeTarget = switchTarget.load (std::memory_order_relaxed);
        crossfading = true;
        oldChannelGain = 1.0;
        newChannelGain = 0.0;
        crossfadeStep = 1.0 / (double) frameLengths.crossfade;
        switchPhase.store (switchCrossfading, std::memory_order_release);
        applyLiveParameters (crossfadeTarget);
    }

    auto* path = wetPath();
    if (path != nullptr)
        path->before (left, right, n);
    scale (left, right, n, config.wetInputGain);
    processChannels (left, right, n);
    scale (left, right, n, config.wetOutputGain);
    if (path != nullptr)
        path->after (left, right, n);
}

void ModuleFrame::scale (float* left, float* right, int n, float gain)
{
    if (gain == 1.0f)
        return;
    for (int i = 0; i < n; ++i)
        left[i] *= gain;
    if (right != nullptr)
        for (int i = 0; i < n; ++i)
            right[i] *= gain;
}

void ModuleFrame::processChannels (float* left, float* right, int n)
{
    auto& sounding = channel (soundingChannel);
    if (! crossfading)
    {
        if (right != nullptr)
            sounding.process (left, right, n);
        else
            sounding.process (left, n);
        return;
    }

    std::copy (left, left + n, crossLeft.data());
    if (right != nullptr)
    {
        std::copy (right, right + n, crossRight.data());
        sounding.process (left, right, n);
        channel (crossfadeTarget).process (crossLeft.data(), crossRight.data(), n);
    }
    else
    {
        sounding.process (left, n);
        channel (crossfadeTarget).process (crossLeft.data(), n);
    }

    for (int i = 0; i < n; ++i)
    {
        left[i] = (float) (oldChannelGain * (double) left[i] + newChannelGain * (double) crossLeft[(size_t) i]);
        if (right != nullptr)
            right[i] = (float) (oldChannelGain * (double) right[i] + newChannelGain * (double) crossRight[(size_t) i]);
        if (! crossfading)
            continue;
        if (oldChannelGain > 1e-9)
        {
            oldChannelGain -= crossfadeStep;
            newChannelGain += crossfadeStep;
        }
        else
        {
            oldChannelGain = 0.0;
            newChannelGain = 1.0;
            crossfading = false;
            soundingChannel = crossfadeTarget;
            switchPhase.store (switchIdle, std::memory_order_release);
        }
    }
}
