#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/core/TripleBuffer.h"
#include "dsp/core/ValueGlide.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/OversampledChain.h"

#include <array>
#include <cstdint>

// The Blues Yowlen Overdrive's circuit: three small circuits solved per
// sub-sample, each capacitor a trapezoidal companion (g = 2 fs C beside a
// history current j, updated j <- 2 g v - j with v the capacitor's voltage).
// Ten circuit types change their component values.
//
// Each stage designs its coefficients (design: type, pots, rate) and installs
// a set whole; step() is one sample of one channel on a set and a history,
// so that a test can take the circuit apart. Setters only store; calc()
// installs the design of what is stored.

// A circuit solved per sample (Circuit: its Coefficients, its History of one
// channel and step (coefficients, history, x)), one history per channel.
template <class Circuit>
class CompanionStage : public ModuleBase, public Circuit
{
public:
    using Coefficients = typename Circuit::Coefficients;
    using History = typename Circuit::History;

    void install (const Coefficients& set) { coeffs = set; }
    void resetBuffer() override { history = {}; }

    void process (double& x) override { x = Circuit::step (coeffs, history[0], x); }
    void process (double& left, double& right) override
    {
        left = Circuit::step (coeffs, history[0], left);
        right = Circuit::step (coeffs, history[1], right);
    }

    const History& getHistory (int channel) const { return history[(size_t) channel]; }

protected:
    Coefficients& installed() { return coeffs; }

private:
    Coefficients coeffs;
    std::array<History, 2> history {};
};

// The non-inverting op-amp gain stage: C1 into A with 1 MOhm to ground;
// feedback Rg beside C4 from the output to the inverting node (held at A);
// the ground leg Ra to B, C2 from B to C, Rb to C, C3 from C to ground.
struct BYLInputGainCircuit
{
    struct Components
    {
        double ra, rb, rg, c1, c2, c4;
    };
    // Type 5 and any type outside 0..9 take the row of type 0.
    static Components components (int type, float gain);

    struct Coefficients
    {
        double inX = 0.0, inJ = 0.0; // vA from x and j1
        double ga = 0.0, gb = 0.0, g2 = 0.0, invS = 0.0, g2OverD = 0.0, invLoop = 0.0, invB = 0.0;
        double sumA = 0.0, invO = 0.0;
        double twoG1 = 0.0, twoG2 = 0.0, twoG3 = 0.0, twoG4 = 0.0;
    };
    static Coefficients design (int type, float gain, double fs);

    struct History
    {
        double j1 = 0.0, j2 = 0.0, j3 = 0.0, j4 = 0.0;
    };
    static double step (const Coefficients& c, History& h, double x)
    {
        const double vA = c.inX * x - c.inJ * h.j1;
        const double vC = ((c.gb * vA - h.j2 + h.j3) * c.invS + c.g2OverD * (c.ga * vA + h.j2)) * c.invLoop;
        const double vB = (c.g2 * vC + c.ga * vA + h.j2) * c.invB;
        const double vO = (c.sumA * vA - c.ga * vB - c.gb * vC - h.j4) * c.invO;
        h.j1 = dsp::denormalGuard (c.twoG1 * (x - vA) - h.j1);
        h.j2 = dsp::denormalGuard (c.twoG2 * (vB - vC) - h.j2);
        h.j3 = dsp::denormalGuard (c.twoG3 * vC - h.j3);
        h.j4 = dsp::denormalGuard (c.twoG4 * (vA - vO) - h.j4);
        return vO;
    }
};

class BYLInputGainStage : public CompanionStage<BYLInputGainCircuit>
{
public:
    BYLInputGainStage() { name = "BYLInputGainStage"; }

    void setGainPot (float value) { gain = value; }
    // Stores the type and clears the histories: only while the stage is not
    // playing (a playing chain clears at its block start).
    void setType (int value);
    void calc() override { install (design (type, gain, (double) sampleRate)); }

private:
    float gain = 0.0f;
    int type = 0;
};

// The clipping stage: 100 nF from the input to V, R = 10 kOhm + Rp from V to
// ground, then the clipping curve at k x vV with the drive scale k of the
// Gain pot.
class BYLSoftClipper : public ModuleBase
{
public:
    static constexpr double couplingFarads = 100.0e-9;

    // Rp in ohms.
    static double gainResistance (int type, float gain);
    // (1.56^g - 1) x 0.9 / 0.56 + 0.1 in single precision: 0.1 at Gain 0, 1 at Gain 1.
    static float driveScale (float gain);

    struct Coefficients
    {
        double inX = 0.0, inJ = 0.0, twoG = 0.0, drive = 0.0;
    };
    static Coefficients design (int type, float gain, double fs);

    // The voltage at V (before the drive scale and the curve).
    static double couple (const Coefficients& c, double& j, double x)
    {
        const double v = c.inX * x - c.inJ * j;
        j = dsp::denormalGuard (c.twoG * (x - v) - j);
        return v;
    }

    BYLSoftClipper() { name = "BYLSoftClipper"; }

    void setGainPot (float value) { gain = value; }
    void setType (int value) { type = value; }
    // The curve (the caller keeps it while the stage plays).
    void setTableMin (const float* table, int count, float min, float max) { curve.setTable (table, count, min, max); }
    void calc() override { install (design (type, gain, (double) sampleRate)); }
    void install (const Coefficients& set) { coeffs = set; }
    void resetBuffer() override { history = {}; }

    void process (double& x) override { x = clip (couple (coeffs, history[0], x)); }
    void process (double& left, double& right) override
    {
        left = clip (couple (coeffs, history[0], left));
        right = clip (couple (coeffs, history[1], right));
    }

private:
    double clip (double v)
    {
        v *= coeffs.drive;
        curve.NL1TableReader5th::process (v);
        return v;
    }

    float gain = 0.0f;
    int type = 0;
    Coefficients coeffs;
    std::array<double, 2> history {};
    NL1TableReader5th curve;
};

// The tone and level network: two buffered RC sections (the Tone pot's RtA
// into P, RtB from P to Ca; then Rx into R, Ry from R to Cb), the Level
// pot's divider and the output coupling into 1 MOhm.
struct BYLToneLevelCircuit
{
    struct Components
    {
        double rt, rx, ry, c, cout; // cout 0: a direct connection
    };
    // Type 6 and any type outside 0..9 take the row of type 0.
    static Components components (int type);
    // The two legs of the Tone pot (RtA, RtB) in ohms.
    static std::array<double, 2> toneLegs (double rt, float tone);
    // The share of the Level divider: about 1e-25 at Level 0.
    static double levelShare (float level);

    // vP = pX x + pJ j, vQ = qP vP + qJ j.
    struct Section
    {
        double pX = 0.0, pJ = 0.0, qP = 0.0, qJ = 0.0, twoG = 0.0;
    };
    // The well-conditioned closed form: with the series leg g2 near 1e11 (Tone
    // 0), 1 - G2^2 / ((G1 + G2)(g + G2)) would be a difference of numbers
    // equal to 15 digits.
    static Section section (double g1, double g2, double gc);

    struct Coefficients
    {
        Section tone, second;
        double share = 0.0;
        bool coupled = true;
        double outX = 0.0, outJ = 0.0, twoGOut = 0.0;
    };
    static Coefficients design (int type, float tone, float level, double fs);

    struct History
    {
        double ja = 0.0, jb = 0.0, jout = 0.0;
    };
    static double sectionStep (const Section& s, double& j, double x)
    {
        const double vP = s.pX * x + s.pJ * j;
        const double vQ = s.qP * vP + s.qJ * j;
        j = dsp::denormalGuard (s.twoG * vQ - j);
        return vP;
    }
    static double step (const Coefficients& c, History& h, double x)
    {
        const double vW = sectionStep (c.second, h.jb, sectionStep (c.tone, h.ja, x)) * c.share;
        if (! c.coupled)
            return vW;
        const double out = c.outX * vW - c.outJ * h.jout;
        h.jout = dsp::denormalGuard (c.twoGOut * (vW - out) - h.jout);
        return out;
    }
};

// A set taken while the chain plays glides the Level divider's share to its
// own (ValueGlide); every other coefficient is taken at once.
class BYLToneLevelStage : public CompanionStage<BYLToneLevelCircuit>
{
public:
    BYLToneLevelStage() { name = "BYLToneLevelStage"; }

    void setSampleRate (float fs) override
    {
        CompanionStage::setSampleRate (fs);
        share.setSampleRate ((double) fs);
    }

    void setTonePot (float value) { tone = value; }
    void setLevelPot (float value) { level = value; }
    // As the input stage's: clears the histories.
    void setType (int value);
    void calc() override { install (design (type, tone, level, (double) sampleRate)); }
    // The whole set at once (a rebuild, a cleared stage).
    void install (const Coefficients& set)
    {
        CompanionStage::install (set);
        share.jumpTo (set.share);
    }
    void glideTo (const Coefficients& set)
    {
        CompanionStage::install (set);
        share.glideTo (set.share);
        installed().share = share.value();
    }

    void process (double& x) override
    {
        if (share.isGliding())
            installed().share = share.next();
        CompanionStage::process (x);
    }
    void process (double& left, double& right) override
    {
        if (share.isGliding())
            installed().share = share.next();
        CompanionStage::process (left, right);
    }

private:
    float tone = 0.0f, level = 0.0f;
    int type = 0;
    ValueGlide<double> share;
};

// The whole circuit at 2^p times the host rate, per sub-sample: the input
// stage; x 4.5; op-amp curve 1; the clipping stage; op-amp curve 2; / 4.5;
// the tone and level stage; x the type's output factor x 3.04. Type 2 has no
// op-amp curves.
//
// Threads: the knobs and the type are stored and designed on the message
// thread, and the three stages' sets travel whole, with the type they belong
// to, to the thread that plays the chain, which takes them at a block start.
// A type change clears the input and tone stages' histories there.
class BluesYowlenAllStages : public OversampledChain<BluesYowlenAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .onCalc = true, .onBlockStart = true };
    static constexpr double opAmpSwing = 4.5, outputScale = 3.04;
    // The type's factor before the output scale, one for both forms.
    static double outputFactor (int type);
    static bool hasOpAmpCurves (int type) { return type != 2; }

    auto steps()
    {
        return stages (input, scaledBy (opAmpSwing), eachSample ([this] (auto&... v) { opAmp (opAmp1, v...); }),
                       clipper, eachSample ([this] (auto&... v) { opAmp (opAmp2, v...); }),
                       eachSample ([] (auto&... v) { ((v /= opAmpSwing), ...); }), tone,
                       eachSample ([this] (auto&... v) { ((v = v * factor * outputScale), ...); }));
    }

    void setType (int value);
    void setGain (float value) { gain = value; }
    void setTone (float value) { tonePot = value; }
    void setLevel (float value) { level = value; }
    void calcType() { publish(); }
    void calcGain() { publish(); }
    void calcToneLevel() { publish(); }
    // The variant's per-sample choices travel with its conductances (one
    // set), so the two never part: nothing to take here.
    void setLiveType (int) {}

    // Curves the module keeps while the chain plays.
    void setSoftClipperTableMin (const float* table, int count, float min, float max)
    {
        clipper.setTableMin (table, count, min, max);
    }
    void setOpampLimiter1Table (const float* table, int count, float min, float max)
    {
        opAmp1.setTable (table, count, min, max);
    }
    void setOpampLimiter2Table (const float* table, int count, float min, float max)
    {
        opAmp2.setTable (table, count, min, max);
    }

    void sendValues();
    // The rebuild's set applies at once (nothing plays during a rebuild).
    void onCalc();
    void onBlockStart() { take (true); }

    // The type the playing chain runs (the thread that plays it).
    int getLiveType() const { return liveType; }

    BYLInputGainStage input;
    BYLSoftClipper clipper;
    BYLToneLevelStage tone;

private:
    struct Set
    {
        BYLInputGainStage::Coefficients input;
        BYLSoftClipper::Coefficients clipper;
        BYLToneLevelStage::Coefficients tone;
        int type = 0;
        std::uint32_t clears = 0;
    };

    template <class... V>
    void opAmp (NL1TableReader5th& curve, V&... v)
    {
        if (opAmpCurves)
            (curve.NL1TableReader5th::process (v), ...);
    }

    void publish();
    // playing: at a block start, the Level's share glides.
    void take (bool playing);

    // Message thread.
    int type = 0;
    float gain = 0.0f, tonePot = 0.0f, level = 0.0f;
    std::uint32_t clearRequests = 0;

    TripleBuffer<Set> sets;

    // The thread that plays the chain.
    std::uint32_t clearsSeen = 0;
    int liveType = 0;
    bool opAmpCurves = true;
    double factor = 1.0;

    NL1TableReader5th opAmp1, opAmp2;
};

// Compiled once, in BluesYowlenStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (BluesYowlenAllStages)
