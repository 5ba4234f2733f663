#pragma once

#include "dsp/filters/ChebyFilter.h"
#include "dsp/nonlinear/NrmTube.h"
#include "modules/amps/brisane/BrisaneStages.h"

// The stages of the Lite channel amplifiers: circuit networks from component
// values and pot positions (positions 0..1, a non-finite one keeps the last),
// the closed-form tube curves applied point-symmetrically and the 20 kHz
// band limits.

// The input network over the 1 MOhm Gain pot: 470 pF, 220 pF and 151 pF in
// channels 0 and 1, 470 pF alone in channel 2; channels 1 and 2 take the
// cube of the knob.
class LiteGain : public ModSZBase2y
{
public:
    LiteGain() { reset(); }
    void setChannel (int c) { channel = c; }
    void setGain (float v) { gain = BrisaneKnob::take (v, gain); }
    void calc() override;

    static void analog (int channel, float gain, double* den, double* num);

private:
    int channel = 0;
    float gain = 0.0f;
};

// The coupling network: 470 pF in channel 1, 3.3 nF in channels 0 and 2.
class LitePostGain : public SZBase2s
{
public:
    LitePostGain()
    {
        resetBuffer();
        resetCoeffs();
    }
    void setChannel (int c) { channel = c; }
    void calc() override;

    static void analog (int channel, double* den, double* num);

private:
    int channel = 0;
};

// Treble a 220 kOhm pot split in two, bass a 1 MOhm pot with square taper,
// middle a 10 kOhm resistance; 470 pF, 100 nF, 22 nF and 47 kOhm.
class LiteTonestack : public ModSZBase3y
{
public:
    struct Pots
    {
        double treble, trebleRest, bass, middle;
    };

    LiteTonestack() { reset(); }
    void setBass (float v) { bass = BrisaneKnob::take (v, bass); }
    void setTreble (float v) { treble = BrisaneKnob::take (v, treble); }
    void setMiddle (float v) { middle = BrisaneKnob::take (v, middle); }
    void calc() override;

    static Pots potsOf (float bass, float middle, float treble);
    static void analog (float bass, float middle, float treble, double* den, double* num);

private:
    float bass = 0.0f, treble = 0.0f, middle = 0.0f;
};

// A 25 kOhm presence pot with square-root taper.
class LitePresence : public ModSZBase2y
{
public:
    struct Pots
    {
        double ra, rb;
    };

    LitePresence() { reset(); }
    void setPresence (float v) { presence = BrisaneKnob::take (v, presence); }
    void calc() override;

    static Pots potsOf (float presence);
    static void analog (float presence, double* den, double* num);

private:
    float presence = 0.0f;
};

namespace LiteNetworks
{
// Two coincident poles at 80 Hz, a double zero at DC.
inline constexpr FixedAnalog<2> postMaster { { 252661.87266788757, 1005.3096491487338, 1.0 }, { 0.0, 0.0, 1.0 } };
} // namespace LiteNetworks

using LitePostMaster = FixedAnalogStage<SZBase2s, LiteNetworks::postMaster>;

// A tube curve defined for the negative half, applied point-symmetrically:
// it only ever sees arguments <= 0, where it stays within -1..0.
template <class Curve>
class PointSymmetric : public ModuleBase
{
public:
    double shape (double x) const { return x < 0.0 ? curve.process (x) : -curve.process (-x); }
    void process (double& x) override { x = shape (x); }
    void process (double& l, double& r) override
    {
        l = shape (l);
        r = shape (r);
    }

private:
    Curve curve;
};

// The 20 kHz sixth-order band limit at the stage's rate; kept by a
// coefficient reset, rebuilt by calc.
class LiteLowPass : public ChebyFilter
{
public:
    LiteLowPass() { setTipe (1.0f); }
    void resetCoeffs() {}
};
