#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/filters/OnePole.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/tables/EmbeddedCurveReader.h"
#include "dsp/tables/NL1TableReader.h"
#include "modules/fx/dynamics/CompressorParameters.h"

#include <algorithm>
#include <array>

// The rectifier's drive table "TABBD" (513 x 513 over -9..9), compiled into
// the program.
class OptoDriveTableReader : public EmbeddedCurveReader<NL1TableReaderB>
{
public:
    static constexpr const char* tableName = "TABBD";

    explicit OptoDriveTableReader (EmbeddedCurveBlocks::Block testBlock = {})
        : EmbeddedCurveReader ({ tableName }, testBlock)
    {
    }

    // Loads the table and makes it active (setup only).
    void load();

    // The table every opto compressor reads: decoded once per process, read
    // only afterwards. It does not depend on the rate.
    static const OptoDriveTableReader& shared();
};

// The amplifier whose feedback resistor is the LDR (times 3) in parallel with
// 3 MOhm, over a ground leg of Rc in series with 50 nF:
//   H(s) = (1 + C (Rc + r||3M) s) / (1 + C Rc s),
// by the bilinear transform at the stage's rate. A new Rc ramps in over the
// rate band's length (1024 sub-samples below 34050 Hz, doubling per band).
class OptoGainStage : public DspBase
{
public:
    // r is the doubled host rate.
    void setSampleRate (float r) override;
    void resetBuffer() override { x1 = y1 = 0.0; }
    void resetCoeffs() override { current = 0.0f; }
    // Starts the ramp to the target.
    void calc() override;

    // Rc = 22000 + 500000 (5.445^(1 - x) - 1) / 4.445 ohms, in single precision.
    void setComp (float x);
    void calcSensitivity() { calc(); }
    // Jumps to the target.
    void forceCalcParams();

    // One sub-sample with the feedback resistance r, in place.
    void processGain (double& x, double r);

    static float resistanceFor (float x);
    float getTarget() const { return target; }
    float getCurrent() const { return current; }
    int getRampLength() const { return length; }
    double getK() const { return k; }

private:
    float target = 0.0f, current = 0.0f, step = 0.0f;
    int counter = 0, length = 1024;
    double k = 88200.0;
    double x1 = 0.0, y1 = 0.0;
};

// The LDR's light: the clamped signal's 15 Hz high-pass v is rectified by
// the drive table at (v, -v); the two-piece LDR law turns the drive into a
// resistance, which follows brightening with 3.5 ms and darkening with the
// Release time (100 + 1400 x ms), then a 100 Hz low-pass. Each channel has
// its own histories; the coefficients are shared.
class LdrDetector : public DspBase
{
public:
    static constexpr double dark = 1.0e6;
    static constexpr double attackMs = 3.5;
    // The drive where the law's two pieces meet.
    static constexpr double seam = 1.9818e-4;

    explicit LdrDetector (const NL1TableReaderB& driveTable) : table (&driveTable) {}

    void setSampleRate (float r) override;
    void resetBuffer() override;
    // Release for 800 ms, the one-poles silent.
    void resetCoeffs() override;
    void calc() override;

    void setRelease (float x) { release = x; }
    void calcRelease();

    // One step of the left channel alone for the clamped sample v: its LDR
    // resistance; the pair's form steps both channels, in place.
    double process (double v);
    void process (double& left, double& right);

    // The law, in ohms, for the drive d.
    static double resistance (double d);
    // The smoothing coefficient for T ms at the rate.
    static double coefficient (double rate, double ms);

    double drive (double v) const { return table->valueAt (v, -v); }
    double getAttack() const { return attack; }
    double getRelease() const { return releaseCoefficient; }
    double getSmoothed (int channel) const { return smoothed[(size_t) channel]; }

private:
    double smooth (double r, double& s) const;

    const NL1TableReaderB* table;
    OnePole inputFilter, outputFilter;
    std::array<double, 2> smoothed { dark, dark };
    double attack = 0.0, releaseCoefficient = 0.0;
    float release = 0.0f;
};

// The opto compressor's circuit: the gain stage with 3 x the LDR value left
// by the previous sub-sample, a clamp at +-5 V, the detector, whose value the
// link compares, and a 31.830988 Hz output high-pass; the output is
// 0.8 x Level. The LDR is dark (1 MOhm) after a clear. Without its drive
// table (a refused block) the module passes its input.
class OptoCompressorCircuit
{
public:
    static constexpr const char* dspName = "OptoCompressor";
    static constexpr CompressorParameters::Order order = CompressorParameters::compressorFirst;
    static constexpr CompressorCircuitTraits traits { .isReady = true };
    static constexpr double clip = 5.0;
    static constexpr float highpassHz = 31.830988f;
    static constexpr float outputGain = 0.8f;

    explicit OptoCompressorCircuit (const OptoDriveTableReader& driveTable = OptoDriveTableReader::shared())
        : detector (driveTable), ready (driveTable.isLoaded())
    {
    }

    void setSampleRate (float doubledRate);
    void resetBuffer();
    void resetCoeffs();
    void setCompressor (float x);
    void setRelease (float x);
    void settle (float compressor, float release);

    bool isReady() const { return ready; }

    void compress (double& u)
    {
        stages[0].processGain (u, 3.0 * ldr[0]);
        u = std::clamp (u, -clip, clip);
        ldr[0] = detector.process (u);
    }

    void compress (double& l, double& r)
    {
        stages[0].processGain (l, 3.0 * ldr[0]);
        stages[1].processGain (r, 3.0 * ldr[1]);
        l = std::clamp (l, -clip, clip);
        r = std::clamp (r, -clip, clip);
        double dl = l, dr = r;
        detector.process (dl, dr);
        ldr = { dl, dr };
    }

    double& linkQuantity (int channel) { return ldr[(size_t) channel]; }

    void finish (double& u) { highpass.process (u); }
    void finish (double& l, double& r) { highpass.process (l, r); }

    static float output (float o, float level) { return o * level * outputGain; }

    const OptoGainStage& getGainStage (int channel) const { return stages[(size_t) channel]; }
    const LdrDetector& getDetector() const { return detector; }
    double getLdr (int channel) const { return ldr[(size_t) channel]; }

private:
    std::array<OptoGainStage, 2> stages;
    LdrDetector detector;
    OnePoleHighpass highpass;
    std::array<double, 2> ldr { LdrDetector::dark, LdrDetector::dark };
    bool ready;
};
