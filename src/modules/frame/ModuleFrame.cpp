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
    serviceMarks.resize (parameterTable.size());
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
    if (holdAcknowledged || ! prepared.load (std::memory_order_acquire))
        return;
    resetPlayingBuffers();
    if (! warmsUpAfterClear())
        return;

    // The container has faded the module out: it holds itself at once, so
    // that the service warms the cleared chain up while nothing plays it.
    // Played before that is done, it is silent and then fades in from
    // silence; left unplayed, it comes back as it was. One fading to dry
    // ends its fade.
    if (processState == on || processState == fadeInFromDry || processState == fadeInFromSilence
        || processState == fadeOutToSilence || processState == muted)
    {
        processState = muted;
        wetGain = 0.0;
        dryGain = 0.0;
        silentSinceClear = true;
    }
    else if (processState == fadeOutToDry || processState == fadeInDryFromSilence)
    {
        processState = bypassed;
        wetGain = 0.0;
        dryGain = 1.0;
    }
    warmUpRequested.store (true, std::memory_order_release);
    // The hold the service asks for next, unless it has asked for one already.
    const auto done = holdDone.load (std::memory_order_acquire);
    const auto asked = holdAsked.load (std::memory_order_acquire);
    acknowledgeHold (asked != done ? asked : done + 1);
}

void ModuleFrame::resetPlayingBuffers()
{
    for (int c = 0; c < numChannels(); ++c)
        if ((mixChannels >> c) & 1u)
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
    for (auto* buffer : { &dryLeft, &dryRight, &crossLeft, &crossRight, &workLeft, &workRight })
        if (buffer->size() < size)
            buffer->assign (size, 0.0f);
    for (auto* gains : { &oldGains, &newGains })
        if (gains->size() < size)
            gains->assign (size, 0.0);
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
    jassert (numChannels() <= maxChannels);
    currentChannel = channelOfParameters();
    prepareChannel (currentChannel);
    rebuildWetPath();
    // What was built counts as applied: the same request again changes nothing.
    appliedOversampling.store (oversamplingOf (getParameter (config.oversamplingParameter)));

    // Audio is stopped: its fields are set from here.
    soundingChannel = currentChannel;
    crossfading = false;
    retargeted = false;
    mixChannels = 1u << currentChannel;
    offeredChannel = -1;
    takenOffer = offers;
    switchFollowUp = false;
    command (currentChannel);
    const auto asked = holdAsked.load();
    holdDone.store (asked);
    holdTaken.store (asked);
    holdAcknowledged = false;
    silentSinceClear = false;
    publishMix (false);
    rebuildRequested.store (false);
    warmUpRequested.store (false);
    channelRequested.store (false);
    serviceMarks.clear();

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
    // A rebuild behind a hold: silence, then a fade in from it.
    rebuildRequested.store (true, std::memory_order_release);
}

// ---- the words between the service and the audio thread ---------------------

namespace
{
// The service's: bits 0-7 the channel to play, 8-15 the channel offered
// (0xff: none), 32-63 the offer's number.
std::uint64_t commandWord (int target, int offered, std::uint32_t offer)
{
    return (std::uint64_t) (target & 0xff) | ((std::uint64_t) (offered & 0xff) << 8) | ((std::uint64_t) offer << 32);
}
int commandTarget (std::uint64_t w) { return (int) (w & 0xff); }
int commandOffered (std::uint64_t w) { return (int) ((w >> 8) & 0xff); }
std::uint32_t commandOffer (std::uint64_t w) { return (std::uint32_t) (w >> 32); }

// The audio thread's: bits 0-15 the channels processed, 16-23 the one headed
// for, 24 held, 32-63 the last offer taken.
std::uint64_t mixWord (std::uint32_t channels, int heading, bool held, std::uint32_t taken)
{
    return (std::uint64_t) (channels & 0xffffu) | ((std::uint64_t) (heading & 0xff) << 16)
           | ((std::uint64_t) (held ? 1 : 0) << 24) | ((std::uint64_t) taken << 32);
}
std::uint32_t mixChannelsOf (std::uint64_t w) { return (std::uint32_t) (w & 0xffffu); }
int mixHeading (std::uint64_t w) { return (int) ((w >> 16) & 0xff); }
bool mixHeld (std::uint64_t w) { return ((w >> 24) & 1u) != 0; }
std::uint32_t mixTaken (std::uint64_t w) { return (std::uint32_t) (w >> 32); }

// Offers are numbered on: a later one compares greater across the wrap.
bool later (std::uint32_t a, std::uint32_t b)
{
    return (std::int32_t) (a - b) > 0;
}
} // namespace

void ModuleFrame::command (int target)
{
    switchCommand.store (commandWord (target, offeredChannel, offers), std::memory_order_release);
}

void ModuleFrame::publishMix (bool holding)
{
    mixState.store (mixWord (mixChannels, crossfading ? crossfadeTarget : soundingChannel, holding, takenOffer),
                    std::memory_order_release);
}

// ---- service timer (message thread) ----------------------------------------

bool ModuleFrame::hasPendingWork() const
{
    return holdAsked.load() != holdDone.load() || rebuildRequested.load() || warmUpRequested.load()
           || channelRequested.load() || serviceMarks.pending() || switchFollowUp;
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

    const auto asked = holdAsked.load (std::memory_order_relaxed);
    if (asked != holdDone.load (std::memory_order_relaxed))
    {
        if (holdTaken.load (std::memory_order_acquire) == asked)
            doHeldWork();
        return;
    }

    if (rebuildRequested.load (std::memory_order_acquire) || warmUpRequested.load (std::memory_order_acquire))
    {
        holdAsked.store (asked + 1, std::memory_order_release);
        // A module cleared from outside has held itself for this one already.
        if (holdTaken.load (std::memory_order_acquire) == asked + 1)
            doHeldWork();
        return;
    }

    serviceChannel();
}

void ModuleFrame::serviceChannel()
{
    const bool asked = channelRequested.exchange (false, std::memory_order_acq_rel);
    if (! asked && ! switchFollowUp)
        return;
    const auto mix = mixState.load (std::memory_order_acquire);
    if (mixHeld (mix))
    {
        // Released, but not yet played since: its channels are not known.
        if (asked)
            channelRequested.store (true, std::memory_order_release);
        return;
    }

    const int target = channelOfParameters();
    switchFollowUp = false;
    if (target == mixHeading (mix))
    {
        // Where the audio thread heads already (an offer not yet taken is
        // withdrawn).
        if (target != currentChannel)
        {
            currentChannel = target;
            command (target);
            switchFollowUp = true; // it may have taken the offer meanwhile
        }
        return;
    }
    if ((mixChannelsOf (mix) >> target) & 1u)
    {
        // Still fading out: the crossfade turns back to it as it stands. Its
        // knobs may have moved since it was the current channel.
        if (target != currentChannel)
        {
            currentChannel = target;
            for (int i = 0; i < getParameterNum(); ++i)
                if (i != config.onParameter && i != config.channelParameter && i != config.oversamplingParameter)
                    recomputeParameter (i, target);
            command (target);
        }
        switchFollowUp = true;
        return;
    }
    currentChannel = target;
    if (offeredChannel == target && later (offers, mixTaken (mix)))
    {
        command (target); // warmed up for this switch already
        return;
    }
    // Not played and not offered: ours to warm up.
    prepareChannel (target);
    ++offers;
    offeredChannel = target;
    command (target);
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
    switchFollowUp = false;
    command (currentChannel);
    holdDone.store (holdAsked.load (std::memory_order_relaxed), std::memory_order_release);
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

// The audio thread plays no channel from here until the hold is done.
void ModuleFrame::acknowledgeHold (std::uint32_t hold)
{
    if (crossfading)
        soundingChannel = crossfadeTarget;
    crossfading = false;
    retargeted = false;
    mixChannels = 0;
    takenOffer = commandOffer (switchCommand.load (std::memory_order_acquire));
    holdAcknowledged = true;
    heldFor = hold;
    publishMix (true);
    holdTaken.store (hold, std::memory_order_release);
}

void ModuleFrame::release()
{
    // The channel the service prepared; older offers are void.
    const auto word = switchCommand.load (std::memory_order_acquire);
    holdAcknowledged = false;
    soundingChannel = std::clamp (commandTarget (word), 0, numChannels() - 1);
    takenOffer = commandOffer (word);
    mixChannels = 1u << soundingChannel;
    publishMix (false);
    if (processState == muted)
    {
        const bool wantOn = onOfParameters();
        onCurrent = wantOn;
        if (silentSinceClear)
        {
            // Nobody heard it since the clear: as it was, settled.
            processState = wantOn ? on : bypassed;
            wetGain = wantOn ? 1.0 : 0.0;
            dryGain = wantOn ? 0.0 : 1.0;
        }
        else
        {
            startFade (wantOn ? fadeInFromSilence : fadeInDryFromSilence,
                       wantOn ? frameLengths.silenceFade : frameLengths.bypassFade);
            wetGain = 0.0;
            dryGain = wantOn ? 1.0 : 0.0;
        }
    }
    silentSinceClear = false;
}

void ModuleFrame::takeRequests()
{
    const auto done = holdDone.load (std::memory_order_acquire);
    const auto asked = holdAsked.load (std::memory_order_acquire);
    const bool holding = asked != done;
    if (holding)
    {
        if (! holdAcknowledged)
        {
            if (processState == bypassed || processState == muted)
                acknowledgeHold (asked);
            else if (processState == on || processState == fadeInFromDry || processState == fadeInFromSilence)
                startFade (fadeOutToSilence, frameLengths.silenceFade);
        }
        else if (asked != heldFor)
        {
            // A later hold while still held: still silent, still ours to give.
            heldFor = asked;
            holdTaken.store (asked, std::memory_order_release);
        }
    }
    else if (holdAcknowledged && ! later (heldFor, done))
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
        if (processState == muted)
        {
            startFade (fadeInDryFromSilence, frameLengths.bypassFade);
            wetGain = 0.0;
            dryGain = 0.0;
        }
        else if (processState != bypassed && processState != fadeInDryFromSilence)
        {
            startFade (fadeOutToDry, frameLengths.bypassFade);
        }
        return;
    }
    // While the objects are held (or about to be), nothing may turn them on,
    // nor before the dry signal is back: the switch is taken later.
    if (holdAcknowledged || holding || processState == muted || processState == fadeInDryFromSilence)
        return;
    onCurrent = true;
    startFade (fadeInFromDry, frameLengths.bypassFade);
}

void ModuleFrame::applyLiveToPlaying()
{
    for (int c = 0; c < numChannels(); ++c)
        if ((mixChannels >> c) & 1u)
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

    const int state = processState;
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

    if (state == fadeInDryFromSilence)
        dryFromSilence (left, right, n);
    else
        playing (state, left, right, n);
    // A fade or a gain after the last flush inside the chains can take a
    // tiny wet value below the normal range: none leaves the module.
    dsp::flushSubnormals (left, n);
    if (right != nullptr)
        dsp::flushSubnormals (right, n);
}

// Off after a silence: the dry signal comes back over the bypass fade; no
// channel is played (they may be held).
void ModuleFrame::dryFromSilence (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        left[i] = (float) (dryGain * (double) left[i]);
        if (right != nullptr)
            right[i] = (float) (dryGain * (double) right[i]);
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
}

void ModuleFrame::playing (int state, float* left, float* right, int n)
{
    applyLiveToPlaying();
    if (state == on)
    {
        processWet (left, right, n);
        return;
    }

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

// At a block start: the channel the service commands, if it may be played
// (it is playing still, or it was warmed up for this switch).
void ModuleFrame::takeSwitch()
{
    const auto word = switchCommand.load (std::memory_order_acquire);
    const int target = commandTarget (word);
    const int heading = crossfading ? crossfadeTarget : soundingChannel;
    if (target == heading || target >= numChannels())
        return;
    if (((mixChannels >> target) & 1u) == 0)
    {
        if (commandOffered (word) != target || ! later (commandOffer (word), takenOffer))
            return;
        takenOffer = commandOffer (word);
    }
    beginCrossfade (target);
}

void ModuleFrame::beginCrossfade (int target)
{
    const int length = frameLengths.crossfade;
    if (! crossfading)
    {
        crossfadeTarget = target;
        crossfading = true;
        oldChannelGain = 1.0;
        newChannelGain = 0.0;
        crossfadeStep = 1.0 / (double) length;
    }
    else
    {
        // Retargeted: every channel heard fades out from the gain it has
        // reached while the target rises, none faster than a crossfade.
        std::array<double, maxChannels> weights {};
        for (int c = 0; c < numChannels(); ++c)
        {
            if (((mixChannels >> c) & 1u) == 0)
                continue;
            const double from = retargeted ? fadingWeights[(size_t) c] : c == soundingChannel ? 1.0 : 0.0;
            weights[(size_t) c] = from * oldChannelGain + (c == crossfadeTarget ? newChannelGain : 0.0);
        }
        const double rest = 1.0 - weights[(size_t) target];
        mixChannels = 0;
        for (int c = 0; c < numChannels(); ++c)
            if (weights[(size_t) c] > 0.0)
                mixChannels |= 1u << c;
        fadingWeights = weights;
        crossfadeTarget = target;
        oldChannelGain = 1.0;
        newChannelGain = 0.0;
        if (rest <= 1e-9)
        {
            crossfading = false;
            retargeted = false;
            soundingChannel = target;
            mixChannels = 0;
        }
        else
        {
            retargeted = true;
            crossfadeStep = 1.0 / std::ceil (rest * (double) length);
        }
    }
    mixChannels |= 1u << target;
    publishMix (false);
    applyLiveParameters (target);
}

void ModuleFrame::processWet (float* left, float* right, int n)
{
    takeSwitch();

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
    if (retargeted)
    {
        processRetarget (left, right, n);
        return;
    }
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
        if (crossfading && stepCrossfade())
        {
            crossfading = false;
            soundingChannel = crossfadeTarget;
        }
    }
    if (! crossfading)
    {
        mixChannels = 1u << soundingChannel;
        publishMix (false);
    }
}

// After a sample: the crossfade's gains one step on; true at its end (the
// gains then exact).
bool ModuleFrame::stepCrossfade()
{
    if (oldChannelGain > 1e-9)
    {
        oldChannelGain -= crossfadeStep;
        newChannelGain += crossfadeStep;
        return false;
    }
    oldChannelGain = 0.0;
    newChannelGain = 1.0;
    return true;
}

// Every channel heard runs on a copy of the input; each is mixed in with its
// weight of the fading gain, the target also with the rising one.
void ModuleFrame::processRetarget (float* left, float* right, int n)
{
    bool ended = false;
    for (int i = 0; i < n; ++i)
    {
        oldGains[(size_t) i] = oldChannelGain;
        newGains[(size_t) i] = newChannelGain;
        ended = ended || stepCrossfade();
    }

    std::copy (left, left + n, crossLeft.data());
    if (right != nullptr)
        std::copy (right, right + n, crossRight.data());
    bool first = true;
    for (int c = 0; c < numChannels(); ++c)
    {
        if (((mixChannels >> c) & 1u) == 0)
            continue;
        std::copy (crossLeft.data(), crossLeft.data() + n, workLeft.data());
        if (right != nullptr)
        {
            std::copy (crossRight.data(), crossRight.data() + n, workRight.data());
            channel (c).process (workLeft.data(), workRight.data(), n);
        }
        else
        {
            channel (c).process (workLeft.data(), n);
        }
        const double weight = fadingWeights[(size_t) c];
        const bool isTarget = c == crossfadeTarget;
        for (int i = 0; i < n; ++i)
        {
            const double g = weight * oldGains[(size_t) i] + (isTarget ? newGains[(size_t) i] : 0.0);
            const double l = g * (double) workLeft[(size_t) i];
            left[i] = first ? (float) l : (float) ((double) left[i] + l);
            if (right != nullptr)
            {
                const double r = g * (double) workRight[(size_t) i];
                right[i] = first ? (float) r : (float) ((double) right[i] + r);
            }
        }
        first = false;
    }

    if (ended)
    {
        crossfading = false;
        retargeted = false;
        soundingChannel = crossfadeTarget;
        mixChannels = 1u << soundingChannel;
        publishMix (false);
    }
}
