#include "NeuralTestSupport.h"
#include "dsp/neural/ResamplingModel.h"
#include "dsp/neural/StreamResampler.h"
#include "support/AllocationCounter.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;

struct Fit
{
    double amplitude, phase, residualDb;
};

// Least-squares fit of a sinusoid of known frequency; the residual (all that
// is not that sinusoid) relative to the fitted amplitude's RMS, in dB.
Fit fitSine (const std::vector<float>& y, size_t from, double frequency, double rate)
{
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (size_t n = from; n < y.size(); ++n)
    {
        const double s = std::sin (twoPi * frequency * (double) n / rate), c = std::cos (twoPi * frequency * (double) n / rate);
        ss += s * s;
        sc += s * c;
        cc += c * c;
        ys += (double) y[n] * s;
        yc += (double) y[n] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double residual = 0;
    for (size_t n = from; n < y.size(); ++n)
    {
        const double e = (double) y[n] - a * std::sin (twoPi * frequency * (double) n / rate) - b * std::cos (twoPi * frequency * (double) n / rate);
        residual += e * e;
    }
    const double amplitude = std::hypot (a, b);
    const double rms = std::sqrt (residual / (double) (y.size() - from));
    return { amplitude, std::atan2 (b, a), 20.0 * std::log10 (rms / (amplitude / std::sqrt (2.0)) + 1e-30) };
}

std::vector<float> sine (double frequency, double rate, size_t length, float amplitude)
{
    std::vector<float> x (length);
    for (size_t n = 0; n < length; ++n)
        x[n] = amplitude * (float) std::sin (twoPi * frequency * (double) n / rate);
    return x;
}

std::vector<float> runWrapper (neural::ResamplingModel& w, const std::vector<float>& x, int block)
{
    std::vector<float> y (x);
    for (size_t start = 0; start < y.size(); start += (size_t) block)
        w.process (y.data() + start, y.data() + start, (int) std::min ((size_t) block, y.size() - start));
    return y;
}

TEST (NeuralResampling, MatchingRatesPassStraightThrough)
{
    neural::ResamplingModel wrapper (loadOrFail (neuralgen::linearExample()), 48000.0);
    wrapper.reset (48000.0, 64);
    EXPECT_TRUE (wrapper.isPassThrough());
    EXPECT_EQ (wrapper.latencySamples(), 0);
    const auto y = runWrapper (wrapper, { 1.0f, 0.0f, -1.0f, 0.5f }, 64);
    const float expected[] = { 0.6f, -0.15f, -0.275f, 0.6f };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (y[(size_t) i], expected[i], 1e-6f);
}

// A 1 kHz sine through an identity model trained at 48 kHz comes out at the
// host rate with unity gain, delayed by the stated latency, and nothing else
// above -80 dB.
TEST (NeuralResampling, SinePassesWithStatedGainAndLatency)
{
    for (double host : { 44100.0, 96000.0, 22050.0 })
        for (int block : { 1, 128, 4096 })
        {
            neural::ResamplingModel wrapper (loadOrFail (neuralgen::identityModel (48000.0)), host);
            wrapper.reset (host, block);
            EXPECT_FALSE (wrapper.isPassThrough());
            const int latency = wrapper.latencySamples();
            EXPECT_GT (latency, 0);
            EXPECT_LT (latency, (int) (host * 0.007)) << host; // under 7 ms
            const double f = 1000.0;
            const auto x = sine (f, host, (size_t) (host * 0.25), 0.5f);
            const auto y = runWrapper (wrapper, x, block);
            std::vector<float> expected (y.size());
            for (size_t n = (size_t) latency; n < y.size(); ++n)
                expected[n] = x[n - (size_t) latency];
            double worst = 0;
            for (size_t n = (size_t) latency + 200; n < y.size(); ++n)
                worst = std::max (worst, (double) std::abs (y[n] - expected[n]));
            EXPECT_LT (20 * std::log10 (worst / 0.5), -80.0) << host << " block " << block;
        }
}

// Content above the model's Nyquist frequency is removed before the model,
// not folded into the audio band.
TEST (NeuralResampling, NoAliasingFromAHigherHostRate)
{
    neural::ResamplingModel wrapper (loadOrFail (neuralgen::identityModel (48000.0)), 96000.0);
    wrapper.reset (96000.0, 256);
    const auto y = runWrapper (wrapper, sine (30000.0, 96000.0, 48000, 0.5f), 256);
    double peak = 0;
    for (size_t n = 2000; n < y.size(); ++n)
        peak = std::max (peak, (double) std::abs (y[n]));
    EXPECT_LT (20 * std::log10 (peak / 0.5 + 1e-30), -80.0);
}

// The converter itself, both ways: a 48 kHz tone just below 24 kHz does not
// alias into a 44.1 kHz stream, and an up-converted 19 kHz tone has no
// image folded back below the new Nyquist frequency.
TEST (NeuralResampling, ConverterStopsImagesAndAliases)
{
    auto convert = [] (const std::vector<float>& x, double from, double to) {
        neural::StreamResampler r;
        r.prepare (from, to, 0, (int) x.size());
        r.push (x.data(), (int) x.size());
        std::vector<float> y;
        for (double t = 0; t + r.reach() < (double) x.size(); t += from / to)
            y.push_back (r.valueAt (t));
        return y;
    };
    const auto down = convert (sine (23000.0, 48000.0, 24000, 0.5f), 48000.0, 44100.0);
    double peak = 0;
    for (size_t n = 500; n < down.size(); ++n)
        peak = std::max (peak, (double) std::abs (down[n]));
    EXPECT_LT (20 * std::log10 (peak / 0.5 + 1e-30), -80.0);

    const auto up = convert (sine (19000.0, 44100.0, 22050, 0.5f), 44100.0, 48000.0);
    const auto fit = fitSine (std::vector<float> (up.begin() + 500, up.begin() + 20000), 0, 19000.0, 48000.0);
    EXPECT_NEAR (fit.amplitude, 0.5, 0.5 * 0.002);
    EXPECT_LT (fit.residualDb, -80.0);
}

// Pre-warmed converters start from the model's output for silence.
TEST (NeuralResampling, StartsSettledOnAModelWithAnOffset)
{
    neural::ResamplingModel wrapper (loadOrFail (neuralgen::convNetExample()), 44100.0);
    wrapper.reset (44100.0, 64);
    for (float y : runWrapper (wrapper, std::vector<float> (500, 0.0f), 64))
        ASSERT_NEAR (y, 0.6f, 1e-4f);
}

TEST (NeuralResampling, RefusesModelsThatAreNotMono)
{
    auto object = neuralgen::linearExample();
    object["config"]["in_channels"] = 2;
    EXPECT_THROW (neural::ResamplingModel (loadOrFail (object), 48000.0), std::invalid_argument);
}

// The audio path allocates nothing, in blocks up to the prepared size and beyond.
TEST (NeuralResampling, ProcessAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (auto make : { neuralgen::standardWaveNet, neuralgen::standardLstm })
        for (double host : { 48000.0, 44100.0 })
        {
            neural::ResamplingModel wrapper (loadOrFail (make (1)), host);
            wrapper.reset (host, 4096);
            std::vector<float> buffer (8192, 0.1f);
            ScopedAllocationCounter counter;
            for (int block : { 4096, 1, 64, 8192 })
                wrapper.process (buffer.data(), buffer.data(), block);
            EXPECT_EQ (counter.count(), 0) << host;
        }
}
} // namespace
