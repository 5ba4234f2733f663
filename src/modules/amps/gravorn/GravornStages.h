#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageLaws.h"

// The Gravorn networks: fixed ones as their polynomials, knob-driven ones as
// designs from the pot positions (0..1), in ascending powers of s,
// denominator first; the base converts them at the stage's own rate.

namespace GravornDesigns
{
inline constexpr FixedAnalog<2> feedbackPower { { 1.0, 0.105339456, 5.034755216e-4 }, { 0.0, 0.0, 3.19728e-5 } };
inline constexpr FixedAnalog<2> postThirdTube { { 1.0, 0.00703, 6.6e-7 }, { 0.0, 0.0066, 0.0 } };
inline constexpr FixedAnalog<2> output { { 1.0, 0.01177724825, 1.823804244375e-7 }, { 0.0, 1.175e-5, 3.201669375e-10 } };
inline constexpr FixedAnalog<1> sendReturn { { 1.0, 0.0053942306 }, { 0.0, 0.0009942306 } };
inline constexpr FixedAnalog<3> clnPostSecondTube { { 1.0, 0.21141421, 0.006937023076137, 1.7614936548e-7 },
                                                    { 0.0, 0.01551, 6.22396137e-4, 7.984548e-8 } };
inline constexpr FixedAnalog<2> pusPostSecondTube { { 23630000.0, 3549355.854, 2137.44200274 },
                                                    { 0.0, 310200.0, 2087.24274 } };

// What the two Gain networks differ in: the resistor to the pot's top and
// the capacitor across it.
struct GainParts
{
    double rx, ck;
};
inline constexpr GainParts rawGainParts { 2200000.0, 82.0e-12 }, vinModGainParts { 519444.0, 2.082e-9 };

// 20 nF and 2.2 MOhm in, Rx || Ck to the 250 kOhm Gain pot (base-361 law)
// with 1 nF across its upper part; the wiper unloaded. Order 3.
void gain (const GainParts& parts, float gain, double* den, double* num);
template <const GainParts& parts>
void gainOf (float g, double* den, double* num)
{
    gain (parts, g, den, num);
}

// Amp A's tone stacks: a three-knob network with a 150 kOhm slope resistor,
// loaded by the 1 MOhm Gain pot with 120 pF across its upper part; the
// treble capacitor is the only difference. Order 4.
void ampATone (double trebleCapacitor, float low, float mid, float high, float gain, double* den, double* num);

// Amp A's presence and master networks: 220 kOhm, 47 nF (Pus: through
// 330 kOhm bypassed by 47 pF + 1.5 MOhm), 250 pF and the 1 MOhm master pot
// to ground, 2 nF and the presence rheostat. Orders 3 and 4.
void clnPresenceMaster (float presence, float master, double* den, double* num);
void pusPresenceMaster (float presence, float master, double* den, double* num);

// Amp B's tone stacks: 500 pF treble, 47 kOhm slope, 20 nF to the bass and
// mid pots, a 33 kOhm + 3 nF shunt from the treble wiper (Raw: with the
// presence rheostat in series), the master pot from the wiper. Order 4.
void ampBTone (bool withPresence, float low, float mid, float high, float master, float presence, double* den,
               double* num);

// Amp C's tone stacks (closed forms of the networks, GravornCircuitForms):
// 500 pF treble, 47 kOhm slope, 20 nF to bass and mid, a 3 nF + 22 kOhm
// shunt from the treble wiper, the master pot with 10 pF at its wiper; the
// Mod stack has 680 pF and the presence pot in the shunt. Order 5.
void ampCRawVinTone (float low, float mid, float high, float master, float presence, double* den, double* num);
void ampCModTone (float low, float mid, float high, float master, float presence, double* den, double* num);

// Amp B's presence networks (the feedback one of channel 1, the forward one
// of channel 2) and Amp C's feedback one (channel 0 and 1: channel 1's of
// Amp B on a 100 kOhm pot). Order 2.
void vinPresence (float presence, double* den, double* num);
void modPresence (float presence, double* den, double* num);
void cRawVinPresence (float presence, double* den, double* num);

// R of Amp B's presence pot: 250 kOhm at 0, 12.5 kOhm at 0.5, 0 at 1.
double presenceResistance (float presence);
// R of Amp C's: 100 kOhm at 0, 0 at 1.
double cPresenceResistance (float presence);
} // namespace GravornDesigns

using GravornAFeedbackPowerStage = FixedAnalogStage<SZBase2s, GravornDesigns::feedbackPower>;
using GravornBCPostThirdTubeStage = FixedAnalogStage<SZBase2s, GravornDesigns::postThirdTube>;
using GravornOutputStage = FixedAnalogStage<SZBase2s, GravornDesigns::output>;
using GravornSendReturnStage = FixedAnalogStage<SZBase1s, GravornDesigns::sendReturn>;
using GravornAClnPostSecondTubeStage = FixedAnalogStage<SZBase3s, GravornDesigns::clnPostSecondTube>;
using GravornAPusPostSecondTubeStage = FixedAnalogStage<SZBase2s, GravornDesigns::pusPostSecondTube>;

using GravornBCRawGainStage = KnobStage<ModSZBase3y, GravornDesigns::gainOf<GravornDesigns::rawGainParts>, StagePot::gain>;
using GravornBCVinModGainStage =
    KnobStage<ModSZBase3y, GravornDesigns::gainOf<GravornDesigns::vinModGainParts>, StagePot::gain>;
using GravornBVinPresenceStage = KnobStage<ModSZBase2y, GravornDesigns::vinPresence, StagePot::presence>;
using GravornBModPresenceStage = KnobStage<ModSZBase2y, GravornDesigns::modPresence, StagePot::presence>;
using GravornCRawVinPresenceStage = KnobStage<ModSZBase2y, GravornDesigns::cRawVinPresence, StagePot::presence>;

// Amp A's tone stack: Low, Mid, High and Gain stored, the set computed at calc.
template <const double& trebleCapacitor>
class GravornAToneStack : public ModSZBase4y
{
public:
    GravornAToneStack() { reset(); }
    static constexpr StageKnobs chainKnobs { .gain = true, .tone = true };

    void setLow (float v) { low = v; }
    void setMid (float v) { mid = v; }
    void setHigh (float v) { high = v; }
    void setGain (float v) { gain = v; }

    void calc() override
    {
        double den[5] {}, num[5] {};
        GravornDesigns::ampATone (trebleCapacitor, low, mid, high, gain, den, num);
        StageLaws::setAnalog (*this, den, num, order);
    }

private:
    float low = 0.0f, mid = 0.0f, high = 0.0f, gain = 0.0f;
};

namespace GravornDesigns
{
// The treble capacitors of Amp A's clean and lead stacks.
inline constexpr double clnTreble = 250.0e-12, pusTreble = 2.25e-9;
} // namespace GravornDesigns

using GravornAClnToneStackStage = GravornAToneStack<GravornDesigns::clnTreble>;
using GravornAPusToneStackStage = GravornAToneStack<GravornDesigns::pusTreble>;

// Amp A's presence and master stage on its design.
template <class Base, void (*design) (float, float, double*, double*)>
class GravornPresenceMaster : public Base
{
public:
    GravornPresenceMaster() { this->reset(); }
    static constexpr StageKnobs chainKnobs { .presence = true, .master = true };

    void setPresence (float v) { presence = v; }
    void setMaster (float v) { master = v; }

    void calc() override
    {
        double den[Base::order + 1] {}, num[Base::order + 1] {};
        design (presence, master, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float presence = 0.0f, master = 0.0f;
};

using GravornAClnPresenceMasterStage = GravornPresenceMaster<ModSZBase3y, GravornDesigns::clnPresenceMaster>;
using GravornAPusPresenceMasterStage = GravornPresenceMaster<ModSZBase4y, GravornDesigns::pusPresenceMaster>;

// Amp B's and C's tone stacks: Low, Mid, High, Master and, where the stack
// takes it, Presence.
template <class Base, void (*design) (float, float, float, float, float, double*, double*), bool withPresence>
class GravornToneStack : public Base
{
public:
    GravornToneStack() { this->reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true, .presence = withPresence, .master = true };

    void setLow (float v) { low = v; }
    void setMid (float v) { mid = v; }
    void setHigh (float v) { high = v; }
    void setMaster (float v) { master = v; }
    void setPresence (float v) requires withPresence { presence = v; }

    void calc() override
    {
        double den[Base::order + 1] {}, num[Base::order + 1] {};
        design (low, mid, high, master, presence, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float low = 0.0f, mid = 0.0f, high = 0.0f, master = 0.0f, presence = 0.0f;
};

namespace GravornDesigns
{
template <bool withPresence>
void ampBToneOf (float low, float mid, float high, float master, float presence, double* den, double* num)
{
    ampBTone (withPresence, low, mid, high, master, presence, den, num);
}
} // namespace GravornDesigns

using GravornBRawToneStackStage = GravornToneStack<ModSZBase4y, GravornDesigns::ampBToneOf<true>, true>;
using GravornBVinModToneStackStage = GravornToneStack<ModSZBase4y, GravornDesigns::ampBToneOf<false>, false>;
using GravornCRawVinToneStackStage = GravornToneStack<ModSZBase5y, GravornDesigns::ampCRawVinTone, false>;
using GravornCModToneStackStage = GravornToneStack<ModSZBase5y, GravornDesigns::ampCModTone, true>;
