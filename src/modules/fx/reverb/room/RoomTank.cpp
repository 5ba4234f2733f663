/*
 * Computes one wet sample per call by pushing the band-limited input through diffusers and a
 * four-stage feedback ring, then summing weighted taps of the lines just written. Mono, wide and
 * dual calls share the left diffusers, the ring, the tone filters and the control step; wide adds
 * a second diffused input, dual a second lane. setFixed derives its filter corners from the stored
 * rate, so it must follow setSampleRate. Two flags record whether the shared lines or the
 * wide-only lines may still be forgetting, and they select the checked reads.
 */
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
// One weight per tap index, used for the input-line taps and again for the stage taps. Each set
// adds up to 2.6, so eight taps all reading 1.0 give 5.2 * 0.475 = 2.47.
constexpr double weights[4] { 0.8, 0.7, 0.6, 0.5 };

using ReverbSteps::tap;

using ReverbLengths::corner;
} // namespace

// At 44 100 Hz the scale is 1, so the base 156 becomes the prime 157 and 3000 becomes 3001. A
// tap's base has to stay below that of the line it reads: a and c below 3000, b and d below the
// stage of the same index, such as 2630 against 2859.
RoomLengths RoomLengths::at (float fs)
{
    const float s = ReverbLengths::scale (fs, designRate);
    const auto prime = [s] (int base) { return ReverbLengths::primeUp (base, s); };
    RoomLengths l {};
    ReverbLengths::fill (l.left, { 156, 223, 332, 548 }, s);
    ReverbLengths::fill (l.right, { 186, 253, 302, 498 }, s);
    ReverbLengths::fill (l.modulated, { 1251, 943, 1282, 1174 }, s);
    ReverbLengths::fill (l.fixed, { 1551, 1343, 1381, 1382 }, s);
    ReverbLengths::fill (l.stages, { 2859, 3145, 2476, 3568 }, s);
    l.inputLine = prime (3000);
    ReverbLengths::fill (l.a, { 180, 1194, 2567, 2945 }, s);
    ReverbLengths::fill (l.b, { 2420, 1631, 1163, 2330 }, s);
    ReverbLengths::fill (l.c, { 265, 1265, 2265, 2955 }, s);
    ReverbLengths::fill (l.d, { 2630, 1943, 1200, 2016 }, s);
    // The cast drops the fraction: at 48 000 Hz, 40 * 1.088 = 43.5 gives 43.
    l.depth = (int) (40.0f * s);
    return l;
}

// The lengths are stored as well as handed to the lines, because the taps are read from the same
// struct later and must match the lines' sizes. The loop values are left as they are; clear zeroes
// them.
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

// The lines differ in type, so visit must accept each of them, as a generic lambda does. A line
// added to the tank has to be listed here or in forEachWideLine, or it escapes both clears and the
// forgetting check.
template <class Visit>
void RoomTank::forEachSharedLine (Visit visit)
{
    for (size_t i = 0; i < 4; ++i)
    {
        visit (leftDiffusers[i]);
        visit (modulated[i]);
        visit (fixed[i]);
        visit (stages[i]);
    }
    visit (leftInput);
}

template <class Visit>
void RoomTank::forEachWideLine (Visit visit)
{
    for (auto& f : rightDiffusers)
        visit (f);
    visit (rightInput);
}

template <class ClearLine>
void RoomTank::clear (ClearLine clearLine)
{
    inputHighpass.resetBuffer();
    inputLowpass.resetBuffer();
    for (size_t i = 0; i < 4; ++i)
    {
        toneLow[i].resetBuffer();
        toneHigh[i].resetBuffer();
    }
    forEachSharedLine (clearLine);
    forEachWideLine (clearLine);
    resetControls();
    // Without this the last stage output from before the clear would enter the ring again on the
    // next sample, as loop * g.
    loopLeft = loopRight = 0.0;
}

void RoomTank::resetBuffer()
{
    clear ([] (auto& line) { line.resetBuffer(); });
    sharedForgetting = wideForgetting = false;
}

void RoomTank::forgetBuffer()
{
    clear ([] (auto& line) { line.forget(); });
    sharedForgetting = wideForgetting = true;
}

// Leaves wideForgetting alone: mono and dual samples do not advance the right lines, so that flag
// can outlast the shared one until the wide voicing runs.
template <class Run>
void RoomTank::withSharedReads (Run run)
{
    ReverbSteps::withReads (sharedForgetting, run, [this] {
        return ReverbSteps::anyForgetting ([this] (auto visit) { forEachSharedLine (visit); });
    });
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

template <bool checked, class V>
V RoomTank::diffuse (std::array<DelayingAllpassFilterS, 4>& diffusers, DelayLineS& inputLine, V x)
{
    diffusers[0].step<checked> (x);
    diffusers[1].step<checked> (x);
    // The line's step replaces its argument with the delayed sample, so it gets a copy; x itself
    // goes on undelayed to the third all-pass.
    V written = x;
    inputLine.step<checked> (written);
    diffusers[2].step<checked> (x);
    diffusers[3].step<checked> (x);
    return x;
}

// The decay acts four times per trip, once on entry and three times between stages: with g = 0.8 a
// signal returns at 0.8^4 = 0.41 of its level, filters aside.
template <bool checked, class V>
void RoomTank::runRing (const Step& step, V in1, V in2, V& loop)
{
    V r = loop * step.g + in1;
    for (size_t i = 0; i < 4; ++i)
    {
        modulated[i].step<checked> (r, step.m[i]);
        fixed[i].step<checked> (r);
        const V v = r;
        toneHigh[i].processHP (r);
        toneLow[i].processLP (r);
        // u = 1 keeps the unfiltered v, u = 0 the filtered band alone. With v = 1.0, r = 0.4 and u
        // = 0.25 the result is 0.4 + 0.6 * 0.25 = 0.55.
        r = r + (v - r) * step.u;
        stages[i].step<checked> (r);
        // The fourth stage's output is stored bare; the next sample applies its own g and adds its
        // own input on entry.
        if (i < 3)
            r = r * step.g + (i % 2 == 0 ? in2 : in1);
    }
    loop = r;
}

// Must come after diffuse and runRing of the same sample, which write the lines read here. With V
// = dsp::Pair each lane gives one channel's wet sample.
template <bool checked, class V>
V RoomTank::leftTaps() const
{
    const auto& l = lengths;
    V sum = V {};
    for (size_t i = 0; i < 4; ++i)
        sum = sum + weights[i] * tap<checked> (leftInput, l.a[i], V {});
    for (size_t i = 0; i < 4; ++i)
        sum = sum + weights[i] * tap<checked> (stages[i], l.b[i], V {});
    return wetScale * sum;
}

double RoomTank::process (double x)
{
    double w = 0.0;
    withSharedReads ([&] (auto checked) {
        // The flag sits in the argument's type, so it can serve as a template argument and the
        // choice between checked and unchecked reads costs nothing inside the steps.
        constexpr bool c = decltype (checked)::value;
        const Step step = nextStep();
        inputHighpass.processHP (x);
        inputLowpass.processLP (x);
        const double d = diffuse<c> (leftDiffusers, leftInput, x);
        runRing<c> (step, d, d, loopLeft);
        w = leftTaps<c, double>();
    });
    return w;
}

// The right diffusers and input line run in this voicing alone: their reads
// are checked apart, since the other voicings leave them as they are.
void RoomTank::processWide (double xL, double xR, double& wL, double& wR)
{
    // Both groups of lines run in one body here, so one forgetting group is enough to call for
    // checked reads in all of it.
    bool forgetting = sharedForgetting || wideForgetting;
    ReverbSteps::withReads (
        forgetting,
        [&] (auto checked) {
            constexpr bool c = decltype (checked)::value;
            const Step step = nextStep();
            // The sum through both channels of the input filters: their histories
            // stay each channel's own.
            dsp::Pair x = dsp::splat ((xL + xR) * 0.5);
            inputHighpass.processHP (x);
            inputLowpass.processLP (x);
            const double dL = diffuse<c> (leftDiffusers, leftInput, x[0]);
            const double dR = diffuse<c> (rightDiffusers, rightInput, x[1]);
            // There is one ring in this voicing, so loopRight is neither read nor written.
            runRing<c> (step, dL, dR, loopLeft);
            wL = leftTaps<c, double>();

            const auto& l = lengths;
            double sum = 0.0;
            for (size_t i = 0; i < 4; ++i)
                sum += weights[i] * tap<c> (rightInput, l.c[i], 0.0);
            for (size_t i = 0; i < 4; ++i)
                sum += weights[i] * tap<c> (stages[i], l.d[i], 0.0);
            wR = wetScale * sum;
        },
        [this] {
            // Both flags are refreshed before they are combined; calling the two checks inside the
            // || could skip the second and leave its flag stale.
            sharedForgetting = ReverbSteps::anyForgetting ([this] (auto visit) { forEachSharedLine (visit); });
            wideForgetting = ReverbSteps::anyForgetting ([this] (auto visit) { forEachWideLine (visit); });
            return sharedForgetting || wideForgetting;
        });
}

void RoomTank::processDual (double xL, double xR, double& wL, double& wR)
{
    withSharedReads ([&] (auto checked) {
        constexpr bool c = decltype (checked)::value;
        // The two tanks in the lanes of each step.
        const Step step = nextStep();
        dsp::Pair x { xL, xR };
        inputHighpass.processHP (x);
        inputLowpass.processLP (x);
        // Both channels go through the left diffusers and line, kept apart by their lanes; the
        // right ones stay idle.
        const dsp::Pair d = diffuse<c> (leftDiffusers, leftInput, x);
        dsp::Pair loop { loopLeft, loopRight };
        runRing<c> (step, d, d, loop);
        // runRing changed only the local pair, so the feedback has to be stored back for the next
        // sample.
        dsp::split (loop, loopLeft, loopRight);
        dsp::split (leftTaps<c, dsp::Pair>(), wL, wR);
    });
}
