// The compressor core on the effect frame around stand-in circuits: the
// doubled-rate path with the circuit replaced by the identity, the level
// ramp's lengths by rate band, and the one state order of names whatever an
// engine's indexes.
#include "../FxTestSupport.h"

#include "modules/fx/dynamics/CompressorCore.h"
#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace fx_test;

namespace
{
namespace CP = CompressorParameters;

// A circuit that passes its sub-samples untouched, with the FET's output form.
template <CP::Order circuitOrder>
struct IdentityCircuit
{
    static constexpr const char* dspName = "IdentityCompressor";
    static constexpr CP::Order order = circuitOrder;
    static constexpr CompressorCircuitTraits traits {};

    void setSampleRate (float) {}
    void resetBuffer() {}
    void resetCoeffs() {}
    void setCompressor (float) {}
    void setRelease (float) {}
    void settle (float, float) {}
    template <class... X>
    void compress (X&...)
    {
    }
    double& linkQuantity (int channel) { return quantities[(size_t) channel]; }
    template <class... X>
    void finish (X&...)
    {
    }
    static float output (float o, float level) { return o * level * 1.5f; }

    std::array<double, 2> quantities {};
};

template <CP::Order order>
using IdentityCompressor = FrameModel<FxFrame<CompressorCore<IdentityCircuit<order>>>>;

template <CP::Order order>
std::unique_ptr<IdentityCompressor<order>> identityCompressor()
{
    return std::make_unique<IdentityCompressor<order>> (ModuleIdentity { "Identity", "", "Compressor" },
                                                        CP::stateEntries<order>());
}
} // namespace

// DC settles at the current level times the output gain; a sine at 0.4 of
// the host rate keeps that scaling within 0.1 dB (both low-passes pass it).
// DC doubled and then 0 is DC plus a tone at the doubled rate's Nyquist
// frequency; both filters pass that tone at |H(-1)| (about -59.6 dB), so the
// kept sub-sample carries it at |H(-1)|^2 of the level.
TEST (CompressorCore, TheIdentityCircuitScalesByLevelAndOutputGain)
{
    double bAlternating = 0.0, aAlternating = 0.0;
    for (size_t k = 0; k < 9; ++k)
    {
        bAlternating += (k % 2 == 0 ? 1.0 : -1.0) * FixedIir2xFilter::b[k];
        aAlternating += (k % 2 == 0 ? 1.0 : -1.0) * FixedIir2xFilter::a[k];
    }
    const double nyquistGain = std::abs (bAlternating / aAlternating);
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
        for (float level : { 0.5f, 1.0f })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, Level " << level);
            auto m = identityCompressor<CP::compressorFirst>();
            m->setParameter (CP::level, level);
            prepare (*m, fs, 256, 1);
            const double expected = (double) level * 1.5;
            auto dc = constant (4096, 1.0f), unused = dc;
            run (*m, dc, unused, 256);
            EXPECT_NEAR (dc.back(), expected, expected * (nyquistGain * nyquistGain + 1e-7));

            const int n = 48000;
            auto tone = sine (n, 0.4 * (double) fs, fs, 0.5), right = tone;
            run (*m, tone, right, 256);
            const double amplitude = amplitudeAt (tone, 0.4 * (double) fs, fs, (size_t) n / 2, (size_t) n / 2);
            EXPECT_NEAR (20.0 * std::log10 (amplitude / (0.5 * expected)), 0.0, 0.1);
        }
}

// Level from 0.5 to 1: equal steps over the rate band's length, the last
// landing exactly on the target.
TEST (CompressorCore, LevelRampLengthsByRate)
{
    const struct
    {
        float fs;
        int length;
    } rows[] { { 32000.0f, 1024 }, { 44100.0f, 2048 }, { 48000.0f, 2048 }, { 96000.0f, 4096 }, { 192000.0f, 8192 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        ModuleFxFetCompressorModel m;
        prepare (m, row.fs, 64, 1);
        ASSERT_EQ (m.getLevel(), 0.5f);
        set (m, CP::level, 1.0f);
        block (m, 1);
        const float step = m.getLevel() - 0.5f;
        EXPECT_FLOAT_EQ (step, 0.5f / (float) row.length);
        for (int k = 2; k < row.length; ++k)
        {
            const float before = m.getLevel();
            block (m, 1);
            ASSERT_EQ (m.getLevel() - before, step) << k;
            ASSERT_LT (m.getLevel(), 1.0f) << k;
        }
        block (m, 1);
        EXPECT_EQ (m.getLevel(), 1.0f) << "exactly, after " << row.length;
        block (m, 1);
        EXPECT_EQ (m.getLevel(), 1.0f);
    }
}

// The VCA engine keeps Release before Compressor; every compressor writes
// the same order of names, each with its own value.
TEST (CompressorCore, StateOrderIsByNameWhateverTheIndexes)
{
    auto compressorFirst = identityCompressor<CP::compressorFirst>();
    auto releaseFirst = identityCompressor<CP::releaseFirst>();
    EXPECT_STREQ (compressorFirst->getParameterName (2), "Compressor");
    EXPECT_STREQ (releaseFirst->getParameterName (2), "Release");
    for (auto* m : { (ModuleModel*) compressorFirst.get(), (ModuleModel*) releaseFirst.get() })
    {
        m->setParameter (m == compressorFirst.get() ? 2 : 3, 0.7f);
        EXPECT_EQ (stateTexts (*m->getModuleStateElement()),
                   (std::vector<juce::String> { "OnBypass=true:boolean", "LinkOn=false:booelan", "Release=0.20000:number",
                                                "Compressor=0.70000:number", "Level=0.50000:number" }));
    }
}
