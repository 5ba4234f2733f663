#pragma once

#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/pitch/pitchula/PitchulaParameters.h"
#include "modules/fx/pitch/pitchula/TimeVaryingPitchShifter.h"

#include <array>

// The Pitchula Pitch Shifter on the effect frame: the pedal bends the pitch
// between the start and end intervals, through one of two engines (Mode 0 the
// first, any other the second, the default). Both engines take every setting,
// so the one chosen later starts with the current ones; the frame fades the
// module in and out around the chosen engine. A mono chain stays mono.
//
// Threads: the frame applies a parameter at the next block start on the audio
// thread, which owns everything here; the block that first sees a new Mode
// settles the chosen engine (silent histories, everything on its target) and
// runs it. There is no crossfade between the engines.
class PitchulaCore : public FxCore
{
public:
    using Parameter = PitchulaParameters::Index;

    static constexpr const char* dspName = "Pitchula";
    static constexpr const ParameterTable& parameters = PitchulaParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    // Each changes the path (and LinkOn and Mode restart a history): taken at
    // the bottom of a dip (FxPathSwitches).
    static constexpr std::array<int, 3> pathSwitches { Parameter::linkOn, Parameter::lowpassDryIn, Parameter::mode };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .pathSwitches = pathSwitches };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override {}

    // The engine of a Mode value: 0 or 1.
    static int engineOf (float mode);

    // Test seams, on the audio thread's state: the engine that runs (0 or 1),
    // each engine, and the engine switches.
    int getEngine() const { return engine; }
    const TimeVaryingShifter& getShifter (int which) const;
    long getSwitches() const { return switches; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int n);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    TimeVaryingShifter& selected() { return engine == 0 ? (TimeVaryingShifter&) shifter1 : shifter2; }
    void pushSettings (int index);
    void pushAllSettings();

    TimeVaryingPitchShifter shifter1;
    TimeVaryingPitchShifter2 shifter2;
    // The engine the last block ran: -1 before the first.
    int engine = 1, engineSeen = -1;
    long switches = 0;
};

using Pitchula = FxFrame<PitchulaCore>;

extern template class FxFrame<PitchulaCore>;
