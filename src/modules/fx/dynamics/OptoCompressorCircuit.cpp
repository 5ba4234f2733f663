/*
 * Runs a feedback loop one sub-sample at a time: the gain stage amplifies by the last LDR
 * resistance, and the detector turns the clamped result into the next one. The rate must be set
 * first, because ramp length, k and the smoothing coefficients derive from it. settle then jumps
 * to the knob values, whereas setCompressor ramps.
 */
#include "modules/fx/dynamics/OptoCompressorCircuit.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

void OptoDriveTableReader::load()
{
    // The rate only decides when a reader reads again: any one will do.
    setSampleRate (88200.0f);
    setTable (tableName, false);
    setOversampling (0);
    calc();
    fillTableData();
}

const OptoDriveTableReader& OptoDriveTableReader::shared()
{
    static OptoDriveTableReader table;
    // Initialising this static runs load() exactly once; concurrent first callers wait here until
    // it has finished.
    static const bool loaded = (table.load(), true);
    (void) loaded;
    return table;
}

void OptoGainStage::setSampleRate (float r)
{
    DspBase::setSampleRate (r);
    k = (double) (2.0f * r);
    length = r < 34050.0f ? 1024 : r < 68000.0f ? 2048 : r < 136000.0f ? 4096 : 8192;
}

float OptoGainStage::resistanceFor (float x)
{
    return (StageLaws::base5445Taper (1.0f - x) - 1.0f + 1.0f) * 500000.0f + 22000.0f;
}

void OptoGainStage::setComp (float x)
{
    target = resistanceFor (x);
}

void OptoGainStage::calc()
{
    counter = 0;
    // Starts from current, not the old target, so a knob moved in mid-ramp causes no jump.
    step = (target - current) / (float) length;
}

void OptoGainStage::forceCalcParams()
{
    counter = length;
    current = target;
    step = 0.0f;
}

void OptoGainStage::processGain (double& x, double r)
{
    if (counter < length)
    {
        ++counter;
        current += step;
        // Landing on the target exactly removes the rounding error the float additions gathered.
        if (counter >= length)
            current = target;
    }
    const double c = (double) current;
    // H(s) is multiplied through by m = 3M + r, which leaves one division per sub-sample; 0.15 is
    // 50 nF x 3 MOhm. With a dark LDR r is 3 MOhm, so r||3M is 1.5 MOhm and Rc = 22k gives a
    // high-frequency gain of 1 + 1500 / 22, about 69.
    const double m = 3.0e6 + r;
    const double o = 0.15 * c + 5.0e-8 * r * c;
    const double bigX = (0.15 * r + o) * k;
    // The offset keeps the recursion off subnormals in silence.
    const double y = ((m + bigX) * x + (m - bigX) * x1 - (m - o * k) * y1) / (m + o * k) - 1.0e-20;
    x1 = x;
    y1 = y + 1.0e-20;
    x = y;
}

void LdrDetector::setSampleRate (float r)
{
    DspBase::setSampleRate (r);
    inputFilter.setSampleRate (r);
    outputFilter.setSampleRate (r);
}

void LdrDetector::resetBuffer()
{
    smoothed.fill (dark);
    inputFilter.resetBuffer();
    outputFilter.resetBuffer();
}

void LdrDetector::resetCoeffs()
{
    releaseCoefficient = coefficient (sampleRate, 800.0);
    inputFilter.resetCoeffs();
    outputFilter.resetCoeffs();
}

// For 3.5 ms at 88200 Hz: 308.7 steps, coefficient about 0.99677.
double LdrDetector::coefficient (double rate, double ms)
{
    // The distance shrinks to 0.368 of itself in T.
    return std::exp (-0.9996723408132061 / (rate * ms * 0.001));
}

void LdrDetector::calc()
{
    inputFilter.setFrequency (15.0f);
    inputFilter.calc();
    outputFilter.setFrequency (100.0f);
    outputFilter.calc();
    attack = coefficient (sampleRate, attackMs);
    calcRelease();
}

void LdrDetector::calcRelease()
{
    releaseCoefficient = coefficient (sampleRate, 100.0 + (double) (release * 1400.0f));
}

double LdrDetector::resistance (double d)
{
    // Both pieces give about 97.09 kOhm at the seam. The second has a pole near d = 1.53e-4 and is
    // negative below it, so small drives must take the first.
    if (d < seam)
        return 999837.280601 * std::exp (-11766.7068506 * d);
    return 0.111140925425 / (1.0 - 1.00000387486 * std::exp (-0.025328226669 * d));
}

double LdrDetector::smooth (double r, double& s) const
{
    // A rising resistance means darkening, hence the release coefficient.
    s = r + (s - r) * (r > s ? releaseCoefficient : attack);
    return s;
}

double LdrDetector::process (double v)
{
    inputFilter.processHP (v);
    double s = smooth (resistance (drive (v)), smoothed[0]);
    // Filters a copy: smoothed[0] keeps the value before the low-pass for the next step.
    outputFilter.processLP (s);
    return s;
}

void LdrDetector::process (double& left, double& right)
{
    inputFilter.processHP (left, right);
    double l = smooth (resistance (drive (left)), smoothed[0]);
    double r = smooth (resistance (drive (right)), smoothed[1]);
    outputFilter.processLP (l, r);
    left = l;
    right = r;
}

void OptoCompressorCircuit::setSampleRate (float doubledRate)
{
    for (auto& s : stages)
        s.setSampleRate (doubledRate);
    detector.setSampleRate (doubledRate);
    highpass.setSampleRate (doubledRate);
}

void OptoCompressorCircuit::resetBuffer()
{
    for (auto& s : stages)
        s.resetBuffer();
    detector.resetBuffer();
    highpass.resetBuffer();
    ldr.fill (LdrDetector::dark);
}

void OptoCompressorCircuit::resetCoeffs()
{
    for (auto& s : stages)
        s.resetCoeffs();
    detector.resetCoeffs();
    highpass.resetCoeffs();
}

void OptoCompressorCircuit::setCompressor (float x)
{
    for (auto& s : stages)
    {
        // The target must be set first, as calcSensitivity derives the ramp's step from it.
        s.setComp (x);
        s.calcSensitivity();
    }
}

void OptoCompressorCircuit::setRelease (float x)
{
    detector.setRelease (x);
    detector.calcRelease();
}

void OptoCompressorCircuit::settle (float compressor, float release)
{
    for (auto& s : stages)
    {
        s.setComp (compressor);
        s.forceCalcParams();
    }
    detector.setRelease (release);
    detector.calc();
    highpass.setFrequency (highpassHz);
    highpass.calc();
}
