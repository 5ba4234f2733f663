#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/SharedOpampBlock.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube1TableReader.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/OversampledChain.h"

// The Bass Thudrin Preamp's circuit: an input notch, the Presence network,
// two inverting gain stages around the Gain pot, op-amp saturation and a
// diode curve, three fixed voicing filters, the Volume network, the Low /
// High tone stage, a last coupling stage and x 0.84; per sub-sample in
// double precision. Designs are in ascending powers of s, denominator first.

// A DC block with a narrow notch at 789 Hz (-50.8 dB), -0.09 dB far above.
inline constexpr FixedAnalog<4> thudrinPreampFirstStageDesign {
    { 1.0, 0.0504202, 1.41013994e-4, 4.59813068e-8, 1.440562596e-12 }, { 0.0, 0.047, 3.52594e-5, 2.04732e-9, 1.4262996e-12 }
};
class ThudrinPreampFirstStage : public FixedAnalogStage<SZBase4s, thudrinPreampFirstStageDesign>
{
public:
    static constexpr const auto& design = thudrinPreampFirstStageDesign;
};

// The Presence network around a 100 kOhm linear pot: a high-pass at 0, a
// treble lift of about 16 dB at 1 kHz at 1; unity far above.
void thudrinPreampPresenceDesign (float presence, double* den, double* num);
class ThudrinPreampPresenceStage : public KnobStage<ModSZBase3y, thudrinPreampPresenceDesign, StagePot::presence>
{
public:
    static constexpr StageDesign design = thudrinPreampPresenceDesign;
};

// The Gain pot's position: 1 + (1.4938271^(1 - g) - 1) / -0.49382716 in
// single precision (about 0, 0.55, 1).
float thudrinPreampGainTaper (float gain);

// The two inverting gain stages, each with a half of the Gain pot: -(2.2 +
// 10 t) above 7.23 Hz, then -22 / (1 + 10 (1 - t)) above 0.66..7.23 Hz.
void thudrinPreampGainDesign (float gain, double* den, double* num);
class ThudrinPreampGainStage : public KnobStage<ModSZBase1y, thudrinPreampGainDesign, StagePot::gain>
{
public:
    static constexpr StageDesign design = thudrinPreampGainDesign;
};
void thudrinPreampPostGain1Design (float gain, double* den, double* num);
class ThudrinPreampPostGainStage1 : public KnobStage<ModSZBase1y, thudrinPreampPostGain1Design, StagePot::gain>
{
public:
    static constexpr StageDesign design = thudrinPreampPostGain1Design;
};

// A shelf down by about 12.7 dB above 300 Hz, closed by a 4.62 kHz pole pair.
inline constexpr FixedAnalog<3> thudrinPreampPostGain3Design { { 1.0, 0.00248202, 5.197401e-8, 2.917431e-12 },
                                                               { 1.0, 0.00057, 0.0, 0.0 } };
class ThudrinPreampPostGainStage3 : public FixedAnalogStage<SZBase3s, thudrinPreampPostGain3Design>
{
public:
    static constexpr const auto& design = thudrinPreampPostGain3Design;
};

// A low-pass at 3099 Hz, Q 1.027.
inline constexpr FixedAnalog<2> thudrinPreampPostGain4Design { { 1.0, 5e-5, 2.6367e-9 }, { 1.0, 0.0, 0.0 } };
class ThudrinPreampPostGainStage4 : public FixedAnalogStage<SZBase2s, thudrinPreampPostGain4Design>
{
public:
    static constexpr const auto& design = thudrinPreampPostGain4Design;
};

// A notch of -8.53 dB at 410 Hz.
inline constexpr FixedAnalog<2> thudrinPreampPostGain5Design { { 1.0, 0.0014394, 1.5066e-7 },
                                                               { 1.0, 0.0005394, 1.5066e-7 } };
class ThudrinPreampPostGainStage5 : public FixedAnalogStage<SZBase2s, thudrinPreampPostGain5Design>
{
public:
    static constexpr const auto& design = thudrinPreampPostGain5Design;
};

// The Volume network around a 100 kOhm linear pot: inverting, no DC, its
// peak near 572 Hz from -24.2 dB (0) to +16.0 dB (1). The chain's Volume is
// its master.
void thudrinPreampVolumeDesign (float volume, double* den, double* num);
class ThudrinPreampVolumeStage : public KnobStage<ModSZBase3y, thudrinPreampVolumeDesign, StagePot::master>
{
public:
    static constexpr StageDesign design = thudrinPreampVolumeDesign;
};

// The Low and High controls: one fifth-order active network on two 100 kOhm
// linear pots, -1 at DC at every setting.
class ThudrinPreampToneStageV2 : public ModSZBase5y
{
public:
    ThudrinPreampToneStageV2() { reset(); }

    void setLow (float value) { low = value; }
    void setHigh (float value) { high = value; }
    void calc() override;

    static void design (float low, float high, double* den, double* num);

private:
    float low = 0.0f, high = 0.0f;
};

// The output coupling: a high-pass below 1 Hz, 0.955 in the audio band.
inline constexpr FixedAnalog<2> thudrinPreampLastStageDesign { { 104700.0, 25337.4, 506.748 }, { 0.0, 22000.0, 484.0 } };
class ThudrinPreampLastStage : public FixedAnalogStage<SZBase2s, thudrinPreampLastStageDesign>
{
public:
    static constexpr const auto& design = thudrinPreampLastStageDesign;
};

// The whole circuit at 2^p times the host rate. The diode curve belongs to
// the core and outlives the chain.
class ThudrinPreampAllStages : public OversampledChain<ThudrinPreampAllStages>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true };
    static constexpr double outputScale = 0.84;

    void setDiodeCurve (const Tube1TableData& data) { diodeReader.setTableData (data); }

    // Stored, and handed to the stages; they act at the matching calc.
    void setGain (float v)
    {
        gainValue = v;
        gainStage.setGain (v);
        postGainStage1.setGain (v);
    }
    void setLow (float v) { toneStage.setLow (lowValue = v); }
    void setHigh (float v) { toneStage.setHigh (highValue = v); }
    void setPresence (float v) { presenceStage.setPresence (presenceValue = v); }
    void setVolume (float v) { volumeStage.setMaster (volumeValue = v); }
    void calcGain()
    {
        gainStage.calc();
        postGainStage1.calc();
    }
    void calcTone() { toneStage.calc(); }
    void calcPresence() { presenceStage.calc(); }
    void calcVolume() { volumeStage.calc(); }

    auto steps()
    {
        return stages (firstStage, presenceStage, gainStage, opamp[0], postGainStage1, opamp[1], diodeReader,
                       postGainStage3, postGainStage4, postGainStage5, volumeStage, opamp[2], toneStage, opamp[3],
                       lastStage, scaledBy (outputScale));
    }

    void sendValues()
    {
        setGain (gainValue);
        setLow (lowValue);
        setHigh (highValue);
        setPresence (presenceValue);
        setVolume (volumeValue);
    }

    // For tests.
    const ThudrinPreampToneStageV2& getToneStage() const { return toneStage; }
    const ThudrinPreampPresenceStage& getPresenceStage() const { return presenceStage; }
    const ThudrinPreampGainStage& getGainStage() const { return gainStage; }
    const ThudrinPreampPostGainStage1& getPostGainStage1() const { return postGainStage1; }
    const ThudrinPreampVolumeStage& getVolumeStage() const { return volumeStage; }
    const SharedOpampBlock& getOpamp (int index) const { return opamp[(size_t) index]; }

private:
    float gainValue = 0.0f, lowValue = 0.0f, highValue = 0.0f, presenceValue = 0.0f, volumeValue = 0.0f;
    ThudrinPreampFirstStage firstStage;
    ThudrinPreampPresenceStage presenceStage;
    ThudrinPreampGainStage gainStage;
    ThudrinPreampPostGainStage1 postGainStage1;
    ThudrinPreampPostGainStage3 postGainStage3;
    ThudrinPreampPostGainStage4 postGainStage4;
    ThudrinPreampPostGainStage5 postGainStage5;
    ThudrinPreampVolumeStage volumeStage;
    ThudrinPreampToneStageV2 toneStage;
    ThudrinPreampLastStage lastStage;
    std::array<SharedOpampBlock, 4> opamp;
    Diode1TableReader diodeReader;
};

QORBIT_EXTERN_CHAIN_OBJECT (ThudrinPreampAllStages)
