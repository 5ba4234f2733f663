#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "modules/amps/saffrane/SaffraneStages.h"

// The knob-driven stages of Saffrane A and B. The pot legs are formed in
// single precision; the polynomials in double.

namespace SaffraneDesigns
{
// A's lead input network, the Gain an unloaded 1 MOhm divider at its end.
void aLeadGain (float gain, double* den, double* num);
// B's gain stage: a 4.97 Hz high-pass and a shelf set by a 10 kOhm pot.
void bGain (float gain, double* den, double* num);
// B's presence: a non-inverting gain of 21 with a high shelf on 90 % of a
// 5 kOhm pot.
void bPresence (float presence, double* den, double* num);
} // namespace SaffraneDesigns

using SaffraneALeadGain = KnobStage<ModSZBase3yTII, SaffraneDesigns::aLeadGain, StagePot::gain>;
using SaffraneBGain = KnobStage<ModSZBase2yTII, SaffraneDesigns::bGain, StagePot::gain>;
using SaffraneBPresence = KnobStage<ModSZBase1yTII, SaffraneDesigns::bPresence, StagePot::presence>;

// A's clean volume and tone stack in one network (the treble pot never
// quite reaching its top: T = 0.9999 high; the bass taper cubic).
class SaffraneACleanGainTS : public ModSZBase6yTII
{
public:
    SaffraneACleanGainTS() { reset(); }
    static constexpr StageKnobs chainKnobs { .gain = true, .tone = true };
    void setGain (float v) { gain = v; }
    void setLow (float v) { low = v; }
    void setMid (float v) { mid = v; }
    void setHigh (float v) { high = v; }
    void calc() override;

    static void analog (float gain, float low, float mid, float high, double* den, double* num);

private:
    float gain = 0.5f, low = 0.5f, mid = 0.5f, high = 0.5f;
};

namespace SaffraneDesigns
{
// A's lead tone stack.
void aLeadTS (float low, float mid, float high, double* den, double* num);
// B's inverting tone stage, its Low, Mid and High pots as five legs.
void bTS (float low, float mid, float high, double* den, double* num);
} // namespace SaffraneDesigns

// A stage on the three tone knobs by its design.
using ToneDesign = void (*) (float low, float mid, float high, double* den, double* num);

template <class Base, ToneDesign design>
class ToneKnobStage : public Base
{
public:
    ToneKnobStage() { this->reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true };
    void setLow (float v) { low = v; }
    void setMid (float v) { mid = v; }
    void setHigh (float v) { high = v; }

    void calc() override
    {
        double den[Base::order + 1], num[Base::order + 1];
        design (low, mid, high, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float low = 0.5f, mid = 0.5f, high = 0.5f;
};

using SaffraneALeadTS = ToneKnobStage<ModSZBase3yTII, SaffraneDesigns::aLeadTS>;
using SaffraneBTS = ToneKnobStage<ModSZBase6yTII, SaffraneDesigns::bTS>;

// A's master volume with the presence pot and 5 nF on its wiper.
class SaffraneAMasterPresence : public ModSZBase2yTII
{
public:
    SaffraneAMasterPresence() { reset(); }
    static constexpr StageKnobs chainKnobs { .presence = true, .master = true };
    void setPresence (float v) { presence = v; }
    void setMaster (float v) { master = v; }
    void calc() override;

    static void analog (float presence, float master, double* den, double* num);

private:
    float presence = 0.5f, master = 0.5f;
};

// B's master: a linear gain whose ramps start at a block start.
class SaffraneBMaster : public BlockStartVolume
{
public:
    static constexpr StageKnobs chainKnobs { .master = true };
    void setMaster (float v) { setValue (v); }
};
