#pragma once

#include "dsp/delay/DelayLineS.h"
#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/OnePole.h"
#include "dsp/modulation/WavetableOsc.h"
#include "modules/frame/FrameModel.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/TempoSync.h"

#include <array>
#include <vector>

namespace WhirlaneParameters
{
enum Index
{
    onBypass,
    reverseOn,
    rate,
    rateSync,
    depth,
    distance,
    intensity,
    crossoverShiftOn,
    crossoverFreq,
    mix,
    dryLevel,
    width,
    stereoOn,
    syncOn,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    { "ReverseOn", 0.0f, Kind::onSwitch },
    { "Rate", 0.5f },
    { "RateSync", 1.0f / 6.0f, Kind::stepped, TempoSync::rateSyncSteps },
    { "Depth", 0.5f },
    { "Distance", 0.5f },
    { "Intensity", 0.5f },
    { "CrossoverShiftOn", 0.0f, Kind::onSwitch },
    { "CrossoverFreq", 0.5f },
    { "Mix", 0.5f },
    { "DryLevel", 0.5f },
    { "Width", 0.5f },
    { "StereoOn", 0.0f, Kind::onSwitch },
    { "SyncOn", 0.0f, Kind::onSwitch },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the switches, then the rates and the sliders.
const std::vector<FrameModelState::Entry>& stateEntries();

// The free rotation rate in Hz: (9^p - 1) / 8 x 20, 0 to 20 Hz (5 Hz at the middle).
double freeRate (double p);
// The crossover in Hz: 10 + 990 (1.04122^p - 1) x 24.260098, 10 to 1000 Hz.
double crossoverHz (double p);
// The swept resistor at a Depth value: 24 kOhm - 22 kOhm (0.5 + 0.5 p).
double sweptResistance (double p);
// The gain that brings a half-and-half mix back to full level: 1 + 2 m up to
// 0.5, 3 - 2 m above.
double mixCompensation (double m);
// The rotation pan's taper (13 points over a turn, and the top repeated).
inline constexpr std::array<double, 14> panTaper { 0.0, 0.1, 0.3, 0.35, 0.4, 0.475, 0.5, 0.525, 0.6, 0.65, 0.7, 0.9, 1.0, 1.0 };
// The pan at rotation value s (0..1) and width w: the taper read between its
// points, pulled towards the middle by 1 - w.
double panAt (double s, double w);
} // namespace WhirlaneParameters

// A rotating loudspeaker: a Q 1 crossover splits the input (after a 10 Hz
// high-pass) into a low and a high band; each band passes a Doppler delay
// swept by the rotation (0 .. Intensity ms behind the input) and four
// first-order all-pass stages whose coefficients follow it, and swells with
// it by Distance; the rotation pans the two bands to opposite sides. One
// cosine and sine pair drives everything. The wet sum is high-passed at
// 10 Hz, mixed with the dry input and scaled by the level (2 x DryLevel).
//
// The core of the effect frame. ReverseOn, Distance, CrossoverShiftOn,
// Width and StereoOn are read at each block start; every other parameter is
// computed on the audio thread at the block start after its calcParameter.
class WhirlaneCore : public FxCore
{
public:
    using Parameter = WhirlaneParameters::Index;

    static constexpr const char* dspName = "Whirlane";
    static constexpr const ParameterTable& parameters = WhirlaneParameters::table;
    static constexpr std::array<int, 1> stereoSwitches { Parameter::stereoOn };
    // The crossover's shift and the pan change the path: taken at a dip.
    static constexpr std::array<int, 2> pathSwitches { Parameter::crossoverShiftOn, Parameter::stereoOn };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .pathSwitches = pathSwitches };

    static constexpr int stageCount = 4;
    // The stage capacitors; the fourth repeats the third.
    static constexpr std::array<double, stageCount> stageCapacitors { 15e-9, 220e-9, 4.7e-9, 4.7e-9 };
    // The fixed end of the swept resistor.
    static constexpr double fixedResistance = 24000.0;
    // Each stage's corner is held below this share of the rate, so its
    // tangent stays finite and the stage stable at low rates.
    static constexpr double highestCorner = 0.45;

    WhirlaneCore();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;

    // The first-order all-pass coefficient of r against c at fs, the corner
    // held to highestCorner x fs: (1 - t) / (1 + t), t = tan (1 / (2 r c fs)).
    static double stageCoefficient (double r, double c, double fs);

    // The audio thread's view, for tests on that thread.
    float stageMinimum (int stage) const { return minimum[(size_t) stage]; }
    float stageSpan (int stage) const { return span[(size_t) stage]; }
    const WavetableCosRotaryOsc& getCosOsc() const { return cosOsc; }
    const ModulatingDelayLine& getLowDoppler() const { return lowDoppler; }
    const ModulatingDelayLine& getHighDoppler() const { return highDoppler; }
    BiquadFilter& crossoverForTest (bool high) { return high ? highCrossover : lowCrossover; }

protected:
    void apply (int index);
    void forceCalc();
    // A synced rate follows the host's tempo.
    void beginBlock (int)
    {
        if (isOn (Parameter::syncOn) && tempo.follow (getBpm()))
            calcOscPan();
    }
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // What one sample shares between the channels.
    struct Turn
    {
        double c, f, h, gA, gB;
        float k[stageCount];
    };
    Turn nextTurn (bool panned, bool reverse, double width);

    void calcOscPan();
    void calcPhaseMultiGain();
    void calcCrossover();
    void calcMix();

    WavetableCosRotaryOsc cosOsc;
    WavetableSineRotaryOsc sineOsc;
    double distanceCoefficient = 0.0, distanceState = 1e-20, distanceTarget = 1e-20;
    ModulatingDelayLine lowDoppler, highDoppler;
    std::array<ModulatingAllpassFilter, stageCount> lowStages, highStages;
    BiquadFilter lowCrossover, highCrossover;
    OnePole inputHighpass, outputHighpass;
    SmoothVolume wetGain, dryGain, levelGain;
    std::array<float, stageCount> minimum {}, span {};
    TempoFollower tempo;
};

using Whirlane = FxFrame<WhirlaneCore>;

extern template class FxFrame<WhirlaneCore>;
