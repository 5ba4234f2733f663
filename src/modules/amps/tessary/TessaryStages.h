#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageLaws.h"

// The knob-driven and fixed filter stages of the Tessary preamps and power
// amps. Each stores its pot positions (0..1) through plain setters; calc()
// turns them into an analogue transfer function (ascending powers of s) that
// the base converts at the stage's own rate and ramps in.

using TessaryDesign = StageDesign;
using TessaryPot = StagePot;
template <class Base, TessaryDesign design, TessaryPot pot = TessaryPot::none>
using TessaryStage = KnobStage<Base, design, pot>;

namespace TessaryDesigns
{
// 22 nF into the 1 MOhm Gain pot whose upper part is bridged by 440 pF,
// output at the wiper.
void aGainDrive (float gain, double* den, double* num);
// 22 nF into the 1 MOhm Gain pot, output at the wiper: first-order high-pass.
void aGainClean (float gain, double* den, double* num);
// 22 nF and 470 kOhm || 470 pF into the 1 MOhm Gain pot, upper part bridged by 1 nF.
void bGain (float gain, double* den, double* num);
// Fixed coupling network between the second and third tubes of Amp B.
void bPostSecondTube (float, double* den, double* num);
// 10 nF and 100 kOhm into a 220 kOhm pot with 220 pF to ground.
void cCleanGain (float gain, double* den, double* num);
// 22 nF and 22 kOhm || 220 pF into the 1 MOhm Gain pot (upper part bridged by
// 2.2 nF) with 22 kOhm below its signal part.
void cDriveGain (float gain, double* den, double* num);
// Fixed band-pass after the first tube of Amp C's drive channel.
void cDrivePostFirstTube (float, double* den, double* num);
// Amp C's Master: gain Rm / 150 kOhm with a pole that falls as Master rises.
void cMaster (float master, double* den, double* num);
// The presence network in the power amps' feedback path: a first-order shelf
// whose DC gain is 4700/104700 at every setting.
void presence (float presence, double* den, double* num);
} // namespace TessaryDesigns

using TessaryAGainStageDrive = TessaryStage<ModSZBase3y, TessaryDesigns::aGainDrive, TessaryPot::gain>;
using TessaryAGainStageClean = TessaryStage<ModSZBase1y, TessaryDesigns::aGainClean, TessaryPot::gain>;
using TessaryBGainStage = TessaryStage<ModSZBase3y, TessaryDesigns::bGain, TessaryPot::gain>;
using TessaryBPostSecondTubeStage = TessaryStage<SZBase2s, TessaryDesigns::bPostSecondTube>;
using TessaryCCleanGainStage = TessaryStage<ModSZBase2y, TessaryDesigns::cCleanGain, TessaryPot::gain>;
using TessaryCDriveGainStage = TessaryStage<ModSZBase3y, TessaryDesigns::cDriveGain, TessaryPot::gain>;
using TessaryCDrivePostFirstTubeStage = TessaryStage<SZBase2s, TessaryDesigns::cDrivePostFirstTube>;
using TessaryCMasterStage = TessaryStage<ModSZBase2y, TessaryDesigns::cMaster, TessaryPot::master>;
using TessaryPresenceStage = TessaryStage<ModSZBase1y, TessaryDesigns::presence, TessaryPot::presence>;

// The passive Low/Mid/High network. Amps A and B load it with the Master pot
// (output at its wiper); Amp C with 470 kOhm over 47 kOhm.
class TessaryToneStack : public ModSZBase3y
{
public:
    enum class Amp
    {
        a,
        b,
        c
    };

    // Analogue coefficients, ascending powers of s, not normalised.
    struct Analog
    {
        double b[4];
        double a[4];
    };

    explicit TessaryToneStack (Amp circuit) : amp (circuit) { reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true, .master = true };

    void setBass (float value) { bass = value; }
    void setMiddle (float value) { middle = value; }
    void setTreble (float value) { treble = value; }
    void setMaster (float value) { master = value; }
    void calc() override;

    static Analog analog (Amp amp, float bass, float middle, float treble, float master);

private:
    Amp amp;
    float bass = 0.0f, treble = 0.0f, middle = 0.0f, master = 0.0f;
};

// The tone stack of one amp; Amp C's Master is a stage of its own.
template <TessaryToneStack::Amp circuit>
class TessaryToneStackStage final : public TessaryToneStack
{
public:
    TessaryToneStackStage() : TessaryToneStack (circuit) {}
    static constexpr StageKnobs chainKnobs { .tone = true, .master = circuit != Amp::c };
    void setMaster (float value) requires (circuit != Amp::c) { TessaryToneStack::setMaster (value); }
};

using TessaryAToneStackStage = TessaryToneStackStage<TessaryToneStack::Amp::a>;
using TessaryBToneStackStage = TessaryToneStackStage<TessaryToneStack::Amp::b>;
using TessaryCToneStackStage = TessaryToneStackStage<TessaryToneStack::Amp::c>;
