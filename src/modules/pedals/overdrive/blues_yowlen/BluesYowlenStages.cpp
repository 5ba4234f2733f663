/*
 * Computes the coefficients of the input gain, clipping and tone and level circuits from capacitor
 * companion models, and passes them to the playing stages as one set. The setters store values;
 * publish designs a complete set from them and releases it, and take installs the newest set along
 * with its type, output factor and any request to clear. Because these travel together, the chain
 * does not mix the coefficients of one type with the factor of another.
 */
#include "modules/pedals/overdrive/blues_yowlen/BluesYowlenStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

QORBIT_CHAIN_OBJECT (BluesYowlenAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<BluesYowlenAllStages>)

namespace
{
constexpr double nano = 1.0e-9, pico = 1.0e-12, micro = 1.0e-6;
// The 1 MOhm legs to ground.
constexpr double groundLeg = 1.0e-6;

// The companion conductance of a capacitor.
double companion (double fs, double farads)
{
    // Trapezoidal rule: 10 nF at 96 kHz gives 2 x 96000 x 1e-8 = 1.92 mS. It grows with the rate,
    // so every design must be redone when the rate changes.
    return 2.0 * fs * farads;
}

// (81^(1 - g) - 1) x 0.0125: 1 at g = 0, 0 at g = 1.
double reverseAudioTaper (float gain)
{
    return StageLaws::audioTaperDouble (1.0 - (double) gain);
}
} // namespace

// ---- input gain stage -------------------------------------------------------

BYLInputGainCircuit::Components BYLInputGainCircuit::components (int type, float gain)
{
    const double g = (double) gain;
    // The third value is the gain-dependent resistance. The linear cases that start at zero add 1
    // ohm, which keeps its reciprocal finite at gain 0. In types 4 and 8 it takes the part of the
    // pot that the clipper does not: for type 4 at half gain, 135 kOhm here and 15 kOhm there.
    switch (type)
    {
        case 1: return { 33000.0, 27000.0, 100000.0 * g + 100000.0, 22.0 * nano, 10.0 * nano, 100.0 * pico };
        case 2: return { 3300.0, 4700.0, 99999.0 * g + 1.0, 47.0 * nano, 10.0 * nano, 47.0 * pico };
        case 3: return { 10000.0, 11000.0, 99999.0 * g + 1.0, 10.0 * nano, 10.0 * nano, 1.0 * pico };
        case 4:
            return { 30100.0, 28700.0, 150000.0 * (1.0 - reverseAudioTaper (gain)) + 133000.0, 10.0 * nano, 10.0 * nano,
                     100.0 * pico };
        case 6: return { 4700.0, 3300.0, 99999.0 * g + 1.0, 100.0 * nano, 10.0 * nano, 51.0 * pico };
        case 7: return { 33000.0, 27000.0, 100000.0 * g + 470000.0, 10.0 * nano, 10.0 * nano, 47.0 * pico };
        case 8:
            return { 33000.0, 27000.0, 99999.0 * (1.0 - reverseAudioTaper (gain)) + 1.0, 10.0 * nano, 10.0 * nano,
                     10.0 * pico };
        case 9: return { 33000.0, 27000.0, 100000.0 * g + 47000.0, 1.0 * micro, 10.0 * nano, 47.0 * pico };
        default: return { 3300.0, 4700.0, 99999.0 * g + 1.0, 10.0 * nano, 10.0 * nano, 47.0 * pico };
    }
}

BYLInputGainCircuit::Coefficients BYLInputGainCircuit::design (int type, float gain, double fs)
{
    const auto parts = components (type, gain);
    // c2 supplies both g2 and g3, so a change to it moves two capacitors.
    const double g1 = companion (fs, parts.c1), g2 = companion (fs, parts.c2), g3 = companion (fs, parts.c2),
                 g4 = companion (fs, parts.c4);
    const double ga = 1.0 / parts.ra, gb = 1.0 / parts.rb, gg = 1.0 / parts.rg;
    const double s = g2 + g3 + gb, d = (ga + g2) * s;
    Coefficients c;
    c.inX = g1 / (g1 + groundLeg);
    c.inJ = 1.0 / (g1 + groundLeg);
    c.ga = ga;
    c.gb = gb;
    c.g2 = g2;
    c.invS = 1.0 / s;
    c.g2OverD = g2 / d;
    // d is (ga + g2)(g2 + g3 + gb), which exceeds g2 squared for positive parts, so the loop's
    // divisor stays between 0 and 1 and cannot vanish.
    c.invLoop = 1.0 / (1.0 - g2 * g2 / d);
    c.invB = 1.0 / (ga + g2);
    c.sumA = ga + gb + gg + g4;
    c.invO = 1.0 / (gg + g4);
    c.twoG1 = 2.0 * g1;
    c.twoG2 = 2.0 * g2;
    c.twoG3 = 2.0 * g3;
    c.twoG4 = 2.0 * g4;
    return c;
}

// Clears the stage's state on every call, even for an unchanged type.
void BYLInputGainStage::setType (int value)
{
    type = value;
    resetBuffer();
}

// ---- clipping stage -----------------------------------------------------------

double BYLSoftClipper::gainResistance (int type, float gain)
{
    // The resistance falls to 0 at full gain. At half gain type 1 gives 33333.33 x (3 - 1) x
    // 0.125, about 8333 ohms, and the linear default 50000.
    const double g = (double) gain;
    switch (type)
    {
        case 1: return 33333.33 * (std::pow (9.0, 1.0 - g) - 1.0) * 0.125;
        case 4: return 150000.0 * reverseAudioTaper (gain);
        case 8: return 100000.0 * reverseAudioTaper (gain);
        default: return 100000.0 * (1.0 - g);
    }
}

// Rises from 0.1 at gain 0 to 1 at gain 1, passing about 0.5 halfway; the offset keeps some drive
// at the bottom of the knob.
float BYLSoftClipper::driveScale (float gain)
{
    return (std::pow (1.56f, gain) - 1.0f) * 0.9f / 0.56f + 0.1f;
}

BYLSoftClipper::Coefficients BYLSoftClipper::design (int type, float gain, double fs)
{
    // The fixed 10 kOhm in series bounds g at 1e-4, even where the gain resistance is 0.
    const double gc = companion (fs, couplingFarads), g = 1.0 / (10000.0 + gainResistance (type, gain));
    return { gc / (gc + g), 1.0 / (gc + g), 2.0 * gc, (double) driveScale (gain) };
}

// ---- tone and level stage -------------------------------------------------------

BYLToneLevelCircuit::Components BYLToneLevelCircuit::components (int type)
{
    switch (type)
    {
        case 1: return { 25000.0, 6800.0, 25000.0, 10.0 * nano, 1.0 * micro };
        case 2: return { 25000.0, 6800.0, 1.0, 10.0 * nano, 2.2 * micro };
        case 3: return { 20000.0, 5600.0, 1.0, 10.0 * nano, 100.0 * nano };
        case 4: return { 25000.0, 9350.0, 1.0, 10.0 * nano, 1.0 * micro };
        // Its coupling is a direct connection: the capacitor of a million
        // farads would be an integrator that never decays in double.
        case 5: return { 25000.0, 6800.0, 1.0, 22.0 * nano, 0.0 };
        case 7: return { 25000.0, 6800.0, 1.0, 10.0 * nano, 1.0 * micro };
        case 8: return { 25000.0, 6800.0, 5000.0, 10.0 * nano, 2.2 * micro };
        case 9: return { 25000.0, 6800.0, 25000.0, 10.0 * nano, 4.7 * micro };
        default: return { 25000.0, 6800.0, 1.0, 10.0 * nano, 100.0 * nano };
    }
}

// Both legs are later inverted, so neither may reach 0: the first keeps 1000 ohms at tone 1, the
// second 1e-11 at tone 0. With rt at 25000, half travel gives 13500 and 12500.
std::array<double, 2> BYLToneLevelCircuit::toneLegs (double rt, float tone)
{
    const double t = (double) tone;
    return { rt * (1.0 - t) + 1000.0, (rt - 1e-11) * t + 1e-11 };
}

// Equals lower / (lower + upper). At level 0.5 the taper gives 0.1, so 10 kOhm against 90 kOhm
// passes 0.1 of the signal. The 1e-20 terms keep both reciprocals finite at the ends.
double BYLToneLevelCircuit::levelShare (float level)
{
    const double h = StageLaws::audioTaperDouble ((double) level);
    const double lower = 100000.0 * h + 1e-20, upper = 100000.0 * (1.0 - h) + 1e-20;
    return (1.0 / upper) / (1.0 / upper + 1.0 / lower);
}

// Solves a node fed through g1, with gc and g2 in series from it to ground. The first two weights
// give the node voltage from the input and the capacitor's stored current, the next two the
// capacitor voltage. With all three conductances at 1, den is 3 and the weights are 2/3, 1/3, 1/2
// and 1/2.
BYLToneLevelCircuit::Section BYLToneLevelCircuit::section (double g1, double g2, double gc)
{
    const double den = g1 * (gc + g2) + g2 * gc;
    return { g1 * (gc + g2) / den, g2 / den, g2 / (gc + g2), 1.0 / (gc + g2), 2.0 * gc };
}

BYLToneLevelCircuit::Coefficients BYLToneLevelCircuit::design (int type, float tone, float level, double fs)
{
    const auto parts = components (type);
    const auto legs = toneLegs (parts.rt, tone);
    const double gc = companion (fs, parts.c);
    Coefficients c;
    c.tone = section (1.0 / legs[0], 1.0 / legs[1], gc);
    c.second = section (1.0 / parts.rx, 1.0 / parts.ry, gc);
    c.share = levelShare (level);
    // A cout of 0 marks a direct connection, as in type 5, and the output capacitor's weights are
    // then not computed.
    c.coupled = parts.cout > 0.0;
    if (c.coupled)
    {
        const double gOut = companion (fs, parts.cout);
        c.outX = gOut / (gOut + groundLeg);
        c.outJ = 1.0 / (gOut + groundLeg);
        c.twoGOut = 2.0 * gOut;
    }
    return c;
}

void BYLToneLevelStage::setType (int value)
{
    type = value;
    resetBuffer();
}

// ---- the whole circuit --------------------------------------------------------------

double BluesYowlenAllStages::outputFactor (int type)
{
    // Type 5 plays at 1.2 in mono as in stereo: one signal, one level.
    constexpr double factors[] { 1.0, 0.8, 2.0, 0.9, 0.6, 1.2, 1.0, 0.5, 0.8, 0.8 };
    return type >= 0 && type <= 9 ? factors[type] : 1.0;
}

// Counts changes instead of setting a flag, so going from 0 to 3 and back before the next take
// still clears: the type matches again, but the count has moved by two.
void BluesYowlenAllStages::setType (int value)
{
    if (value != type)
        ++clearRequests;
    type = value;
}

void BluesYowlenAllStages::sendValues()
{
    input.setType (type);
    input.setGainPot (gain);
    clipper.setType (type);
    clipper.setGainPot (gain);
    tone.setType (type);
    tone.setTonePot (tonePot);
    tone.setLevelPot (level);
}

// Publishes and takes in one call, with playing false, so the tone stage jumps to its new set
// without a glide.
void BluesYowlenAllStages::onCalc()
{
    publish();
    take (false);
}

// Fills the back set completely before releasing it. Each design uses the rate of its own stage,
// so the rates must be in place first.
void BluesYowlenAllStages::publish()
{
    auto& set = sets.back();
    set.input = BYLInputGainStage::design (type, gain, (double) input.getSampleRate());
    set.clipper = BYLSoftClipper::design (type, gain, (double) clipper.getSampleRate());
    set.tone = BYLToneLevelStage::design (type, tonePot, level, (double) tone.getSampleRate());
    set.type = type;
    set.clears = clearRequests;
    sets.publish();
}

// Without a new set everything stays as it is. A knob move during play glides the tone stage,
// while a change of type installs it at once, since its state is about to be cleared. That choice
// reads clearsSeen, so the update of the count has to stay below it.
void BluesYowlenAllStages::take (bool playing)
{
    if (! sets.update())
        return;
    const auto& set = sets.front();
    input.install (set.input);
    clipper.install (set.clipper);
    // A cleared tone stage starts on its new set.
    if (playing && set.clears == clearsSeen)
        tone.glideTo (set.tone);
    else
        tone.install (set.tone);
    liveType = set.type;
    opAmpCurves = hasOpAmpCurves (set.type);
    factor = outputFactor (set.type);
    if (set.clears != clearsSeen)
    {
        clearsSeen = set.clears;
        input.resetBuffer();
        tone.resetBuffer();
    }
}
