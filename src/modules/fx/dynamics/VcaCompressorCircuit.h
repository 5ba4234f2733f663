#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/StereoPair.h"
#include "dsp/filters/DifferenceForm.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/QBLUT.h"
#include "modules/fx/dynamics/CompressorParameters.h"
#include "modules/fx/dynamics/TransistorCurveReader.h"

#include <algorithm>
#include <array>

// The second-order filter whose output the VCA subtracts from its input,
//   H(s) = (1000000 + 15150 s) / (1002000 + 17180.3 s + 0.3 s^2),
// by the bilinear transform at the stage's rate. A clear returns to the
// saved history (the settled one of the last warm-up), not to rest.
class VcaPreFilter : public SZBase2s
{
public:
    VcaPreFilter();

    void calc() override;
    void resetBuffer() override { history = saved; }
    void writeBufferValues() { saved = history; }

private:
    DifferenceFormState<2> saved;
};

// The transistor stages and the peak detector behind the VCA, per channel:
// tables B (inverting) and C (follower) at v + 2.75 V, the detector's three
// nodes solved by Newton's method each sub-sample, and the bias-current law
// through the sustain resistance, which ramps to a new Compressor value over
// 64-512 sub-samples by rate band. Exponentials are (1 + y / 4096)^4096, by
// twelve squarings (the bias law, which raises one to the power 0.333333,
// goes through logarithms instead). A clear returns to the saved state.
class VcaDetector : public DspBase
{
public:
    static constexpr double bias = 2.75;
    static constexpr double tolerance = 1e-8;
    // A solve that has not met the tolerance by then keeps its last iterate:
    // on the audio thread a step must end.
    static constexpr int maxIterations = 32;

    // One channel's state: the previous table outputs, the nodes and the
    // bias current; and the junctions at the nodes, E = X (40 V1),
    // F = X (-40 V1), G = X (40 (V1 - V3)) and node 2's, which the next
    // solve's first iteration takes.
    struct Channel
    {
        double a = 6.810131639502825, b = 2.1971681542248795;
        double v1 = -0.00013831935706420844, v2 = 0.00013886081889551166, v3 = 8.999999989945133;
        double current = 9.486270598577127e-6;
        double e1 = 0.0, e2 = 0.0, f1 = 0.0, f2 = 0.0, g1 = 0.0, g2 = 0.0;
    };

    VcaDetector (const TransistorCurveReader& inverting, const TransistorCurveReader& follower);

    // r is the doubled host rate.
    void setSampleRate (float r) override;
    void resetBuffer() override { channels = saved; }
    void writeBufferValues() { saved = channels; }

    void setRelease (float x) { release = x; }
    // The release resistance 10k + 150k x, at once.
    void calcRelease();
    // The taper t = 1 - (5.445^(1 - x) - 1) / 4.445, at once.
    void setCompressor (float x);
    // The sustain target 27k + 1M (1 - t); the ramp restarts.
    void calcSustain();
    // The sustain at its target.
    void finishSustain();

    // One step of the left channel alone for the low-passed VCA voltage v
    // (the right follows its state); the pair's form steps both. v becomes
    // table C's output.
    void process (double& v);
    void process (double& left, double& right);

    // The junctions of a channel's nodes, from the nodes.
    static void keepJunctions (Channel& c);
    // The node solve of one channel from its previous state with the table
    // outputs a and b, k1 = T / 10 nF, k2 = T / 10 uF and the release
    // conductance g: the iterations taken. An iterate that is not finite
    // leaves the previous solution. (The junctions come from the nodes.)
    static int solveNodes (Channel& c, double a, double b, double k1, double k2, double g);
    // The bias current I = (7.4028528e-36 X (40 (V3 - I R)))^0.333333 through
    // the sustain resistance r, from the channel's previous current.
    static int solveCurrent (Channel& c, double r);
    // Both solves for two channels, lane 0 left: each channel's iterations
    // stop where the one-channel solve's would, with its result to the bit.
    // Side by side in vectors of four lanes where the processor has AVX (and
    // a test allows it), one channel after the other elsewhere. The
    // iterations per lane.
    static std::array<int, 2> solveNodes (Channel& left, Channel& right, dsp::Pair a, dsp::Pair b, double k1,
                                          double k2, double g);
    static std::array<int, 2> solveCurrent (Channel& left, Channel& right, double r);
    // Tests compare the two forms (the same bits).
    static void allowWideVectors (bool allowed);
    // (1 + y / 4096)^4096, of a value or of a pair lane by lane.
    // (Arguments by reference: a vector of four does not cross a call
    // between code built for different processors.)
    template <class Value>
    static Value junction (const Value& y)
    {
        return raised4096 (1.0 + y * (1.0 / 4096.0));
    }
    // junction (40 v) in one product fewer: 40 / 4096 is 5 times a power of
    // two, so v times it rounds as 40 v scaled by 1 / 4096 does.
    template <class Value>
    static Value junctionOfVolts (const Value& v)
    {
        return raised4096 (1.0 + v * (40.0 / 4096.0));
    }
    // x^4096, by twelve squarings.
    template <class Value>
    static Value raised4096 (const Value& base)
    {
        Value x = base;
        for (int i = 0; i < 12; ++i)
            x *= x;
        return x;
    }

    const Channel& getChannel (int channel) const { return channels[(size_t) channel]; }
    double getReleaseConductance() const { return releaseConductance; }
    float getTaper() const { return taper; }
    float getSustain() const { return sustain; }
    float getSustainTarget() const { return sustainTarget; }
    int getSustainLength() const { return length; }
    double getK1() const { return k1; }
    double getK2() const { return k2; }

private:
    void advanceSustain();
    void step (Channel& c, double& v) const;

    const TransistorCurveReader* tableB;
    const TransistorCurveReader* tableC;
    std::array<Channel, 2> channels, saved;
    double releaseConductance = 1.0 / 40000.0;
    double k1 = (1.0 / 88200.0) / 1e-8, k2 = (1.0 / 88200.0) / 1e-5;
    float release = 0.2f, taper = 0.0f;
    float sustainTarget = 1027000.0f, sustain = 1027000.0f, sustainStep = 0.0f;
    int counter = 256, length = 256;
};

// The VCA compressor's circuit: a 10 Hz input high-pass; the VCA, whose
// differential input is the signal minus its pre-filtered copy, through the
// tanh table scaled by the bias current; 150 kOhm and a clip at +-12 V; a
// 1061.033 Hz low-pass; the detector, whose bias current the VCA uses at the
// next sub-sample and the link compares; the follower's output after a
// 53.052 Hz high-pass; the output is -Level. Every stage starts from a saved
// state, which a warm-up on silence settles (34 ms of sub-samples, once
// after each coefficient reset, in settle, off the audio thread); a clear
// returns to it. Without its tables (a refused block) the module passes its
// input.
class VcaCompressorCircuit
{
public:
    static constexpr const char* dspName = "VcaCompressor";
    static constexpr CompressorParameters::Order order = CompressorParameters::releaseFirst;
    static constexpr CompressorCircuitTraits traits { .isReady = true };
    static constexpr float inputHz = 10.0f, lowpassHz = 1061.033f, highpassHz = 53.052f;
    static constexpr double load = 150000.0, clip = 12.0, leastCurrent = 1e-20;
    static constexpr double savedCurrent = 9.486270598577127e-6;
    // 3000 sub-samples at 44.1 kHz.
    static constexpr double warmUpSeconds = 3000.0 / 88200.0;

    explicit VcaCompressorCircuit (const TransistorCurveReader& inverting = TransistorCurveReader::sharedB(),
                                   const TransistorCurveReader& follower = TransistorCurveReader::sharedC());

    void setSampleRate (float doubledRate);
    void resetBuffer();
    void resetCoeffs();
    void setCompressor (float x);
    void setRelease (float x);
    // Everything computed; the warm-up when a coefficient reset came since
    // the last.
    void settle (float compressor, float release);

    bool isReady() const { return ready; }

    void compress (double& u)
    {
        inputHighpass.processHP (u);
        double p = u;
        preFilter.process (p);
        u = vca (u - p, 0);
        lowpass.processLP (u);
        detector.process (u);
        currents[0] = detector.getChannel (0).current;
    }

    void compress (double& l, double& r)
    {
        inputHighpass.processHP (l, r);
        double pl = l, pr = r;
        preFilter.process (pl, pr);
        l = vca (l - pl, 0);
        r = vca (r - pr, 1);
        lowpass.processLP (l, r);
        detector.process (l, r);
        currents = { detector.getChannel (0).current, detector.getChannel (1).current };
    }

    double& linkQuantity (int channel) { return currents[(size_t) channel]; }

    void finish (double& u) { outputHighpass.processHP (u); }
    void finish (double& l, double& r) { outputHighpass.processHP (l, r); }

    static float output (float o, float level) { return -level * o; }

    // The warm-up's length at the doubled rate r: warmUpSeconds up to a host
    // rate of 192 kHz, longer in proportion above, where the start state (a
    // 44.1 kHz one) lies further from rest.
    static int warmUpLength (float r);
    int getWarmUps() const { return warmUps; }

    const VcaDetector& getDetector() const { return detector; }
    double getCurrent (int channel) const { return currents[(size_t) channel]; }
    // The VCA's voltage for the differential input d with the bias current
    // of the channel (raised to 1e-20 A, and kept so).
    double vca (double d, int channel)
    {
        double& i = currents[(size_t) channel];
        if (! (i >= leastCurrent))
            i = leastCurrent;
        return std::clamp (-i * tanh.doTanhLUT (20.0 * d) * load, -clip, clip);
    }

private:
    void warmUp();

    TanhLUT tanh;
    OnePoleV2 inputHighpass, lowpass, outputHighpass;
    VcaPreFilter preFilter;
    VcaDetector detector;
    std::array<double, 2> currents { savedCurrent, savedCurrent }, savedCurrents { savedCurrent, savedCurrent };
    int warmUpCount = 3000;
    bool warmedUp = false;
    int warmUps = 0;
    bool ready;
};
