#pragma once

#include "modules/frame/FrameChannel.h"
#include "modules/frame/FrameWetPath.h"
#include "modules/frame/ParameterTable.h"
#include "plugin/floor/ModuleModel.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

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
// a chain is heard, and a crossfade between channels.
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
class ModuleFrame : public ModuleModel, private juce::Timer
{
public:
    enum ProcessState
    {
        bypassed = 0,
        fadeInFromDry = 1,
        on = 2,
        fadeOutToDry = 3,
        fadeInFromSilence = 4,
        fadeOutToSilence = 5,
        muted = 6,
        fadeInDryFromSilence = 7 // off after a hold: silence to dry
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
    int getProcessState() const { return processState; }
    int getSoundingChannel() const { return soundingChannel; }
    bool isCrossfading() const { return crossfading; }
    double getWetGain() const { return wetGain; }
    double getDryGain() const { return dryGain; }
    // Message thread's view.
    int getCurrentChannel() const { return currentChannel; }
    bool hasPendingWork() const;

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
    void stopService() { stopTimer(); }

private:
    void timerCallback() override { serviceRequests(); }

    bool onOfParameters() const;
    int channelOfParameters() const;
    void pushAllParameters();
    void prepareChannel (int index);
    void runDummyProcess (int index);
    void doHeldWork();
    void serviceChannel();
    void command (int target);
    void recomputeNow (int index);
    void rebuildWetPath();
    void resetPlayingBuffers();

    void run (float* left, float* right, int n);
    // A block while on, fading or switching channels (state: the one at its start).
    void playing (int state, float* left, float* right, int n);
    void dryFromSilence (float* left, float* right, int n);
    void takeRequests();
    void acknowledgeHold (std::uint32_t hold);
    void release();
    void startFade (int state, int length);
    void takeSwitch();
    void beginCrossfade (int target);
    void publishMix (bool holding);
    void processWet (float* left, float* right, int n);
    void processChannels (float* left, float* right, int n);
    void processRetarget (float* left, float* right, int n);
    bool stepCrossfade();
    static void scale (float* left, float* right, int n, float gain);
    void applyLiveToPlaying();

    static constexpr int maxChannels = 16;

    const ModuleFrameConfig config;
    const ParameterTable parameterTable;
    bool tablesLoaded = false;
    ModuleFrameLengths frameLengths;

    // Audio thread.
    int processState = bypassed;
    bool onCurrent = false;
    // Double precision, so a fade lasts its length at every rate.
    double wetGain = 0.0, dryGain = 1.0, fadeStep = 1.0;
    // The channel played outside a crossfade, and the one faded out during
    // a crossfade from it to crossfadeTarget. A request during a crossfade
    // retargets it: the channels then fade out together from the gains they
    // reached (fadingWeights, scaled by oldChannelGain) while the target
    // rises.
    int soundingChannel = 0;
    bool crossfading = false, retargeted = false;
    int crossfadeTarget = 0;
    double oldChannelGain = 1.0, newChannelGain = 0.0, crossfadeStep = 1.0;
    std::array<double, maxChannels> fadingWeights {};
    // The channels processed, one bit each.
    std::uint32_t mixChannels = 1;
    std::uint32_t takenOffer = 0;
    bool holdAcknowledged = false;
    std::uint32_t heldFor = 0;
    // Held since a clear from outside and not heard since: released, the
    // module comes back as it was (the container fades it in).
    bool silentSinceClear = false;
    std::vector<float> dryLeft, dryRight, crossLeft, crossRight, workLeft, workRight;
    std::vector<double> oldGains, newGains;

    // Message thread (and set-up, under setUpLock).
    // The channel the audio thread is told to play.
    int currentChannel = -1;
    std::uint32_t offers = 0;
    int offeredChannel = -1;
    // A switch told to a channel still fading out: followed up until it is
    // taken (it may end first; then it is warmed up and offered).
    bool switchFollowUp = false;
    std::recursive_mutex setUpLock;

    // Shared.
    std::atomic<bool> processHasRun { false };
    // Set by forceCalcParams, cleared by resetCoeffs: until then blocks pass untouched.
    std::atomic<bool> prepared { false };
    // Holds, numbered: the service asks for one (holdAsked), the audio
    // thread answers when it plays no channel any more (holdTaken), the
    // service does its work and marks it done (holdDone); the audio thread
    // plays again once the hold it answered is done.
    std::atomic<std::uint32_t> holdAsked { 0 }, holdDone { 0 }, holdTaken { 0 };
    std::atomic<bool> rebuildRequested { false };
    std::atomic<bool> warmUpRequested { false };
    std::atomic<bool> channelRequested { false };
    std::atomic<int> appliedOversampling { -1 };
    // Parameters marked by calcParameter off the message thread, recomputed
    // by the service in index order.
    ParameterRequests serviceMarks;
    // The service's word to the audio thread: the channel to play and the
    // channel last warmed up for it, with the number of that offer.
    std::atomic<std::uint64_t> switchCommand { 0 };
    // The audio thread's word back: the channels it may process, the one it
    // heads for, whether it is held, and the last offer it took.
    std::atomic<std::uint64_t> mixState { 0 };
};