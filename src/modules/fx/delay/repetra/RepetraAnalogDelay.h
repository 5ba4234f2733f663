#pragma once

#include "modules/fx/delay/repetra/RepetraEngine.h"
#include "modules/fx/delay/repetra/RepetraLaws.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"

#include <array>
#include <vector>

// Three bucket-brigade echoes, one playing at a time: every setting reaches
// all three, and a new choice of engine crossfades from the one playing to
// the chosen one (restarted from silence) over the rate band's length. No
// stereo switch: the module follows its inputs.
//
// Threads: the frame applies the parameters at a block start on the audio
// thread, which owns the engines, the switch and the scratch arrays.
class RepetraCore : public FxCore
{
public:
    using Parameter = RepetraParameters::Index;

    static constexpr const char* dspName = "RepetraAnalogDelay";
    static constexpr const ParameterTable& parameters = RepetraParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .sizeScratch = true };

    void setSampleRate (float fs) override;
    // Constant time: the end of a fade-out clears all three engines.
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    // The audio thread's view, for tests on that thread.
    int getEngineInUse() const { return inUse; }
    // -1 while no crossfade runs.
    int getIncomingEngine() const { return switching ? incoming : -1; }
    // Samples of the running crossfade done, and its length.
    int getCrossfadePosition() const { return position; }
    int getCrossfadeLength() const { return length; }
    RepetraEngine0& getEngine0() { return engine0; }
    RepetraEngine1& getEngine1() { return engine1; }
    RepetraEngine2& getEngine2() { return engine2; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int n);
    void sizeScratch (int n);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    int requestedEngine() const;
    float delayMs() const;
    void updateDelay();
    template <class F>
    void eachEngine (F&& f);
    template <class F>
    void onEngine (int k, F&& f);
    // The requests met at a block start: start, reverse or wait.
    void followRequest();
    // Per sample from the crossfade's position; ends it at its length.
    template <class... Blocks>
    void crossfade (int n, Blocks... pairs);

    RepetraEngine0 engine0;
    RepetraEngine1 engine1;
    RepetraEngine2 engine2;
    TempoFollower tempo;
    std::vector<float> incomingLeft, incomingRight;
    int requested = 0, inUse = 0, incoming = 0;
    bool switching = false;
    int position = 0, length = 1024;
};

// The Repetra Delay's DSP class.
using RepetraAnalogDelay = FxFrame<RepetraCore>;

extern template class FxFrame<RepetraCore>;
