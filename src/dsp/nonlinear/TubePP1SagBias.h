#pragma once

#include "dsp/core/DspCommon.h"
#include "dsp/core/ValueGlide.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"

#include <algorithm>
#include <cmath>

// Supply sag and bias of a push-pull power stage: a peak detector of the
// signal, smoothed by a 10 Hz low-pass, moves the operating point of both
// tube halves; the bias control shifts it by up to half the bias range. A
// new bias or fixed bias glides there (ValueGlide) while the stage plays.
class PushPullSagBias
{
public:
    PushPullSagBias();

    void setSag (float value) { sag = value; }
    void setBias (float value) { biasGlide.glideTo (value); }
    void setFixedBias (float value) { fixedGlide.glideTo (value); }
    // The settings (where a glide is going).
    float getFixedBias() const { return fixedGlide.target(); }
    float getBiasOffset() const { return biasGlide.target() * biasRange + biasOffset; }
    void setMaxRect (float value) { maxRect = value; }
    void setBiasRange (float range)
    {
        biasRange = range;
        biasOffset = -range / 2.0f;
    }

    void setDetectorRate (float fs);
    void calcDetector (float effectiveRate);
    void resetDetector();
    void resetDetectorCoeffs()
    {
        sagFilter.resetCoeffs();
        sagFilter.setFrequency (10.0f);
        settleBias();
    }

    // The common operating point of both halves for one sample.
    double operatingPoint (double x)
    {
        glideBias();
        double s = detect (x, peakLeft, detectorLeft);
        sagFilter.process (s);
        // Summed as the pair's form sums it: mono is the left of stereo to the bit.
        s += (double) fixedGlide.value() + (double) biasShift();
        return s;
    }
    void operatingPoints (double left, double right, double& pointLeft, double& pointRight)
    {
        glideBias();
        pointLeft = detect (left, peakLeft, detectorLeft);
        pointRight = detect (right, peakRight, detectorRight);
        sagFilter.process (pointLeft, pointRight);
        pointLeft += (double) fixedGlide.value() + (double) biasShift();
        pointRight += (double) fixedGlide.value() + (double) biasShift();
    }

private:
    // Inline: it runs per sub-sample on the power stage's signal path.
    double detect (double x, double& peak, double& detector) const
    {
        float r = (float) std::abs ((double) sag * x);
        if (! (r >= 0.0f)) // NaN
            r = 0.0f;
        r = std::min (r, maxRect);
        peak = dsp::denormalGuard (std::max ((double) r, peak - (double) release * peak));
        detector = dsp::denormalGuard (detector + (peak - detector) * (double) attack);
        return detector;
    }
    float biasShift() const { return biasGlide.value() * biasRange + biasOffset; }
    // Set-up (a reset of the coefficients, a calc): the biases stand on their targets.
    void settleBias()
    {
        biasGlide.jumpTo (biasGlide.target());
        fixedGlide.jumpTo (fixedGlide.target());
    }
    void glideBias()
    {
        biasGlide.next();
        fixedGlide.next();
    }

    float sag = 0.0f, biasOffset = -40.0f, biasRange = 80.0f, maxRect = 50.0f;
    float attack = 0.0f, release = 0.0f;
    double peakLeft = 0.0, peakRight = 0.0, detectorLeft = 0.0, detectorRight = 0.0;
    OnePoleLowpass sagFilter;
    // The bias control and the fixed bias, where they stand.
    ValueGlide<float> biasGlide, fixedGlide;
};

// Push-pull stage on a one-dimensional tube curve: x -> T(k + x) - T(k - x)
// around the operating point k.
class TubePP1SagBias : public Tube1TableReader, public PushPullSagBias
{
public:
    TubePP1SagBias();

    void setSampleRate (float fs) override;
    void calc() override;
    void resetBuffer() override { resetDetector(); }
    void resetCoeffs() override { resetDetectorCoeffs(); }

    void process (double& x) override { x = halves (x, operatingPoint (x)); }
    void process (double& left, double& right) override
    {
        double kl, kr;
        operatingPoints (left, right, kl, kr);
        const dsp::Pair x { left, right }, k { kl, kr };
        dsp::split (processTube (x + k) - processTube (k - x), left, right);
    }

private:
    double halves (double x, double k)
    {
        double a = x + k, c = k - x;
        processTube (a);
        processTube (c);
        return a - c;
    }
};

// Push-pull stage on the two-dimensional curve with memory: each half keeps
// its own state per channel.
class TubePP2PCASagBias : public Tube2TableReaderPCA, public PushPullSagBias
{
public:
    TubePP2PCASagBias();

    void setSampleRate (float fs) override;
    void calc() override;
    void resetBuffer() override;
    void resetCoeffs() override { resetDetectorCoeffs(); }

    void process (double& x) override { x = halves (x, operatingPoint (x), plusLeft, minusLeft); }
    void process (double& left, double& right) override
    {
        double kl, kr;
        operatingPoints (left, right, kl, kr);
        left = halves (left, kl, plusLeft, minusLeft);
        right = halves (right, kr, plusRight, minusRight);
    }

private:
    double halves (double x, double k, double& plus, double& minus)
    {
        double a = x + k, c = k - x;
        processTube (a, plus);
        processTube (c, minus);
        return a - c;
    }

    double plusLeft = 0.0, minusLeft = 0.0, plusRight = 0.0, minusRight = 0.0;
};
