#include "ColumbraCurves.h"

#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/amps/columbra/ColumbraStages.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

namespace ColumbraCurves
{
namespace
{
using namespace CircuitModels;
using Complex = std::complex<double>;
namespace Design = ColumbraDesign;

constexpr double pi = 3.141592653589793;

// The host rates a module may run at.
const double hostRates[] { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                           88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

// Where the stages run at a host rate and power.
struct Rate
{
    int power;
    double rate;
};
Rate rateOf (double hostRate, int power)
{
    const int capped = Oversampling::cappedPower (power, hostRate);
    return { capped, (double) ((float) hostRate * (float) (1 << capped)) };
}

// The transformer's small-signal response is A (1 - z^-1) / (1 - r z^-1):
// a leaky flux integrator read through its change per sample. A and r from
// the first samples of its impulse response.
struct TransformerLine
{
    double a, r;
};
TransformerLine transformerAt (double hostRate, int power)
{
    TransformerSS t;
    t.setSampleRate ((float) hostRate);
    t.setOversampling (power);
    t.setZsZp (Design::zsZp);
    t.calc();
    t.resetBuffer();
    const double impulse = 1.0e-3;
    double y[3] { impulse, 0.0, 0.0 };
    for (auto& v : y)
        t.process (v);
    return { y[0] / impulse, y[2] / y[1] };
}

Complex onePoleLowPass (float hertz, double rate, Complex zInverse)
{
    const double p = std::exp (-2.0 * pi * (double) hertz / (double) (float) rate);
    return (1.0 - p) / (1.0 - p * zInverse);
}

// The bilinear transform of the feedback network, multiplied out so that it
// holds at Nyquist too.
Complex feedbackNetwork (double rate, Complex zInverse)
{
    const double c = 2.0 * rate;
    Complex num = 0.0, den = 0.0;
    for (int k = 0; k < 3; ++k)
    {
        const Complex term = std::pow (c, k) * std::pow (1.0 - zInverse, k) * std::pow (1.0 + zInverse, 2 - k);
        num += Design::feedbackNumerator[k] * term;
        den += Design::feedbackDenominator[k] * term;
    }
    return num / den;
}

Complex openLoopAt (const Rate& r, const TransformerLine& t, double w)
{
    // Nyquist exactly: the response is real there.
    const Complex z1 = w >= pi ? Complex (-1.0, 0.0) : std::polar (1.0, -w);
    const Complex lowPass = onePoleLowPass (Design::lowPass, r.rate, z1);
    const Complex highPass = 1.0 - onePoleLowPass (Design::interStageHighPass, r.rate, z1);
    const Complex transformer = t.a * (1.0 - z1) / (1.0 - t.r * z1);
    return lowPass * highPass * lowPass * transformer * feedbackNetwork (r.rate, z1) * z1;
}

// The smallest slope product at which the loop's response crosses -1: where
// the open loop is real and negative.
double criticalProduct (const Rate& r, const TransformerLine& t, double& where)
{
    const int steps = 1 << 16;
    double best = INFINITY;
    Complex previous = openLoopAt (r, t, pi / steps);
    for (int i = 2; i <= steps; ++i)
    {
        const double w = pi * i / steps;
        const Complex g = openLoopAt (r, t, w);
        const bool crosses = (previous.imag() > 0.0) != (g.imag() > 0.0) || i == steps;
        if (crosses && g.real() < 0.0 && 1.0 / std::abs (g) < best)
        {
            best = 1.0 / std::abs (g);
            where = w * r.rate / (2.0 * pi);
        }
        previous = g;
    }
    return best;
}

// The steepest slope of a sampled curve between neighbouring samples.
double steepest (const std::vector<float>& samples, double step, int from, int to)
{
    double s = 0.0;
    for (int i = std::max (from, 0); i + 1 < std::min (to, (int) samples.size()); ++i)
        s = std::max (s, ((double) samples[(size_t) i + 1] - (double) samples[(size_t) i]) / step);
    return s;
}

std::vector<float> sampled (const CurveCatalogue::Curve1& c)
{
    std::vector<float> v;
    for (int i = 0; i < c.input.points; ++i)
        v.push_back ((float) c.curve (c.input.at (i)));
    return v;
}

// The push-pull stage's slope, T'(k + x) + T'(k - x), at its steepest over
// the operating points the sag detector can reach.
double steepestPushPull (const CurveCatalogue::Curve1& side)
{
    const auto t = sampled (side);
    const auto& axis = side.input;
    const double step = ((double) axis.max - (double) axis.min) / (axis.points - 1);
    const auto cell = [&] (double v) {
        const int i = (int) std::floor ((v - (double) axis.min) / step);
        return steepest (t, step, i - 1, i + 2);
    };
    const double lowest = (double) Design::fixedBias + (double) (Design::bias - 0.5f) * (double) Design::biasRange;
    double d = 0.0;
    for (double k = lowest; k <= lowest + (double) Design::maxRect; k += 0.25)
        for (double x = 0.0; k + x < (double) axis.max && k - x > (double) axis.min; x += step)
            d = std::max (d, cell (k + x) + cell (k - x));
    return d;
}
} // namespace

Response openLoop (double hostRate, int power, double hertz)
{
    const Rate r = rateOf (hostRate, power);
    const Complex g = openLoopAt (r, transformerAt (hostRate, r.power), 2.0 * pi * hertz / r.rate);
    return { g.real(), g.imag() };
}

std::vector<Loop> loops (double k)
{
    std::vector<Loop> result;
    for (double host : hostRates)
        for (int power = 0; power < 4; ++power)
        {
            const Rate r = rateOf (host, power);
            const auto t = transformerAt (host, r.power);
            double where = 0.0;
            const double critical = criticalProduct (r, t, where);
            const double inBand = std::abs (openLoopAt (r, t, 2.0 * pi * 1000.0 / r.rate));
            result.push_back ({ host, power, r.rate, critical * inBand, k * inBand, where });
        }
    return result;
}

const Calibration& calibration()
{
    static const Calibration calibrated = []
    {
        // The axes: the inverter takes up to 16 (a full-scale input, boosted
        // 8 times, at full volume); each output grid swings by half the
        // inverter's plate difference around the fixed bias, and the bias
        // and sag move it by a few volts more.
        const CurveCatalogue::Axis inverterInput { -32.0f, 32.0f, 8193 };
        const CurveCatalogue::Axis grid { Design::fixedBias - 128.0f, Design::fixedBias + 128.0f, 8193 };

        // Beam tetrodes at 400 V on the screen, idling in class AB at -50 V.
        const Pentode tetrode { 8.7, 1.35, 1460.0, 48.0, 12.0, 400.0 };
        const LongTailedPair pair { { 60.0, 1.4, 1500.0, 500.0, 300.0 }, 350.0, 82.0e3, 2.0e-3, 1.0 };
        const double swing = 0.5 * pair.output (1.0e3);

        // Full inverter swing gives each stage a push-pull difference of 250:
        // their sum times ZsZp near full scale.
        PowerTubeSide side { tetrode, 2, 0.0, 10.0e3, 450.0, 0.45, 1.0 };
        const double bias = (double) Design::fixedBias;
        side.scale = 250.0 / (side.current (bias + swing) - side.current (bias - swing));
        const CurveCatalogue::Curve1 power { "CBP00TPA", grid, [side] (double v) { return side.current (v); } };
        const double powerSlope = 2.0 * steepestPushPull (power);

        double critical = INFINITY;
        for (const auto& loop : loops (1.0))
            critical = std::min (critical, loop.criticalGain / loop.gain);
        // The pair's slope is steepest at no input.
        const double h = 1.0e-4;
        const double pairSlope = 0.5 * (pair.output (h) - pair.output (-h)) / (2.0 * h);
        LongTailedPair driven = pair;
        driven.inputGain = margin * critical / powerSlope / pairSlope;
        const CurveCatalogue::Curve1 inverter { "CBP00TPI", inverterInput,
                                                [driven] (double v) { return 0.5 * driven.output (v); } };
        const auto inverterSamples = sampled (inverter);
        const double inverterStep = ((double) inverterInput.max - (double) inverterInput.min) / (inverterInput.points - 1);
        const double inverterSlope = steepest (inverterSamples, inverterStep, 0, inverterInput.points);
        return Calibration { inverter, power, inverterSlope, powerSlope, loops (inverterSlope * powerSlope) };
    }();
    return calibrated;
}
std::vector<std::string> notes()
{
    const auto& c = calibration();
    std::vector<std::string> lines;
    char line[256];
    std::snprintf (line, sizeof line, "columbra: steepest slopes %.4g (inverter) and %.4g (both power stages)",
                   c.inverterSlope, c.powerSlope);
    lines.push_back (line);
    for (const auto& l : c.loops)
    {
        std::snprintf (line, sizeof line,
                       "columbra loop at %g Hz x%d (%g Hz): in-band gain %.4f, critical %.4f (%.1f dB margin, near %.0f Hz)",
                       l.hostRate, 1 << l.power, l.rate, l.gain, l.criticalGain, 20.0 * std::log10 (l.criticalGain / l.gain),
                       l.frequency);
        lines.push_back (line);
    }
    return lines;
}
} // namespace ColumbraCurves
