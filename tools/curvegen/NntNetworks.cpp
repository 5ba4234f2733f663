/*
 * Turns the filter designs of the amp stages into Rational polynomials and measures how much each
 * path between two curves can amplify. Fixed designs are copied once into constants, while
 * knob-dependent ones are designed anew for each position a search asks for. ampB and ampC
 * multiply the sections of a path first and take the peak of the product, since multiplying
 * separate peaks would overstate the gain of sections that peak at different frequencies. Where
 * channels share a tube, the larger of their gains counts.
 */
#include "NntNetworks.h"

#include "modules/amps/nnt/NNTStages.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace NntNetworks
{
namespace
{
using NetworkGains::constant;
using NetworkGains::highPass;
using NetworkGains::lowPass;
using NetworkGains::peak;
using NetworkGains::peakOverKnob;
using NetworkGains::peakOverKnobs;
using NetworkGains::Rational;

// Amp B's and C's networks as their stages design them.
template <int N>
Rational ofDesign (const FixedAnalog<N>& d)
{
    // Coefficients are copied in their stored order, so a design has to hold them in ascending
    // powers of s, as Rational expects.
    return { { std::begin (d.num), std::end (d.num) }, { std::begin (d.den), std::end (d.den) } };
}

template <int N>
Rational ofKnob (void (*design) (float, double*, double*), float knob)
{
    // The parentheses matter: they make N + 1 zeros, where braces would make a list holding the
    // single value N + 1.
    Rational h { std::vector<double> (N + 1), std::vector<double> (N + 1) };
    // The denominator goes first, the reverse of Rational's member order; swapping them would
    // invert the gain. N has to match the order of the design, since the pointers carry no length.
    design (knob, h.den.data(), h.num.data());
    return h;
}

Rational bChannel1Gain (float knob)
{
    return ofKnob<2> (NNTDesigns::bCh1Gain, knob);
}

Rational bChannel2Gain (float knob)
{
    return ofKnob<3> (NNTDesigns::bCh2Gain, knob);
}

Rational bChannel3Gain (float knob)
{
    return ofKnob<3> (NNTDesigns::bCh3Gain, knob);
}

Rational cChannel1Gain (float knob)
{
    return ofKnob<2> (NNTDesigns::cCh1Gain, knob);
}

Rational cChannel2Gain (float knob)
{
    return ofKnob<1> (NNTDesigns::cCh2Gain, knob);
}

Rational cChannel3Gain (float knob)
{
    return ofKnob<2> (NNTDesigns::cCh3Gain, knob);
}

const Rational bPreTube1 = ofDesign (NNTDesigns::bPreTube1);
const Rational bChannel1PreGain = ofDesign (NNTDesigns::bCh1PreGain);
// ampB uses this one network for channels 1 and 2 alike.
const Rational bPostTube2 = ofDesign (NNTDesigns::bCh1PostTube2);
const Rational bChannel1PreToneStack = ofDesign (NNTDesigns::bCh1PreToneStack);
const Rational bChannel2PreToneStack = ofDesign (NNTDesigns::bCh2PreToneStack);
const Rational bChannel3PostTube2 = ofDesign (NNTDesigns::bCh3PostTube2);
// Amp B's channel 3 takes this network from a design with the prefix a, unlike its neighbours.
const Rational bChannel3PostTube4 = ofDesign (NNTDesigns::aPostTube4);
const Rational bChannel3PostTube5 = ofDesign (NNTDesigns::bCh3PostTube5);
const Rational bChannel3PreToneStack = ofDesign (NNTDesigns::bCh3PreToneStack);
const Rational bPreTube7 = ofDesign (NNTDesigns::bPreTube7);
const Rational bPostTube7 = ofDesign (NNTDesigns::bPostTube7);

const Rational cChannel1PostTube2 = ofDesign (NNTDesigns::cCh1PostTube2);
const Rational cChannel2PostTube2 = ofDesign (NNTDesigns::cCh2PostTube2);
const Rational cPostTube3 = ofDesign (NNTDesigns::cCh12PostTube3);
const Rational cPostTube4 = ofDesign (NNTDesigns::cCh12PostTube4);
const Rational cChannel2PreToneStack = ofDesign (NNTDesigns::cCh2PreToneStack);
const Rational cChannel3PreGain = ofDesign (NNTDesigns::cCh3PreGain);
const Rational cChannel3PostTube2 = ofDesign (NNTDesigns::cCh3PostTube2);
const Rational cChannel3PostTube4 = ofDesign (NNTDesigns::cCh3PostTube4);
const Rational cChannel3PostTube5 = ofDesign (NNTDesigns::cCh3PostTube5);
const Rational cChannel3PostTube6 = ofDesign (NNTDesigns::cCh3PostTube6);
const Rational cChannel3PreToneStack = ofDesign (NNTDesigns::cCh3PreToneStack);

// Both power amps: the inverter's filters, and the feedback's high-pass.
const Rational behindInverter = lowPass (12865.0) * highPass (15.39);
// Zero at DC, so a feedback network with a finite gain there contributes no DC to the peak.
const Rational feedbackHighPass = highPass (3.38627);
} // namespace

Rational ampBFeedback (float presence, float resonance)
{
    // Third order, hence four coefficients each; the denominator is passed first, as in ofKnob.
    Rational h { std::vector<double> (4), std::vector<double> (4) };
    NNTDesigns::bPresenceResonance (presence, resonance, h.den.data(), h.num.data());
    return h;
}

Rational ampCFeedback (float presence, float resonance)
{
    // Local arrays are enough because the returned vectors copy them. The denominator comes first
    // in the call but second in the result.
    double den[4], num[4];
    NNTDesigns::cPresenceResonance (presence, resonance, den, num);
    return { { num, num + 4 }, { den, den + 4 } };
}

AmpB ampB()
{
    // Each channel has its own gain network, so each is searched over its knob before the two
    // peaks are compared.
    const auto channel1 = [] (float g) { return lowPass (12885.0) * bChannel1PreGain * bChannel1Gain (g); };
    const auto channel2 = [] (float g) { return lowPass (12885.0) * highPass (7.234) * bChannel2Gain (g); };
    // The members have no initial values, so each one has to be assigned before the return.
    AmpB b;
    b.toFirst = peak (bPreTube1);
    b.toSecond = std::max (peakOverKnob (channel1), peakOverKnob (channel2));
    b.toThird = peak (lowPass (16000.0) * bPostTube2);
    b.toChannel3Second = peakOverKnob ([] (float g) { return lowPass (12885.0) * bChannel3Gain (g); });
    // The constant only scales the peak: a network peaking at 2 would give 0.117375.
    b.toChannel3Third = peak (lowPass (2522.0) * bChannel3PostTube2 * constant (0.0586875));
    b.toChannel3Fourth = peak (lowPass (16000.0) * highPass (21.922));
    b.toChannel3Fifth = peak (lowPass (4050.0) * bChannel3PostTube4);
    b.toChannel3Sixth = peak (lowPass (4749.0) * bChannel3PostTube5);
    // The common tail of the driver paths. The tone stack enters as its bound of 1.0 at every
    // frequency, so its knobs need no search.
    const auto driverInput = constant (toneStack) * bPreTube7;
    b.toDriverFromThird = std::max (peak (lowPass (7368.0) * bChannel1PreToneStack * driverInput),
                                    peak (lowPass (7368.0) * bChannel2PreToneStack * driverInput));
    b.toDriverFromSixth = peak (lowPass (16000.0) * bChannel3PreToneStack * driverInput);
    b.toInverter = peak (lowPass (16000.0) * bPostTube7 * highPass (7.23));
    // Slightly below 1: the two filters peak together near 445 Hz, at 12865 / (12865 + 15.39) =
    // 0.9988.
    b.toPowerTubes = peak (behindInverter);
    // Presence is the coarsely stepped knob of this search and resonance the fine one, following
    // the argument order.
    b.feedback = peakOverKnobs ([] (float p, float r) { return ampBFeedback (p, r) * feedbackHighPass; });
    return b;
}

AmpC ampC()
{
    AmpC c;
    c.toSecond = std::max (peakOverKnob ([] (float g) { return lowPass (16000.0) * cChannel1Gain (g); }),
                           peakOverKnob ([] (float g) { return lowPass (16000.0) * cChannel2Gain (g); }));
    c.toThird = std::max (peak (lowPass (16000.0) * cChannel1PostTube2), peak (lowPass (16000.0) * cChannel2PostTube2));
    c.toFourth = peak (lowPass (8726.0) * cPostTube3);
    // No high-pass is added here, so the gain at DC counts; toInverterFromFourth puts one behind
    // the same network, which removes it.
    c.toFifth = peak (lowPass (16000.0) * cPostTube4);
    c.toZener = peakOverKnob ([] (float g) { return lowPass (12890.0) * cChannel3PreGain * cChannel3Gain (g); });
    c.toChannel3Third = peak (lowPass (16000.0) * cChannel3PostTube2 * constant (0.2));
    c.toChannel3Fourth = peak (lowPass (1665.0) * highPass (21.922));
    c.toChannel3Fifth = peak (lowPass (16000.0) * cChannel3PostTube4);
    c.toChannel3Sixth = peak (lowPass (16000.0) * cChannel3PostTube5);
    // Amp C's three output paths share this tail and lead straight to the inverter, with no driver
    // gain between as in Amp B.
    const auto powerAmpInput = constant (toneStack) * highPass (7.23);
    c.toInverterFromFourth = peak (lowPass (16000.0) * cPostTube4 * powerAmpInput);
    c.toInverterFromFifth = peak (lowPass (16000.0) * cChannel2PreToneStack * powerAmpInput);
    c.toInverterFromSixth = peak (lowPass (16000.0) * cChannel3PostTube6 * cChannel3PreToneStack * powerAmpInput);
    c.toPowerTubes = peak (behindInverter);
    c.feedback = peakOverKnobs ([] (float p, float r) { return ampCFeedback (p, r) * feedbackHighPass; });
    return c;
}
} // namespace NntNetworks
