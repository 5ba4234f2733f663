#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/StageLaws.h"

#include <array>
#include <tuple>

// The filter stages of the Magnarch Distortion's three channels. Each stage
// stores its knob settings (0 until set); calc() hands the static design of
// them, the s-domain polynomials in ascending powers of s, denominator first,
// to its base through the knob stages' law. Nothing sounds before calc().

// A stage of `knobs` settings whose design is Derived::design (settings...,
// den, num).
template <class Derived, class Base, int knobs>
class MagnarchKnobStage : public Base
{
public:
    MagnarchKnobStage() { this->reset(); }

    void calc() override
    {
        double den[Base::order + 1] {}, num[Base::order + 1] {};
        std::apply ([&den, &num] (auto... k) { Derived::design (k..., den, num); }, settings);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

protected:
    std::array<float, knobs> settings {};
};

// The gain stages: an inverting op-amp stage whose 100 kOhm Gain pot (linear)
// sets both legs; fourth order, no DC. A coefficient of the polynomials is
// c0 + c1 g + c2 g^2 in the pot position g.
struct MagnarchGainPolynomials
{
    double den[5][3];
    double num[5][3];
};
void magnarchGainDesign (const MagnarchGainPolynomials& p, float gain, double* den, double* num);

extern const MagnarchGainPolynomials magnarchDriveGainPolynomials, magnarchGovernorGainPolynomials,
    magnarchShredGainPolynomials;

template <const MagnarchGainPolynomials& polynomials>
class MagnarchGainStage : public MagnarchKnobStage<MagnarchGainStage<polynomials>, ModSZBase4y, 1>
{
public:
    void setGain (float value) { this->settings[0] = value; }
    static void design (float gain, double* den, double* num) { magnarchGainDesign (polynomials, gain, den, num); }
};

class MagnarchDriveGainStage : public MagnarchGainStage<magnarchDriveGainPolynomials>
{
};
class MagnarchGovernorGainStage : public MagnarchGainStage<magnarchGovernorGainPolynomials>
{
};
class MagnarchShredGainStage : public MagnarchGainStage<magnarchShredGainPolynomials>
{
};

// Channel 0's level: a low-pass whose gain follows the linear Level pot
// (0.978 at 1).
class MagnarchDriveLevelStage : public MagnarchKnobStage<MagnarchDriveLevelStage, ModSZBase1y, 1>
{
public:
    void setLevel (float value) { settings[0] = value; }
    static void design (float level, double* den, double* num);
};

// Channel 1's level: the same kind of low-pass on the reverse base-9 taper
// (1 at Level 1).
class MagnarchGovernorLevelStage : public MagnarchKnobStage<MagnarchGovernorLevelStage, ModSZBase1y, 1>
{
public:
    void setLevel (float value) { settings[0] = value; }
    static void design (float level, double* den, double* num);
};

// Channel 2's level: a high-pass with its corner under 1 Hz whose passband
// gain follows the linear Level pot.
class MagnarchShredLevelStage : public MagnarchKnobStage<MagnarchShredLevelStage, ModSZBase1y, 1>
{
public:
    void setLevel (float value) { settings[0] = value; }
    static void design (float level, double* den, double* num);
};

// Channel 2's contour on the linear Mid pot: third order, unity at DC.
class MagnarchShredContourStage : public MagnarchKnobStage<MagnarchShredContourStage, ModSZBase3y, 1>
{
public:
    void setMid (float value) { settings[0] = value; }
    static void design (float mid, double* den, double* num);
};

// Channel 2's tone stack: the Low pot (audio taper) as a 100 kOhm leg, the
// High pot (linear) a 25 kOhm split; third order, second at Low 0.
class MagnarchShredToneStackStage : public MagnarchKnobStage<MagnarchShredToneStackStage, ModSZBase3y, 2>
{
public:
    void setLow (float value) { settings[0] = value; }
    void setHigh (float value) { settings[1] = value; }
    static void design (float low, float high, double* den, double* num);
};

// Channel 2's fixed networks around the contour: a resonant boost (num =
// den + 0.0484 s) and an inverting band-pass.
inline constexpr FixedAnalog<2> magnarchShredPreContourDesign { { 1.0, 0.010824, 5.00456e-6 },
                                                                { 1.0, 0.059224, 5.00456e-6 } };
inline constexpr FixedAnalog<2> magnarchShredPostContourDesign { { 1.0, 0.0221, 2.2e-6 }, { 0.0, -0.022, 0.0 } };
class MagnarchShredPreContourStage : public FixedAnalogStage<SZBase2s, magnarchShredPreContourDesign>
{
};
class MagnarchShredPostContourStage : public FixedAnalogStage<SZBase2s, magnarchShredPostContourDesign>
{
};

// Channels 0 and 1's tone stacks: the passive network of three 10 kOhm pots
// (Low, Mid, High) read at the High wiper, fifth order; its closed forms are
// generated (MagnarchCircuitForms). Channel 0's pots are linear and its C1
// 3.9 nF, channel 1's on the audio taper and 4.7 nF.
class MagnarchDriveToneStackStage : public MagnarchKnobStage<MagnarchDriveToneStackStage, ModSZBase5y, 3>
{
public:
    void setLow (float value) { settings[0] = value; }
    void setMid (float value) { settings[1] = value; }
    void setHigh (float value) { settings[2] = value; }
    static void design (float low, float mid, float high, double* den, double* num);
};

class MagnarchGovernorToneStackStage : public MagnarchKnobStage<MagnarchGovernorToneStackStage, ModSZBase5y, 3>
{
public:
    void setLow (float value) { settings[0] = value; }
    void setMid (float value) { settings[1] = value; }
    void setHigh (float value) { settings[2] = value; }
    static void design (float low, float mid, float high, double* den, double* num);
};
