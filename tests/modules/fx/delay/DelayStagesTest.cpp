// The Digital and Lo-Fi Delays' fixed stages against their designs: each
// analogue stage through the exact bilinear relation, their figures, and the
// Digital Delay's cookbook low-passes against the cookbook's own formulas.
#include "DelayTestSupport.h"

#include "modules/fx/delay/digital/DigitalDelay.h"
#include "modules/fx/delay/lofi/LoFiDelay.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace delay_test;

namespace
{
namespace DD = DigitalDelayDesigns;
namespace LD = LoFiDelayDesigns;

// The impulse response of a set of sections at fs, `length` samples.
template <class Sections>
std::vector<double> impulseResponse (double fs, int length)
{
    // The rate must be set before calc, which works out the coefficients from it. Without calc the
    // sections pass the signal, and the result would be a bare impulse.
    Sections sections;
    sections.setSampleRate ((float) fs);
    sections.calc();
    return filter_response::stageImpulse (sections, length);
}
} // namespace

TEST (DelayStages, EachAnalogueStageIsTheBilinearImageOfItsPolynomials)
{
    // Each line pairs a stage class with the design constants it is built from; the text only
    // names the stage when a check fails.
    expectBilinearImage<DigitalDelayPreEmphasisStage, DD::preEmphasis> ("digital pre-emphasis");
    expectBilinearImage<DigitalDelayDeEmphasisStage, DD::deEmphasis> ("digital de-emphasis");
    expectBilinearImage<DigitalDelayBeforeCompressorStage, DD::beforeCompressor> ("digital before-compressor");
    expectBilinearImage<LoFiDelayInputStage, LD::input> ("lo-fi input");
    expectBilinearImage<LoFiDelayOutputStage, LD::output> ("lo-fi output");
    expectBilinearImage<LoFiDelayAntiAliasing1Stage, LD::antiAliasing1> ("lo-fi anti-aliasing 1");
    expectBilinearImage<LoFiDelayAntiAliasing2Stage, LD::antiAliasing2> ("lo-fi anti-aliasing 2");
}

// The designs' figures, to the printed digit: the Digital Delay's as
// analogue networks, the Lo-Fi Delay's at 48 kHz.
TEST (DelayStages, TheFiguresOfTheDesigns)
{
    // Both helpers reduce a response to a function from hertz to decibels, so one table can hold
    // all stages. The first takes the magnitude of an analogue response, the second fixes the
    // sample rate of a digital gain at 48 kHz.
    const auto analogue = [] (Complex (*at) (double)) { return [at] (double hz) { return decibels (at (hz)); }; };
    const auto at48k = [] (double (*gain) (double, double)) { return [gain] (double hz) { return gain (48000.0, hz); }; };
    const std::function<double (double)> preEmphasis = analogue (analogueAt<DD::preEmphasis>),
                                         deEmphasis = analogue (analogueAt<DD::deEmphasis>),
                                         beforeCompressor = analogue (analogueAt<DD::beforeCompressor>),
                                         antiAliasing1 = at48k (gainDb<LoFiDelayAntiAliasing1Stage, LD::antiAliasing1>),
                                         antiAliasing2 = at48k (gainDb<LoFiDelayAntiAliasing2Stage, LD::antiAliasing2>),
                                         input = at48k (gainDb<LoFiDelayInputStage, LD::input>),
                                         output = at48k (gainDb<LoFiDelayOutputStage, LD::output>);
    const struct
    {
        const char* stage;
        // The table keeps references, so the functions above have to be named locals that live as
        // long as it does.
        const std::function<double (double)>& gain;
        double hz, db;
    } figures[] {
        { "digital pre-emphasis", preEmphasis, 20.0, -3.2 },         { "digital pre-emphasis", preEmphasis, 2000.0, 6.5 },
        { "digital pre-emphasis", preEmphasis, 5000.0, 10.5 },       { "digital pre-emphasis", preEmphasis, 20000.0, 11.9 },
        { "digital de-emphasis", deEmphasis, 2000.0, -6.6 },         { "digital de-emphasis", deEmphasis, 5000.0, -10.5 },
        { "digital de-emphasis", deEmphasis, 20000.0, -12.0 },       { "before-compressor", beforeCompressor, 100.0, -0.40 },
        { "before-compressor", beforeCompressor, 1000.0, -0.25 },    { "before-compressor", beforeCompressor, 20000.0, -0.13 },
        { "lo-fi anti-aliasing 1", antiAliasing1, 1000.0, 4.8 },     { "lo-fi anti-aliasing 1", antiAliasing1, 3000.0, -0.5 },
        { "lo-fi anti-aliasing 1", antiAliasing1, 5000.0, -5.5 },    { "lo-fi anti-aliasing 1", antiAliasing1, 10000.0, -16.3 },
        { "lo-fi anti-aliasing 2", antiAliasing2, 1000.0, 0.3 },     { "lo-fi anti-aliasing 2", antiAliasing2, 3000.0, -2.1 },
        { "lo-fi anti-aliasing 2", antiAliasing2, 5000.0, -10.4 },   { "lo-fi anti-aliasing 2", antiAliasing2, 10000.0, -24.9 },
        { "lo-fi input", input, 100.0, 6.0 },                        { "lo-fi input", input, 1000.0, 6.0 },
        { "lo-fi input", input, 10000.0, 1.9 },                      { "lo-fi output", output, 1000.0, -6.02 },
        { "lo-fi output", output, 20000.0, -6.8 },
    };
    // The figures are mostly printed to 0.1 dB, so rounding alone can put them 0.05 off. The
    // tolerance of 0.06 covers that: a printed -3.2 accepts -3.26 to -3.14.
    for (const auto& f : figures)
        EXPECT_NEAR (f.gain (f.hz), f.db, 0.06) << f.stage << " at " << f.hz << " Hz";

    // The emphasis pair: flat and non-inverting across the band.
    for (double hz = 100.0; hz <= 10000.0; hz *= 1.05)
    {
        // Multiplying the complex responses puts the two stages in series. At 2000 Hz about 6.5 dB
        // up meets about 6.6 dB down.
        const Complex pair = analogueAt<DD::preEmphasis> (hz) * analogueAt<DD::deEmphasis> (hz);
        ASSERT_NEAR (decibels (pair), 0.0, 0.1) << hz;
        // A positive real part keeps the phase within 90 degrees either way, so the pair does not
        // turn the signal over. The level check alone would not notice that.
        ASSERT_GT (pair.real(), 0.0) << hz;
    }
}

// The sections are the cookbook's: their impulse responses transform to the
// product of its formulas, whose figures at 48 kHz are the designs'.
TEST (DelayStages, TheCookbookChainsAsDesigned)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        // The transform sees only these 4096 samples, so the response must have died away by then
        // for the tight bound below to hold.
        const auto antiAliasing = impulseResponse<DigitalDelayAntiAliasing> (fs, 4096);
        const auto reconstruction = impulseResponse<DigitalDelayReconstruction> (fs, 4096);
        for (double hz : { 100.0, 1000.0, 5000.0, 9000.0, 12000.0, 0.45 * fs })
        {
            const Complex a = cookbookChain (DD::antiAliasing, fs, hz), r = cookbookChain (DD::reconstruction, fs, hz);
            // The error is measured against the expected magnitude, but never against less than
            // 0.001. Deep in the stop band the bound therefore stays at 1e-12 instead of shrinking
            // towards nothing.
            EXPECT_LT (std::abs (filter_response::at (antiAliasing, hz, fs) - a), 1e-9 * std::max (1e-3, std::abs (a))) << fs << " " << hz;
            EXPECT_LT (std::abs (filter_response::at (reconstruction, hz, fs) - r), 1e-9 * std::max (1e-3, std::abs (r))) << fs << " " << hz;
        }
    }
    // The loop above ties the sections to the formulas; these figures tie the formulas to the
    // design. Both are needed to say that the sections meet the design.
    const std::pair<double, double> antiAliasing[] { { 9000.0, -4.4 }, { 10000.0, -10.3 }, { 12000.0, -26.2 }, { 15000.0, -50.3 } };
    for (auto [hz, db] : antiAliasing)
        EXPECT_NEAR (decibels (cookbookChain (DD::antiAliasing, 48000.0, hz)), db, 0.06) << hz;
    // Within 1.6 dB of flat to 8 kHz, as printed (-1.61 dB there).
    for (double hz = 20.0; hz <= 8000.0; hz += 20.0)
        ASSERT_NEAR (decibels (cookbookChain (DD::antiAliasing, 48000.0, hz)), 0.0, 1.65) << hz;
    const std::pair<double, double> reconstruction[] { { 10000.0, -1.3 }, { 12000.0, -3.2 }, { 15000.0, -9.1 } };
    for (auto [hz, db] : reconstruction)
        EXPECT_NEAR (decibels (cookbookChain (DD::reconstruction, 48000.0, hz)), db, 0.06) << hz;
}

// Where the corners pass 0.45 x the rate they are designed there: the
// impulse responses still decay.
TEST (DelayStages, TheCookbookChainsStayStableAtLowRates)
{
    // At these rates 0.45 times the rate is 3600, 4961 and 9922.5 Hz.
    for (double fs : { 8000.0, 11025.0, 22050.0 })
    {
        for (const auto& h : { impulseResponse<DigitalDelayAntiAliasing> (fs, 20000),
                               impulseResponse<DigitalDelayReconstruction> (fs, 20000) })
        {
            // The peak of the first 100 samples is set against the peak of the last 1000 of 20000.
            double early = 0.0, late = 0.0;
            for (size_t i = 0; i < h.size(); ++i)
            {
                // This check comes first because std::max with a NaN as its second argument
                // returns the first, so a NaN would vanish from both peaks.
                ASSERT_TRUE (std::isfinite (h[i])) << fs;
                if (i < 100)
                    early = std::max (early, std::abs (h[i]));
                if (i >= h.size() - 1000)
                    late = std::max (late, std::abs (h[i]));
            }
            // Without a lower limit at the start, a filter that gives only zeros would pass the
            // decay check.
            EXPECT_GT (early, 0.01) << fs;
            EXPECT_LT (late, 1e-12) << fs << ": the last thousand samples";
        }
    }
}

// Until their first calc the analogue stages are silent and the sections
// pass the signal.
TEST (DelayStages, UntilComputedTheStagesAreSilentAndTheSectionsPass)
{
    DigitalDelayDeEmphasisStage stage;
    LoFiDelayAntiAliasing2Stage second;
    DigitalDelayReconstruction sections;
    // Setting the rate alone must not compute anything: the stages still give 0 and the sections
    // still give back their input.
    stage.setSampleRate (48000.0f);
    second.setSampleRate (48000.0f);
    sections.setSampleRate (48000.0f);
    // process works in place, so each variable is the input before the call and the output after
    // it.
    double x = 1.0, y = 1.0, z = 0.25;
    stage.process (x);
    second.process (y);
    sections.process (z);
    EXPECT_EQ (x, 0.0);
    EXPECT_EQ (y, 0.0);
    EXPECT_EQ (z, 0.25);
    sections.calc();
    // resetCoeffs has to undo the calc just before it. If the low-pass were still in force, 0.25
    // would come out changed.
    sections.resetCoeffs();
    z = 0.25;
    sections.process (z);
    EXPECT_EQ (z, 0.25) << "after a reset of the coefficients too";
}
