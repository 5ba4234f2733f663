#include "dsp/oversampling/OversamplingBase2.h"

#include "dsp/core/WideVectors.h"

#include <algorithm>
#include <immintrin.h>
#include <utility>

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

template <class V>
struct SkewedCoefficientsOf
{
    V c1[lowSections], a1[lowSections], a2[lowSections];
};
using SkewedCoefficients = SkewedCoefficientsOf<Pair>;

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
// two steps before), then x after the fourth section (lane 0: this step's
// section 3 output); last takes x after the third (lane 1: section 6's
// output). V is Pair, or Quad for two channels' lanes side by side.
template <class V>
[[gnu::always_inline]] inline void skewedStep (const SkewedCoefficientsOf<V>& c, const V (&a)[lowSections + 1],
                                               V (&b)[lowSections + 1], V& x, V& last)
{
    for (int k = 0; k < lowSections; ++k)
    {
        const V past = (c.c1[k] * a[k] + b[k] - c.a2[k] * b[k + 1]) - c.a1[k] * a[k + 1];
        b[k] = x;
        x = x + past;
        if (k == numSections - lowSections - 1)
            last = x;
    }
    b[lowSections] = x;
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
        Pair out0 {}, out1 {};
        Pair handOff0, handOff1;
        keepLane (1,
                  [&]
                  {
                      handOff0 = Pair { low (0), 0.0 };
                      skewedStep (c, a, b, handOff0, out0);
                      handOff1 = Pair { low (1), 0.0 };
                      skewedStep (c, b, a, handOff1, out1);
                  });
        for (int j = lag; j < steps; j += 2)
        {
            handOff0 = Pair { low (j), handOff0[0] };
            skewedStep (c, a, b, handOff0, out0);
            output (first + j - lag, out0[1]);
            handOff1 = Pair { low (j + 1), handOff1[0] };
            skewedStep (c, b, a, handOff1, out1);
            output (first + j + 1 - lag, out1[1]);
        }
        keepLane (0,
                  [&]
                  {
                      handOff0 = Pair { 0.0, handOff0[0] };
                      skewedStep (c, a, b, handOff0, out0);
                      output (first + steps - 2, out0[1]);
                      handOff1 = Pair { 0.0, handOff1[0] };
                      skewedStep (c, b, a, handOff1, out1);
                      output (first + steps - 1, out1[1]);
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

// The same in four lanes (AVX), for two filters side by side (one channel's
// interpolation and decimation, or two channels' interpolations or
// decimations): see twoFiltersWide.
using dsp::wideVectors::Quad;

using QuadSkewedCoefficients = SkewedCoefficientsOf<Quad>;

// Lanes 0 and 1 the two filters' inputs, lanes 2 and 3 the low lanes of handOff.
[[gnu::target ("avx"), gnu::always_inline]] inline Quad joined (double first, double second, Quad handOff)
{
    return Quad { first, second, handOff[0], handOff[1] };
}

// The lanes of kept given by keep (0 low, 1 high) back into rows.
[[gnu::target ("avx"), gnu::always_inline]] inline void restoreLanes (Quad (&row)[lowSections + 1],
                                                                      const Quad (&kept)[lowSections + 1], int keep)
{
    for (int k = 0; k <= lowSections; ++k)
        row[k] = keep == 0 ? Quad { kept[k][0], kept[k][1], row[k][2], row[k][3] }
                           : Quad { row[k][0], row[k][1], kept[k][2], kept[k][3] };
}

// The two filters' inputs of step j into handOff (joined).
template <class Input>
[[gnu::target ("avx"), gnu::always_inline]] inline void enter (Quad& handOff, Input& input, int j)
{
    const auto [first, second] = input (j);
    handOff = joined (first, second, handOff);
}

// One lane of a state: a filter of one channel.
struct FilterLane
{
    PairFilterState& state;
    int lane;

    // By value: clang binds no reference to a vector's element.
    double at (int row, int joint) const { return state.row[row][joint][lane]; }
    void set (int row, int joint, double value) const { state.row[row][joint][lane] = value; }
};

// Two filters of one channel each side by side over count host samples, in
// pieces that end at either state's flushes (the two may be lanes of one
// state): lanes 0 and 1 sections 0-3 of the first and the second, lanes 2 and
// 3 their sections 4-6 two steps behind. input (j) gives both filters' inputs
// at step j, the gain applied; output (j, y0, y1) takes their unflushed
// outputs of step j.
template <int factor, class Input, class Output>
[[gnu::target ("avx")]] void twoFiltersWide (const Coefficients& coefficients, FilterLane first, FilterLane second,
                                             int count, Input input, Output output)
{
    QuadSkewedCoefficients c;
    for (int k = 0; k < lowSections; ++k)
    {
        const bool high = k + lowSections < numSections;
        const Section& l = coefficients.s[k];
        const Section h = high ? coefficients.s[k + lowSections] : Section {};
        c.c1[k] = Quad { l.c1, l.c1, h.c1, h.c1 };
        c.a1[k] = Quad { l.a1, l.a1, h.a1, h.a1 };
        c.a2[k] = Quad { l.a2, l.a2, h.a2, h.a2 };
    }
    const bool oneState = &first.state == &second.state;
    for (int i = 0; i < count;)
    {
        const int end = std::min ({ count, i + untilFlush (first.state, factor), i + untilFlush (second.state, factor) });
        const int steps = (end - i) * factor, at = i * factor;
        const int newer0 = first.state.newer, newer1 = second.state.newer;

        Quad a[lowSections + 1], b[lowSections + 1];
        for (int k = 0; k <= lowSections; ++k)
        {
            const bool high = k + lowSections < joints;
            const auto lanes = [high, k] (const FilterLane& f, int row)
            { return std::pair { f.at (row, k), high ? f.at (row, k + lowSections) : 0.0 }; };
            const auto [a0, a2] = lanes (first, newer0);
            const auto [a1, a3] = lanes (second, newer1);
            const auto [b0, b2] = lanes (first, newer0 ^ 1);
            const auto [b1, b3] = lanes (second, newer1 ^ 1);
            a[k] = Quad { a0, a1, a2, a3 };
            b[k] = Quad { b0, b1, b2, b3 };
        }
        Quad handOff0 {}, handOff1 {}, out0 {}, out1 {}, keptA[lowSections + 1], keptB[lowSections + 1];
        // The low lanes run their first two steps alone, the high lanes their last two.
        std::copy_n (a, lowSections + 1, keptA);
        std::copy_n (b, lowSections + 1, keptB);
        enter (handOff0, input, at);
        skewedStep (c, a, b, handOff0, out0);
        enter (handOff1, input, at + 1);
        skewedStep (c, b, a, handOff1, out1);
        restoreLanes (a, keptA, 1);
        restoreLanes (b, keptB, 1);
        for (int j = lag; j < steps; j += 2)
        {
            enter (handOff0, input, at + j);
            skewedStep (c, a, b, handOff0, out0);
            output (at + j - lag, out0[2], out0[3]);
            enter (handOff1, input, at + j + 1);
            skewedStep (c, b, a, handOff1, out1);
            output (at + j + 1 - lag, out1[2], out1[3]);
        }
        std::copy_n (a, lowSections + 1, keptA);
        std::copy_n (b, lowSections + 1, keptB);
        handOff0 = joined (0.0, 0.0, handOff0);
        skewedStep (c, a, b, handOff0, out0);
        output (at + steps - 2, out0[2], out0[3]);
        handOff1 = joined (0.0, 0.0, handOff1);
        skewedStep (c, b, a, handOff1, out1);
        output (at + steps - 1, out1[2], out1[3]);
        restoreLanes (a, keptA, 0);
        restoreLanes (b, keptB, 0);

        for (int k = 0; k <= lowSections; ++k)
        {
            first.set (newer0, k, a[k][0]);
            second.set (newer1, k, a[k][1]);
            first.set (newer0 ^ 1, k, b[k][0]);
            second.set (newer1 ^ 1, k, b[k][1]);
            if (k + lowSections < joints)
            {
                first.set (newer0, k + lowSections, a[k][2]);
                second.set (newer1, k + lowSections, a[k][3]);
                first.set (newer0 ^ 1, k + lowSections, b[k][2]);
                second.set (newer1 ^ 1, k + lowSections, b[k][3]);
            }
        }
        countSteps (first.state, steps);
        if (! oneState)
            countSteps (second.state, steps);
        i = end;
    }
}

// One channel in four lanes (AVX): lane j runs sections 2j and 2j + 1 (lane
// 3 section 6 and a carrier) 2j steps behind lane 0, its input the output of
// lane j - 1 two steps before. Each lane does the one-channel arithmetic.
constexpr int waveLanes = 4, waveSections = 2, waveLag = 2 * (waveLanes - 1);

struct WaveCoefficients
{
    Quad c1[waveSections], a1[waveSections], a2[waveSections];
};

// One step: in is section 0's input; handOff takes the lanes' outputs, last
// lane 3's section 6 output.
[[gnu::target ("avx"), gnu::always_inline]] inline void waveStep (const WaveCoefficients& c,
                                                                  const Quad (&a)[waveSections + 1],
                                                                  Quad (&b)[waveSections + 1], Quad& handOff,
                                                                  double in, double& last)
{
    // handOff moved up a lane (vperm2f128, vshufpd), in into lane 0.
    const __m256d h = (__m256d) handOff;
    const __m256d moved = _mm256_shuffle_pd (_mm256_permute2f128_pd (h, h, 0x08), h, 0x4);
    Quad x = (Quad) _mm256_blend_pd (moved, _mm256_castpd128_pd256 (_mm_set_sd (in)), 0x1);
    for (int k = 0; k < waveSections; ++k)
    {
        const Quad past = (c.c1[k] * a[k] + b[k] - c.a2[k] * b[k + 1]) - c.a1[k] * a[k + 1];
        b[k] = x;
        x = x + past;
        if (k == 0)
            last = x[waveLanes - 1];
    }
    b[waveSections] = x;
    handOff = x;
}

// Step t of a piece of steps steps, lane j at the channel's step t - 2j:
// lanes outside the piece keep their rows.
[[gnu::target ("avx"), gnu::always_inline]] inline void maskedWaveStep (const WaveCoefficients& c,
                                                                        const Quad (&a)[waveSections + 1],
                                                                        Quad (&b)[waveSections + 1], Quad& handOff,
                                                                        double in, double& last, int t, int steps)
{
    const auto inside = [t, steps] (int lane) { return t - 2 * lane >= 0 && t - 2 * lane < steps ? -1.0 : 1.0; };
    // blendv takes the sign: negative lanes take the new rows.
    const __m256d mask = _mm256_setr_pd (inside (0), inside (1), inside (2), inside (3));
    Quad kept[waveSections + 1];
    std::copy_n (b, waveSections + 1, kept);
    waveStep (c, a, b, handOff, in, last);
    for (int k = 0; k <= waveSections; ++k)
        b[k] = (Quad) _mm256_blendv_pd ((__m256d) kept[k], (__m256d) b[k], mask);
}

// runSkewed's steps in the four lanes.
template <int factor, bool zeroStuffed, class Input, class Output>
[[gnu::target ("avx")]] void runWide (const Coefficients& coefficients, PairFilterState& s, int count, Input input,
                                      Output output)
{
    WaveCoefficients c;
    for (int k = 0; k < waveSections; ++k)
    {
        Section q[waveLanes];
        for (int lane = 0; lane < waveLanes; ++lane)
        {
            const int section = waveSections * lane + k;
            q[lane] = section < numSections ? coefficients.s[section] : Section {};
        }
        c.c1[k] = Quad { q[0].c1, q[1].c1, q[2].c1, q[3].c1 };
        c.a1[k] = Quad { q[0].a1, q[1].a1, q[2].a1, q[3].a1 };
        c.a2[k] = Quad { q[0].a2, q[1].a2, q[2].a2, q[3].a2 };
    }
    for (int i = 0; i < count;)
    {
        const int end = std::min (count, i + untilFlush (s, factor));
        const int first = i * factor, steps = (end - i) * factor;
        const auto live = [&] (int t)
        { return zeroStuffed && t % factor != 0 ? 0.0 : input (first + t) * coefficients.gain; };
        const auto in = [&] (int t) { return t < steps ? live (t) : 0.0; };

        // Lane j holds joints 2j to 2j + 2 (lane 3's last the carrier's own, cleared).
        Quad a[waveSections + 1], b[waveSections + 1];
        for (int k = 0; k <= waveSections; ++k)
            for (int lane = 0; lane < waveLanes; ++lane)
            {
                const int joint = waveSections * lane + k;
                a[k][lane] = joint < joints ? s.row[s.newer][joint][0] : 0.0;
                b[k][lane] = joint < joints ? s.row[s.newer ^ 1][joint][0] : 0.0;
            }
        Quad handOff[2] {};
        double last = 0.0;
        // The lanes enter over the first waveLag steps and leave over the
        // last: the channel's outputs come from the steps from waveLag on.
        for (int t = 0; t < waveLag; t += 2)
        {
            maskedWaveStep (c, a, b, handOff[0], in (t), last, t, steps);
            maskedWaveStep (c, b, a, handOff[1], in (t + 1), last, t + 1, steps);
        }
        {
            // Copies that nothing else can see, kept in registers.
            Quad p[waveSections + 1], q[waveSections + 1], h0 = handOff[0], h1 = handOff[1];
            std::copy_n (a, waveSections + 1, p);
            std::copy_n (b, waveSections + 1, q);
            double y = 0.0;
            for (int t = waveLag; t < steps; t += 2)
            {
                waveStep (c, p, q, h0, live (t), y);
                output (first + t - waveLag, y);
                waveStep (c, q, p, h1, live (t + 1), y);
                output (first + t + 1 - waveLag, y);
            }
            std::copy_n (p, waveSections + 1, a);
            std::copy_n (q, waveSections + 1, b);
            handOff[0] = h0;
            handOff[1] = h1;
        }
        for (int t = std::max (waveLag, steps); t < steps + waveLag; t += 2)
        {
            maskedWaveStep (c, a, b, handOff[0], 0.0, last, t, steps);
            output (first + t - waveLag, last);
            maskedWaveStep (c, b, a, handOff[1], 0.0, last, t + 1, steps);
            output (first + t + 1 - waveLag, last);
        }

        for (int lane = 0; lane < waveLanes; ++lane)
            for (int k = 0; k < waveSections; ++k)
            {
                const int joint = waveSections * lane + k;
                s.row[s.newer][joint][0] = a[k][lane];
                s.row[s.newer ^ 1][joint][0] = b[k][lane];
            }
        countSteps (s, steps);
        i = end;
    }
}

dsp::wideVectors::Choice wideChoice;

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

bool wideVectorsInUse() noexcept
{
    return wideChoice.wide();
}

void allowWideVectors (bool allowed) noexcept
{
    wideChoice.allow (allowed);
}

void upsample (const Coefficients& c, PairFilterState& s, int power, int count, const float* in, double* out,
               double inputGain)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   const double scale = (double) f * inputGain;
                   const auto input = [in, scale] (int j) { return (double) in[j / f] * scale; };
                   const auto output = [out] (int j, double y) { out[j] = dsp::denormalGuard (y); };
                   if (wideVectorsInUse())
                       runWide<f, true> (c, s, count, input, output);
                   else
                       runSkewed<f, true> (c, s, count, input, output);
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
                   if (wideVectorsInUse())
                   {
                       const double gain = c.gain;
                       twoFiltersWide<f> (
                           c, { s, 0 }, { s, 1 }, count,
                           [=] (int j)
                           {
                               if (j % f != 0)
                                   return std::pair { 0.0, 0.0 };
                               return std::pair { (double) left[j / f] * scale * gain,
                                                  (double) right[j / f] * scale * gain };
                           },
                           [=] (int j, double l, double r)
                           {
                               outLeft[j] = dsp::denormalGuard (l);
                               outRight[j] = dsp::denormalGuard (r);
                           });
                       return;
                   }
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
                   const auto input = [subSamples] (int j) { return subSamples[j]; };
                   const auto output = [subSamples] (int j, double y)
                   {
                       if (j % f == 0)
                           subSamples[j] = dsp::denormalGuard (y);
                   };
                   if (wideVectorsInUse())
                       runWide<f, false> (c, s, count, input, output);
                   else
                       runSkewed<f, false> (c, s, count, input, output);
               });
}

void downsample (const Coefficients& c, PairFilterState& s, int power, int count, double* left, double* right)
{
    forFactor (power,
               [&] (auto factor)
               {
                   constexpr int f = decltype (factor)::value;
                   if (wideVectorsInUse())
                   {
                       const double gain = c.gain;
                       twoFiltersWide<f> (
                           c, { s, 0 }, { s, 1 }, count,
                           [=] (int j) { return std::pair { left[j] * gain, right[j] * gain }; },
                           [=] (int j, double l, double r)
                           {
                               if (j % f == 0)
                               {
                                   left[j] = dsp::denormalGuard (l);
                                   right[j] = dsp::denormalGuard (r);
                               }
                           });
                       return;
                   }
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
    if (wideVectorsInUse())
        forFactor (power,
                   [&] (auto factor)
                   {
                       constexpr int f = decltype (factor)::value;
                       const double scale = (double) f * inputGain, gain = coefficients.gain;
                       // The interpolation in the first filter's lanes, the decimation in the second's.
                       twoFiltersWide<f> (
                           coefficients, { up, 0 }, { down, 0 }, nextCount,
                           [=] (int j)
                           {
                               return std::pair { j % f == 0 ? (double) next[j / f] * scale * gain : 0.0,
                                                  subSamples[j] * gain };
                           },
                           [=] (int j, double upOut, double downOut)
                           {
                               nextRun[j] = dsp::denormalGuard (upOut);
                               if (j % f == 0)
                                   subSamples[j] = dsp::denormalGuard (downOut);
                           });
                   });
    else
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
