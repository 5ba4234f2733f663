#include "modules/frame/FramePlayback.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/ChannelSwitch.h"
#include "modules/frame/ModuleFrame.h"

#include <algorithm>

FramePlayback::FramePlayback (ModuleFrame& owner) : frame (owner)
{
    fade.setSteady (false);
    fade.step = 1.0;
}

void FramePlayback::reserve (std::size_t size)
{
    for (auto* buffer : { &dryLeft, &dryRight })
        if (buffer->size() < size)
            buffer->assign (size, 0.0f);
}

void FramePlayback::settle (bool on)
{
    silentSinceClear = false;
    onCurrent = on;
    fade.setSteady (onCurrent);
}

void FramePlayback::fadeInAfterCalc()
{
    if (! onCurrent)
        return;
    fade.setSteady (false);
    fade.begin (frame.config.calcFadesInFromDry ? ModuleFrame::fadeInFromDry : ModuleFrame::fadeInFromSilence,
                frame.frameLengths.silenceFade);
}

void FramePlayback::clearFromOutside()
{
    if (frame.hold.isHeld() || ! frame.prepared.load (std::memory_order_acquire))
        return;
    resetPlayingBuffers();
    if (! frame.warmsUpAfterClear())
        return;

    // The container has faded the module out: it holds itself at once, so
    // that the service warms the cleared chain up while nothing plays it.
    // Played before that is done, it is silent and then fades in from
    // silence; left unplayed, it comes back as it was. One fading to dry
    // ends its fade.
    const int state = fade.state;
    if (state == ModuleFrame::on || state == ModuleFrame::fadeInFromDry || state == ModuleFrame::fadeInFromSilence
        || state == ModuleFrame::fadeOutToSilence || state == ModuleFrame::muted)
    {
        fade.silence();
        silentSinceClear = true;
    }
    else if (state == ModuleFrame::fadeOutToDry || state == ModuleFrame::fadeInDryFromSilence)
    {
        fade.setSteady (false);
    }
    frame.service.askWarmUp();
    // The hold the service asks for next, unless it has asked for one already.
    holdNow();
}

void FramePlayback::resetPlayingBuffers()
{
    const auto playing = frame.switcher->playingChannels();
    for (int c = 0; c < frame.numChannels(); ++c)
        if ((playing >> c) & 1u)
            frame.channel (c).resetBuffer();
    if (auto* path = frame.wetPath())
        path->resetBuffer();
}

// The audio thread plays no channel from here until the hold is done.
void FramePlayback::holdNow()
{
    frame.switcher->hold();
    frame.hold.take();
}

void FramePlayback::release()
{
    frame.hold.release();
    frame.switcher->release (frame.numChannels());
    if (fade.state == ModuleFrame::muted)
    {
        const bool wantOn = frame.onOfParameters();
        onCurrent = wantOn;
        if (silentSinceClear)
            fade.setSteady (wantOn); // nobody heard it since the clear: as it was, settled
        else
            fade.startFromSilence (wantOn, wantOn ? frame.frameLengths.silenceFade : frame.frameLengths.bypassFade);
    }
    silentSinceClear = false;
}

void FramePlayback::takeRequests()
{
    const auto step = frame.hold.atBlockStart();
    if (step == RebuildHold::toTake)
    {
        const int state = fade.state;
        if (state == ModuleFrame::bypassed || state == ModuleFrame::muted)
            holdNow();
        else if (state == ModuleFrame::on || state == ModuleFrame::fadeInFromDry || state == ModuleFrame::fadeInFromSilence)
            fade.begin (ModuleFrame::fadeOutToSilence, frame.frameLengths.silenceFade);
    }
    else if (step == RebuildHold::toRelease)
    {
        release();
    }

    const bool wantOn = frame.onOfParameters();
    if (wantOn == onCurrent)
        return;
    if (! wantOn)
    {
        // Off goes dry at once, from silence over the bypass fade while
        // muted (no channel is played for it).
        onCurrent = false;
        if (fade.state == ModuleFrame::muted)
            fade.startFromSilence (false, frame.frameLengths.bypassFade);
        else if (fade.state != ModuleFrame::bypassed && fade.state != ModuleFrame::fadeInDryFromSilence)
            fade.begin (ModuleFrame::fadeOutToDry, frame.frameLengths.bypassFade);
        return;
    }
    // While the objects are held (or about to be), nothing may turn them on,
    // nor before the dry signal is back: the switch is taken later.
    if (frame.hold.isHeld() || step == RebuildHold::toTake || fade.state == ModuleFrame::muted
        || fade.state == ModuleFrame::fadeInDryFromSilence)
        return;
    onCurrent = true;
    fade.begin (ModuleFrame::fadeInFromDry, frame.frameLengths.bypassFade);
}

void FramePlayback::applyLiveToPlaying()
{
    const auto playingChannels = frame.switcher->playingChannels();
    for (int c = 0; c < frame.numChannels(); ++c)
        if ((playingChannels >> c) & 1u)
            frame.applyLiveParameters (c);
}

void FramePlayback::run (float* left, float* right, int n)
{
    processHasRun.store (true, std::memory_order_relaxed);
    if (! frame.tablesLoaded || n <= 0 || ! frame.prepared.load (std::memory_order_acquire))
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
    if (state == ModuleFrame::bypassed)
        return;
    if (state == ModuleFrame::muted)
    {
        std::fill (left, left + n, 0.0f);
        if (right != nullptr)
            std::fill (right, right + n, 0.0f);
        silentSinceClear = false;
        return;
    }

    // Off after a silence, the dry signal comes back over the bypass fade;
    // no channel is played (they may be held).
    if (state == ModuleFrame::fadeInDryFromSilence)
        fade.scaleDry (left, right, n);
    else
        playing (state, left, right, n);
    // A fade or a gain after the last flush inside the chains can take a
    // tiny wet value below the normal range: none leaves the module.
    dsp::flushSubnormals (left, n);
    if (right != nullptr)
        dsp::flushSubnormals (right, n);
}

void FramePlayback::playing (int state, float* left, float* right, int n)
{
    applyLiveToPlaying();
    if (state == ModuleFrame::on)
    {
        processWet (left, right, n);
        return;
    }

    // Silence is a dry share of zeros.
    const bool dryReference = state == ModuleFrame::fadeInFromDry || state == ModuleFrame::fadeOutToDry;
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

    if (state == ModuleFrame::fadeOutToDry && fade.state == ModuleFrame::bypassed)
    {
        // Settled chains for the next turn-on: cleared here, warmed up by the
        // service timer while the module stays bypassed.
        resetPlayingBuffers();
        if (frame.config.warmUp)
            frame.service.askWarmUp();
    }
}

void FramePlayback::processWet (float* left, float* right, int n)
{
    const int count = frame.numChannels();
    frame.switcher->takeSwitch (count, frame.frameLengths.crossfade, [this] (int c) { frame.applyLiveParameters (c); });

    auto* path = frame.wetPath();
    if (path != nullptr)
        path->before (left, right, n);
    scale (left, right, n, frame.config.wetInputGain);
    frame.switcher->process (count, [this] (int c) -> FrameChannel& { return frame.channel (c); }, left, right, n);
    scale (left, right, n, frame.config.wetOutputGain);
    if (path != nullptr)
        path->after (left, right, n);
}

void FramePlayback::scale (float* left, float* right, int n, float gain)
{
    if (gain == 1.0f)
        return;
    for (int i = 0; i < n; ++i)
        left[i] *= gain;
    if (right != nullptr)
        for (int i = 0; i < n; ++i)
            right[i] *= gain;
}
