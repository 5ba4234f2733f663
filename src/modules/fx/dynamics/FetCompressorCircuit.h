#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/filters/SZFilters.h"
#include "modules/fx/dynamics/CompressorParameters.h"

#include <algorithm>
#include <array>

// The amplifier after the FET's divider: an AC-coupled non-inverting stage
// whose gain the Compressor knob sets,
//   tau s (1 + C1 (Ra + Rb) s) / ((1 + tau s) (1 + C1 Rb s)),
// C1 = 4.7 uF, Ra = 150k + 100k g, Rb = 10k + 100k (1 - g): a high-pass at
// 15.89 Hz times a gain rising from 1 to 1 + Ra / Rb. Both channels share the
// coefficients; a new set ramps in over the rate band's length.
class FetGainStage : public SZBase2x
{
public:
    static constexpr double tau = 0.010017558139534883;
    static constexpr double c1 = 4.7e-6;
    // c1 tau.
    static constexpr double k = 4.7082523255813945e-8;

    // g = 1 - (5.445^(1 - x) - 1) / 4.445, in single precision.
    void setGain (float x);
    float getGain() const { return g; }
    void calc() override;

    // The amplifier's resistances at the gain g, in ohms.
    static double ra (float g) { return 150000.0 + 100000.0 * (double) g; }
    static double rb (float g) { return 10000.0 + 100000.0 * (1.0 - (double) g); }

private:
    float g = 0.0f;
};

// The FET's control: a full-wave diode pair charges a 5 uF hold capacitor
// through 1.5 kOhm from the clipped signal, the release resistor discharges
// it, and the FET law turns the capacitor's voltage into the channel
// resistance. One backward-Euler step per sub-sample solves the capacitor's
// charge balance and the diodes' node by Newton's method on the 2 x 2 system;
// each channel keeps its own voltages, the release is shared.
class FetDetector : public DspBase
{
public:
    static constexpr double conductance = 1.0 / 1500.0; // G, siemens
    static constexpr double saturation = 2.6e-6; // Is, amperes
    static constexpr double slope = 25.0; // per volt
    static constexpr double capacitance = 5e-6;
    static constexpr double tolerance = 1e-12; // volts
    // A step that has not met the tolerance by then keeps its last iterate:
    // on the audio thread a step must end.
    static constexpr int maxIterations = 32;

    // The capacitor voltage Vc and the diodes' node Vx of one channel.
    struct Node
    {
        double vc = 0.0, vx = 0.0;
    };

    // r is the doubled host rate.
    void setSampleRate (float r) override;
    // Vc = 2.4e-7 V, Vx = 1e-7 V in both channels.
    void resetBuffer() override;
    // The release conductance of 150.5 kOhm.
    void resetCoeffs() override;
    void calc() override { calcRelease(); }

    void setRelease (float x) { release = x; }
    // The release resistor 20k + 280k x.
    void calcRelease();

    // One step of a channel for the clipped sample v: its control resistance.
    double process (int channel, double v);
    // One step of both channels for the clipped pair, as two single steps.
    void process (double left, double right, double& leftResistance, double& rightResistance);

    // One step of a node from its previous voltages for the sample v, with
    // f = T / C and the release conductance g: the Newton iterations taken
    // (maxIterations when the tolerance was not met). An iterate that is not
    // finite (exponentials overflow after a wild step) is dropped, and the
    // node keeps its previous voltages.
    static int solve (Node& node, double v, double f, double g, double tolerance = FetDetector::tolerance);

    // The FET law: 324 / t^2 ohms, t = max (Vc - 1.3719999, -1.3719999) / 1.372 + 1
    // (about 6.1e16 ohms, an open channel, for Vc <= 0).
    static double resistance (double vc);

    const Node& getNode (int channel) const { return nodes[(size_t) channel]; }
    double getReleaseConductance() const { return releaseConductance; }
    double getRatio() const { return ratio; }

private:
    // solve for each of the nodes, their iterations taken side by side.
    template <int lanes>
    static void solveLanes (Node* const* nodes, const double* v, double f, double g, double tolerance, int* iterations);

    std::array<Node, 2> nodes;
    // f = T / C.
    double ratio = (1.0 / 88200.0) / capacitance;
    double releaseConductance = 1.0 / 150500.0;
    float release = 0.0f;
};

// The FET compressor's circuit: the divider of the FET's channel resistance
// and 82 kOhm, the gain stage, a clipper at +-9 V, the detector, whose
// resistance the divider uses at the next sub-sample, and a 3.3862753 Hz
// output high-pass; the output is 1.5 x Level. The control resistance is
// 2500 ohms after a clear.
class FetCompressorCircuit
{
public:
    static constexpr const char* dspName = "FetCompressor";
    static constexpr CompressorParameters::Order order = CompressorParameters::compressorFirst;
    static constexpr CompressorCircuitTraits traits {};
    static constexpr double divider = 82000.0;
    static constexpr double clip = 9.0;
    static constexpr double resistanceAfterClear = 2500.0;
    static constexpr float highpassHz = 3.3862753f;
    static constexpr float outputGain = 1.5f;

    void setSampleRate (float doubledRate);
    void resetBuffer();
    void resetCoeffs();
    void setCompressor (float x);
    void setRelease (float x);
    void settle (float compressor, float release);

    void compress (double& u)
    {
        u = divided (u, 0);
        gainStage.process (u);
        u = clipped (u);
        resistances[0] = detector.process (0, u);
    }

    void compress (double& l, double& r)
    {
        l = divided (l, 0);
        r = divided (r, 1);
        gainStage.process (l, r);
        l = clipped (l);
        r = clipped (r);
        detector.process (l, r, resistances[0], resistances[1]);
    }

    double& linkQuantity (int channel) { return resistances[(size_t) channel]; }

    void finish (double& u) { highpass.process (u); }
    void finish (double& l, double& r) { highpass.process (l, r); }

    static float output (float o, float level) { return o * level * outputGain; }

    const FetGainStage& getGainStage() const { return gainStage; }
    const FetDetector& getDetector() const { return detector; }
    double getResistance (int channel) const { return resistances[(size_t) channel]; }

private:
    // The FET's channel resistance left by the previous sub-sample against 82 kOhm.
    double divided (double u, int channel) const
    {
        const double r = resistances[(size_t) channel];
        return u * r / (r + divider);
    }
    static double clipped (double y) { return std::clamp (y, -clip, clip); }

    FetGainStage gainStage;
    FetDetector detector;
    OnePoleHighpass highpass;
    std::array<double, 2> resistances { resistanceAfterClear, resistanceAfterClear };
};
