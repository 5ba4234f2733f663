// The bias-blend channel on two small stand-in circuits with memory: the
// blend against the circuits run alone sample by sample, across its slices,
// mono and stereo; the order of set-up calls; a warm-up pair through each
// circuit on its own.
#include "modules/pedals/frame/BiasBlendChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace bias_blend_channel_test {

namespace
{
std::vector<std::string> calls;

// y = x + k y[n-1] per side: a slice that lost the state shows.
template <int Tag>
struct Leaky
{
    double k = Tag == 0 ? 0.5 : -0.25;
    double left = 0.0, right = 0.0;
    const char* name = Tag == 0 ? "normal" : "biased";

    void setSampleRate (float) { calls.push_back (std::string (name) + " rate"); }
    void resetBuffer() { left = right = 0.0; }
    void resetCoeffs() { calls.push_back (std::string (name) + " coeffs"); }
    void calc() { calls.push_back (std::string (name) + " calc"); }
    void dummyProcess (double& l, double& r)
    {
        calls.push_back (std::string (name) + " pair " + std::to_string (l) + " " + std::to_string (r));
        l = step (left, l);
        r = step (right, r);
    }
    double step (double& state, double x) const { return state = x + k * state; }
    void process (float* x, int n)
    {
        for (int i = 0; i < n; ++i)
            x[i] = (float) step (left, (double) x[i]);
    }
    void process (float* l, float* r, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            l[i] = (float) step (left, (double) l[i]);
            r[i] = (float) step (right, (double) r[i]);
        }
    }
};

using Channel = BiasBlendChannel<Leaky<0>, Leaky<1>>;

std::vector<float> ramp (int n, float scale)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = scale * (float) ((i * 37) % 101 - 50);
    return x;
}

// The blend of the two circuits, each run alone over the whole input.
std::vector<float> expected (const std::vector<float>& x, float blend)
{
    Leaky<0> normal;
    Leaky<1> biased;
    auto n = x, b = x;
    normal.process (n.data(), (int) n.size());
    biased.process (b.data(), (int) b.size());
    for (size_t i = 0; i < x.size(); ++i)
        n[i] = (1.0f - blend) * b[i] + blend * n[i];
    return n;
}
} // namespace

TEST (BiasBlendChannel, BlendsTheCircuitsRunAloneAcrossItsSlices)
{
    struct Case
    {
        float blend;
        int length;
    };
    for (const auto& c : { Case { 0.0f, 100 }, Case { 1.0f, 100 }, Case { 0.5f, 1300 }, Case { 0.3f, Channel::sliceLength },
                           Case { 0.8f, 2 * Channel::sliceLength + 1 } })
    {
        SCOPED_TRACE (testing::Message() << c.blend << " over " << c.length);
        Channel mono, stereo;
        mono.setBlend (c.blend);
        stereo.setBlend (c.blend);
        const auto left = ramp (c.length, 0.01f), right = ramp (c.length, -0.02f);
        auto x = left;
        mono.process (x.data(), c.length);
        EXPECT_EQ (x, expected (left, c.blend));
        auto l = left, r = right;
        stereo.process (l.data(), r.data(), c.length);
        EXPECT_EQ (l, expected (left, c.blend));
        EXPECT_EQ (r, expected (right, c.blend));
    }
}

// The first blend is taken at once; a new one glides there in equal steps
// over 10 ms from the next call, the same for both sides of a pair, the
// circuits' states going on.
TEST (BiasBlendChannel, ANewBlendGlidesThereOverTenMilliseconds)
{
    const int glide = 480, length = 100 + glide + 100;
    Channel mono, stereo;
    for (auto* c : { &mono, &stereo })
    {
        c->setSampleRate (48000.0f);
        c->setBlend (0.2f);
    }
    const auto left = ramp (length, 0.01f), right = ramp (length, -0.02f);
    auto x = left, l = left, r = right;
    mono.process (x.data(), 100);
    stereo.process (l.data(), r.data(), 100);
    mono.setBlend (0.9f);
    stereo.setBlend (0.9f);
    mono.process (x.data() + 100, length - 100);
    stereo.process (l.data() + 100, r.data() + 100, length - 100);

    const auto normalLeft = expected (left, 1.0f), biasedLeft = expected (left, 0.0f);
    const auto normalRight = expected (right, 1.0f), biasedRight = expected (right, 0.0f);
    for (int i = 0; i < length; ++i)
    {
        const int done = std::clamp (i - 99, 0, glide);
        const double b = 0.2 + 0.7 * done / glide;
        const auto at = (size_t) i;
        ASSERT_NEAR (x[at], (1.0 - b) * biasedLeft[at] + b * normalLeft[at], 1.0e-5) << i;
        ASSERT_EQ (l[at], x[at]) << i;
        ASSERT_NEAR (r[at], (1.0 - b) * biasedRight[at] + b * normalRight[at], 1.0e-5) << i;
    }
    const auto held = expected (left, 0.9f);
    EXPECT_EQ (std::vector<float> (x.begin() + 100 + glide, x.end()),
               std::vector<float> (held.begin() + 100 + glide, held.end()))
        << "on the target exactly";
    EXPECT_EQ (mono.getBlend(), 0.9f);
}

// Set-up and rebuilds take the normal circuit first; a warm-up pair goes
// through each circuit on its own, and the channel gives their blend.
TEST (BiasBlendChannel, NormalFirstAndAWarmUpPairForEach)
{
    Channel channel;
    channel.setBlend (0.25f);
    calls.clear();
    channel.setSampleRate (48000.0f);
    channel.forceCalc (2);
    EXPECT_EQ (calls, (std::vector<std::string> { "normal rate", "biased rate", "normal coeffs", "normal calc",
                                                  "biased coeffs", "biased calc" }));
    calls.clear();
    double l = 1.0, r = 2.0;
    channel.dummyProcess (l, r);
    EXPECT_EQ (calls, (std::vector<std::string> { "normal pair 1.000000 2.000000", "biased pair 1.000000 2.000000" }));
    EXPECT_EQ (l, 1.0);
    EXPECT_EQ (r, 2.0);
    l = r = 1.0;
    channel.dummyProcess (l, r);
    // Normal 1 + 0.5, biased 1 - 0.25.
    EXPECT_DOUBLE_EQ (l, 0.75 * 0.75 + 0.25 * 1.5);
}
} // namespace bias_blend_channel_test
