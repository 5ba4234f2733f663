#include "modules/frame/ModuleFrame.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/ChannelSwitch.h"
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
    l.bypassFade = FadeLengths::bypass (fs, config.bypassFadeSeconds);
    l.silenceFade = FadeLengths::silence (fs, config.silenceFadeSeconds);
    l.warmUp = std::max (0, (int) (fs * config.warmUpSeconds));
    l.crossfade = FadeLengths::crossfade (fs);
    return l;
}

ModuleFrame::ModuleFrame (const ModuleFrameConfig& frameConfig, const ParameterTable& table)
    : config (frameConfig), parameterTable (table), switcher (std::make_unique<ChannelSwitch>())
{
    fade.setSteady (false);
    fade.step = 1.0;
    allocateParameters (parameterTable.size());
    serviceMarks.resize (parameterTable.size());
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

int ModuleFrame::getSoundingChannel() const
{
    return switcher->soundingChannel();
}

bool ModuleFrame::isCrossfading() const
{
    return switcher->isCrossfading();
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
    storeAcceptedParameter (index, value);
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
    else
        serviceMarks.request (index);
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
    if (hold.isHeld() || ! prepared.load (std::memory_order_acquire))
        return;
    resetPlayingBuffers();
    if (! warmsUpAfterClear())
        return;

    // The container has faded the module out: it holds itself at once, so
    // that the service warms the cleared chain up while nothing plays it.
    // Played before that is done, it is silent and then fades in from
    // silence; left unplayed, it comes back as it was. One fading to dry
    // ends its fade.
    const int state = fade.state;
    if (state == on || state == fadeInFromDry || state == fadeInFromSilence || state == fadeOutToSilence
        || state == muted)
    {
        fade.silence();
        silentSinceClear = true;
    }
    else if (state == fadeOutToDry || state == fadeInDryFromSilence)
    {
        fade.setSteady (false);
    }
    warmUpRequested.store (true, std::memory_order_release);
    // The hold the service asks for next, unless it has asked for one already.
    holdNow();
}

void ModuleFrame::resetPlayingBuffers()
{
    const auto playing = switcher->playingChannels();
    for (int c = 0; c < numChannels(); ++c)
        if ((playing >> c) & 1u)
            channel (c).resetBuffer();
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
    for (auto* buffer : { &dryLeft, &dryRight })
        if (buffer->size() < size)
            buffer->assign (size, 0.0f);
    switcher->reserve (size);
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
    jassert (numChannels() <= ChannelSwitch::maxChannels);
    currentChannel = channelOfParameters();
    prepareChannel (currentChannel);
    rebuildWetPath();
    // What was built counts as applied: the same request again changes nothing.
    appliedOversampling.store (oversamplingOf (getParameter (config.oversamplingParameter)));

    // Audio is stopped: its fields are set from here.
    switcher->settle (currentChannel);
    hold.settle();
    silentSinceClear = false;
    switcher->publish (false);
    rebuildRequested.store (false);
    warmUpRequested.store (false);
    channelRequested.store (false);
    serviceMarks.clear();

    onCurrent = onOfParameters();
    fade.setSteady (onCurrent);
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
            fade.setSteady (false);
            fade.begin (config.calcFadesInFromDry ? fadeInFromDry : fadeInFromSilence, frameLengths.silenceFade);
        }
        return;
    }
    // A rebuild behind a hold: silence, then a fade in from it.
    rebuildRequested.store (true, std::memory_order_release);
}

// ---- service timer (message thread) ----------------------------------------

bool ModuleFrame::hasPendingWork() const
{
    return hold.isPending() || rebuildRequested.load() || warmUpRequested.load() || channelRequested.load()
           || serviceMarks.pending() || switcher->followUp;
}

void ModuleFrame::serviceRequests()
{
    // A prepare running on another thread has the channels: try next tick.
    const std::unique_lock lock (setUpLock, std::try_to_lock);
    if (! lock.owns_lock())
        return;
    if (! tablesLoaded || currentChannel < 0)
        return;

    serviceMarks.drain ([this] (int index) { recomputeNow (index); });

    if (hold.isPending())
    {
        if (hold.isTaken())
            doHeldWork();
        return;
    }

    if (rebuildRequested.load (std::memory_order_acquire) || warmUpRequested.load (std::memory_order_acquire))
    {
        hold.ask();
        // A module cleared from outside has held itself for this one already.
        if (hold.isTaken())
            doHeldWork();
        return;
    }

    serviceChannel();
}

void ModuleFrame::serviceChannel()
{
    auto& sw = *switcher;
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

    const int target = channelOfParameters();
    sw.followUp = false;
    if (target == mix.heading)
    {
        // Where the audio thread heads already (an offer not yet taken is
        // withdrawn).
        if (target != currentChannel)
        {
            currentChannel = target;
            sw.command (target);
            sw.followUp = true; // it may have taken the offer meanwhile
        }
        return;
    }
    if ((mix.channels >> target) & 1u)
    {
        // Still fading out: the crossfade turns back to it as it stands. Its
        // knobs may have moved since it was the current channel.
        if (target != currentChannel)
        {
            currentChannel = target;
            for (int i = 0; i < getParameterNum(); ++i)
                if (i != config.onParameter && i != config.channelParameter && i != config.oversamplingParameter)
                    recomputeParameter (i, target);
            sw.command (target);
        }
        sw.followUp = true;
        return;
    }
    currentChannel = target;
    if (sw.isOffered (target, mix))
    {
        sw.command (target); // warmed up for this switch already
        return;
    }
    // Not played and not offered: ours to warm up.
    prepareChannel (target);
    sw.offer (target);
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
    // Released, the audio thread plays the channel commanded.
    switcher->followUp = false;
    switcher->command (currentChannel);
    hold.finish();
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

// The audio thread plays no channel from here until the hold is done.
void ModuleFrame::holdNow()
{
    switcher->hold();
    hold.take();
}

void ModuleFrame::release()
{
    hold.release();
    switcher->release (numChannels());
    if (fade.state == muted)
    {
        const bool wantOn = onOfParameters();
        onCurrent = wantOn;
        if (silentSinceClear)
            fade.setSteady (wantOn); // nobody heard it since the clear: as it was, settled
        else
            fade.startFromSilence (wantOn, wantOn ? frameLengths.silenceFade : frameLengths.bypassFade);
    }
    silentSinceClear = false;
}

void ModuleFrame::takeRequests()
{
    const auto step = hold.atBlockStart();
    if (step == RebuildHold::toTake)
    {
        const int state = fade.state;
        if (state == bypassed || state == muted)
            holdNow();
        else if (state == on || state == fadeInFromDry || state == fadeInFromSilence)
            fade.begin (fadeOutToSilence, frameLengths.silenceFade);
    }
    else if (step == RebuildHold::toRelease)
    {
        release();
    }

    const bool wantOn = onOfParameters();
    if (wantOn == onCurrent)
        return;
    if (! wantOn)
    {
        // Off goes dry at once, from silence over the bypass fade while
        // muted (no channel is played for it).
        onCurrent = false;
        if (fade.state == muted)
            fade.startFromSilence (false, frameLengths.bypassFade);
        else if (fade.state != bypassed && fade.state != fadeInDryFromSilence)
            fade.begin (fadeOutToDry, frameLengths.bypassFade);
        return;
    }
    // While the objects are held (or about to be), nothing may turn them on,
    // nor before the dry signal is back: the switch is taken later.
    if (hold.isHeld() || step == RebuildHold::toTake || fade.state == muted || fade.state == fadeInDryFromSilence)
        return;
    onCurrent = true;
    fade.begin (fadeInFromDry, frameLengths.bypassFade);
}

void ModuleFrame::applyLiveToPlaying()
{
    const auto playingChannels = switcher->playingChannels();
    for (int c = 0; c < numChannels(); ++c)
        if ((playingChannels >> c) & 1u)
            applyLiveParameters (c);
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

    const int state = fade.state;
    if (state == bypassed)
        return;
    if (state == muted)
    {
        std::fill (left, left + n, 0.0f);
        if (right != nullptr)
            std::fill (right, right + n, 0.0f);
        silentSinceClear = false;
        return;
    }

    // Off after a silence, the dry signal comes back over the bypass fade;
    // no channel is played (they may be held).
    if (state == fadeInDryFromSilence)
        fade.scaleDry (left, right, n);
    else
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

    // Silence is a dry share of zeros.
    const bool dryReference = state == fadeInFromDry || state == fadeOutToDry;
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

    processWet (left, right, n);
    fade.mix (left, right, dryLeft.data(), dryRight.data(), n);

    if (state == fadeOutToDry && fade.state == bypassed)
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
    const int count = numChannels();
    switcher->takeSwitch (count, frameLengths.crossfade, [this] (int c) { applyLiveParameters (c); });

    auto* path = wetPath();
    if (path != nullptr)
        path->before (left, right, n);
    scale (left, right, n, config.wetInputGain);
    switcher->process (count, [this] (int c) -> FrameChannel& { return channel (c); }, left, right, n);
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
