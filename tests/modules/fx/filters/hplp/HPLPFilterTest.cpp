// The HPLP filter as the floor plays it: identity and rows, the corner laws,
// each section against the first-order analogue prototypes through the
// bilinear relation, the slopes on a tone, a slope change after a loud
// passage, the state, and the frame's checks over rates, blocks and hostile
// input.
#include "../../FxTestSupport.h"

#include "modules/fx/filters/hplp/ModuleFxHPLPFilterModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

using namespace fx_test;

namespace
{
namespace HP = HPLPFilterParameters;
using Model = ModuleFxHPLPFilterModel;
using Complex = std::complex<double>;

double dB (double x)
{
    return 20.0 * std::log10 (x);
}

// The first-order recursion y = b0 x + b1 x1 - a1 y1 a section runs, read
// from the first samples of its impulse response (from a cleared history,
// cleared again after); `firstOrder` tells whether the rest of the response
// keeps to it.
struct Recursion
{
    double b0, b1, a1;
    bool firstOrder;

    Complex at (double omega) const
    {
        const Complex zi = std::polar (1.0, -omega);
        return (b0 + b1 * zi) / (1.0 + a1 * zi);
    }
};

template <class Section>
Recursion recursionOf (Section& section)
{
    section.resetBuffer();
    double h[12];
    for (int n = 0; n < 12; ++n)
    {
        double x = n == 0 ? 1.0 : 0.0;
        section.process (x);
        h[n] = x;
    }
    section.resetBuffer();
    const double a1 = -h[2] / h[1];
    bool firstOrder = true;
    for (int n = 3; n < 12; ++n)
        firstOrder = firstOrder && std::abs (h[n] + a1 * h[n - 1]) <= 1e-12 * std::abs (h[1]);
    return { h[0], h[1] + a1 * h[0], a1, firstOrder };
}

// The analogue prototypes wc / (s + wc) and s / (s + wc) through the
// bilinear relation s = 2 fs (1 - 1/z) / (1 + 1/z), with the corner
// prewarped: wc = 2 fs tan (pi f / fs), that is g = tan (pi f / fs).
Complex analogueLowpass (double g, double omega)
{
    const Complex zi = std::polar (1.0, -omega);
    const Complex s = (1.0 - zi) / (1.0 + zi);
    return g / (s + g);
}

Complex analogueHighpass (double g, double omega)
{
    const Complex zi = std::polar (1.0, -omega);
    const Complex s = (1.0 - zi) / (1.0 + zi);
    return s / (s + g);
}

// The corner as designed: the knob's law (checked against its table above),
// kept within 0.45 x the rate.
double designedCorner (float hz, float fs)
{
    return (double) (float) std::min ((double) hz, 0.45 * (double) fs);
}

// A module on, prepared, one block run so that its slopes are taken.
void prepareWith (Model& m, float fs, std::initializer_list<std::pair<int, float>> values, int inputs = 1)
{
    for (const auto& [index, value] : values)
        m.setParameter (index, value);
    prepare (m, fs, 128, inputs);
    block (m, 1);
}

// A tone's steady gain through a module, in dB.
double toneGainDb (Model& m, double hz, double fs, int inputs)
{
    const int n = (int) fs;
    auto l = sine (n, hz, fs, 0.25), r = l;
    run (m, l, r, 128);
    const size_t from = (size_t) n / 2, length = (size_t) std::lround (std::floor (hz * (n / 2) / fs) * fs / hz);
    const double left = amplitudeAt (l, hz, fs, from, length);
    if (inputs == 2)
    {
        EXPECT_NEAR (amplitudeAt (r, hz, fs, from, length), left, 1e-9);
    }
    return dB (left / 0.25);
}
} // namespace

TEST (HPLPFilter, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1104, "HPLP Filter", "Highpass and lowpass Filter settings.", "Filter" }, 5);
    EXPECT_NE (dynamic_cast<Model*> (createNewModuleModel (1104).get()), nullptr);
    EXPECT_STREQ (HPLPFilter::dspName, "HPLPFilter");
    Model m;
    expectParameterRows (m, { { "OnBypass", 1.0f }, { "HPOrderType", 0.0f }, { "LPOrderType", 0.0f }, { "HPFreq", 0.0f },
                              { "LPFreq", 1.0f } });
}

// The (81^p - 1) / 80 tapers in single precision, onto 5 .. 1000 Hz and
// 1000 .. 20000 Hz.
TEST (HPLPFilter, CornerLawsAsOneTable)
{
    const struct
    {
        float knob, highpass, lowpass;
    } rows[] { { 0.0f, 5.0f, 1000.0f }, { 0.5f, 104.5f, 2900.0f }, { 1.0f, 1000.0f, 20000.0f }, { 0.25f, 29.875f, 1475.0f } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.knob);
        EXPECT_FLOAT_EQ (HP::highpassCorner (row.knob), row.highpass);
        EXPECT_FLOAT_EQ (HP::lowpassCorner (row.knob), row.lowpass);
    }
}

// Each of the four sections of a chain, at every rate the plug-in meets and
// at either end and the middle of its knob, is the first-order analogue
// prototype through the bilinear relation with g = tan (pi f / fs), the
// corner kept within 0.45 x the rate: a stable pole, the corner 3 dB down.
TEST (HPLPFilter, EverySectionIsTheBilinearPrototypeAtItsDesignedCorner)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (float knob : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, knob " << knob);
            Model m;
            prepareWith (m, fs, { { HP::hpFreq, knob }, { HP::lpFreq, knob } });
            const struct
            {
                bool highpass;
                double corner;
            } chains[] { { true, designedCorner (HP::highpassCorner (knob), fs) },
                         { false, designedCorner (HP::lowpassCorner (knob), fs) } };
            for (const auto& chain : chains)
            {
                const double g = std::tan (M_PI * chain.corner / (double) fs);
                const double wc = 2.0 * M_PI * chain.corner / (double) fs;
                for (int k = 0; k < HP::sections; ++k)
                {
                    const auto r = chain.highpass ? recursionOf (m.getHighpass (k)) : recursionOf (m.getLowpass (k));
                    ASSERT_TRUE (r.firstOrder) << k;
                    EXPECT_LT (std::abs (r.a1), 1.0) << "stable";
                    for (double omega : { 0.5 * wc, wc, std::min (2.0 * wc, 0.9 * M_PI) })
                    {
                        const auto expected = chain.highpass ? analogueHighpass (g, omega) : analogueLowpass (g, omega);
                        EXPECT_LT (std::abs (r.at (omega) - expected), 1e-9 * std::abs (expected)) << k << " at " << omega;
                    }
                    EXPECT_NEAR (std::abs (r.at (wc)), std::sqrt (0.5), 1e-9) << "3 dB down at the corner";
                }
            }
        }
}

// At the defaults (one section at 5 Hz, one at 20 kHz, or 0.45 fs) a 1 kHz
// tone passes; with a corner at 1 kHz each section of the chosen slope takes
// 3.01 dB from it, one to four sections.
TEST (HPLPFilter, SlopesOnAToneAtTheCorner)
{
    for (int inputs : { 1, 2 })
        for (float fs : { 44100.0f, 48000.0f })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, " << inputs);
            Model defaults;
            prepareWith (defaults, fs, {}, inputs);
            EXPECT_NEAR (toneGainDb (defaults, 1000.0, fs, inputs), 0.0, 0.05);

            const double rate = (double) fs;
            const double g1k = std::tan (M_PI * 1000.0 / rate);
            const double lpAt1k = dB (std::abs (analogueLowpass (std::tan (M_PI * designedCorner (20000.0f, fs) / rate),
                                                                 2.0 * M_PI * 1000.0 / rate)));
            const double hpAt5 = dB (std::abs (analogueHighpass (std::tan (M_PI * 5.0 / rate), 2.0 * M_PI * 1000.0 / rate)));
            for (int order = 0; order < 4; ++order)
            {
                Model high, low;
                prepareWith (high, fs, { { HP::hpFreq, 1.0f }, { HP::hpOrderType, (float) order / 3.0f } }, inputs);
                prepareWith (low, fs, { { HP::lpFreq, 0.0f }, { HP::lpOrderType, (float) order / 3.0f } }, inputs);
                const double perSection = dB (std::abs (analogueHighpass (g1k, 2.0 * M_PI * 1000.0 / rate)));
                EXPECT_NEAR (perSection, -3.0103, 1e-3);
                EXPECT_NEAR (toneGainDb (high, 1000.0, fs, inputs), (order + 1) * perSection + lpAt1k, 0.01) << order;
                EXPECT_NEAR (toneGainDb (low, 1000.0, fs, inputs), (order + 1) * perSection + hpAt5, 0.01) << order;
            }
        }
}

// The upper low-pass range passes Nyquist below 40 kHz: held at 0.45 fs, the
// steepest slope plays loud noise finitely and bounded at the low rates.
TEST (HPLPFilter, TheTopOfTheLowpassStaysStableAtLowRates)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f })
    {
        Model m;
        prepareWith (m, fs, { { HP::lpOrderType, 1.0f }, { HP::hpOrderType, 1.0f } }, 2);
        auto l = noise ((int) fs, 1, 1.0f), r = noise ((int) fs, 2, 1.0f);
        run (m, l, r, 256);
        EXPECT_EQ (firstUncleanSample (l), -1) << fs;
        EXPECT_EQ (firstUncleanSample (r), -1) << fs;
        EXPECT_LT (peak (l), 2.0f) << fs;
    }
}

// A slope raised (or lowered) after a loud passage plays what a module at
// that slope all along plays: the sections it engages have followed the
// signal. The old tap crossfades to the new one over 10 ms from the next
// block start; from then on a new low-pass slope plays exactly the steady
// output. A new high-pass slope feeds the low-pass chain another signal,
// whose few samples of memory (a 1.6 kHz corner) keep the blend for a
// moment: a block after the crossfade the two agree. Meanwhile the output
// stays within the louder of the two levels.
TEST (HPLPFilter, ASlopeChangedAfterALoudPassagePlaysItsSteadyResponse)
{
    const size_t crossfade = (size_t) ValueGlide<float>::lengthAt (48000.0);
    for (int chain : { HP::hpOrderType, HP::lpOrderType })
        for (const auto& [from, to] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 1.0f / 3.0f } })
            for (int inputs : { 1, 2 })
            {
                SCOPED_TRACE (::testing::Message() << chain << ": " << from << " to " << to << ", " << inputs);
                Model changed, steady;
                for (auto* m : { &changed, &steady })
                {
                    m->setParameter (HP::hpFreq, 0.6f);
                    m->setParameter (HP::lpFreq, 0.3f);
                }
                changed.setParameter (chain, from);
                steady.setParameter (chain, to);
                prepare (changed, 48000.0f, 128, inputs);
                prepare (steady, 48000.0f, 128, inputs);
                // One tone throughout, the change at a block start.
                const size_t split = 188 * 128;
                const auto tone = sine (36000, 90.0, 48000.0, 0.9), hiss = noise (36000, 3, 0.9f);
                std::vector<float> loud (tone.begin(), tone.begin() + split), loudR (hiss.begin(), hiss.begin() + split);
                auto loud2 = loud, loudR2 = loudR;
                run (changed, loud, loudR, 128);
                run (steady, loud2, loudR2, 128);
                const float before = peak (loud, split / 2), after = peak (loud2, split / 2);

                set (changed, chain, to);
                std::vector<float> l (tone.begin() + split, tone.end()), r (hiss.begin() + split, hiss.end());
                auto l2 = l, r2 = r;
                run (changed, l, r, 128);
                run (steady, l2, r2, 128);
                const size_t agreed = chain == HP::lpOrderType ? crossfade : crossfade + 128;
                float largest = 0.0f;
                for (size_t i = agreed; i < l.size(); ++i)
                    largest = std::max ({ largest, std::abs (l[i] - l2[i]), std::abs (r[i] - r2[i]) });
                if (chain == HP::lpOrderType)
                {
                    EXPECT_EQ (largest, 0.0f) << "after the crossfade";
                }
                else
                {
                    EXPECT_LT (largest, 1e-6f) << "a block after the crossfade";
                }
                const float bound = 1.05f * std::max (before, after);
                for (size_t i = 0; i < agreed; ++i)
                    ASSERT_LE (std::abs (l[i]), bound) << i;
            }
}

// The channels are independent: a mono input plays what the left channel of
// two plays, at every slope and block size.
TEST (HPLPFilter, OneChannelPlaysAsTheLeftOfTwo)
{
    for (int high = 0; high < 4; ++high)
        for (int low = 0; low < 4; ++low)
            for (int size : { 1, 3, 64 })
            {
                SCOPED_TRACE (::testing::Message() << high << ", " << low << ", block " << size);
                Model mono, stereo;
                for (auto* m : { &mono, &stereo })
                {
                    m->setParameter (HP::hpOrderType, (float) high / 3.0f);
                    m->setParameter (HP::lpOrderType, (float) low / 3.0f);
                    m->setParameter (HP::hpFreq, 0.8f);
                    m->setParameter (HP::lpFreq, 0.2f);
                }
                prepare (mono, 48000.0f, 64, 1);
                prepare (stereo, 48000.0f, 64, 2);
                auto l = noise (640, 11), r = noise (640, 12), l2 = l, unused = l;
                run (stereo, l, r, size);
                run (mono, l2, unused, size);
                ASSERT_EQ (l, l2);
            }
}

// A slope and a corner set on the message thread are taken at the next
// block start and arrive over 10 ms: halfway, every section's corner stands
// at the geometric mean of the old and new ones (a glide in octaves); at the
// end the corner is exactly the one designed at once.
TEST (HPLPFilter, SlopesAndCornersGlideFromTheNextBlockStart)
{
    constexpr float fs = 48000.0f;
    const int glide = ValueGlide<float>::lengthAt ((double) fs);
    Model m, designedAtOnce;
    prepareWith (m, fs, {});
    prepareWith (designedAtOnce, fs, { { HP::lpFreq, 0.0f } });
    m.setParameter (HP::hpOrderType, 2.0f / 3.0f);
    set (m, HP::lpFreq, 0.0f);
    EXPECT_EQ (m.getHighpassOrder(), 0);
    const auto before = recursionOf (m.getLowpass (0));
    block (m, glide / 2);
    EXPECT_EQ (m.getHighpassOrder(), 2);
    const double middle = std::sqrt (20000.0 * 1000.0);
    for (int k = 0; k < HP::sections; ++k)
    {
        const auto half = recursionOf (m.getLowpass (k));
        EXPECT_NEAR (std::abs (half.at (2.0 * M_PI * middle / fs)), std::sqrt (0.5), 1e-4) << k;
    }
    block (m, glide - glide / 2);
    const auto after = recursionOf (m.getLowpass (0)), steady = recursionOf (designedAtOnce.getLowpass (0));
    EXPECT_NE (before.a1, after.a1);
    EXPECT_EQ (after.a1, steady.a1);
    EXPECT_EQ (after.b0, steady.b0);
    EXPECT_NEAR (std::abs (after.at (2.0 * M_PI * 1000.0 / fs)), std::sqrt (0.5), 1e-9);
}

TEST (HPLPFilter, DefaultStateInParameterOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "HPOrderType=0:number", "LPOrderType=0:number",
                                            "HPFreq=0.00000:number", "LPFreq=1.00000:number" }));
    m.setParameter (HP::hpOrderType, 1.0f / 3.0f);
    m.setParameter (HP::lpOrderType, 0.5f);
    const auto texts = stateTexts (*m.getModuleStateElement());
    EXPECT_EQ (texts[1], "HPOrderType=1:number");
    EXPECT_EQ (texts[2], "LPOrderType=2:number") << "1.5 to the even step";
}

// The slopes are read as steps (divided by 3), everything clamped to 0..1,
// a non-finite value refused.
TEST (HPLPFilter, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="HPOrderType" type="number">3</Value>)", HP::hpOrderType, 1.0f },
        { R"(<Value property="HPOrderType" type="number">1.5</Value>)", HP::hpOrderType, 0.5f },
        { R"(<Value property="LPOrderType" type="number">2</Value>)", HP::lpOrderType, 2.0f / 3.0f },
        { R"(<Value property="LPOrderType" type="number">-1</Value>)", HP::lpOrderType, 0.0f },
        { R"(<Value property="LPOrderType" type="number">9</Value>)", HP::lpOrderType, 1.0f },
        { R"(<Value property="HPOrderType" type="number">nan</Value>)", HP::hpOrderType, keep },
        { R"(<Value property="HPFreq" type="number">0.25</Value>)", HP::hpFreq, 0.25f },
        { R"(<Value property="HPFreq" type="number">inf</Value>)", HP::hpFreq, keep },
        { R"(<Value property="LPFreq" type="number">1.5</Value>)", HP::lpFreq, 1.0f },
        { R"(<Value property="LPFreq" type="number">-0.5</Value>)", HP::lpFreq, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">TRUE</Value>)", HP::onBypass, 0.0f },
        { R"(<Value type="number" property="HPFreq">0.9</Value>)", HP::hpFreq, keep },
    });

    // "1.5" plays the step a state writes back: 2 (halves to the even one).
    Model m;
    const auto parsed = SafeXml::parse (R"(<MODULESTATE><Value property="HPOrderType" type="number">1.5</Value></MODULESTATE>)",
                                        SafeXml::documentLimits);
    ASSERT_NE (parsed.root, nullptr);
    m.readPresetElement (parsed.root->getFirstChildElement(), nullptr, true);
    prepareWith (m, 48000.0f, {});
    EXPECT_EQ (m.getHighpassOrder(), 2);
}

TEST (HPLPFilter, StateRoundTripsExactly)
{
    expectStateRoundTrip<Model> ({ 0.0f, 2.0f / 3.0f, 1.0f, 0.12345f, 0.98765f });
}

TEST (HPLPFilter, HostileStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULESTATE><Value property="HPOrderType" type="number">1e39</Value>
           <Value property="LPFreq" type="number">-1e39</Value><Value property="HPFreq" type="number">nan</Value>
           </MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="LPOrderType">7</Value><Value/><Value property="OnBypass">maybe</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Model> (text);

    Model m;
    expectParametersStayInRange (m);
}

TEST (HPLPFilter, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectSameOutputAtBlockSizes ([] {
        auto m = std::make_unique<Model>();
        m->setParameter (HP::hpOrderType, 1.0f);
        m->setParameter (HP::lpOrderType, 1.0f / 3.0f);
        m->setParameter (HP::hpFreq, 0.7f);
        m->setParameter (HP::lpFreq, 0.4f);
        return m;
    });
}

TEST (HPLPFilter, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    m.setParameter (HP::hpFreq, 1.0f);
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// Switched off it fades to the input and then passes it untouched.
TEST (HPLPFilter, SwitchedOffItPassesTheInput)
{
    Model m;
    prepareWith (m, 48000.0f, { { HP::hpFreq, 1.0f }, { HP::hpOrderType, 1.0f } }, 2);
    set (m, HP::onBypass, 0.0f);
    auto l = noise (1024, 1), r = noise (1024, 2);
    run (m, l, r, 512);
    auto x = noise (512, 3), y = noise (512, 4);
    const auto dx = x, dy = y;
    m.processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);
}

TEST (HPLPFilter, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        set (m, HP::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
        set (m, HP::hpOrderType, (float) (k % 4) / 3.0f);
        set (m, HP::lpFreq, (float) k / 12.0f);
    });
}

// Every host rate and block size, every slope and corner at either end.
TEST (HPLPFilter, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (false);
}

// After a loud burst the silence that follows is clean and comes to rest
// below -600 dBFS: the sections' guard (their states on a grid of about
// 1.5e-36) holds a 5 Hz section's history where one step of its decay is
// smaller than the grid, near 1e-33: a steady floor, never subnormal.
TEST (HPLPFilter, SilenceAfterALoudBurstComesToRest)
{
    for (int inputs : { 1, 2 })
    {
        Model m;
        m.setParameter (HP::hpOrderType, 1.0f);
        m.setParameter (HP::lpOrderType, 1.0f);
        m.setParameter (HP::lpFreq, 0.0f);
        prepare (m, 48000.0f, 512, inputs);
        auto l = noise (4800, 7, 1.0f), r = noise (4800, 8, 1.0f);
        run (m, l, r, 512);
        auto quiet = constant (48000 * 4, 0.0f), quietR = quiet;
        run (m, quiet, quietR, 512);
        EXPECT_EQ (firstUncleanSample (quiet), -1);
        EXPECT_EQ (firstUncleanSample (quietR), -1);
        EXPECT_LT (peak (quiet, quiet.size() - 48000), 1e-30f) << inputs;
        EXPECT_LT (peak (quietR, quietR.size() - 48000), 1e-30f) << inputs;
        EXPECT_EQ (quiet.back(), quiet[quiet.size() - 48000]) << "at rest";
    }
}
