#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageLaws.h"

// The NNT networks: fixed couplings, the knob-driven gain stages, the tone
// stack with its master and the power amps' presence and resonance network.
// Pot legs are formed in single precision, the polynomials in double
// (ascending powers of s, denominator first).

namespace NNTDesigns
{
// The legs of a pot on its knob value, in Ohm.
struct GainLegs
{
    double lower, upper;
};
GainLegs mark1Ch1GainLegs (float gain);
GainLegs mark1GainLegs (float gain); // channels 2 and 3

void mark1Ch1Gain (float gain, double* den, double* num); // order 5
void mark1Ch2Gain (float gain, double* den, double* num); // order 4
void mark1Ch3Gain (float gain, double* den, double* num); // order 3

// The master's lower leg: a 1 MOhm pot on a double taper, steep near 0.
double masterLeg (float master);
// Order 3.
void mark1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);

// Presence: 10 kOhm at 0, 0 at 1. Resonance: 0 at 0, 1 MOhm at 1.
double presenceLeg (float presence);
double resonanceLeg (float resonance);
// Order 3 (2 at Resonance 0).
void mark1PresenceResonance (float presence, float resonance, double* den, double* num);

// Amp C's feedback network: Presence as Amp A's, Resonance on the 81 law.
double mark3ResonanceLeg (float resonance);
void mark3PresenceResonance (float presence, float resonance, double* den, double* num);

// A treble, mid and bass stack (250 kOhm treble, 25 kOhm mid) on a 1 MOhm
// master loaded by 10 MOhm; what the channels differ in. The laws give the
// bass pot's share and the master's lower share of their travel.
struct Mark3ToneStackRow
{
    double r1, c1, c2, c3, rb;
    float (*bass) (float);
    float (*master) (float);
};
extern const Mark3ToneStackRow mark3Ch1ToneStack, mark3Ch2ToneStack, mark3Ch3ToneStack;
// Order 3 (2 at Bass 0 with Mid 1).
void mark3ToneStackMaster (const Mark3ToneStackRow& row, float low, float mid, float high, float master, double* den,
                           double* num);
void mark3Ch1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
void mark3Ch2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
void mark3Ch3ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);

inline constexpr FixedAnalog<1> mark1PostTube2 { { 1.0, 0.01431 }, { 0.0, 0.000225 } };
inline constexpr FixedAnalog<1> mark1Ch3PostTube2 { { 1.0, 0.0324 }, { 0.0, 0.00125 } };
inline constexpr FixedAnalog<1> mark1PostTube4 { { 1.0, 0.0242 }, { 0.0, 0.0022 } };
inline constexpr FixedAnalog<1> mark1PostTube5 { { 1.0, 0.3399 }, { 0.0, 0.012 } };
inline constexpr FixedAnalog<2> mark1PreToneStack { { 1.0, 0.011866, 8.61322e-6 }, { 0.0, 0.000726, 3.4122e-7 } };
inline constexpr FixedAnalog<2> mark1PreTube7 { { 1.0, 1.085, 0.05165 }, { 0.0, 0.0, 0.05 } };
inline constexpr FixedAnalog<2> mark1PostTube7 { { 1.0, 0.638817, 4.0596e-6 }, { 0.0, 0.2388, 4.0596e-6 } };

// NNT Amp B. Its gain pots are 1 MOhm: channel 1 on the 361 law, order 2;
// channel 2 on the 32 law, order 3.
void mark2Ch1Gain (float gain, double* den, double* num);
void mark2Ch2Gain (float gain, double* den, double* num);
// Channels 1 and 2 share one tone stack network; their masters differ in law.
double mark2Ch1MasterLeg (float master);
double mark2Ch2MasterLeg (float master);
void mark2Ch1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
void mark2Ch2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
// Mark 1's network with its own digits of one constant.
void mark2PresenceResonance (float presence, float resonance, double* den, double* num);

// b1 is one unit in the last place below 0.1, as designed.
inline constexpr FixedAnalog<2> mark2PreTube1 { { 1.0, 0.10100039, 3.9e-8 }, { 0.0, 0.09999999999999999, 0.0 } };
inline constexpr FixedAnalog<2> mark2PreTube7 { { 1.0, 3.4177, 0.1585122 }, { 0.0, 0.0, 0.1551 } };
inline constexpr FixedAnalog<2> mark2PostTube7 { { 1.0, 1.585017, 9.945e-6 }, { 0.0, 0.585, 9.945e-6 } };
inline constexpr FixedAnalog<3> mark2Ch1PreGain { { 1.492e6, 13938.7806, 21.01543093152, 4.943777344e-05 },
                                                  { 0.0, 484.0, 0.3307172, 4.943777344e-05 } };
inline constexpr FixedAnalog<1> mark2Ch1PostTube2 { { 1.0, 0.01518 }, { 0.0, 0.00484 } };
inline constexpr FixedAnalog<3> mark2Ch1PreToneStack { { 43000.0, 1917.333, 5.519158722, 0.000727806761352 },
                                                       { 0.0, 108.9, 0.30258954, 2.139401484e-05 } };
inline constexpr FixedAnalog<2> mark2Ch2PreToneStack { { 1.0, 0.042405, 6.115824e-6 }, { 0.0, 0.0033, 2.3958e-7 } };
} // namespace NNTDesigns

// A tone stack with its master: four knobs, one network.
using ToneMasterDesign = void (*) (float low, float mid, float high, float master, double* den, double* num);

template <class Base, ToneMasterDesign design>
class NNTToneStackMaster : public Base
{
public:
    NNTToneStackMaster() { this->reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true, .master = true };

    void setLow (float v) { low = v; }
    void setMid (float v) { mid = v; }
    void setHigh (float v) { high = v; }
    void setMaster (float v) { master = v; }

    void calc() override
    {
        double den[Base::order + 1] {}, num[Base::order + 1] {};
        design (low, mid, high, master, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float low = 0.0f, mid = 0.0f, high = 0.0f, master = 0.0f;
};

// The feedback network of a power amp on its Presence and Resonance knobs.
using PresenceResonanceDesign = void (*) (float presence, float resonance, double* den, double* num);

template <class Base, PresenceResonanceDesign design>
class NNTPresenceResonance : public Base
{
public:
    NNTPresenceResonance() { this->reset(); }
    static constexpr StageKnobs chainKnobs { .presence = true };

    void setPresence (float v) { presence = v; }
    void setResonance (float v) { resonance = v; }

    void calc() override
    {
        double den[Base::order + 1] {}, num[Base::order + 1] {};
        design (presence, resonance, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float presence = 0.0f, resonance = 0.0f;
};

using Mark1Ch1GainStage = KnobStage<ModSZBase5y, NNTDesigns::mark1Ch1Gain, StagePot::gain>;
using Mark1Ch2GainStage = KnobStage<ModSZBase4y, NNTDesigns::mark1Ch2Gain, StagePot::gain>;
using Mark1Ch3GainStage = KnobStage<ModSZBase3y, NNTDesigns::mark1Ch3Gain, StagePot::gain>;
// The three channels' tone stacks are one network.
using Mark1Ch1ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark1ToneStackMaster>;
using Mark1Ch2ToneStackMasterStage = Mark1Ch1ToneStackMasterStage;
using Mark1Ch3ToneStackMasterStage = Mark1Ch1ToneStackMasterStage;
using Mark1PresenceResonanceStage = NNTPresenceResonance<ModSZBase3y, NNTDesigns::mark1PresenceResonance>;

// One network over three component rows.
using Mark3Ch1ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark3Ch1ToneStackMaster>;
using Mark3Ch2ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark3Ch2ToneStackMaster>;
using Mark3Ch3ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark3Ch3ToneStackMaster>;
using Mark3PresenceResonanceStage = NNTPresenceResonance<ModSZBase3y, NNTDesigns::mark3PresenceResonance>;

using Mark1PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark1PostTube2>;
using Mark1Ch3PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark1Ch3PostTube2>;
using Mark1PostTube4Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark1PostTube4>;
using Mark1PostTube5Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark1PostTube5>;
using Mark1PreToneStackStage = FixedAnalogStage<SZBase2s, NNTDesigns::mark1PreToneStack>;
using Mark1PreTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::mark1PreTube7>;
using Mark1PostTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::mark1PostTube7>;

using Mark2PreTube1Stage = FixedAnalogStage<SZBase2s, NNTDesigns::mark2PreTube1>;
using Mark2PreTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::mark2PreTube7>;
using Mark2PostTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::mark2PostTube7>;
using Mark2PresenceResonanceStage = NNTPresenceResonance<ModSZBase3y, NNTDesigns::mark2PresenceResonance>;

using Mark2Ch1PreGainStage = FixedAnalogStage<SZBase3s, NNTDesigns::mark2Ch1PreGain>;
using Mark2Ch1PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark2Ch1PostTube2>;
using Mark2Ch1PreToneStackStage = FixedAnalogStage<SZBase3s, NNTDesigns::mark2Ch1PreToneStack>;
using Mark2Ch1GainStage = KnobStage<ModSZBase2y, NNTDesigns::mark2Ch1Gain, StagePot::gain>;
using Mark2Ch1ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark2Ch1ToneStackMaster>;

using Mark2Ch2GainStage = KnobStage<ModSZBase3y, NNTDesigns::mark2Ch2Gain, StagePot::gain>;
using Mark2Ch2PreToneStackStage = FixedAnalogStage<SZBase2s, NNTDesigns::mark2Ch2PreToneStack>;
using Mark2Ch2ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark2Ch2ToneStackMaster>;

// NNT Amp C's preamps: the Gain networks as polynomials in the pot's taper
// t, and the fixed couplings.
namespace NNTDesigns
{
void mark3Ch1Gain (float gain, double* den, double* num); // order 2, t on the 5.445 law
void mark3Ch2Gain (float gain, double* den, double* num); // order 1, t on the 5.445 law
void mark3Ch3Gain (float gain, double* den, double* num); // order 2 (1 at Gain 1), t on the 361 law

inline constexpr FixedAnalog<1> mark3Ch1PostTube2 { { 190000.0, 759.0 }, { 0.0, 18.0 } };
inline constexpr FixedAnalog<1> mark3Ch2PostTube2 { { 900000.0, 1881.0 }, { 0.0, 594.0 } };
inline constexpr FixedAnalog<1> mark3Ch12PostTube3 { { 1.0, 0.001881 }, { 0.0, 0.000594 } };
inline constexpr FixedAnalog<1> mark3Ch12PostTube4 { { 1010000.0, 54868.0 }, { 580000.0, 14190.0 } };
inline constexpr FixedAnalog<1> mark3Ch2PreToneStack { { 1.0, 0.00086 }, { 1.0, 0.00043 } };
inline constexpr FixedAnalog<1> mark3Ch3PreGain { { 1.00083e-6, 2.3904e-10 }, { 1e-6, 5.644e-11 } };
inline constexpr FixedAnalog<1> mark3Ch3PostTube2 { { 1.0, 0.001285 }, { 0.0, 0.00048 } };
inline constexpr FixedAnalog<1> mark3Ch3PostTube4 { { 1.0, 0.0253 }, { 0.0, 0.0033 } };
inline constexpr FixedAnalog<1> mark3Ch3PostTube5 { { 1.0, 0.044 }, { 0.0, 0.022 } };
inline constexpr FixedAnalog<1> mark3Ch3PostTube6 { { 1.158e6, 58816.153 }, { 5.52e5, 14867.215 } };
inline constexpr FixedAnalog<1> mark3Ch3PreToneStack { { 1.0, 0.00076 }, { 1.0, 0.00033 } };
} // namespace NNTDesigns

using Mark3Ch1GainStage = KnobStage<ModSZBase2y, NNTDesigns::mark3Ch1Gain, StagePot::gain>;
using Mark3Ch2GainStage = KnobStage<ModSZBase1y, NNTDesigns::mark3Ch2Gain, StagePot::gain>;
using Mark3Ch3GainStage = KnobStage<ModSZBase2y, NNTDesigns::mark3Ch3Gain, StagePot::gain>;

using Mark3Ch1PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch1PostTube2>;
using Mark3Ch2PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch2PostTube2>;
using Mark3Ch12PostTube3Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch12PostTube3>;
using Mark3Ch12PostTube4Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch12PostTube4>;
using Mark3Ch2PreToneStackStage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch2PreToneStack>;
using Mark3Ch3PreGainStage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch3PreGain>;
using Mark3Ch3PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch3PostTube2>;
using Mark3Ch3PostTube4Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch3PostTube4>;
using Mark3Ch3PostTube5Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch3PostTube5>;
using Mark3Ch3PostTube6Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch3PostTube6>;
using Mark3Ch3PreToneStackStage = FixedAnalogStage<SZBase1s, NNTDesigns::mark3Ch3PreToneStack>;

// NNT Amp B's channel 3.
namespace NNTDesigns
{
// A 1 MOhm pot on the 361 law; order 3 (2 at Gain 1).
void mark2Ch3Gain (float gain, double* den, double* num);
// The master's lower leg: the 361 law over the base-16 law.
double mark2Ch3MasterLeg (float master);
void mark2Ch3ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);

inline constexpr FixedAnalog<1> mark2Ch3PostTube2 { { 1.0, 0.00147 }, { 0.0, 0.001 } };
inline constexpr FixedAnalog<1> mark2Ch3PostTube5 { { 1.0, 0.022891 }, { 0.0, 0.000891 } };
inline constexpr FixedAnalog<2> mark2Ch3PreToneStack { { 1.0, 0.012174, 8.61322e-6 }, { 0.0, 0.001034, 3.4122e-7 } };
} // namespace NNTDesigns

using Mark2Ch3GainStage = KnobStage<ModSZBase3y, NNTDesigns::mark2Ch3Gain, StagePot::gain>;
using Mark2Ch3PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark2Ch3PostTube2>;
// Amp A's network under a second name.
using Mark2Ch3PostTube4Stage = Mark1PostTube4Stage;
using Mark2Ch3PostTube5Stage = FixedAnalogStage<SZBase1s, NNTDesigns::mark2Ch3PostTube5>;
using Mark2Ch3PreToneStackStage = FixedAnalogStage<SZBase2s, NNTDesigns::mark2Ch3PreToneStack>;
using Mark2Ch3ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::mark2Ch3ToneStackMaster>;
