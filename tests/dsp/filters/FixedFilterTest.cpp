/*
 * Checks filters with tabulated coefficients in two ways: by computing the transfer function
 * straight from a design, and by running the filter and measuring its impulse response. The first
 * tests settle that the tables are right, so later ones can tell from the half-power point alone
 * which set a filter has loaded. Filters work in place and keep histories between calls, so every
 * measured response starts from a new or reset filter. Other tests compare mono, stereo and block
 * processing bit for bit, and run silence and loud input through each filter while counting
 * allocations.
 */
#include "support/dsp/FilterResponse.h"

#include "dsp/filters/ChebyFilter.h"
#include "dsp/filters/FixedFilter.h"
#include "dsp/spring/ChirpDownSampleFilter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using FixedFilterDesigns::Design;

namespace
{
// H(e^jw) of a set, straight from its coefficients.
template <int N>
std::complex<double> designResponse (const Design<N>& d, double hz, double rate)
{
    // One sample of delay at this frequency: a unit vector turned back by w = 2 pi hz / rate. At
    // hz = rate / 2 it is -1, at DC it is 1.
    const std::complex<double> z1 = std::polar (1.0, -2.0 * M_PI * hz / rate);
    std::complex<double> num = 0.0, den = 1.0, zk = 1.0;
    // zk holds z^-k. It is advanced in the loop header after the body, so numerator and
    // denominator see the same power.
    for (int k = 0; k <= N; ++k, zk *= z1)
    {
        // Only the first N / 2 + 1 numerator coefficients are stored, as the rest mirror them. For
        // N = 4, k = 3 reads b[1] and k = 4 reads b[0]. The denominator's leading 1 is not stored
        // either, so a[0] belongs to z^-1.
        num += d.b[k <= N / 2 ? k : N - k] * zk;
        if (k > 0)
            den += d.a[k - 1] * zk;
    }
    return num / den;
}

// The filter is not cleared here: whatever its histories still hold would be added to the
// response.
std::vector<double> impulseOf (ModuleBase& filter, int length = 16384)
{
    return filter_response::impulse ([&] (double x) { filter.process (x); return x; }, length);
}

// Needs nothing of the filter but process (double&), so a type can be measured without being
// handed over as a ModuleBase.
template <typename Filter>
std::vector<double> impulseOfPlain (Filter& filter, int length = 16384)
{
    return filter_response::impulse ([&] (double x) { filter.process (x); return x; }, length);
}

double magnitudeAt (const std::vector<double>& h, double hz, double rate)
{
    return std::abs (filter_response::at (h, hz, rate));
}

// The Chebyshev sets have unity gain at DC, which for an even order is the bottom of the ripple.
// The top lies a factor 1 / 0.995 = 1.005025 higher, about 0.044 dB, and the half-power level
// counts from there: 1.005025 * 0.707107 = 0.71066.
constexpr double chebyshevPeak = 1.0 / 0.995;
} // namespace

TEST (FixedFilterDesigns, FortyFourKilohertzSetsMatchTheirCheckValues)
{
    // The published figures are good to about one unit of their last digit
    // (not all are correctly rounded): each is checked to two units.
    struct Value
    {
        // Tolerance follows the digits given: seven decimals allow 2e-7, six allow 2e-6. The
        // design rate has to match exactly.
        double actual, published, tolerance;
    };
    const auto& high = FixedFilterDesigns::crossHigh10k[FixedFilterDesigns::band44100];
    const auto& low = FixedFilterDesigns::crossLow10k[FixedFilterDesigns::band44100];
    const auto& cheby = FixedFilterDesigns::lowPass4k2[FixedFilterDesigns::band44100];
    // All seven numerator terms come from this one figure: six zeros at z = -1 give b0 * (1 +
    // z^-1)^6, with the binomial weights 1, 6, 15, 20 and their mirror image. The tolerances below
    // are scaled by the same weights.
    const double b0 = 6.913104e-5;
    const Value values[] = {
        { high.designRate, 44100.0, 0.0 }, { high.b[0], 0.1243229, 2e-7 }, { high.b[1], -0.4972917, 2e-7 },
        { high.b[2], 0.7459375, 2e-7 }, { high.a[0], -0.3631643, 2e-7 }, { high.a[1], 0.5277443, 2e-7 },
        { high.a[2], -0.0780168, 2e-7 }, { high.a[3], 0.0202414, 2e-7 },
        { low.b[0], 0.0691753, 2e-7 }, { low.b[1], 0.2767011, 2e-7 }, { low.b[2], 0.4150517, 2e-7 },
        { low.a[0], -0.3631643, 2e-7 }, { low.a[1], 0.5277443, 2e-7 }, { low.a[2], -0.0780168, 2e-7 },
        { low.a[3], 0.0202414, 2e-7 },
        { cheby.b[0], b0, 2e-11 }, { cheby.b[1], 6 * b0, 6 * 2e-11 }, { cheby.b[2], 15 * b0, 15 * 2e-11 },
        { cheby.b[3], 20 * b0, 20 * 2e-11 }, { cheby.a[0], -4.559238, 2e-6 }, { cheby.a[1], 9.057939, 2e-6 },
        { cheby.a[2], -9.972932, 2e-6 }, { cheby.a[3], 6.394159, 2e-6 }, { cheby.a[4], -2.258232, 2e-6 },
        { cheby.a[5], 0.3427298, 2e-7 },
    };
    // The entries carry no names, so the index in a failure message is the way back to the table:
    // 0 is the design rate, 1 is high.b[0].
    for (size_t i = 0; i < std::size (values); ++i)
        EXPECT_NEAR (values[i].actual, values[i].published, values[i].tolerance) << "value " << i;
}

TEST (FixedFilterDesigns, EverySetIsHalfPowerAtItsCutoffAndStable)
{
    // slack: the tenth-order sets, whose poles crowd near DC at the high
    // rates, round their response by up to some 0.2 % in direct form.
    auto check = [] (const auto& d, bool highPass, double peak, const std::string& table, double slack = 0.0)
    {
        const std::string where = table + " " + std::to_string (d.cutoff) + " Hz at " + std::to_string (d.designRate);
        // The end of the spectrum where the gain is exactly one: Nyquist for a high-pass, DC for a
        // low-pass.
        const double unityAt = highPass ? d.designRate / 2.0 : 0.0;
        EXPECT_NEAR (std::abs (designResponse (d, unityAt, d.designRate)), 1.0, 1e-9) << where;
        // Half power is taken relative to the passband peak, not to the gain at DC, which differ
        // for the Chebyshev sets.
        EXPECT_NEAR (std::abs (designResponse (d, d.cutoff, d.designRate)), peak * M_SQRT1_2, 1e-8 + slack) << where;

        // Passband maximum: the ripple peak, never more.
        double highest = 0.0;
        // Steps of 0.2 % give equal density per octave. From 1 Hz to 10 kHz that is some 4600
        // points, close enough together to meet the ripple's top within the 1e-4 allowed below.
        for (double hz = highPass ? d.cutoff : 1.0; hz < (highPass ? d.designRate / 2.0 : d.cutoff); hz *= 1.002)
            highest = std::max (highest, std::abs (designResponse (d, hz, d.designRate)));
        // The check works both ways: a peak that is too low, from a set with less ripple than
        // stated, fails just as one that is too high.
        EXPECT_NEAR (highest, peak, 1e-4 + slack) << where;

        // Run as a filter, the impulse response dies away.
        FixedFilterCore<sizeof (d.a) / sizeof (double)> core;
        // The lambda takes any design, so the core's order is read off the length of d.a, one
        // feedback coefficient per order.
        core.load (d);
        double tail = 0.0;
        // The response is judged by its last 1000 samples. A pole on or outside the unit circle
        // would keep them from shrinking, which the magnitude checks above cannot show.
        for (int n = 0; n < 40000; ++n)
        {
            double x = n == 0 ? 1.0 : 0.0;
            core.process (x);
            if (n >= 39000)
                tail = std::max (tail, std::abs (x));
        }
        EXPECT_LT (tail, 1e-12) << where;
    };
    for (const auto& d : FixedFilterDesigns::crossHigh10k)
        check (d, true, 1.0, "crossHigh10k");
    for (const auto& d : FixedFilterDesigns::crossLow10k)
        check (d, false, 1.0, "crossLow10k");
    for (const auto& d : FixedFilterDesigns::lowPass4k2)
        check (d, false, chebyshevPeak, "lowPass4k2");
    // This table is walked up to its own count instead of its array bounds.
    for (int i = 0; i < FixedFilterDesigns::butterworthLow6Count; ++i)
        check (FixedFilterDesigns::butterworthLow6[i], false, 1.0, "butterworthLow6");
    for (const auto& d : FixedFilterDesigns::chirpDownSample)
        check (d, false, chebyshevPeak, "chirpDownSample", 2e-3);
    for (const auto& d : FixedFilterDesigns::chirpDownSampleOld)
        check (d, false, chebyshevPeak, "chirpDownSampleOld", 2e-3);
}

TEST (FixedFilter, NewFiltersRunThePublishedFortyFourKilohertzSets)
{
    const Design<4> published = { 44100.0, 10000.0, { 0.0691753, 0.2767011, 0.4150517 },
                                  { -0.3631643, 0.5277443, -0.0780168, 0.0202414 } };
    // No rate is set: a new filter already has to hold the 44.1 kHz set.
    CrossLow10k filter;
    EXPECT_STREQ (filter.getName(), "ModuleBase");
    // The limit of 1e-5 below leaves room for the seven-decimal rounding of the published figures.
    // Comparing complex values checks phase as well as magnitude.
    const auto h = impulseOf (filter, 4000);
    for (double hz : { 100.0, 5000.0, 10000.0, 15000.0, 21000.0 })
        EXPECT_LT (std::abs (filter_response::at (h, hz, 44100.0) - designResponse (published, hz, 44100.0)), 1e-5) << hz;
}

TEST (FixedFilter, RateBandsPickTheirDesignRate)
{
    // Inside a band the set stays that of the band's nominal rate, so the
    // -3 dB point moves to cutoff * rate / design rate.
    struct Case
    {
        float rate;
        double designRate;
    };
    // The rates come in pairs around each switching point: 34049 still runs the 24 kHz set, 34050
    // the 44.1 kHz one. Rates above the last band, such as 400000, stay with the 192 kHz set.
    const Case cases[] = { { 22050, 22050 }, { 23024, 22050 }, { 23025, 24000 }, { 32000, 24000 }, { 34049, 24000 },
                           { 34050, 44100 }, { 44100, 44100 }, { 45999, 44100 }, { 46000, 48000 }, { 67999, 48000 },
                           { 68000, 88200 }, { 91999, 88200 }, { 92000, 96000 }, { 136199, 96000 }, { 136200, 176400 },
                           { 184199, 176400 }, { 184200, 192000 }, { 300000, 192000 }, { 400000, 192000 } };
    struct Subject
    {
        // Builds a new filter for each rate, so neither a set nor a history can carry over from
        // the case before. The caller takes ownership.
        std::function<ModuleBase*()> make;
        double cutoff, peak;
    };
    const Subject subjects[] = { { [] { return new CrossHigh10k; }, 10000.0, 1.0 },
                                 { [] { return new CrossLow10k; }, 10000.0, 1.0 },
                                 { [] { return new LP4k2_6P; }, 4200.0, chebyshevPeak } };
    for (const auto& subject : subjects)
        for (auto c : cases)
        {
            std::unique_ptr<ModuleBase> filter (subject.make());
            // Setting the rate is enough to load the set here; calc is not called.
            filter->setSampleRate (c.rate);
            const auto h = impulseOf (*filter);
            // For example, 32000 Hz runs the 24 kHz set, so a 10 kHz cutoff lands at 10000 * 32000
            // / 24000 = 13333 Hz. A wrong set would put the half-power point elsewhere and fail.
            const double halfPower = subject.cutoff * (double) c.rate / c.designRate;
            EXPECT_NEAR (magnitudeAt (h, halfPower, c.rate), subject.peak * M_SQRT1_2, 1e-6)
                << subject.cutoff << " Hz filter at " << c.rate;
        }
}

TEST (FixedFilter, ResetKeepsTheSetAndARateChangeKeepsTheHistories)
{
    LP4k2_6P filter, fresh;
    filter.setSampleRate (96000.0f);
    fresh.setSampleRate (96000.0f);
    // Different signals on the two channels, so that both have histories for reset to clear.
    for (int i = 0; i < 100; ++i)
    {
        double l = std::sin (0.1 * i), r = 1.0;
        filter.process (l, r);
    }
    filter.reset();
    // Neither call may touch the loaded set. A fall back to the 44.1 kHz one would show, because
    // fresh still runs the 96 kHz set.
    filter.resetCoeffs();
    filter.calc();
    EXPECT_EQ (impulseOf (filter, 500), impulseOf (fresh, 500));

    // Ringing carries over a band change.
    CrossLow10k low;
    double x = 1.0;
    // The only non-zero input. The sample after the rate change is zero, so a non-zero output then
    // can come only from histories that survived the change.
    low.process (x);
    low.setSampleRate (48000.0f);
    double next = 0.0;
    low.process (next);
    EXPECT_NE (next, 0.0);
}

TEST (FixedFilter, GuardZeroesTinyOutputs)
{
    CrossHigh10k high;
    LP4k2_6P low;
    for (int n = 0; n < 50; ++n)
    {
        // A double holds 1e-37 without trouble, and the high-pass would give about 0.124 * 1e-37
        // for the first sample. An exact zero therefore has to come from the guard, not from
        // underflow.
        double a = n == 0 ? 1e-37 : 0.0, b = a, c = a;
        high.process (a);
        low.process (b, c);
        ASSERT_EQ (a, 0.0) << n;
        ASSERT_EQ (b, 0.0) << n;
        ASSERT_EQ (c, 0.0) << n;
    }
}

// Both channels of one filter, run side by side, as two mono filters: bit
// for bit, through the guard's range and loud input, at every order.
template <class Filter>
void expectChannelsAsMono()
{
    Filter stereo, left, right;
    for (auto* f : { &stereo, &left, &right })
        f->setSampleRate (48000.0f);
    for (int n = 0; n < 3000; ++n)
    {
        // The second half drops by 22 decades, so the outputs fall through the guard's threshold
        // while the histories from the loud half die away.
        const double scale = n < 1500 ? 1.0 : 1e-22;
        // The channels get unlike signals, so any mixing between them shows. The mono inputs are
        // copied before the stereo call overwrites l and r.
        double l = scale * std::sin (0.7 * n), r = scale * (n % 5 == 0 ? 3.0 : -0.5), ml = l, mr = r;
        stereo.process (l, r);
        left.process (ml);
        right.process (mr);
        // A failed ASSERT leaves only this helper; the calling test goes on to its next filter
        // type.
        ASSERT_EQ (l, ml) << n;
        ASSERT_EQ (r, mr) << n;
    }
}

TEST (FixedFilter, ChannelsSideBySideRunAsMono)
{
    expectChannelsAsMono<CrossLow10k>();
    expectChannelsAsMono<LP4k2_6P>();
    expectChannelsAsMono<ChirpDownSampleFilter>();
}

// Channels of several filters with one design, run as lanes over a block,
// give each filter's own steps bit for bit: one to four lanes (a second
// channel among them), blocks of one and at and around the inner span, with
// the histories carried from block to block.
TEST (FixedFilter, LanesOverABlockRunAsEachFilterAlone)
{
    using Core = FixedFilterCore<10>;
    // Each lane has its own phase and its own pulse position within every 13 samples, so swapped
    // lanes cannot pass.
    const auto input = [] (int i, int lane) { return std::sin (0.21 * i + lane) + (i % 13 == lane ? 0.7 : 0.0); };
    for (int count = 1; count <= 4; ++count)
    {
        SCOPED_TRACE (count);
        // Made anew for each lane count, so all histories start at zero.
        Core lanesFilters[4], alone[4];
        for (int i = 0; i < 4; ++i)
        {
            lanesFilters[i].load (FixedFilterDesigns::chirpDownSampleOld[FixedFilterDesigns::bandOf (48000.0)]);
            alone[i].load (FixedFilterDesigns::chirpDownSampleOld[FixedFilterDesigns::bandOf (48000.0)]);
        }
        // Lane 1 runs the second channel of lane 0's filter.
        Core::Lane lanes[4];
        // Lanes 0 and 1 share a core, on channels 0 and 1. Core 1 is loaded but never run, here or
        // in alone.
        Core* of[4] { &lanesFilters[0], &lanesFilters[0], &lanesFilters[2], &lanesFilters[3] };
        std::vector<double> data[4];
        int i = 0;
        for (int n : { 1, 31, 32, 33, 100, 1, 64 })
        {
            for (int l = 0; l < count; ++l)
            {
                data[l].resize ((size_t) n);
                for (int j = 0; j < n; ++j)
                    data[l][(size_t) j] = input (i + j, l);
                // Lanes are set up again for every block, after the resize, since a resize may
                // move the data they point to.
                lanes[l] = { of[l], l == 1 ? 1 : 0, data[l].data() };
            }
            Core::processLanes (lanes, count, n);
            // i runs on through all blocks, so the input stays one continuous signal while the
            // histories carry over.
            for (int j = 0; j < n; ++j, ++i)
            {
                double x[4];
                for (int l = 0; l < 4; ++l)
                    x[l] = input (i, l);
                // Both channels run even when count is 1. Channel 1's result is then not compared
                // and does not affect channel 0.
                alone[0].process (x[0], x[1]);
                alone[2].process (x[2]);
                alone[3].process (x[3]);
                for (int l = 0; l < count; ++l)
                    ASSERT_EQ (data[l][(size_t) j], x[l]) << "sample " << i << ", lane " << l;
            }
        }
    }
}

TEST (ChebyFilter, TypeAndRatePickTheCutoff)
{
    struct Case
    {
        float tipe, rate;
        double cutoff, designRate;
    };
    // At 44.1 kHz and above, 0 picks 10 kHz, 0.25 and 0.4 pick 15 kHz, and the other values shown,
    // NaN and negatives included, pick 20 kHz. The three lowest rates have 10 kHz whatever the
    // type. The bands differ from those above: 136100 Hz uses the 176.4 kHz set here.
    const Case cases[] = { { 0.0f, 44100, 10000, 44100 },  { 0.25f, 44100, 15000, 44100 }, { 1.0f, 44100, 20000, 44100 },
                           { 0.4f, 48000, 15000, 48000 },  { -1.0f, 48000, 20000, 48000 }, { 7.0f, 96000, 20000, 96000 },
                           { 1.0f, 22050, 10000, 22050 },  { 0.25f, 24000, 10000, 24000 }, { 1.0f, 32000, 10000, 24000 },
                           { 0.25f, 136100, 15000, 176400 }, { 0.0f, 192000, 10000, 192000 }, { 1.0f, 300000, 20000, 384000 },
                           { std::nanf (""), 88200, 20000, 88200 } };
    for (auto c : cases)
    {
        ChebyFilter filter;
        filter.setSampleRate (c.rate);
        filter.setTipe (c.tipe);
        // The setters come first: calc is what turns type and rate into a loaded set.
        filter.calc();
        const auto h = impulseOfPlain (filter);
        EXPECT_NEAR (magnitudeAt (h, 0.0, c.rate), 1.0, 1e-9) << c.tipe << " at " << c.rate;
        // At 300000 Hz the 384 kHz set moves 20 kHz to 20000 * 300000 / 384000 = 15625 Hz.
        EXPECT_NEAR (magnitudeAt (h, c.cutoff * (double) c.rate / c.designRate, c.rate), M_SQRT1_2, 1e-6)
            << c.tipe << " at " << c.rate;
    }
}

TEST (ChebyFilter2, TypeAlonePicksTheDesignRate)
{
    struct Case
    {
        int type;
        double designRate;
    };
    for (auto c : { Case { 0, 44100 }, Case { 1, 88200 }, Case { 2, 176400 }, Case { 3, 352800 }, Case { 4, 48000 },
                    Case { 5, 96000 }, Case { 6, 192000 }, Case { 7, 384000 }, Case { -1, 384000 } })
    {
        ChebyFilter2 filter;
        // The same rate for every type, to show that it has no say in the choice.
        filter.setSampleRate (44100.0f);
        filter.setTipe (c.type);
        filter.calc();
        const auto h = impulseOfPlain (filter);
        // Coefficients know no rate, so the response is read at the rate the set was designed for,
        // where its half-power point is 20 kHz. Type -1 ends up with the same set as 7.
        EXPECT_NEAR (magnitudeAt (h, 20000.0, c.designRate), M_SQRT1_2, 1e-6) << c.type;
    }
}

TEST (ChebyFilter, EveryBandAndTypeHasASet)
{
    // A missing set would leave the filter silent: unity at DC shows one loaded.
    for (float rate : { 22050.0f, 24000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 384000.0f })
        for (float tipe : { 0.0f, 0.25f, 1.0f })
        {
            ChebyFilter filter;
            filter.setSampleRate (rate);
            filter.setTipe (tipe);
            filter.calc();
            EXPECT_NEAR (magnitudeAt (impulseOfPlain (filter, 4000), 0.0, rate), 1.0, 1e-9) << tipe << " at " << rate;
        }
    // One step past either end of the types 0 to 7, so out-of-range values have to load a set too.
    // The gain at DC does not depend on the rate, so any rate would do in the check.
    for (int type = -1; type <= 8; ++type)
    {
        ChebyFilter2 filter;
        filter.setTipe (type);
        filter.calc();
        EXPECT_NEAR (magnitudeAt (impulseOfPlain (filter, 4000), 0.0, 44100.0), 1.0, 1e-9) << type;
    }
}

TEST (ChebyFilter, SilentUntilCalc)
{
    ChebyFilter one;
    ChebyFilter2 two;
    for (double x : { 1.0, 0.5, -1.0 })
    {
        // Non-zero input with an exact zero output: with no set loaded, not even the dry signal
        // may pass.
        double a = x, l = x, r = x;
        one.process (a);
        two.process (l, r);
        EXPECT_EQ (a, 0.0);
        EXPECT_EQ (l, 0.0);
        EXPECT_EQ (r, 0.0);
    }
}

TEST (FixedFilterFamily, SilenceStaysSilentAndLoudInputStaysClean)
{
    CrossHigh10k high;
    CrossLow10k low;
    LP4k2_6P cheby6;
    ChebyFilter cheby;
    ChebyFilter2 cheby2;
    // Gives all five filters one stereo call. The wrappers hold references, so they run the same
    // objects that are set up again for each rate, and they are built before allocations are
    // counted.
    const std::function<void (double&, double&)> filters[] = {
        [&] (double& l, double& r) { high.process (l, r); }, [&] (double& l, double& r) { low.process (l, r); },
        [&] (double& l, double& r) { cheby6.process (l, r); }, [&] (double& l, double& r) { cheby.process (l, r); },
        [&] (double& l, double& r) { cheby2.process (l, r); }
    };
    int type = 0;
    for (float rate : { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f })
    {
        for (ModuleBase* f : std::initializer_list<ModuleBase*> { &high, &low, &cheby6 })
        {
            f->setSampleRate (rate);
            // A rate change keeps the histories, so without this the tail of the previous rate
            // would spoil the exact-silence check.
            f->reset();
        }
        cheby.setSampleRate (rate);
        cheby.setTipe ((float) (type % 3) * 0.5f);
        cheby.calc();
        cheby.resetBuffer();
        // The type moves on with each rate: six rates use types 0 to 5 here, and 0, 0.5, 1 twice
        // over for the filter above.
        cheby2.setTipe (type++ % 8);
        cheby2.calc();
        cheby2.resetBuffer();

        // Counting starts only after the setup, so it covers the processing loops alone.
        ScopedAllocationCounter allocations;
        for (const auto& process : filters)
        {
            for (int i = 0; i < 512; ++i)
            {
                double l = 0.0, r = 0.0;
                process (l, r);
                ASSERT_TRUE (l == 0.0 && r == 0.0) << rate;
            }
            for (int i = 0; i < 4096; ++i)
            {
                // Left jumps between whole values from -6 to 6, right alternates at Nyquist. The
                // product stays near 32 million at most, well inside an int.
                double l = (i * 7919 % 13) - 6.0, r = (i % 2 == 0) ? 1.0 : -1.0;
                process (l, r);
                ASSERT_TRUE (filter_response::isClean (l) && filter_response::isClean (r)) << rate;
            }
            // Declared outside the loop so that the last outputs, after one second of zeros, are
            // still there for the decay check.
            double l = 0.0, r = 0.0;
            for (int i = 0; i < (int) rate; ++i)
            {
                l = r = 0.0;
                process (l, r);
                ASSERT_TRUE (filter_response::isClean (l) && filter_response::isClean (r)) << rate;
            }
            EXPECT_LT (std::abs (l) + std::abs (r), 1e-30) << rate;
        }
        if (ScopedAllocationCounter::isAvailable())
        {
            EXPECT_EQ (allocations.count(), 0);
        }
    }
}
