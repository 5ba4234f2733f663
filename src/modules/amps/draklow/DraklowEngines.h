#pragma once

#include "modules/amps/draklow/DraklowCompressor.h"
#include "modules/amps/draklow/DraklowPowerAmps.h"
#include "modules/amps/draklow/DraklowPreAmps.h"
#include "modules/amps/draklow/DraklowStages.h"
#include "modules/frame/OversampledChain.h"

#include <tuple>
#include <type_traits>

// A Draklow engine: the whole bass amp as one oversampled chain, compressor,
// preamp(s), contour, low and high, low mid, high mid, boost switches and
// power amp, each sub-sample through all of them in double precision. The
// three engines differ only in their preamps, contour, low and high stage
// and power amp.
//
// The setters store a knob's value in the stage it concerns (from any
// thread: the stages keep what their calc reads, or an atomic); the calc
// operations recompute that stage on the parameter thread, its new set
// taken by the audio thread at its next block start.
template <class Contour, class LowHigh, class PowerAmp, class... Preamps>
class DraklowEngine : public OversampledChain<DraklowEngine<Contour, LowHigh, PowerAmp, Preamps...>>
{
public:
    auto steps()
    {
        return std::apply (
            [this] (auto&... preamp) {
                return stages (compressor, preamp..., contour, lowHigh, midLow, midHigh, boosts, powerAmp);
            },
            preamps);
    }

    // The Gain knob reaches the preamp that has one (the Drive's second).
    void setGain (float v)
    {
        eachPreamp ([v] (auto& p) {
            if constexpr (std::remove_reference_t<decltype (p)>::hasGainKnob)
                p.setGain (v);
        });
    }
    void calcGain()
    {
        eachPreamp ([] (auto& p) {
            if constexpr (std::remove_reference_t<decltype (p)>::hasGainKnob)
                p.calcGain();
        });
    }
    // On above 0.5; the compressor takes it at a block start.
    void setCompOn (float v) { compressor.setOnOff (v); }
    void setComp (float v) { compressor.setThreshold (DraklowCompressor6::thresholdOf (v)); }
    void calcComp() { compressor.calcThreshold(); }
    void setContour (float v) { contour.setContour (v); }
    void calcContour() { contour.calc(); }
    void setLow (float v) { lowHigh.setLow (v); }
    void setHigh (float v) { lowHigh.setHigh (v); }
    void calcLowHigh() { lowHigh.calc(); }
    void setMidLowFreq (float v) { midLow.setFreq (v); }
    void setMidLow (float v) { midLow.setMid (v); }
    void calcMidLow() { midLow.calc(); }
    void setMidHighFreq (float v) { midHigh.setFreq (v); }
    void setMidHigh (float v) { midHigh.setMid (v); }
    void calcMidHigh() { midHigh.calc(); }
    void setLowBoostOn (float v) { boosts.setLowBoost (v); }
    void setHighBoostOn (float v) { boosts.setHighBoost (v); }
    void calcLowHighBoost() { boosts.calc(); }
    void setOutputVol (float v) { powerAmp.setOutputVol (v); }
    void calcOutputVol() { powerAmp.calcOutputVol(); }

    // The rate every stage runs at, for tests.
    float stageRate() const { return contour.getSampleRate(); }
    DraklowCompressor6& getCompressor() { return compressor; }

private:
    template <class F>
    void eachPreamp (F&& f)
    {
        std::apply ([&f] (auto&... p) { (f (p), ...); }, preamps);
    }

    DraklowCompressor6 compressor;
    std::tuple<Preamps...> preamps;
    Contour contour;
    LowHigh lowHigh;
    DraklowMidLow midLow;
    DraklowMidHigh midHigh;
    DraklowLowHighBoost3 boosts;
    PowerAmp powerAmp;
};

// Valve: a triode preamp with its Gain, the first contour and low/high networks.
using DraklowAmp1V2 = DraklowEngine<DraklowContour1, DraklowLowHigh1, DraklowPowerAmp2, DraklowPreAmp1>;
// Fet: the gain network into the tanh low-pass.
using DraklowAmp2V2 = DraklowEngine<DraklowContour2, DraklowLowHigh2, DraklowPowerAmp1, DraklowPreAmp2>;
// Drive: the triode at a fixed drive, then the tanh stage with the Gain.
using DraklowAmp3V2 = DraklowEngine<DraklowContour3, DraklowLowHigh3, DraklowPowerAmp1, DraklowPreAmp41, DraklowPreAmp4>;

// The chain objects, compiled once in DraklowEngines.cpp.
#define QORBIT_DRAKLOW_CHAIN_OBJECTS(X)                                                            \
    X (DraklowAmp1V2)                                                                              \
    X (DraklowAmp2V2)                                                                              \
    X (DraklowAmp3V2)
QORBIT_DRAKLOW_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
