#pragma once

#include "dsp/core/StereoPair.h"
#include "dsp/filters/GEQPeak.h"

#include <array>

// A ten-band graphic equalizer circuit: an ideal op-amp whose two input nodes
// (alpha, fed from the input through rIn, and beta, fed back from the output
// through rFeedback) are bridged by ten 50 kOhm slider pots, each wiper
// loading the circuit with its band section: nine series resonators
// (GEQPeak) and, at the top, a series RC (GEQHighShelf). The op-amp holds
// alpha and beta at one voltage, so Kirchhoff's law at each node gives the
// output in closed form per sample. All ten sliders at 0.5 pass the signal
// unchanged; above 0.5 a band boosts, below it cuts.
//
// setSampleRate and setLevel only store; calc() solves a whole weight set
// from them and keeps the states, so a slider move rings on. calc() and
// process() belong to one thread (the owner's audio thread, or while no block
// runs); resetBuffer is the only clear.
class TenBandGeqCircuit
{
public:
    static constexpr int numBands = 10;
    // Bands 0..8 resonate; band 9 is the shelf.
    static constexpr int numResonators = numBands - 1;

    TenBandGeqCircuit();
    TenBandGeqCircuit (const TenBandGeqCircuit&) = delete;
    TenBandGeqCircuit& operator= (const TenBandGeqCircuit&) = delete;

    void setSampleRate (double fs);
    // Band 0..9 (others ignored); a position outside 0..1 is held to it, a
    // non-finite one refused.
    void setLevel (int band, float position);
    void calc();
    void resetBuffer();

    void process (double& x) noexcept;
    void process (double& left, double& right) noexcept;

    // The slider's law, in single precision: the share a of the pot between
    // the wiper and alpha, a logistic curve normalised to 0.0001 .. 0.9999
    // over positions 0 .. 1 (0.5 at 0.5), so neither leg reaches zero.
    static float taper (float position);

    const GEQPeak& section (int band) const
    {
        return band < numResonators ? static_cast<const GEQPeak&> (peaks[(size_t) band]) : shelf;
    }
    // A band's capacitor or inductor history current of one channel (0 left
    // or mono, 1 right); the shelf's inductor current is always 0.
    double capacitorState (int band, int channel) const { return cap[(size_t) band][channel]; }
    double inductorState (int band, int channel) const
    {
        return band < numResonators ? ind[(size_t) band][channel] : 0.0;
    }

private:
    GEQPeak& sectionAt (int band) { return band < numResonators ? static_cast<GEQPeak&> (peaks[(size_t) band]) : shelf; }
    // One sample of both channels (lane 0 left or mono, 1 right).
    dsp::Pair step (dsp::Pair x) noexcept;

    double sampleRate = 48000.0;
    const double rPot = 50000.0;
    const double gIn = 1.0 / 2400.0;
    const double gFeedback = 1.0 / 2400.0;
    std::array<float, numBands> levels { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    std::array<GEQPeak, numResonators> peaks;
    GEQHighShelf shelf;

    // The solved weights: the input's and the states' weights in the node
    // voltage (alpha), the states' in the output (alpha's less beta's), and
    // the output's scale 1 / kFeedback.
    double kIn = 1.0, outScale = 1.0;
    std::array<double, numBands> alphaCap {}, outCap {};
    std::array<double, numResonators> alphaInd {}, outInd {};
    std::array<GEQPeak::Coefficients, numBands> weights {};

    // Companion states of both channels (a mono sample runs with a silent right lane).
    std::array<dsp::Pair, numBands> cap {};
    std::array<dsp::Pair, numResonators> ind {};
};
