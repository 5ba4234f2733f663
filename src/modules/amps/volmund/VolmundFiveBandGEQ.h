#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/filters/CoeffHandOver.h"
#include "dsp/filters/CoeffRamp.h"
#include "dsp/filters/GEQPeak.h"

#include <array>

// The five-band graphic equalizer of the Volmund preamps: an op-amp stage
// (3300 ohms in, 3300 ohms feedback, both inputs at one voltage) whose two
// input nodes are bridged by five 50 kOhm slider pots, each wiper loading the
// circuit with a GEQPeak series resonator. All levels at 0.5 pass the signal
// unchanged; 1 boosts and 0 cuts around a band's resonance.
//
// Threads: setLevel and calc() run on the thread that changes parameters;
// calc() solves a whole weight set and publishes it. The audio thread takes
// the newest set at beginBlock() and ramps to it over a few milliseconds.
// setSampleRate and resetBuffer belong to the owner's rebuild and reset,
// which do not overlap processing.
class VolmundFiveBandGEQ
{
public:
    static constexpr int numBands = 5;
    // A level change glides over this long.
    static constexpr double rampSeconds = 0.005;

    VolmundFiveBandGEQ();

    void setSampleRate (double fs);
    // Band 0..4; a level outside 0..1 is held to it, a non-finite one refused.
    void setLevel (int band, float level);
    void calc();
    void resetBuffer();

    // Audio thread, at the start of every block.
    void beginBlock() noexcept;
    void process (double& x) noexcept;
    void process (double& left, double& right) noexcept;

    // The law from a level 0..1 to the wiper's share of the pot toward the input node.
    static float wiperPosition (float level);

    // The solved node weights.
    struct Weights
    {
        double a0, s;
        double ac[numBands], al[numBands], bc[numBands], bl[numBands];
        GEQPeak::Coefficients band[numBands];
    };
    static constexpr int weightCount = (int) (sizeof (Weights) / sizeof (double));
    const Weights& currentWeights() const { return current; }

private:
    using Values = std::array<double, weightCount>;

    // One sample of both channels (lane 0 left or mono, 1 right).
    dsp::Pair step (dsp::Pair x) noexcept;
    void advanceRamp() noexcept;
    // current, and the output's weight differences that follow from it.
    void takeCurrent() noexcept;

    double sampleRate = 48000.0;
    const double potResistance = 50000.0;
    const double inputConductance = 1.0 / 3300.0;
    const double feedbackConductance = 1.0 / 3300.0;
    float levels[numBands] { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    std::array<GEQPeak, numBands> bands;

    CoeffHandOver<weightCount> handOver;
    CoeffRamp<weightCount> ramp;
    Weights current {};
    // ac - bc and al - bl of current, formed once per change of current.
    double capWeight[numBands] {}, indWeight[numBands] {};
    // Companion states of both channels (lane 0 left or mono, 1 right; a mono
    // sample runs with a silent right lane).
    dsp::Pair cap[numBands] {}, ind[numBands] {};
};
