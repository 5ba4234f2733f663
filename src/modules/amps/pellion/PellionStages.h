#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "modules/frame/KnobChain.h"

// The knob-driven filter stages of the Pellion preamps and power amps: pot
// positions (0..1) stored by plain setters, turned by calc() into analogue
// transfer functions (ascending powers of s) that the base converts at the
// stage's own rate and ramps in.
namespace PellionDesigns
{
// 470 kOhm and 4.7 nF into the 250 kOhm Gain pot, its lower part bridged by
// 100 pF, output at the wiper.
void ampAGain1 (float gain, double* den, double* num);
// 470 kOhm and 2.2 nF into the 250 kOhm Gain pot, output at the wiper.
void ampAGain2 (float gain, double* den, double* num);
// 100 nF and 100 kOhm into the 1 MOhm Master pot.
void ampAMaster (float master, double* den, double* num);
} // namespace PellionDesigns

using PellionAGain1Stage = KnobStage<ModSZBase2y, PellionDesigns::ampAGain1, StagePot::gain>;
using PellionAGain2Stage = KnobStage<ModSZBase1y, PellionDesigns::ampAGain2, StagePot::gain>;
using PellionAMasterStage = KnobStage<ModSZBase2y, PellionDesigns::ampAMaster, StagePot::master>;

// Amp A's passive Low/Mid/High network: C1 from the input to the 250 kOhm
// treble pot (output at its wiper), the bass and mid rheostats below it, R4
// from the input to C2 (to the bass rheostat's top) and C3 (to the mid's).
struct PellionAToneStackParts
{
    double c1, r4;
};

class PellionAToneStack : public ModSZBase3y
{
public:
    // Analogue coefficients, ascending powers of s.
    struct Analog
    {
        double b[4];
        double a[4];
    };

    explicit PellionAToneStack (const PellionAToneStackParts& components) : parts (components) { reset(); }

    void setBass (float value) { bass = value; }
    void setMiddle (float value) { middle = value; }
    void setTreble (float value) { treble = value; }
    void calc() override;

    static Analog analog (const PellionAToneStackParts& parts, float bass, float middle, float treble);

private:
    PellionAToneStackParts parts;
    float bass = 0.0f, middle = 0.0f, treble = 0.0f;
};

namespace PellionParts
{
inline constexpr PellionAToneStackParts ampACh1 { 150.0e-12, 91.0e3 };
inline constexpr PellionAToneStackParts ampACh2 { 250.0e-12, 68.0e3 };
} // namespace PellionParts
