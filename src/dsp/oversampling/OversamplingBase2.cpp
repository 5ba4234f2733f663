#include "dsp/oversampling/OversamplingBase2.h"

#include <algorithm>

namespace Oversampling
{
Coefficients coefficientsFor (int power)
{
    if (power >= 1 && power <= 3)
        return designedSets[power - 1];
    return {};
}

int cappedPower (int p, double fs)
{
    if (fs >= 68100.0 && fs < 136200.0 && p >= 3)
        return 2;
    if (fs >= 136200.0 && fs < 272400.0 && p >= 2)
        return 1;
    if (fs >= 272400.0 && p > 0)
        return 0;
    return p;
}

namespace
{
using dsp::Pair;

// The coefficients in pairs, ready for both lanes.
struct PairSection
{
    Pair c1, a1, a2;
};
struct PairCoefficients
{
    Pair gain;
    PairSection s[numSections];
};

PairCoefficients inPairs (const Coefficients& c)
{
    PairCoefficients p;
    p.gain = dsp::splat (c.gain);
    for (int k = 0; k < numSections; ++k)
        p.s[k] = { dsp::splat (c.s[k].c1), dsp::splat (c.s[k].a1), dsp::splat (c.s[k].a2) };
    return p;
}

constexpr int joints = numSections + 1;

// Host samples from..to-1 of factor steps each on the rows a (the newer) and
// b: input (i, k) is the input of step k of host sample i, output (i, k, y)
// takes the step's unflushed output. With zeroStuffed, steps 1.. take an
// inserted zero. The rows are locals: no output written can alias them, so
// the joints can stay in registers.
template <int factor, bool zeroStuffed, class Input, class Output>
[[gnu::always_inline]] inline void hostSamples (const PairCoefficients& c, Pair (&a)[joints], Pair (&b)[joints],
                                                int from, int to, Input& input, Output& output)
{
    for (int i = from; i < to; ++i)
        [&]<int... k> (std::integer_sequence<int, k...>)
        {
            ((output (i, 2 * k, step<zeroStuffed && k != 0> (c, a, b, input (i, 2 * k))),
              output (i, 2 * k + 1, step<zeroStuffed> (c, b, a, input (i, 2 * k + 1)))),
             ...);
        }(std::make_integer_sequence<int, factor / 2> {});
}

// Host samples of factor steps before the state's next flush (at least one).
int untilFlush (const PairFilterState& s, int factor)
{
    return std::max (1, (flushInterval - s.stepsSinceFlush) / factor);
}

void countSteps (PairFilterState& s, int steps)
{
    s.stepsSinceFlush += steps;
    if (s.stepsSinceFlush >= flushInterval)
        flush (s);
}

// count host samples on one state, in pieces that end at its flushes.
template <int factor, bool zeroStuffed, class Input, class Output>
void runSteps (const Coefficients& coefficients, PairFilterState& s, int count, Input input, Output output)
{
    const auto c = inPairs (coefficients);
    for (int i = 0; i < count;)
    {
        const int end = std::min (count, i + untilFlush (s, factor));
        Pair a[joints], b[joints];
        std::copy_n (s.row[s.newer], joints, a);
        std::copy_n (s.row[s.newer ^ 1], joints, b);
        hostSamples<factor, zeroStuffed> (c, a, b, i, end, input, output);
        std::copy_n (a, joints, s.row[s.newer]);
        std::copy_n (b, joints, s.row[s.newer ^ 1]);
        countSteps (s, (end - i) * factor);
        i = end;
    }
}

// One channel in both lanes: sections 0-3 in lane 0, sections 4-6 in lane 1
// two steps behind (a fourth section that lane 1 does not need only carries
// values along), so that the lanes' recursions run side by side. Each lane
// does the one-channel arithmetic of its sections.
constexpr int lowSections = 4, lag = 2;

struct SkewedCoefficients
{
    Pair c1[lowSections], a1[lowSections], a2[lowSections];
};

SkewedCoefficients skewedOf (const Coefficients& c)
{
    SkewedCoefficients p;
    for (int k = 0; k < lowSections; ++k)
    {
        const bool high = k + lowSections < numSections;
        p.c1[k] = Pair { c.s[k].c1, high ? c.s[k + lowSections].c1 : 0.0 };
        p.a1[k] = Pair { c.s[k].a1, high ? c.s[k + lowSections].a1 : 0.0 };
        p.a2[k] = Pair { c.s[k].a2, high ? c.s[k + lowSections].a2 : 0.0 };
    }
    return p;
}

// x: section 0's input (gain applied) and section 4's (section 3's output
// two steps before). Returns x after the fourth section (lane 0: this step's
// section 3 output); last takes section 6's output.
[[gnu::always_inline]] inline Pair skewedStep (const SkewedCoefficients& c, const Pair (&a)[lowSections + 1],
                                               Pair (&b)[lowSections + 1], Pair x, double& last)
{
    for (int k = 0; k < lowSections; ++k)
    {
        const Pair past = (c.c1[k] * a[k] + b[k] - c.a2[k] * b[k + 1]) - c.a1[k] * a[k + 1];
        b[k] = x;
        x = x + past;
        if (k == numSections - lowSections - 1)
            last = x[1];
    }
    b[lowSections] = x;
    return x;
}

// count host samples of one channel (lane 0 of s), in pieces that end at its
// flushes: input (j) is the input of step j before the gain, output (j, y)
// takes the unflushed output of step j. With zeroStuffed, only each host
// sample's first step has an input.
template <int factor, bool zeroStuffed, class Input, class Output>
void runSkewed (const Coefficients& coefficients, PairFilterState& s, int count, Input input, Output output)
{
    const auto c = skewedOf (coefficients);
    for (int i = 0; i < count;)
    {
        const int end = std::min (count, i + untilFlush (s, factor));
        const int first = i * factor, steps = (end - i) * factor;
        auto low = [&] (int j) { return zeroStuffed && j % factor != 0 ? 0.0 : input (first + j) * coefficients.gain; };

        // Rows in lanes: joints 0-4 of the channel in lane 0, joints 4-7 in
        // lane 1 (then the carrier's own, cleared).
        Pair a[lowSections + 1], b[lowSections + 1];
        const auto* newer = s.row[s.newer];
        const auto* older = s.row[s.newer ^ 1];
        for (int k = 0; k <= lowSections; ++k)
        {
            const bool high = k + lowSections < joints;
            a[k] = Pair { newer[k][0], high ? newer[k + lowSections][0] : 0.0 };
            b[k] = Pair { older[k][0], high ? older[k + lowSections][0] : 0.0 };
        }
        // Lane 0 runs its first two steps alone, lane 1 its last two.
        const auto keepLane = [&a, &b] (int lane, auto&& f)
        {
            double kept[2][lowSections + 1];
            for (int k = 0; k <= lowSections; ++k)
            {
                kept[0][k] = a[k][lane];
                kept[1][k] = b[k][lane];
            }
            f();
            for (int k = 0; k <= lowSections; ++k)
            {
                a[k][lane] = kept[0][k];
                b[k][lane] = kept[1][k];
            }
        };
        double out0 = 0.0, out1 = 0.0;
        Pair handOff0, handOff1;
        keepLane (1,
                  [&]
                  {
                      handOff0 = skewedStep (c, a, b, Pair { low (0), 0.0 }, out0);
                      handOff1 = skewedStep (c, b, a, Pair { low (1), 0.0 }, out1);
                  });
        for (int j = lag; j < steps; j += 2)
        {
            handOff0 = skewedStep (c, a, b, Pair { low (j), handOff0[0] }, out0);
            output (first + j - lag, out0);
            handOff1 = skewedStep (c, b, a, Pair { low (j + 1), handOff1[0] }, out1);
            output (first + j + 1 - lag, out1);
        }
        keepLane (0,
                  [&]
                  {
                      skewedStep (c, a, b, Pair { 0.0, handOff0[0] }, out0);
                      output (first + steps - 2, out0);
                      skewedStep (c, b, a, Pair { 0.0, handOff1[0] }, out1);
                      output (first + steps - 1, out1);
                  });

        auto* newerRow = s.row[s.newer];
        auto* olderRow = s.row[s.newer ^ 1];
        for (int k = 0; k <= lowSections; ++k)
        {
            newerRow[k][0] = a[k][0];
            olderRow[k][0] = b[k][0];
            if (k + lowSections < joints)
            {
                newerRow[k + lowSections][0] = a[k][1];
                olderRow[k + lowSections][0] = b[k][1];
            }
        }
        countSteps (s, steps);
        i = end;
    }
}

// f instantiated for the factor of a power 1..3.
template <class F>
void forFactor (int power, F&& f)
{
    switch (power)
    {
        case 1: f (std::integral_constant<int, 2> {}); break;
        case 2: f (std::integral_constant<int, 4> {}); break;
        case 3: f (std::integral_constant<int, 8> {}); break;
        default: break;
    }
}
} // namespace

void upsample (const Coefficients& c, PairFilterState& s, int power, int count, const float* in, double* out,
               double inputGain)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   const double scale = (double) f * inputGain;
                   runSkewed<f, true> (
                       c, s, count, [in, scale] (int j) { return (double) in[j / f] * scale; },
                       [out] (int j, double y) { out[j] = dsp::denormalGuard (y); });
               });
}

void upsample (const Coefficients& c, PairFilterState& s, int power, int count, const float* left, const float* right,
               double* outLeft, double* outRight, double inputGain)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   const double scale = (double) f * inputGain;
                   runSteps<f, true> (
                       c, s, count,
                       [left, right, scale] (int i, int)
                       { return Pair { (double) left[i] * scale, (double) right[i] * scale }; },
                       [outLeft, outRight] (int i, int k, Pair y)
                       { dsp::split (dsp::denormalGuard (y), outLeft[i * f + k], outRight[i * f + k]); });
               });
}

void downsample (const Coefficients& c, PairFilterState& s, int power, int count, double* subSamples)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   runSkewed<f, false> (
                       c, s, count, [subSamples] (int j) { return subSamples[j]; },
                       [subSamples] (int j, double y)
                       {
                           if (j % f == 0)
                               subSamples[j] = dsp::denormalGuard (y);
                       });
               });
}

void downsample (const Coefficients& c, PairFilterState& s, int power, int count, double* left, double* right)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   runSteps<f, false> (
                       c, s, count,
                       [left, right] (int i, int k) { return Pair { left[i * f + k], right[i * f + k] }; },
                       [left, right] (int i, int k, Pair y)
                       {
                           if (k == 0)
                               dsp::split (dsp::denormalGuard (y), left[i * f], right[i * f]);
                       });
               });
}

void downsampleWhileUpsampling (const Coefficients& coefficients, PairFilterState& down, PairFilterState& up,
                                int power, int count, double* subSamples, int nextCount, const float* next, double* nextRun,
                                double inputGain)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   const double scale = (double) f * inputGain;
                   const auto c = inPairs (coefficients);
                   // Lane 0 the interpolation, lane 1 the decimation.
                   auto input = [subSamples, next, scale] (int i, int k)
                   { return Pair { k == 0 ? (double) next[i] * scale : 0.0, subSamples[i * f + k] }; };
                   auto output = [subSamples, nextRun] (int i, int k, Pair y)
                   {
                       const Pair flushed = dsp::denormalGuard (y);
                       nextRun[i * f + k] = flushed[0];
                       if (k == 0)
                           subSamples[i * f] = flushed[1];
                   };
                   for (int i = 0; i < nextCount;)
                   {
                       const int end = std::min ({ nextCount, i + untilFlush (up, f), i + untilFlush (down, f) });
                       Pair a[joints], b[joints];
                       for (int j = 0; j < joints; ++j)
                       {
                           a[j] = Pair { up.row[up.newer][j][0], down.row[down.newer][j][0] };
                           b[j] = Pair { up.row[up.newer ^ 1][j][0], down.row[down.newer ^ 1][j][0] };
                       }
                       hostSamples<f, false> (c, a, b, i, end, input, output);
                       for (int j = 0; j < joints; ++j)
                       {
                           up.row[up.newer][j][0] = a[j][0];
                           down.row[down.newer][j][0] = a[j][1];
                           up.row[up.newer ^ 1][j][0] = b[j][0];
                           down.row[down.newer ^ 1][j][0] = b[j][1];
                       }
                       countSteps (up, (end - i) * f);
                       countSteps (down, (end - i) * f);
                       i = end;
                   }
               });
    if (count > nextCount)
        downsample (coefficients, down, power, count - nextCount, subSamples + (nextCount << power));
}
} // namespace Oversampling

void OversamplingBase2::resetOversamplingBuffer()
{
    interpolation = {};
    decimation = {};
}

void OversamplingBase2::setNumOfOversampling (int power)
{
    requestedPower = std::clamp (power, 0, 3);
}

void OversamplingBase2::calcOversampling()
{
    requestedPower = Oversampling::cappedPower (requestedPower, baseRate);
    oversampledRate = baseRate * (float) (1 << requestedPower);
}

void OversamplingBase2::recalcOversamplingCoeffs()
{
    coeffs = Oversampling::coefficientsFor (requestedPower);
    activePower = requestedPower;
    active = activePower != 0;
    resetOversamplingBuffer();
}

void OversamplingAlignment::resetBuffer()
{
    interpolation = {};
    decimation = {};
}

void OversamplingAlignment::calcOversampling()
{
    activePower = Oversampling::cappedPower (requestedPower, sampleRate);
    // A request outside 1..3 leaves the filters without coefficients.
    const bool known = requestedPower >= 1 && requestedPower <= 3;
    if (! known)
        activePower = 0;
    coeffs = Oversampling::coefficientsFor (known ? activePower : 0);
}

void OversamplingAlignment::process (float* samples, int count)
{
    if (activePower == 0)
        return;
    const int factor = 1 << activePower;
    double sub[8];
    for (int n = 0; n < count; ++n)
    {
        sub[0] = (double) samples[n] * factor;
        preProcessFilter (sub[0]);
        for (int k = 1; k < factor; ++k)
            sub[k] = Oversampling::filterZero (coeffs, interpolation)[0];
        for (int k = 0; k < factor; ++k)
            postProcessFilter (sub[k]);
        samples[n] = (float) sub[0];
    }
}

void OversamplingAlignment::process (float* left, float* right, int count)
{
    if (activePower == 0)
        return;
    const int factor = 1 << activePower;
    double subL[8], subR[8];
    for (int n = 0; n < count; ++n)
    {
        subL[0] = (double) left[n] * factor;
        subR[0] = (double) right[n] * factor;
        preProcessFilter (subL[0], subR[0]);
        for (int k = 1; k < factor; ++k)
            dsp::split (Oversampling::filterZero (coeffs, interpolation), subL[k], subR[k]);
        for (int k = 0; k < factor; ++k)
            postProcessFilter (subL[k], subR[k]);
        left[n] = (float) subL[0];
        right[n] = (float) subR[0];
    }
}
