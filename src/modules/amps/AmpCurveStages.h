#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/filters/OnePole.h"
#include "dsp/tables/QBLUT.h"
#include "modules/frame/SubSampleBlock.h"

#include <cmath>

// The per-sample steps of the amplifiers on computed curves (Brisane,
// Saffrane), in double precision at the channel's oversampled rate.

// A computed curve as a stage.
template <class Table, double (Table::*read) (double) const>
class CurveStage : public ModuleBase, private Table
{
public:
    using Table::tableData;
    double curve (double x) const { return (static_cast<const Table&> (*this).*read) (x); }

    void process (double& x) override { x = curve (x); }
    void process (double& l, double& r) override
    {
        l = curve (l);
        r = curve (r);
    }
};

using QBLUT1Curve = CurveStage<QBLUT1, &QBLUT1::doQBLUT1>;
using QBLUT2Curve = CurveStage<QBLUT2, &QBLUT2::doQBLUT2>;
using QBLUT3Curve = CurveStage<QBLUT3, &QBLUT3::doQBLUT3>;
using QSLUT1Curve = CurveStage<QSLUT1, &QSLUT1::doQSLUT1>;
using QSLUT2Curve = CurveStage<QSLUT2, &QSLUT2::doQSLUT2>;

// The saturating one-pole: t = tanh (a x); s += (t - y) g; y = tanh (b s);
// output c s, with K b = 1 and g = K (1 - exp (-2 pi corner / rate)), so
// that small inputs see a one-pole low-pass at the corner with gain a c / b
// and the state moves by less than 2 g per sample. The constants are the
// use's own (a differs in its last bit between amplifiers).
struct TanhOnePoleRule
{
    double K, a, b, c;
    double cornerHz;
};

template <const TanhOnePoleRule& rule>
class TanhOnePoleStage : public ModuleBase, private TanhLUT
{
public:
    using TanhLUT::tableData;
    static constexpr double K = rule.K, a = rule.a, b = rule.b, c = rule.c, cornerHz = rule.cornerHz;

    void setSampleRate (float fs) override
    {
        ModuleBase::setSampleRate (fs);
        g = stepAt (fs);
    }

    void resetBuffer() override
    {
        s[0] = s[1] = 0.0;
        y[0] = y[1] = 0.0;
    }

    void process (double& x) override { x = advance (x, 0); }
    void process (double& l, double& r) override
    {
        l = advance (l, 0);
        r = advance (r, 1);
    }

    // The step gain g at the stage's rate.
    double step() const { return g; }

private:
    static double stepAt (float fs) { return K * (1.0 - std::exp (rule.cornerHz / (double) fs * -6.283185307179586)); }

    double advance (double x, int side)
    {
        // The state decays to exact zeros, never through subnormals.
        s[side] = dsp::denormalGuard (s[side] + g * (doTanhLUT (a * x) - y[side]));
        y[side] = doTanhLUT (b * s[side]);
        return c * s[side];
    }

    // Set for the initial rate, so that no sample meets an unset step.
    double g = stepAt (44100.0f);
    double s[2] {}, y[2] {};
};

// The last curve of a channel, fed back: u = (k x - f0 f) d, then what the
// loop holds inside (nothing, or a stage and a gain: InsideLoop), y =
// curve (u), f = the low-passed y for the next sub-sample; y goes on.
struct FeedbackRule
{
    double inputScale, feedbackScale, drive;
    double lowPassHz;
};

struct NothingInside
{
    void process (double&) {}
    void process (double&, double&) {}
};

// A stage of the owner's inside the loop, then a gain. The owner points it
// at the stage and lists that stage among its parts.
template <class Stage, const double& gainAfter>
struct InsideLoop
{
    Stage* stage = nullptr;

    template <class... X>
    void process (X&... x)
    {
        stage->Stage::process (x...);
        ((x *= gainAfter), ...);
    }
};

template <class Curve, const FeedbackRule& rule, class Inside = NothingInside>
class FeedbackCurveStage : public Curve
{
public:
    FeedbackCurveStage() { lowPass.setFrequency ((float) rule.lowPassHz); }

    void setSampleRate (float fs) override
    {
        Curve::setSampleRate (fs);
        lowPass.setSampleRate (fs);
    }
    void resetBuffer() override
    {
        fed[0] = fed[1] = 0.0;
        lowPass.resetBuffer();
    }
    void resetCoeffs() override { lowPass.resetCoeffs(); }
    void calc() override { lowPass.calc(); }

    void process (double& x) override
    {
        double u = driven (x, fed[0]);
        inside.process (u);
        x = fed[0] = this->curve (u);
        lowPass.processLP (fed[0]);
    }
    void process (double& l, double& r) override
    {
        double ul = driven (l, fed[0]), ur = driven (r, fed[1]);
        inside.process (ul, ur);
        l = fed[0] = this->curve (ul);
        r = fed[1] = this->curve (ur);
        lowPass.processLP (fed[0], fed[1]);
    }

    Inside inside;

private:
    static double driven (double x, double f) { return (rule.inputScale * x - rule.feedbackScale * f) * rule.drive; }

    OnePole lowPass;
    double fed[2] {};
};

// A one-pole high-pass at a fixed corner.
template <int cornerHz>
class FixedHighPass : public OnePoleHighOutput
{
public:
    FixedHighPass() { setFrequency ((float) cornerHz); }
};

// A sub-sample reduced to single precision.
inline auto toSinglePrecision()
{
    return eachSample ([] (auto&... v) { ((v = (double) (float) v), ...); });
}
