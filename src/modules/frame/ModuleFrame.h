#pragma once

#include "dsp/core/BypassFade.h"
#include "modules/frame/FrameChannel.h"
#include "modules/frame/FramePlayback.h"
#include "modules/frame/FrameService.h"
#include "modules/frame/FrameWetPath.h"
#include "modules/frame/ParameterTable.h"
#include "modules/frame/RebuildHold.h"
#include "plugin/floor/ModuleModel.h"

#include <atomic>
#include <memory>
#include <mutex>

class ChannelSwitch;

// What a family chooses of the frame. Every family fades a bypass from the
// gains it reached when reversed halfway, and ignores an oversampling request
// equal to the power applied.
struct ModuleFrameConfig
{
    // Zero samples run through a channel before it is heard.
    bool warmUp = true;
    // With warmUp, a clear from outside (a container's fade-out,
    // resetBufferASync) is followed by a warm-up behind a hold: the module is
    // not heard until its chain has settled again (silent if it is played
    // meanwhile, then fading in from silence). Off: the cleared chains play
    // on at once.
    bool warmUpAfterClear = true;

    int onParameter = 0;
    // -1: a single channel.
    int channelParameter = 1;
    // -1: none (the channels run at the host rate, power 0).
    int oversamplingParameter = 10;

    // Around the playing channels, after the dry copy (and inside a family's
    // wet path): the input is scaled before the channels and their output
    // after them.
    float wetInputGain = 1.0f;
    float wetOutputGain = 1.0f;

    // The silence-fade-long fade after calc's warm-up, before any audio has
    // run: in from silence, or in from the dry signal (an effect heard dry
    // until its circuit has settled).
    bool calcFadesInFromDry = false;

    float bypassFadeSeconds = 0.0045f;
    double silenceFadeSeconds = 0.25;
    float warmUpSeconds = 0.35f;
};

// The lengths in samples the frame uses at a rate.
struct ModuleFrameLengths
{
    int bypassFade = 0;
    int silenceFade = 0;
    int warmUp = 0;
    int crossfade = 0;

    static ModuleFrameLengths at (float fs, const ModuleFrameConfig& config);
};

// The module frame every amplifier and pedal family uses: parameters, a
// bypass fade between dry and processed signal, a fade to silence and back
// around a rebuild (an oversampling change), warm-ups of zero samples before
// a chain is heard, and a crossfade between channels. It composes the channel
// switch (ChannelSwitch.h), the rebuild hold (RebuildHold.h), the audio
// thread's playback (FramePlayback.h, with the fade, GainFade in
// BypassFade.h) and the service timer's work (FrameService.h).
//
// Threads and ownership:
// - Parameters are atomics written by any thread (setParameter clamps them);
//   their count, names and defaults are the family's table.
// - The audio thread owns the fade and crossfade state and the channels it
//   is playing; it takes requests at the start of a block.
// - The message thread (the service timer) owns every other channel and all
//   stored knob values, computes coefficients (handed to the playing chain
//   through the stages' own hand-overs), prepares a new channel and warms it
//   up before the audio thread crossfades to it (a channel still fading out
//   is taken back as it stands), and rebuilds only while the audio thread
//   holds the module silent or bypassed at its request, or of its own accord
//   after a clear from outside.
// - calcParameter on another thread (host automation of a macro) only marks
//   the parameter; the service timer does the work.
// - reset, setSampleRate, setExpectedSampleFrame and forceCalcParams come
//   while audio is stopped (prepare, or before the module joins a floor),
//   possibly on another thread than the timer's: they and the timer's work
//   exclude each other through a lock that the audio thread never takes.
class ModuleFrame : public ModuleModel
{
public:
    using Fade = FramePlayback::Fade;
    enum ProcessState
    {
        bypassed = Fade::off,
        fadeInFromDry = Fade::fadingIn,
        on = Fade::on,
        fadeOutToDry = Fade::fadingOut,
        fadeInFromSilence = Fade::fadingInFromSilence,
        fadeOutToSilence = Fade::fadingOutToSilence,
        muted = Fade::silent,
        fadeInDryFromSilence = Fade::dryFromSilence // off after a hold: silence to dry
    };

    ModuleFrame (const ModuleFrameConfig& config, const ParameterTable& table);
    ~ModuleFrame() override;

    void setParameter (int index, float value) override;
    void calcParameter (int index) override;
    float getDefaultParameter (int index) override { return parameterTable.defaultValue (index); }
    const char* getParameterName (int index) override { return parameterTable.name (index); }

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    // From the audio thread (a container that has faded out): clears the
    // chains being played, never one the service timer is working on; with
    // a warm-up after a clear, the module holds itself at once (silent or
    // bypassed) so that the service warms the chain up before it is heard.
    void resetBufferASync() override;
    void resetCoeffs() override;
    void calc() override;
    void forceCalcParams() override;
    void changeBufferSize (int n, bool reallocate) override;

    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    // The service timer's work (public so that tests can drive it).
    void serviceRequests();

    bool areTablesLoaded() const { return tablesLoaded; }
    bool warmsUpAfterClear() const { return config.warmUp && config.warmUpAfterClear; }
    // Any thread: forceCalcParams has settled the module (until resetCoeffs);
    // before that every block passes untouched.
    bool isPrepared() const { return prepared.load (std::memory_order_acquire); }
    int channelOf (float value) const;
    int oversamplingOf (float value) const;
    ModuleFrameLengths lengths() const { return frameLengths; }

    // Audio thread's view, for tests on that thread.
    int getProcessState() const { return playback.fades().state; }
    int getSoundingChannel() const;
    bool isCrossfading() const;
    double getWetGain() const { return playback.fades().wetGain; }
    double getDryGain() const { return playback.fades().dryGain; }
    // Message thread's view.
    int getCurrentChannel() const { return service.currentChannel(); }
    bool hasPendingWork() const { return service.hasPendingWork(); }

protected:
    virtual int numChannels() const = 0;
    virtual FrameChannel& channel (int index) = 0;
    // Message thread: the stored values of every channel's objects take the
    // parameter (live parameters are left to applyLiveParameters).
    virtual void pushParameter (int index, float value) = 0;
    // Message thread: recomputes the stage of the parameter in one channel.
    virtual void recomputeParameter (int index, int channelIndex) = 0;
    // Thread that processes the channel: values that act without recompute.
    virtual void applyLiveParameters (int) {}
    // What runs around the playing channels, if anything (FrameWetPath.h):
    // set up, reset and rebuilt with them.
    virtual FrameWetPath* wetPath() { return nullptr; }

    // The derived constructor, once its curves are loaded (or not).
    void finishConstruction (bool curvesLoaded);
    // The derived destructor, before its channels go.
    void stopService() { service.stop(); }

private:
    // The two sides play and prepare the family's channels through its
    // variation points and share the hand-shakes below.
    friend class FramePlayback;
    friend class FrameService;

    bool onOfParameters() const;
    int channelOfParameters() const;

    const ModuleFrameConfig config;
    const ParameterTable parameterTable;
    bool tablesLoaded = false;
    ModuleFrameLengths frameLengths;

    // Set-up against the service's work.
    std::recursive_mutex setUpLock;

    // Shared: the switch's and the hold's hand-shakes with the service (each
    // part says which thread has which side).
    const std::unique_ptr<ChannelSwitch> switcher;
    RebuildHold hold;
    // Set by forceCalcParams, cleared by resetCoeffs: until then blocks pass untouched.
    std::atomic<bool> prepared { false };

    // Audio thread.
    FramePlayback playback;
    // Message thread (and set-up, under setUpLock).
    FrameService service;
};
