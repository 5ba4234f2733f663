#pragma once

#include "dsp/core/TripleBuffer.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/OversampledChain.h"

#include <array>

// The Luna Crumb Fuzz's circuit, per sub-sample in double precision: an
// input transistor stage, the sustain network, two clipping stages, the tone
// network, an output transistor stage and the level network. Ten circuit
// variants are one table of component values. Every stage's calc forms its
// polynomials in ascending powers of s, denominator first, from the
// components and knob it holds; setters only store.

// An inverting transistor stage: -Rf Ci s / (1 + (Ri Ci + Rf Cf) s + Ri Rf Ci
// Cf s^2), about -Rf / Ri between its corners. Its set applies at once.
class LunaCrumbTransistorReplacedStage : public SZBase2s
{
public:
    struct Components
    {
        double ri, rf, ci, cf;
    };

    LunaCrumbTransistorReplacedStage() { reset(); }

    void setValue (double ri, double rf, double ci, double cf) { components = { ri, rf, ci, cf }; }
    void calc() override;

    static void design (const Components& c, double* den, double* num);
    const Components& getComponents() const { return components; }

private:
    Components components {};
};

// The sustain network: the linear pot (Ra above the wiper, Rb below) into
// Rs and C; Sustain 0 leaves Rs / (Ra + Rs) at the top, 1 passes it whole.
class LunaCrumbSustainStage : public SZBase1x
{
public:
    struct Components
    {
        double ra, rb, rs, c;
    };

    LunaCrumbSustainStage() { reset(); }

    void setSustain (float value) { sustain = value; }
    void setValue (double ra, double rb, double rs, double c) { components = { ra, rb, rs, c }; }
    void calc() override;

    static void design (const Components& c, double sustain, double* den, double* num);
    const Components& getComponents() const { return components; }

private:
    Components components {};
    float sustain = 0.0f;
};

// The tone network: R1 and R4 with C1 and C2 around the linear pot (R2
// towards the dark end, R3 towards the bright one).
class LunaCrumbToneStage : public SZBase2x
{
public:
    struct Components
    {
        double r1, r2, r3, r4, c1, c2;
    };

    LunaCrumbToneStage() { reset(); }

    void setTone (float value) { tone = value; }
    void setValue (double r1, double r2, double r3, double r4, double c1, double c2)
    {
        components = { r1, r2, r3, r4, c1, c2 };
    }
    void calc() override;

    static void design (const Components& c, double tone, double* den, double* num);
    const Components& getComponents() const { return components; }

private:
    Components components {};
    float tone = 0.0f;
};

// The level network: a high-pass through C into the linear pot, whose lower
// leg carries the output; Level 0 is silent.
class LunaCrumbLevelStage : public SZBase1x
{
public:
    struct Components
    {
        double ra, rb, c;
    };

    LunaCrumbLevelStage() { reset(); }

    void setLevel (float value) { level = value; }
    void setValue (double ra, double rb, double c) { components = { ra, rb, c }; }
    void calc() override;

    static void design (const Components& c, double level, double* den, double* num);
    const Components& getComponents() const { return components; }

private:
    Components components {};
    float level = 0.0f;
};

namespace LunaCrumbCircuit
{
inline constexpr int variants = 10;

// One variant's components: the four transistor stages as Ri, Rf, Ci, Cf;
// the sustain stage's Rs and C; the tone stage's R1, R4, C1, C2; the level
// stage's C. The pots are the same in every variant.
struct Variant
{
    LunaCrumbTransistorReplacedStage::Components input;
    double sustainRs, sustainC;
    LunaCrumbTransistorReplacedStage::Components clip1, clip2;
    double toneR1, toneR4, toneC1, toneC2;
    LunaCrumbTransistorReplacedStage::Components output;
    double levelC;
};

extern const std::array<Variant, variants> variantTable;

inline constexpr double sustainPot = 100000.0, tonePot = 100000.0, levelPot = 100000.0;
// Into each clipping stage's diode sum, 0.1 x its limited input.
inline constexpr double clipShare = 0.1;
inline constexpr double outputScale = 0.4;
} // namespace LunaCrumbCircuit

// The whole circuit at 2^p times the host rate. Both diodes read one curve,
// kept by the core.
//
// Threads: the variant and the three knobs are stored on the message thread
// and travel as one set to the thread that plays the chain, which hands them
// to the stages and recomputes what changed at its next block start, so a
// variant change reaches all seven filter stages together (no fade, no
// history cleared). A rebuild (nothing plays meanwhile) applies them at once.
class LunaCrumbAllStages : public OversampledChain<LunaCrumbAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .onCalc = true, .onBlockStart = true };
    auto steps()
    {
        using LunaCrumbCircuit::clipShare;
        const auto addLimited = [] (double& v, double s) { v += clipShare * OpampLimiter::limit (s); };
        return stages (input, inputLimiter, sustain, copyInto (clip1Input), clip1, diode1, joinWith (clip1Input, addLimited),
                       copyInto (clip2Input), clip2, diode2, joinWith (clip2Input, addLimited), tone, output,
                       outputLimiter, level, scaledBy (LunaCrumbCircuit::outputScale));
    }

    // Message thread: stored, and sent at the matching calc.
    void setType (int k) { inputs.type = k; }
    void setGain (float v) { inputs.sustain = v; }
    void setSustain (float v) { setGain (v); }
    void setTone (float t) { inputs.tone = t; }
    void setLevel (float v) { inputs.level = v; }
    void calcType() { publish(); }
    void calcGain() { publish(); }
    void calcSustain() { publish(); }
    void calcToneLevel() { publish(); }
    // The variant travels with the knobs: nothing else to take.
    void setLiveType (int) {}

    // The curve belongs to the core and outlives the chain.
    void setFirstDiodeStageMeta (float minimum, float maximum, int count) { diode1.setMeta (minimum, maximum, count); }
    void setFirstDiodeStageTable (const float* samples) { diode1.setTable (samples); }
    void setSecondDiodeStageMeta (float minimum, float maximum, int count) { diode2.setMeta (minimum, maximum, count); }
    void setSecondDiodeStageTable (const float* samples) { diode2.setTable (samples); }

    void sendValues();
    void onCalc();
    void onBlockStart() { take(); }

    // The variant the playing chain runs (the thread that plays it).
    int getLiveType() const { return live.type; }

    // The stages, in their order of the chain.
    LunaCrumbTransistorReplacedStage input;
    OpampLimiter inputLimiter;
    LunaCrumbSustainStage sustain;
    LunaCrumbTransistorReplacedStage clip1;
    Diode1TableReader diode1;
    LunaCrumbTransistorReplacedStage clip2;
    Diode1TableReader diode2;
    LunaCrumbToneStage tone;
    LunaCrumbTransistorReplacedStage output;
    OpampLimiter outputLimiter;
    LunaCrumbLevelStage level;

private:
    struct Inputs
    {
        int type = 0;
        float sustain = 0.0f, tone = 0.0f, level = 0.0f;
    };

    void publish();
    void take();
    // The stages take the inputs; those that changed from `from` recompute.
    void apply (const Inputs& to, const Inputs* from);

    // Message thread.
    Inputs inputs;
    TripleBuffer<Inputs> sets;
    // The thread that plays the chain.
    Inputs live;
    SideBranch clip1Input, clip2Input;
};

// Compiled once, in LunaCrumbStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (LunaCrumbAllStages)
