#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"

// The knob-driven and fixed filter stages of the Tessary preamps and power
// amps. Each stores its pot positions (0..1) through plain setters; calc()
// turns them into an analogue transfer function (ascending powers of s) that
// the base converts at the stage's own rate and ramps in.

// 22 nF into the 1 MOhm Gain pot whose upper part is bridged by 440 pF,
// output at the wiper.
class JTM45GainStageDrive : public ModSZBase3y
{
public:
    JTM45GainStageDrive() { reset(); }
    void setGain (float value) { gain = value; }
    void calc() override;

private:
    float gain = 0.0f;
};

// 22 nF into the 1 MOhm Gain pot, output at the wiper: first-order high-pass.
class JTM45GainStageClean : public ModSZBase1y
{
public:
    JTM45GainStageClean() { reset(); }
    void setGain (float value) { gain = value; }
    void calc() override;

private:
    float gain = 0.0f;
};

// 22 nF and 470 kOhm || 470 pF into the 1 MOhm Gain pot, upper part bridged by 1 nF.
class M800GainStage : public ModSZBase3y
{
public:
    M800GainStage() { reset(); }
    void setGain (float value) { gain = value; }
    void calc() override;

private:
    float gain = 0.0f;
};

// Fixed coupling network between the second and third tubes of Amp B.
class M800PostSecondTubeStage : public SZBase2s
{
public:
    M800PostSecondTubeStage() { reset(); }
    void calc() override;
};

// 10 nF and 100 kOhm into a 220 kOhm pot with 220 pF to ground.
class M900CleanGainStage : public ModSZBase2y
{
public:
    M900CleanGainStage() { reset(); }
    void setGain (float value) { gain = value; }
    void calc() override;

private:
    float gain = 0.0f;
};

// 22 nF and 22 kOhm || 220 pF into the 1 MOhm Gain pot (upper part bridged by
// 2.2 nF) with 22 kOhm below its signal part.
class M900DriveGainStage : public ModSZBase3y
{
public:
    M900DriveGainStage() { reset(); }
    void setGain (float value) { gain = value; }
    void calc() override;

private:
    float gain = 0.0f;
};

// Fixed band-pass after the first tube of Amp C's drive channel.
class M900DrivePostFirstTubeStage : public SZBase2s
{
public:
    M900DrivePostFirstTubeStage() { reset(); }
    void calc() override;
};

// Amp C's Master: gain Rm / 150 kOhm with a pole that falls as Master rises.
class M900MasterStage : public ModSZBase2y
{
public:
    M900MasterStage() { reset(); }
    void setMaster (float value) { master = value; }
    void calc() override;

private:
    float master = 0.0f;
};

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

class JTM45ToneStackStage : public TessaryToneStack
{
public:
    JTM45ToneStackStage() : TessaryToneStack (Amp::a) {}
};
class M800ToneStackStage : public TessaryToneStack
{
public:
    M800ToneStackStage() : TessaryToneStack (Amp::b) {}
};
// Amp C's Master is a stage of its own.
class M900ToneStackStage : public TessaryToneStack
{
public:
    M900ToneStackStage() : TessaryToneStack (Amp::c) {}
    void setMaster (float) = delete;
};

// The presence network in the power amps' feedback path: a first-order shelf
// whose DC gain is 4700/104700 at every setting.
class TessaryPresenceStage : public ModSZBase1y
{
public:
    TessaryPresenceStage() { reset(); }
    void setPresence (float value) { presence = value; }
    void calc() override;

private:
    float presence = 0.0f;
};
