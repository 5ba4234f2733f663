#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageLaws.h"

// The knob-driven filter stages of the Pellion preamps and power amps: pot
// positions (0..1) stored by plain setters, turned by calc() into analogue
// transfer functions (ascending powers of s) that the base converts at the
// stage's own rate and ramps in.
namespace PellionDesigns
{
// Amp C's Master taper: (2^(5 (5.445^v - 1) / 4.445) - 1) / 31, in single
// precision (0, about 0.058978, 1).
float steepTaper (float v);

// 470 kOhm and 4.7 nF into the 250 kOhm Gain pot, its lower part bridged by
// 100 pF, output at the wiper.
void ampAGain1 (float gain, double* den, double* num);
// 470 kOhm and 2.2 nF into the 250 kOhm Gain pot, output at the wiper.
void ampAGain2 (float gain, double* den, double* num);
// Amp B's Gain networks on the 1 MOhm pot ((2^(5g) - 1) / 31): second order
// (470 kOhm, 220 kOhm, 1 nF, 100 pF) and first order (470 kOhm, 220 kOhm, 2.2 nF).
void ampBGain1 (float gain, double* den, double* num);
void ampBGain2 (float gain, double* den, double* num);
// Amp C's Gain networks on the 1 MOhm pot ((2^(4g) - 1) / 15): third order
// (220 kOhm, 100 pF, 1 nF and a 103.4 us time constant) and first order
// (22 nF, 47 kOhm, 22 kOhm, 470 kOhm).
void ampCGain1 (float gain, double* den, double* num);
void ampCGain2 (float gain, double* den, double* num);

// The resistors feeding the Master network (a reference: the compilers we
// build with do not all take a floating-point template argument).
inline constexpr double masterFeed100k = 100.0e3;
inline constexpr double masterFeed220k = 220.0e3;

// 100 nF and R into the 1 MOhm Master pot on its taper.
template <float (*taper) (float), const double& r>
void masterNetwork (float master, double* den, double* num)
{
    const double ra = 1000000.0 * (double) taper (master);
    const double rb = 1000000.0 - ra;
    const double c = 100.0e-9;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = c * c * r * ra;
    den[0] = 1.0;
    den[1] = c * r + 2.0 * c * ra + c * rb;
    den[2] = c * c * ra * rb + c * c * r * (ra + rb);
}
} // namespace PellionDesigns

using PellionAGain1Stage = KnobStage<ModSZBase2y, PellionDesigns::ampAGain1, StagePot::gain>;
using PellionAGain2Stage = KnobStage<ModSZBase1y, PellionDesigns::ampAGain2, StagePot::gain>;
using PellionBGain1Stage = KnobStage<ModSZBase2y, PellionDesigns::ampBGain1, StagePot::gain>;
using PellionBGain2Stage = KnobStage<ModSZBase1y, PellionDesigns::ampBGain2, StagePot::gain>;
using PellionCGain1Stage = KnobStage<ModSZBase3y, PellionDesigns::ampCGain1, StagePot::gain>;
using PellionCGain2Stage = KnobStage<ModSZBase1y, PellionDesigns::ampCGain2, StagePot::gain>;
using PellionAMasterStage = KnobStage<ModSZBase2y,
                                        PellionDesigns::masterNetwork<StageLaws::audioTaper, PellionDesigns::masterFeed100k>,
                                        StagePot::master>;
using PellionBMasterStage = KnobStage<ModSZBase2y,
                                        PellionDesigns::masterNetwork<StageLaws::audioTaper, PellionDesigns::masterFeed220k>,
                                        StagePot::master>;
using PellionCMasterStage = KnobStage<ModSZBase2y,
                                        PellionDesigns::masterNetwork<PellionDesigns::steepTaper, PellionDesigns::masterFeed220k>,
                                        StagePot::master>;

// Analogue coefficients of a tone stack, ascending powers of s.
struct PellionToneStackAnalog
{
    double b[4];
    double a[4];
};

// Amp A's passive Low/Mid/High network: C1 from the input to the 250 kOhm
// treble pot (output at its wiper), the bass and mid rheostats below it, R4
// from the input to C2 (to the bass rheostat's top) and C3 (to the mid's).
struct PellionAToneStackParts
{
    double c1, r4;
};

// Amps B and C: the network loaded at the treble wiper by the Master pot,
// the output at its wiper (channel 1 puts the taper through twice).
struct PellionLoadedToneStackParts
{
    double c1, r1, masterPot;
    bool taperTwice;
};

// A tone stack by its network: its knob values and its design.
template <class Parts, PellionToneStackAnalog (*design) (const Parts&, float, float, float, float)>
class PellionToneStack : public ModSZBase3y
{
public:
    explicit PellionToneStack (const Parts& components) : parts (components) { reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true, .master = ! std::is_same_v<Parts, PellionAToneStackParts> };

    void setBass (float value) { bass = value; }
    void setMiddle (float value) { middle = value; }
    void setTreble (float value) { treble = value; }
    void setMaster (float value)
        requires (! std::is_same_v<Parts, PellionAToneStackParts>)
    {
        master = value;
    }
    void calc() override
    {
        auto h = design (parts, bass, middle, treble, master);
        StageLaws::setAnalog (*this, h.a, h.b, order);
    }

private:
    Parts parts;
    float bass = 0.0f, middle = 0.0f, treble = 0.0f, master = 0.0f;
};

namespace PellionDesigns
{
PellionToneStackAnalog ampAToneStack (const PellionAToneStackParts& parts, float bass, float middle, float treble,
                                      float master);
PellionToneStackAnalog ampBToneStack (const PellionLoadedToneStackParts& parts, float bass, float middle,
                                      float treble, float master);
PellionToneStackAnalog ampCToneStack (const PellionLoadedToneStackParts& parts, float bass, float middle,
                                      float treble, float master);
} // namespace PellionDesigns

using PellionAToneStack = PellionToneStack<PellionAToneStackParts, PellionDesigns::ampAToneStack>;
using PellionBToneStack = PellionToneStack<PellionLoadedToneStackParts, PellionDesigns::ampBToneStack>;
using PellionCToneStack = PellionToneStack<PellionLoadedToneStackParts, PellionDesigns::ampCToneStack>;

namespace PellionParts
{
inline constexpr PellionAToneStackParts ampACh1 { 150.0e-12, 91.0e3 };
inline constexpr PellionAToneStackParts ampACh2 { 250.0e-12, 68.0e3 };
inline constexpr PellionLoadedToneStackParts ampBCh1 { 470.0e-12, 22.0e3, 500.0e3, true };
inline constexpr PellionLoadedToneStackParts ampBCh2 { 560.0e-12, 22.0e3, 500.0e3, false };
// Two 470 pF in series.
inline constexpr PellionLoadedToneStackParts ampCCh1 { 235.0e-12, 47.0e3, 1.0e6, true };
inline constexpr PellionLoadedToneStackParts ampCCh2 { 560.0e-12, 39.0e3, 500.0e3, false };
} // namespace PellionParts
