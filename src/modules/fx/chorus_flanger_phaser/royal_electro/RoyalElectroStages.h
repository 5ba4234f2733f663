#pragma once

#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"

// The networks of the Royal and Electro flangers, in ascending powers of s.
namespace RoyalDesigns
{
// Gain 0.985 at DC, about +2.5 dB through the mids, -16.5 dB at 20 kHz.
inline constexpr FixedAnalog<2> inputFilter { { 1.015e-08, 1.0165e-10, 1.5e-15 }, { 1e-08, 1.36e-10, 0.0 } };
// Inverting treble boost: -1.083 in the lows, +19.3 dB at 10 kHz.
inline constexpr FixedAnalog<2> preEmphasis { { 5170.0, 0.132775, 5.814088e-07 }, { -5600.0, -1.23704, 0.0 } };
// Second-order high-pass on the delayed signal: -0.95 dB at 100 Hz.
inline constexpr FixedAnalog<2> wetFilter { { 1.0, 0.00489209, 1.131196e-06 }, { 0.0, 0.0044, 1.131196e-06 } };
} // namespace RoyalDesigns

namespace ElectroDesigns
{
// Inverting, no DC: -1 dB at 100 Hz, +7.1 dB at 5 kHz, -7.6 dB at 20 kHz.
inline constexpr FixedAnalog<3> dryPreEmphasis { { 1e-06, 3.42395e-09, 2.50152e-13, 2.2176e-18 },
                                                 { 0.0, -3.30165e-09, -5.61e-13, 0.0 } };
// Inverting treble cut: -0.625 in the lows, pole near 947 Hz, zero near 2340 Hz.
inline constexpr FixedAnalog<1> dryDeEmphasis { { 160000.0, 26.88 }, { -100000.0, -6.8 } };
} // namespace ElectroDesigns

using RoyalInputFilter = FixedAnalogStage<SZBase2s, RoyalDesigns::inputFilter, FixedLaw::asDesigned>;
using RoyalPreEmphasis = FixedAnalogStage<SZBase2s, RoyalDesigns::preEmphasis, FixedLaw::asDesigned>;
// Gliding base, fixed set: its first set after a coefficient reset applies at once.
using RoyalWetFilter = FixedAnalogStage<SZBase2x, RoyalDesigns::wetFilter, FixedLaw::asDesigned>;
using ElectroDryPreEmphasis = FixedAnalogStage<SZBase3s, ElectroDesigns::dryPreEmphasis, FixedLaw::asDesigned>;
using ElectroDryDeEmphasis = FixedAnalogStage<SZBase1s, ElectroDesigns::dryDeEmphasis, FixedLaw::asDesigned>;

// The feedback pot of both kinds: a 10 kOhm reverse-log pot, w = 0, 0.9, 1 at
// Feedback 0, 0.5, 1.
namespace RoyalElectroLaws
{
float feedbackTaper (float feedback);
}

// The Royal's regeneration band-pass: the Feedback pot (Ra = (1 - w) 10 kOhm
// to one side, Rb the rest) in a three-capacitor network, peaking near 690 Hz.
// A new Feedback set glides in; a coefficient reset forgets only the value,
// so after the first set every later one glides (it sits in the loop).
class RoyalFeedbackFilter : public SZBase3x
{
public:
    RoyalFeedbackFilter() { reset(); }

    // The Feedback value, 0..1; calc() makes it heard.
    void setFeedback (float value) { feedback = value; }
    void resetCoeffs() override { feedback = 0.0f; }
    void calc() override;

    // The network's polynomials at a Feedback value, s^0 .. s^3.
    static void design (float feedback, double (&den)[4], double (&num)[4]);

private:
    float feedback = 0.0f;
};

// The Electro's regeneration pre-emphasis: 1 at DC, approaching the pot's
// position above a few hundred hertz. The trim's 100 kOhm stands in series
// with the pot until set up (trim 1 shorts it). A coefficient reset forgets
// the trim and the value only, so every set after the first glides.
class ElectroFeedbackPreEmphasis : public SZBase2x
{
public:
    ElectroFeedbackPreEmphasis() { reset(); }

    void setFeedback (float value) { feedback = value; }
    void setFeedbackTrim (float value) { trim = value; }
    void resetCoeffs() override
    {
        feedback = 0.0f;
        trim = 0.0f;
    }
    void calc() override;

    // The network's polynomials at a Feedback value and trim, s^0 .. s^2.
    static void design (float feedback, float trim, double (&den)[3], double (&num)[3]);

private:
    float feedback = 0.0f;
    float trim = 0.0f;
};
