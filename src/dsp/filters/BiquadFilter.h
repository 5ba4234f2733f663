#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/filters/CoeffRamp.h"
#include "dsp/filters/DirectForm.h"
#include "dsp/core/ModuleBase.h"

// Cookbook biquad sections, per sample in double precision.
//
// Threads: calc() may run on the thread that changes parameters while
// process() (and fillCoeffs()) run on the audio thread. calc() publishes the
// complete set through a CoeffHandOver (a lock-free triple buffer) and the
// audio thread takes it whole at its next sample, or arms a ramp with it, so
// it never reads a half-written set. The setters and calc() belong to one
// thread; setSampleRate() and the resets to the owner, as for the s-domain
// filters.

// A section of seven response types; a new setting applies at the next sample.
class BiquadFilter : public ModuleBase
{
public:
    enum Type
    {
        lowPass = 0,
        highPass,
        bandPass,
        notch,
        peaking,
        lowShelf,
        highShelf
    };

    BiquadFilter();

    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void process (double& sample) override;
    void process (double& l, double& r) override;

    // Setters only store; calc() must follow. Any other type passes the
    // signal through; the gain is kept within -20..+20 dB.
    void setCoeffs (int newType, float newFrequency, float newQ, float newGainDb);
    void setType (int newType) { type = newType; }
    void setFrequency (float newFrequency) { frequency = newFrequency; }
    void setQ (float newQ) { q = newQ; }
    void setGain (float newGainDb);

protected:
    using Coeffs = DirectFormCoeffs<2>;
    static constexpr Coeffs passThrough { 0.0, 0.0, 1.0, 0.0, 0.0 };

    // The normalised coefficients of the stored settings, or of others.
    Coeffs design() const;
    static Coeffs designOf (int type, float frequency, float q, float gainDb, float rate);

    int type = lowPass;
    float frequency = 1000.0f;
    float q = 0.707f;
    float gain = 0.0f;

    CoeffHandOver<5> handOver;
    Coeffs coeffs = passThrough;
    DirectFormState<2> left, right;
};

// BiquadFilter whose new settings glide in: calc() hands the settings and
// their design to the audio thread whole (halting a glide that runs) and
// fillCoeffs() at the start of a block starts the glide from where the
// filter stands. Over the ramp length the frequency and Q glide in equal
// ratios and the gain in equal steps, in runs: each run designs the set at
// the glide's next point and the coefficients ramp linearly to it, so that
// no sample plays a blend of two distant sets (which can ring far louder
// than either); the last run lands exactly on the set calc() designed. The
// first calc() after construction or resetCoeffs() applies at once.
class BiquadFilterRT : public BiquadFilter
{
public:
    BiquadFilterRT();

    using BiquadFilter::setSampleRate;
    // Stores the rate and sets the ramp to ms milliseconds, at least one sample.
    void setSampleRate (float fs, float ms);

    void resetCoeffs() override;
    void calc() override;
    void process (double& sample) override;
    void process (double& l, double& r) override;

    static constexpr StageHooks stageHooks { .fillCoeffs = true };
    void fillCoeffs() noexcept;

    // The runs of a glide (fewer when the ramp is shorter).
    static constexpr int designRuns = 16;
    // For tests, on the audio thread: the coefficients played and the set
    // the glide goes to.
    const Coeffs& currentCoeffs() const { return ramp.current; }
    const Coeffs& targetCoeffs() const { return goal; }

protected:
    void advance() noexcept;

private:
    struct Settings
    {
        int type = lowPass;
        double frequency = 1000.0, q = 0.707, gain = 0.0;
        bool operator== (const Settings&) const = default;
    };
    // A set (a1 .. b2) and the settings it was designed from, as designed.
    using Designed = std::array<double, 9>;
    struct DesignedPoles
    {
        static bool stable (const Designed& d) noexcept { return dsp::isStableDenominator (d.data(), 2); }
    };
    static Coeffs coeffsOf (const Designed& d) noexcept;
    static Settings settingsOf (const Designed& d) noexcept;

    void take() noexcept;
    void beginRun() noexcept;
    // The settings a share t of the way through the glide.
    Settings between (double t) const noexcept;

    CoeffHandOver<9, DesignedPoles> designs;
    // The run playing, towards its designed set.
    CoeffRamp<5> ramp;
    Coeffs goal = passThrough;
    // Where the glide set out from, where it goes, and the point the run
    // playing goes to.
    Settings from, to, reached;
    int length = 2205, runs = 1, run = 0;
    bool armed = false, gliding = false;
};
