#pragma once

#include "dsp/filters/OnePoleLowpass.h"
#include "modules/frame/FrameModel.h"
#include "modules/frame/OversampledChain.h"
#include "modules/pedals/frame/WarmUpPedal.h"

#include <array>
#include <atomic>
#include <cmath>

// A warm-up pedal for the frame's tests: a gain on an all-stages object
// without curve tables, a bias stand-in that shows whether the chain has
// settled, and a stage that records the circuit variant each sub-sample ran
// with. No module id, picture or library curve.
namespace warm_up_test
{
// Records the live variant per sub-sample while `recording`, and counts
// every sub-sample it passes.
struct VariantRecorder
{
    void setSampleRate (float) {}
    void resetBuffer() {}
    void resetCoeffs() {}
    void calc() {}
    void process (double&) { note(); }
    void process (double&, double&) { note(); }

    void note()
    {
        ++subSamples;
        if (recording && recorded < (int) variants.size())
            variants[(size_t) recorded++] = variant;
    }

    int variant = -1;
    bool recording = false;
    int recorded = 0;
    long subSamples = 0;
    std::array<int, 8192> variants {};
};

// The gain (gainOf Gain), then 0.25 added and a 20 Hz high-pass (the coupling of a biased
// stage: cleared, it steps by the bias and settles over some 50 ms), then
// the recorder.
class GainStages : public OversampledChain<GainStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onResetBuffer = true,
                                                          .onCalc = true, .onBlockStart = true };
    auto steps()
    {
        return stages (eachSample ([this] (auto&... v) { ((v *= gain), ...); }),
                       eachSample ([] (auto&... v) { ((v += bias), ...); }), coupling, recorder);
    }

    void setType (int t) { storedType = t; }
    void calcType() { ++typeRecomputes; }
    void setGain (float g) { storedGain = g; }
    // The audio thread takes the gain at its next block start.
    void calcGain() { nextGain.store (gainOf (storedGain)); }
    void setTone (float v) { storedTone = v; }
    void setLevel (float v) { storedLevel = v; }
    void calcToneLevel() { ++toneLevelRecomputes; }
    void setLiveType (int t) { recorder.variant = t; }

    void sendValues() { nextGain.store (gainOf (storedGain)); }
    void fixedSetup() { coupling.setFrequency (20.0f); }
    void onResetBuffer() { ++clears; }
    void onCalc() { gain = nextGain.load(); }
    void onBlockStart() { gain = nextGain.load(); }

    static constexpr double bias = 0.25;
    // x0.5 at Gain 0, x1 at its middle, x2 at its end.
    static double gainOf (float knob) { return std::exp2 (2.0 * (double) knob - 1.0); }

    int storedType = -1, typeRecomputes = 0, toneLevelRecomputes = 0, clears = 0;
    // Until a frame pushes its Gain: unity.
    float storedGain = 0.5f, storedTone = -1.0f, storedLevel = -1.0f;
    VariantRecorder recorder;

private:
    std::atomic<double> nextGain { 1.0 };
    double gain = 1.0;
    OnePoleHighpass coupling;
};

inline constexpr auto rows = WarmUpPedalParameters::rowsWith ("Gain", "Tone", "Level");
inline constexpr ParameterTable table { rows };

class GainCore : public WarmUpPedal<GainStages>
{
public:
    // curvesLoaded: as if its curves were read, or refused.
    explicit GainCore (bool curvesLoaded = true) : WarmUpPedal ("WarmUpGain", table)
    {
        finishConstruction (curvesLoaded);
    }
};

using GainModel = FrameKind<GainCore, WarmUpPedalParameters::stateEntries, "Warm-up Gain",
                            "A gain on the warm-up pedal frame.", "Overdrive">;
} // namespace warm_up_test

QORBIT_EXTERN_CHAIN_OBJECT (warm_up_test::GainStages)
