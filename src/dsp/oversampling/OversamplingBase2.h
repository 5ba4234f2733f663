#pragma once

#include "dsp/core/DspBase.h"

// The fixed 14th-order elliptic low-pass pair (interpolation and decimation)
// of the oversampled stages. The numerator is symmetric, so only b0..b7 are
// kept.
namespace Oversampling
{
struct Coefficients
{
    double b[8] {};
    double a[15] {};
};

// Past inputs and outputs of one filter: a ring written twice (at i and
// i + 14), so the 14 newest values always lie contiguous from `newest` on,
// newest first, and a step moves no history.
struct FilterState
{
    double x[28] {};
    double y[28] {};
    int newest = 0;
};

// The set of power 1, 2 or 3; all zeros (a0 included) for any other power.
Coefficients coefficientsFor (int power);

// The power a host rate allows for a requested one (x8 up to 68100 Hz, x4 up
// to 136200 Hz, x2 up to 272400 Hz, none above).
int cappedPower (int requestedPower, double baseRate);

// One step of the filter; returns the output with denormals flushed.
double filter (const Coefficients& c, FilterState& s, double x);
} // namespace Oversampling

// Second base of a stage that runs its nonlinear chain at 2, 4 or 8 times the
// host rate.
class OversamplingBase2
{
public:
    OversamplingBase2() = default;
    virtual ~OversamplingBase2() = default;

    virtual void resetOversampling()
    {
        resetOversamplingBuffer();
        resetOversamplingCoeffs();
    }
    virtual void resetOversamplingBuffer();
    virtual void resetOversamplingCoeffs() {}
    // Out-of-range requests are held to 0..3.
    virtual void setNumOfOversampling (int power);
    virtual void calcOversampling();
    // Loads the set of the requested power and restarts the filters from silence.
    virtual void recalcOversamplingCoeffs();

    void setOversamplingSampleRate (float rate) { baseRate = rate; }

    void preProcessFilter (double& x)
    {
        if (active)
            x = Oversampling::filter (coeffs, interpolationLeft, x);
    }
    void preProcessFilter (double& left, double& right)
    {
        if (active)
        {
            left = Oversampling::filter (coeffs, interpolationLeft, left);
            right = Oversampling::filter (coeffs, interpolationRight, right);
        }
    }
    void postProcessFilter (double& x)
    {
        if (active)
            x = Oversampling::filter (coeffs, decimationLeft, x);
    }
    void postProcessFilter (double& left, double& right)
    {
        if (active)
        {
            left = Oversampling::filter (coeffs, decimationLeft, left);
            right = Oversampling::filter (coeffs, decimationRight, right);
        }
    }

    // One host sample through interpolation, chain and decimation: the chain
    // (a callable taking double&) runs once per sub-sample, the first
    // sub-sample's output is kept.
    template <typename Chain>
    void processOversampled (double& x, Chain&& chain)
    {
        const int factor = 1 << activePower;
        double kept = 0.0;
        for (int k = 0; k < factor; ++k)
        {
            double v = k == 0 ? x * (double) factor : 0.0;
            preProcessFilter (v);
            chain (v);
            postProcessFilter (v);
            if (k == 0)
                kept = v;
        }
        x = kept;
    }

    int getNumOfOversampling() const { return requestedPower; }
    int getActiveOversampling() const { return activePower; }
    bool isOversamplingActive() const { return active; }
    float getOversampledRate() const { return oversampledRate; }

protected:
    int requestedPower = 0;
    int activePower = 0;
    bool active = false;
    float baseRate = 0.0f;
    float oversampledRate = 44100.0f;
    Oversampling::Coefficients coeffs;
    Oversampling::FilterState interpolationLeft, decimationLeft, interpolationRight, decimationRight;
};

// Gives a dry or parallel signal the delay and phase of an oversampled stage:
// the same two filters with nothing between them.
class OversamplingAlignment : public FxModuleBase
{
public:
    OversamplingAlignment() = default;

    void setOversampling (int power) { requestedPower = power; }
    void calc() override { calcOversampling(); }
    void resetBuffer() override;
    // Leaves the block unusable (silent) until the next calc.
    void resetCoeffs() override { coeffs = {}; }

    void process (float* samples, int count) override;
    void process (float* left, float* right, int count) override;

    void preProcessFilter (double& x) { x = Oversampling::filter (coeffs, interpolationLeft, x); }
    void preProcessFilter (double& left, double& right)
    {
        left = Oversampling::filter (coeffs, interpolationLeft, left);
        right = Oversampling::filter (coeffs, interpolationRight, right);
    }
    void postProcessFilter (double& x) { x = Oversampling::filter (coeffs, decimationLeft, x); }
    void postProcessFilter (double& left, double& right)
    {
        left = Oversampling::filter (coeffs, decimationLeft, left);
        right = Oversampling::filter (coeffs, decimationRight, right);
    }

    int getActiveOversampling() const { return activePower; }

private:
    void calcOversampling();

    int requestedPower = 0;
    int activePower = 0;
    Oversampling::Coefficients coeffs;
    Oversampling::FilterState interpolationLeft, decimationLeft, interpolationRight, decimationRight;
};
