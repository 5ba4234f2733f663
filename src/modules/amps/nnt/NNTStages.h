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
GainLegs aCh1GainLegs (float gain);
GainLegs aGainLegs (float gain); // channels 2 and 3

void aCh1Gain (float gain, double* den, double* num); // order 5
void aCh2Gain (float gain, double* den, double* num); // order 4
void aCh3Gain (float gain, double* den, double* num); // order 3

// The master's lower leg: a 1 MOhm pot on a double taper, steep near 0.
double masterLeg (float master);
// Order 3.
void aToneStackMaster (float low, float mid, float high, float master, double* den, double* num);

// Presence: 10 kOhm at 0, 0 at 1. Resonance: 0 at 0, 1 MOhm at 1.
double presenceLeg (float presence);
double resonanceLeg (float resonance);
// Order 3 (2 at Resonance 0).
void aPresenceResonance (float presence, float resonance, double* den, double* num);

// Amp C's feedback network: Presence as Amp A's, Resonance on the 81 law.
double cResonanceLeg (float resonance);
void cPresenceResonance (float presence, float resonance, double* den, double* num);

// A treble, mid and bass stack (250 kOhm treble, 25 kOhm mid) on a 1 MOhm
// master loaded by 10 MOhm; what the channels differ in. The laws give the
// bass pot's share and the master's lower share of their travel.
struct NNTCToneStackRow
{
    double r1, c1, c2, c3, rb;
    float (*bass) (float);
    float (*master) (float);
};
extern const NNTCToneStackRow cCh1ToneStack, cCh2ToneStack, cCh3ToneStack;
// Order 3 (2 at Bass 0 with Mid 1).
void cToneStackMaster (const NNTCToneStackRow& row, float low, float mid, float high, float master, double* den,
                       double* num);
void cCh1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
void cCh2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
void cCh3ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);

inline constexpr FixedAnalog<1> aPostTube2 { { 1.0, 0.01431 }, { 0.0, 0.000225 } };
inline constexpr FixedAnalog<1> aCh3PostTube2 { { 1.0, 0.0324 }, { 0.0, 0.00125 } };
inline constexpr FixedAnalog<1> aPostTube4 { { 1.0, 0.0242 }, { 0.0, 0.0022 } };
inline constexpr FixedAnalog<1> aPostTube5 { { 1.0, 0.3399 }, { 0.0, 0.012 } };
inline constexpr FixedAnalog<2> aPreToneStack { { 1.0, 0.011866, 8.61322e-6 }, { 0.0, 0.000726, 3.4122e-7 } };
inline constexpr FixedAnalog<2> aPreTube7 { { 1.0, 1.085, 0.05165 }, { 0.0, 0.0, 0.05 } };
inline constexpr FixedAnalog<2> aPostTube7 { { 1.0, 0.638817, 4.0596e-6 }, { 0.0, 0.2388, 4.0596e-6 } };

// NNT Amp B. Its gain pots are 1 MOhm: channel 1 on the 361 law, order 2;
// channel 2 on the 32 law, order 3.
void bCh1Gain (float gain, double* den, double* num);
void bCh2Gain (float gain, double* den, double* num);
// Channels 1 and 2 share one tone stack network; their masters differ in law.
double bCh1MasterLeg (float master);
double bCh2MasterLeg (float master);
void bCh1ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
void bCh2ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);
// Amp A's network with its own digits of one constant.
void bPresenceResonance (float presence, float resonance, double* den, double* num);

// b1 is one unit in the last place below 0.1, as designed.
inline constexpr FixedAnalog<2> bPreTube1 { { 1.0, 0.10100039, 3.9e-8 }, { 0.0, 0.09999999999999999, 0.0 } };
inline constexpr FixedAnalog<2> bPreTube7 { { 1.0, 3.4177, 0.1585122 }, { 0.0, 0.0, 0.1551 } };
inline constexpr FixedAnalog<2> bPostTube7 { { 1.0, 1.585017, 9.945e-6 }, { 0.0, 0.585, 9.945e-6 } };
inline constexpr FixedAnalog<3> bCh1PreGain { { 1.492e6, 13938.7806, 21.01543093152, 4.943777344e-05 },
                                              { 0.0, 484.0, 0.3307172, 4.943777344e-05 } };
inline constexpr FixedAnalog<1> bCh1PostTube2 { { 1.0, 0.01518 }, { 0.0, 0.00484 } };
inline constexpr FixedAnalog<3> bCh1PreToneStack { { 43000.0, 1917.333, 5.519158722, 0.000727806761352 },
                                                   { 0.0, 108.9, 0.30258954, 2.139401484e-05 } };
inline constexpr FixedAnalog<2> bCh2PreToneStack { { 1.0, 0.042405, 6.115824e-6 }, { 0.0, 0.0033, 2.3958e-7 } };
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

using NNTACh1GainStage = KnobStage<ModSZBase5y, NNTDesigns::aCh1Gain, StagePot::gain>;
using NNTACh2GainStage = KnobStage<ModSZBase4y, NNTDesigns::aCh2Gain, StagePot::gain>;
using NNTACh3GainStage = KnobStage<ModSZBase3y, NNTDesigns::aCh3Gain, StagePot::gain>;
// The three channels' tone stacks are one network.
using NNTACh1ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::aToneStackMaster>;
using NNTACh2ToneStackMasterStage = NNTACh1ToneStackMasterStage;
using NNTACh3ToneStackMasterStage = NNTACh1ToneStackMasterStage;
using NNTAPresenceResonanceStage = NNTPresenceResonance<ModSZBase3y, NNTDesigns::aPresenceResonance>;

// One network over three component rows.
using NNTCCh1ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::cCh1ToneStackMaster>;
using NNTCCh2ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::cCh2ToneStackMaster>;
using NNTCCh3ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::cCh3ToneStackMaster>;
using NNTCPresenceResonanceStage = NNTPresenceResonance<ModSZBase3y, NNTDesigns::cPresenceResonance>;

using NNTAPostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::aPostTube2>;
using NNTACh3PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::aCh3PostTube2>;
using NNTAPostTube4Stage = FixedAnalogStage<SZBase1s, NNTDesigns::aPostTube4>;
using NNTAPostTube5Stage = FixedAnalogStage<SZBase1s, NNTDesigns::aPostTube5>;
using NNTAPreToneStackStage = FixedAnalogStage<SZBase2s, NNTDesigns::aPreToneStack>;
using NNTAPreTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::aPreTube7>;
using NNTAPostTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::aPostTube7>;

using NNTBPreTube1Stage = FixedAnalogStage<SZBase2s, NNTDesigns::bPreTube1>;
using NNTBPreTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::bPreTube7>;
using NNTBPostTube7Stage = FixedAnalogStage<SZBase2s, NNTDesigns::bPostTube7>;
using NNTBPresenceResonanceStage = NNTPresenceResonance<ModSZBase3y, NNTDesigns::bPresenceResonance>;

using NNTBCh1PreGainStage = FixedAnalogStage<SZBase3s, NNTDesigns::bCh1PreGain>;
using NNTBCh1PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::bCh1PostTube2>;
using NNTBCh1PreToneStackStage = FixedAnalogStage<SZBase3s, NNTDesigns::bCh1PreToneStack>;
using NNTBCh1GainStage = KnobStage<ModSZBase2y, NNTDesigns::bCh1Gain, StagePot::gain>;
using NNTBCh1ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::bCh1ToneStackMaster>;

using NNTBCh2GainStage = KnobStage<ModSZBase3y, NNTDesigns::bCh2Gain, StagePot::gain>;
using NNTBCh2PreToneStackStage = FixedAnalogStage<SZBase2s, NNTDesigns::bCh2PreToneStack>;
using NNTBCh2ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::bCh2ToneStackMaster>;

// NNT Amp C's preamps: the Gain networks as polynomials in the pot's taper
// t, and the fixed couplings.
namespace NNTDesigns
{
void cCh1Gain (float gain, double* den, double* num); // order 2, t on the 5.445 law
void cCh2Gain (float gain, double* den, double* num); // order 1, t on the 5.445 law
void cCh3Gain (float gain, double* den, double* num); // order 2 (1 at Gain 1), t on the 361 law

inline constexpr FixedAnalog<1> cCh1PostTube2 { { 190000.0, 759.0 }, { 0.0, 18.0 } };
inline constexpr FixedAnalog<1> cCh2PostTube2 { { 900000.0, 1881.0 }, { 0.0, 594.0 } };
inline constexpr FixedAnalog<1> cCh12PostTube3 { { 1.0, 0.001881 }, { 0.0, 0.000594 } };
inline constexpr FixedAnalog<1> cCh12PostTube4 { { 1010000.0, 54868.0 }, { 580000.0, 14190.0 } };
inline constexpr FixedAnalog<1> cCh2PreToneStack { { 1.0, 0.00086 }, { 1.0, 0.00043 } };
inline constexpr FixedAnalog<1> cCh3PreGain { { 1.00083e-6, 2.3904e-10 }, { 1e-6, 5.644e-11 } };
inline constexpr FixedAnalog<1> cCh3PostTube2 { { 1.0, 0.001285 }, { 0.0, 0.00048 } };
inline constexpr FixedAnalog<1> cCh3PostTube4 { { 1.0, 0.0253 }, { 0.0, 0.0033 } };
inline constexpr FixedAnalog<1> cCh3PostTube5 { { 1.0, 0.044 }, { 0.0, 0.022 } };
inline constexpr FixedAnalog<1> cCh3PostTube6 { { 1.158e6, 58816.153 }, { 5.52e5, 14867.215 } };
inline constexpr FixedAnalog<1> cCh3PreToneStack { { 1.0, 0.00076 }, { 1.0, 0.00033 } };
} // namespace NNTDesigns

using NNTCCh1GainStage = KnobStage<ModSZBase2y, NNTDesigns::cCh1Gain, StagePot::gain>;
using NNTCCh2GainStage = KnobStage<ModSZBase1y, NNTDesigns::cCh2Gain, StagePot::gain>;
using NNTCCh3GainStage = KnobStage<ModSZBase2y, NNTDesigns::cCh3Gain, StagePot::gain>;

using NNTCCh1PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh1PostTube2>;
using NNTCCh2PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh2PostTube2>;
using NNTCCh12PostTube3Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh12PostTube3>;
using NNTCCh12PostTube4Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh12PostTube4>;
using NNTCCh2PreToneStackStage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh2PreToneStack>;
using NNTCCh3PreGainStage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh3PreGain>;
using NNTCCh3PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh3PostTube2>;
using NNTCCh3PostTube4Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh3PostTube4>;
using NNTCCh3PostTube5Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh3PostTube5>;
using NNTCCh3PostTube6Stage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh3PostTube6>;
using NNTCCh3PreToneStackStage = FixedAnalogStage<SZBase1s, NNTDesigns::cCh3PreToneStack>;

// NNT Amp B's channel 3.
namespace NNTDesigns
{
// A 1 MOhm pot on the 361 law; order 3 (2 at Gain 1).
void bCh3Gain (float gain, double* den, double* num);
// The master's lower leg: the 361 law over the base-16 law.
double bCh3MasterLeg (float master);
void bCh3ToneStackMaster (float low, float mid, float high, float master, double* den, double* num);

inline constexpr FixedAnalog<1> bCh3PostTube2 { { 1.0, 0.00147 }, { 0.0, 0.001 } };
inline constexpr FixedAnalog<1> bCh3PostTube5 { { 1.0, 0.022891 }, { 0.0, 0.000891 } };
inline constexpr FixedAnalog<2> bCh3PreToneStack { { 1.0, 0.012174, 8.61322e-6 }, { 0.0, 0.001034, 3.4122e-7 } };
} // namespace NNTDesigns

using NNTBCh3GainStage = KnobStage<ModSZBase3y, NNTDesigns::bCh3Gain, StagePot::gain>;
using NNTBCh3PostTube2Stage = FixedAnalogStage<SZBase1s, NNTDesigns::bCh3PostTube2>;
// Amp A's network under a second name.
using NNTBCh3PostTube4Stage = NNTAPostTube4Stage;
using NNTBCh3PostTube5Stage = FixedAnalogStage<SZBase1s, NNTDesigns::bCh3PostTube5>;
using NNTBCh3PreToneStackStage = FixedAnalogStage<SZBase2s, NNTDesigns::bCh3PreToneStack>;
using NNTBCh3ToneStackMasterStage = NNTToneStackMaster<ModSZBase3y, NNTDesigns::bCh3ToneStackMaster>;
