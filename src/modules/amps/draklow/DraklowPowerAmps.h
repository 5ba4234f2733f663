#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/tables/QBLUT.h"
#include "modules/amps/draklow/DraklowStages.h"

// The Draklow power amps: a computed transfer curve driven with the part of
// its own output below 100 Hz fed back (half of it subtracted from the
// input), an 80 Hz high-pass after it, and the Output Volume (0.5 is unity:
// the stage doubles its output).
struct DraklowPowerVoice
{
    const char* name;
    double drive;
};

namespace DraklowVoices
{
inline constexpr DraklowPowerVoice fetPower { "Draklow Power Amp 1", 2.5 };
inline constexpr DraklowPowerVoice valvePower { "Draklow Power Amp 2", 2.2 };
} // namespace DraklowVoices

template <class Curve, const DraklowPowerVoice& voice>
class DraklowPowerAmp : public ModuleBase, private Curve
{
public:
    // Every state starts at rest.
    DraklowPowerAmp() { name = voice.name; }

    void setSampleRate (float fs) override
    {
        ModuleBase::setSampleRate (fs);
        feedbackFilter.setSampleRate (fs);
        outputFilter.setSampleRate (fs);
        volume.setSampleRate (fs);
    }

    // The Output Volume knob 0..1, a linear law.
    void setOutputVol (float v) { volume.setKnob (v); }
    void calc() override
    {
        feedbackFilter.setFrequency (100.0f);
        outputFilter.setFrequency (80.0f);
        feedbackFilter.calc();
        outputFilter.calc();
        volume.calc();
    }
    // Only the volume: the filters are fixed, so a knob never touches what
    // the audio thread reads.
    void calcOutputVol() { volume.calc(); }
    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs() { volume.fillCoeffs(); }

    void resetBuffer() override
    {
        feedback[0] = feedback[1] = 0.0;
        feedbackFilter.resetBuffer();
        outputFilter.resetBuffer();
    }
    void resetCoeffs() override
    {
        feedbackFilter.resetCoeffs();
        outputFilter.resetCoeffs();
        volume.resetCoeffs();
    }

    void process (double& x) override
    {
        x = shape (x, feedback[0]);
        feedbackFilter.process (feedback[0]);
        outputFilter.process (x);
        volume.process (x);
        x += x;
    }

    void process (double& l, double& r) override
    {
        l = shape (l, feedback[0]);
        r = shape (r, feedback[1]);
        feedbackFilter.process (feedback[0], feedback[1]);
        outputFilter.process (l, r);
        volume.process (l, r);
        l += l;
        r += r;
    }

    // The curve's table, shared by every stage of this kind.
    const double* curveTable() const { return Curve::tableData(); }
    double curveAt (double x) const { return this->value (x); }

private:
    // The curve at the driven input less half the feedback; the feedback
    // takes the curve's output, to be low-passed in place.
    double shape (double x, double& fb) const
    {
        fb = this->value ((fb * -0.5 + x) * voice.drive);
        return fb;
    }

    double feedback[2] {};
    OnePoleLowpass feedbackFilter;
    OnePoleHighpass outputFilter;
    DraklowRampedGain volume;
};

using DraklowPowerAmp1 = DraklowPowerAmp<DKPLUT1, DraklowVoices::fetPower>;
using DraklowPowerAmp2 = DraklowPowerAmp<DKPLUT2, DraklowVoices::valvePower>;
