#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/OversampledChain.h"

#include <array>

// The Blues Delvane Overdrive's circuit, per sub-sample in double precision:
// input coupling, two op-amp gain stages with their rail curves, the
// coupling network, a diode pair to ground (three curves), the tone and
// level network and the output network, with five one-pole corners. Ten
// circuit types change component values, the diode curve, the second
// corner and the output factor. Every stage's calc forms its polynomials in
// ascending powers of s, denominator first, from the row of its type.

namespace BluesDelvaneCircuit
{
inline constexpr int types = 10;

// The rows of a stage's table: the types each row serves, as a bit set.
constexpr unsigned typeSet (std::initializer_list<int> list)
{
    unsigned set = 0;
    for (int t : list)
        set |= 1u << t;
    return set;
}

// The row of a table that serves type t; type 0's for a type outside 0..9.
template <class Row, std::size_t N>
const Row& rowFor (const std::array<Row, N>& rows, int type)
{
    const int t = type >= 0 && type < types ? type : 0;
    for (const auto& row : rows)
        if ((row.types >> t) & 1u)
            return row;
    return rows[0];
}

// Pot laws, in double precision.
double gainTaper (int type, double gain);
double toneTaper (double tone);
double levelTaper (double level);

// The output factor of a type; 1 outside 0..9.
double outputFactor (int type);
// The second corner of a type, in Hz.
double secondCornerHz (int type);

inline constexpr double firstCornerHz = 7.2343, thirdCornerHz = 7.2048, lowPassHz = 20000.0, fifthCornerHz = 10.0;
// Into the op-amp curves the chain's level is multiplied by this.
inline constexpr double opampDrive = 8.0;
} // namespace BluesDelvaneCircuit

// 0.068607 s^2 / (1 + 2.050294 s + 0.07057512 s^2).
inline constexpr FixedAnalog<2> bluesDelvaneInputDesign { { 1.0, 2.0502939999999996, 0.07057512 }, { 0.0, 0.0, 0.068607 } };
class BluesDelvaneInputStage : public FixedAnalogStage<SZBase2s, bluesDelvaneInputDesign>
{
};

// A gain stage: 1 + Zf / Zg, Zg = Re + 1 / (Ce s), Zf = Rs + (Rp || (Rb +
// 1 / (Cb s))), shunted by Cf; Rp the Gain pot (potOhms x its taper).
struct BluesDelvaneGainComponents
{
    unsigned types;
    double re, ce, rs, potOhms, cf, cb, rb;
};
using BluesDelvaneGainRows = std::array<BluesDelvaneGainComponents, 3>;

class BluesDelvaneGainStage : public SZBase3x
{
public:
    void setType (int value) { type = value; }
    void setGain (double value) { gain = value; }
    void calc() override;

    static void design (const BluesDelvaneGainComponents& c, double rp, double* den, double* num);

protected:
    explicit BluesDelvaneGainStage (const BluesDelvaneGainRows& table) : rows (table) { reset(); }

private:
    const BluesDelvaneGainRows& rows;
    int type = 0;
    double gain = 0.0;
};

namespace BluesDelvaneCircuit
{
extern const BluesDelvaneGainRows firstGainRows, secondGainRows;
}

class BluesDelvaneGainStage1 : public BluesDelvaneGainStage
{
public:
    BluesDelvaneGainStage1() : BluesDelvaneGainStage (BluesDelvaneCircuit::firstGainRows) {}
};

class BluesDelvaneGainStage2 : public BluesDelvaneGainStage
{
public:
    BluesDelvaneGainStage2() : BluesDelvaneGainStage (BluesDelvaneCircuit::secondGainRows) {}
};

// The coupling network behind the first op-amp curve: no DC passes.
struct BluesDelvaneToneStackComponents
{
    unsigned types;
    double r1, r2, r3, r4, c1, c2, c3;
};

class BluesDelvaneToneStackStage : public SZBase3x
{
public:
    BluesDelvaneToneStackStage() { reset(); }

    void setType (int value) { type = value; }
    void calc() override;

    static void design (const BluesDelvaneToneStackComponents& c, double* den, double* num);
    static const BluesDelvaneToneStackComponents& componentsOf (int type);

private:
    int type = 0;
};

// Tone and level: the fixed Rt, the tone pot (RT split b : 1 - b), the
// 100 kOhm level pot as the output divider (level 0 is silent), C4..C7.
struct BluesDelvaneToneLevelComponents
{
    unsigned types;
    double rt, toneOhms, c4, c5, c6, c7;
};

class BluesDelvaneToneLevelStage : public SZBase3x
{
public:
    BluesDelvaneToneLevelStage() { reset(); }

    void setType (int value) { type = value; }
    void setTone (double value) { tone = value; }
    void setLevel (double value) { level = value; }
    void calc() override;

    // rta, rtb: the tone pot's legs; la (output side), lb: the level pot's.
    static void design (const BluesDelvaneToneLevelComponents& c, double rta, double rtb, double la, double lb,
                        double* den, double* num);
    static const BluesDelvaneToneLevelComponents& componentsOf (int type);
    static constexpr double levelOhms = 100000.0;

private:
    int type = 0;
    double tone = 0.0, level = 0.0;
};

// The output network: unity at DC and at the top.
struct BluesDelvanePostComponents
{
    unsigned types;
    double r5, r6, r7, r8, c8, c9, c10;
};

class BluesDelvanePostToneLevelStage : public SZBase3x
{
public:
    BluesDelvanePostToneLevelStage() { reset(); }

    void setType (int value) { type = value; }
    void calc() override;

    static void design (const BluesDelvanePostComponents& c, double* den, double* num);
    static const BluesDelvanePostComponents& componentsOf (int type);

private:
    int type = 0;
};

namespace BluesDelvaneCircuit
{
const BluesDelvaneGainComponents& gainComponentsOf (const BluesDelvaneGainRows& rows, int type);
}

// A one-pole corner taken as its high-pass (the input less the low-pass).
class BluesDelvaneHighPass : public OnePole
{
public:
    void process (double& sample) override { processHP (sample); }
    void process (double& left, double& right) override { processHP (left, right); }
};

// The diode pair to ground: curve L for type 6, G for type 7, S otherwise.
// The three readers take the host rate, and the oversampling power at a
// rebuild; the choice is made at a block start.
struct BluesDelvaneDiodes
{
    Diode1TableReader s, g, l;
    Diode1TableReader* chosen = &s;

    void choose (int type) { chosen = type == 6 ? &l : (type == 7 ? &g : &s); }

    void setSampleRate (float fs)
    {
        for (auto* r : { &s, &g, &l })
            r->setSampleRate (fs);
    }
    static constexpr StageHooks stageHooks { .setOversampling = true };
    void setOversampling (int power)
    {
        for (auto* r : { &s, &g, &l })
            r->setOversampling (power);
    }
    void resetBuffer()
    {
        for (auto* r : { &s, &g, &l })
            r->resetBuffer();
    }
    void resetCoeffs()
    {
        for (auto* r : { &s, &g, &l })
            r->resetCoeffs();
    }
    void calc()
    {
        for (auto* r : { &s, &g, &l })
            r->calc();
    }
    void process (double& x) { chosen->Diode1TableReader::process (x); }
    void process (double& left, double& right) { chosen->Diode1TableReader::process (left, right); }
};

// The whole circuit at 2^p times the host rate.
//
// Threads: type, gain, tone and level are stored and recomputed on the
// message thread (the five ramped stages hand their sets over); the type's
// per-sample choices (diode curve, output factor) and the second corner are
// taken by the thread that plays the chain, at a block start and before a
// warm-up (setLiveType).
class BluesDelvaneAllStages : public OversampledChain<BluesDelvaneAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true };
    auto steps()
    {
        using BluesDelvaneCircuit::opampDrive;
        return stages (input, pole1, gainStage1, scaledBy (opampDrive), opamp1, scaledBy (1.0 / opampDrive), toneStack,
                       diodes, pole2, gainStage2, scaledBy (opampDrive), opamp2, toneLevel, pole3, post, pole4, pole5,
                       eachSample ([this] (auto&... v) { ((v *= factor), ...); }));
    }

    // Stored, and handed to the stages; they act at the matching calc.
    void setType (int t);
    void setGain (float g);
    void setTone (float t);
    void setLevel (float l);
    void calcType();
    void calcGain();
    void calcToneLevel();
    void setLiveType (int t);

    // The tables belong to the core and outlive the chain.
    void setDiodeStage1SMeta (float minimum, float maximum, int count) { diodes.s.setMeta (minimum, maximum, count); }
    void setDiodeStage1STable (const float* samples) { diodes.s.setTable (samples); }
    void setDiodeStage1GMeta (float minimum, float maximum, int count) { diodes.g.setMeta (minimum, maximum, count); }
    void setDiodeStage1GTable (const float* samples) { diodes.g.setTable (samples); }
    void setDiodeStage1LMeta (float minimum, float maximum, int count) { diodes.l.setMeta (minimum, maximum, count); }
    void setDiodeStage1LTable (const float* samples) { diodes.l.setTable (samples); }
    void setOpamp1Table (const float* samples, int count, float minimum, float maximum)
    {
        opamp1.setTable (samples, count, minimum, maximum);
    }
    void setOpamp2Table (const float* samples, int count, float minimum, float maximum)
    {
        opamp2.setTable (samples, count, minimum, maximum);
    }

    void sendValues();
    void fixedSetup();

    // The stages, in their order of the chain.
    BluesDelvaneInputStage input;
    BluesDelvaneHighPass pole1;
    BluesDelvaneGainStage1 gainStage1;
    NL1TableReader5th opamp1;
    BluesDelvaneToneStackStage toneStack;
    BluesDelvaneDiodes diodes;
    BluesDelvaneHighPass pole2;
    BluesDelvaneGainStage2 gainStage2;
    NL1TableReader5th opamp2;
    BluesDelvaneToneLevelStage toneLevel;
    BluesDelvaneHighPass pole3;
    BluesDelvanePostToneLevelStage post;
    OnePole pole4;
    BluesDelvaneHighPass pole5;

    // The type the chain plays (diode curve, factor, second corner).
    int getLiveType() const { return liveType; }

private:
    void setCorner (OnePole& pole, double hz);

    int type = 0;
    float gain = 0.0f, tone = 0.0f, level = 0.0f;
    int liveType = 0;
    double factor = BluesDelvaneCircuit::outputFactor (0);
};

// Compiled once, in BluesDelvaneStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (BluesDelvaneAllStages)
