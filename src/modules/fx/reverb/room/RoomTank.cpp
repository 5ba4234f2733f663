#include "modules/fx/reverb/room/RoomTank.h"

#include "dsp/core/DspCommon.h"
#include "modules/fx/reverb/ReverbLengths.h"
#include "modules/fx/reverb/ReverbSteps.h"

namespace
{
constexpr float designRate = 44100.0f;
constexpr float diffuserFeedback = 0.6f, modulatedFeedback = 0.6f, fixedFeedback = 0.5f;
constexpr float inputHighpassHz = 100.0f, inputLowpassHz = 6000.0f, toneHighpassHz = 40.0f, toneLowpassHz = 1000.0f;
// The single-precision 0.475, used in double arithmetic.
constexpr double wetScale = (double) 0.475f;
constexpr double weights[4] { 0.8, 0.7, 0.6, 0.5 };

using ReverbSteps::tap;

float corner (float hz, float fs)
{
    return (float) dsp::designFrequency ((double) hz, (double) fs);
}
} // namespace

RoomLengths RoomLengths::at (float fs)
{
    const float s = ReverbLengths::scale (fs, designRate);
    const auto prime = [s] (int base) { return ReverbLengths::primeUp (base, s); };
    const auto fill = [&prime] (std::array<int, 4>& to, std::array<int, 4> bases) {
        for (size_t i = 0; i < 4; ++i)
            to[i] = prime (bases[i]);
    };
    RoomLengths l {};
    fill (l.left, { 156, 223, 332, 548 });
    fill (l.right, { 186, 253, 302, 498 });
    fill (l.modulated, { 1251, 943, 1282, 1174 });
    fill (l.fixed, { 1551, 1343, 1381, 1382 });
    fill (l.stages, { 2859, 3145, 2476, 3568 });
    l.inputLine = prime (3000);
    fill (l.a, { 180, 1194, 2567, 2945 });
    fill (l.b, { 2420, 1631, 1163, 2330 });
    fill (l.c, { 265, 1265, 2265, 2955 });
    fill (l.d, { 2630, 1943, 1200, 2016 });
    l.depth = (int) (40.0f * s);
    return l;
}

void RoomTank::setSampleRate (float fs)
{
    sampleRate = fs;
    inputHighpass.setSampleRate (fs);
    inputLowpass.setSampleRate (fs);
    for (size_t i = 0; i < 4; ++i)
    {
        toneLow[i].setSampleRate (fs);
        toneHigh[i].setSampleRate (fs);
    }
    setControlsRate (fs);

    lengths = RoomLengths::at (fs);
    for (size_t i = 0; i < 4; ++i)
    {
        leftDiffusers[i].setDelay (lengths.left[i]);
        rightDiffusers[i].setDelay (lengths.right[i]);
    }
    for (size_t i = 0; i < 4; ++i)
    {
        modulated[i].setDelay (lengths.modulated[i], lengths.depth);
        fixed[i].setDelay (lengths.fixed[i]);
    }
    leftInput.setDelay (lengths.inputLine);
    rightInput.setDelay (lengths.inputLine);
    for (size_t i = 0; i < 4; ++i)
        stages[i].setDelay (lengths.stages[i]);
}

template <class ClearLine>
void RoomTank::clear (ClearLine clearLine)
{
    inputHighpass.resetBuffer();
    inputLowpass.resetBuffer();
    for (size_t i = 0; i < 4; ++i)
    {
        clearLine (leftDiffusers[i]);
        clearLine (rightDiffusers[i]);
        clearLine (modulated[i]);
        clearLine (fixed[i]);
        clearLine (stages[i]);
        toneLow[i].resetBuffer();
        toneHigh[i].resetBuffer();
    }
    clearLine (leftInput);
    clearLine (rightInput);
    resetControls();
    loopLeft = loopRight = 0.0;
}

void RoomTank::resetBuffer()
{
    clear ([] (auto& line) { line.resetBuffer(); });
}

void RoomTank::forgetBuffer()
{
    clear ([] (auto& line) { line.forget(); });
}

void RoomTank::resetCoeffs()
{
    inputHighpass.resetCoeffs();
    inputLowpass.resetCoeffs();
    for (size_t i = 0; i < 4; ++i)
    {
        toneLow[i].resetCoeffs();
        toneHigh[i].resetCoeffs();
    }
    resetControlCoeffs();
}

void RoomTank::setFixed()
{
    inputHighpass.setFrequency (corner (inputHighpassHz, sampleRate));
    inputLowpass.setFrequency (corner (inputLowpassHz, sampleRate));
    for (size_t i = 0; i < 4; ++i)
    {
        leftDiffusers[i].setFeedback (diffuserFeedback);
        rightDiffusers[i].setFeedback (diffuserFeedback);
        modulated[i].setFeedback (modulatedFeedback);
        fixed[i].setFeedback (fixedFeedback);
        toneHigh[i].setFrequency (corner (toneHighpassHz, sampleRate));
        toneLow[i].setFrequency (corner (toneLowpassHz, sampleRate));
    }
    setLfoRates();
}

void RoomTank::calc()
{
    inputHighpass.calc();
    inputLowpass.calc();
    for (size_t i = 0; i < 4; ++i)
    {
        toneLow[i].calc();
        toneHigh[i].calc();
    }
    calcControls();
}

template <class V>
V RoomTank::diffuseLeft (V x)
{
    leftDiffusers[0].process (x);
    leftDiffusers[1].process (x);
    V written = x;
    leftInput.process (written);
    leftDiffusers[2].process (x);
    leftDiffusers[3].process (x);
    return x;
}

template <class V>
void RoomTank::runRing (const Step& step, V in1, V in2, V& loop)
{
    V r = loop * step.g + in1;
    for (size_t i = 0; i < 4; ++i)
    {
        modulated[i].process (r, step.m[i]);
        fixed[i].process (r);
        const V v = r;
        toneHigh[i].processHP (r);
        toneLow[i].processLP (r);
        r = r + (v - r) * step.u;
        stages[i].process (r);
        if (i < 3)
            r = r * step.g + (i % 2 == 0 ? in2 : in1);
    }
    loop = r;
}

template <class V>
V RoomTank::leftTaps() const
{
    const auto& l = lengths;
    V sum = V {};
    for (size_t i = 0; i < 4; ++i)
        sum = sum + weights[i] * tap (leftInput, l.a[i], V {});
    for (size_t i = 0; i < 4; ++i)
        sum = sum + weights[i] * tap (stages[i], l.b[i], V {});
    return wetScale * sum;
}

double RoomTank::process (double x)
{
    const Step step = nextStep();
    inputHighpass.processHP (x);
    inputLowpass.processLP (x);
    const double d = diffuseLeft (x);
    runRing (step, d, d, loopLeft);
    return leftTaps<double>();
}

void RoomTank::processWide (double xL, double xR, double& wL, double& wR)
{
    const Step step = nextStep();
    // The sum through both channels of the input filters: their histories
    // stay each channel's own.
    dsp::Pair x = dsp::splat ((xL + xR) * 0.5);
    inputHighpass.processHP (x);
    inputLowpass.processLP (x);
    const double dL = diffuseLeft (x[0]);
    double dR = x[1];
    rightDiffusers[0].process (dR);
    rightDiffusers[1].process (dR);
    double written = dR;
    rightInput.process (written);
    rightDiffusers[2].process (dR);
    rightDiffusers[3].process (dR);
    runRing (step, dL, dR, loopLeft);
    wL = leftTaps<double>();

    const auto& l = lengths;
    double sum = 0.0;
    for (size_t i = 0; i < 4; ++i)
        sum += weights[i] * tap (rightInput, l.c[i], 0.0);
    for (size_t i = 0; i < 4; ++i)
        sum += weights[i] * tap (stages[i], l.d[i], 0.0);
    wR = wetScale * sum;
}

void RoomTank::processDual (double xL, double xR, double& wL, double& wR)
{
    // The two tanks in the lanes of each step.
    const Step step = nextStep();
    dsp::Pair x { xL, xR };
    inputHighpass.processHP (x);
    inputLowpass.processLP (x);
    const dsp::Pair d = diffuseLeft (x);
    dsp::Pair loop { loopLeft, loopRight };
    runRing (step, d, d, loop);
    dsp::split (loop, loopLeft, loopRight);
    dsp::split (leftTaps<dsp::Pair>(), wL, wR);
}
