#pragma once

#include "modules/fx/filters/mu/MuEngine.h"
#include "modules/fx/filters/wah/WahParameters.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>
#include <vector>

// The Mu Filter's eleven parameters: the on switch, the filter type (low,
// band and high pass, stored as k / 2), then the wah pedals' nine past
// their on switch, in their order. Its "MODULESTATE" puts the type second,
// then the pedal, range, Q and level, the envelope's three and the switches.
namespace MuFilterParameters
{
enum Index
{
    onBypass,
    filterType,
    count = WahParameters::count + 1
};

// The module's index of a wah parameter past the on switch.
constexpr int ofWah (int wahIndex) { return wahIndex + 1; }

inline constexpr std::array<ParameterRow, count> rows = []
{
    std::array<ParameterRow, count> r {};
    r[onBypass] = FrameRows::onBypass;
    r[filterType] = { "kFilterType", 0.0f, ParameterRow::Kind::stepped, 2 };
    for (int i = 1; i < WahParameters::count; ++i)
        r[(size_t) ofWah (i)] = WahParameters::rows[(size_t) i];
    return r;
}();
inline constexpr ParameterTable table { rows };

const std::vector<FrameModelState::Entry>& stateEntries();

// The samples of a type crossfade at a rate: 1024 below 34050 Hz, 2048
// below 68000, 4096 below 136000, 8192 above.
int crossfadeLength (float fs);
} // namespace MuFilterParameters

// The Mu Filter on the effect frame: three engines (low, band and high pass)
// owned by value, one running; a type change crossfades from the running
// engine to the chosen one, both processing, with gains stepping by 1 /
// length each sample; the last mixed sample takes the new engine alone.
//
// Threads: a type change is taken at a block start (the chosen engine's
// settle runs there, on the audio thread); one made while a crossfade runs
// waits for its end, and a choice equal to the running engine starts
// nothing. The frame's on/off fade is the only other fade, at its own step.
class MuFilterCore : public FxCore
{
public:
    static constexpr const char* dspName = "MuFilter";
    static constexpr const ParameterTable& parameters = MuFilterParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .sizeScratch = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    // The audio thread's view, for tests on that thread: the engine playing
    // (the outgoing one during a crossfade), the one chosen, and the
    // crossfade's gains.
    int getRunningEngine() const { return running; }
    int getTargetEngine() const { return target; }
    bool isCrossfading() const { return crossfading; }
    float getOutGain() const { return outGain; }
    float getInGain() const { return inGain; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int);
    void sizeScratch (int n);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // Hands parameter `index` on to the three engines.
    void handOn (int index);
    void startCrossfade();
    // After a mixed sample: the gains stepped, or the new engine alone from
    // the sample after one mixed at an out-gain no longer above 0.
    void stepGains();

    MuLP lowpass;
    MuBP bandpass;
    MuHP highpass;

    template <class Visit>
    void visit (int engine, Visit&& v)
    {
        if (engine == 0)
            v (lowpass);
        else if (engine == 1)
            v (bandpass);
        else
            v (highpass);
    }
    template <class Visit>
    void visitAll (Visit&& v)
    {
        v (lowpass);
        v (bandpass);
        v (highpass);
    }

    // The engines chosen (from "kFilterType"), playing and faded to.
    int chosen = 0, running = 0, target = 0;
    bool crossfading = false;
    float outGain = 1.0f, inGain = 0.0f, step = 1.0f / 1024.0f;
    std::vector<float> copyLeft, copyRight;
};

using MuFilter = FxFrame<MuFilterCore>;

extern template class FxFrame<MuFilterCore>;
