// A response that starts at its peak, played by both response loaders at
// every common host rate: converted to the host rate or used as it is, its
// taps keep their ratio (the four-slot loader's tail window aside).
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

// This directory's tests compile as one unit: names of its own.
namespace response_loader_rate_test {

namespace
{
constexpr int fileRate = 48000, fileLength = 2048;
constexpr float firstTap = 0.9f, secondTap = 0.45f;
// The second tap 10 ms in: whole samples at every rate below.
constexpr int secondAt = fileRate / 100;

// The falling half of the four-slot loader's Hamming window: the weight of
// position j in a contribution of n taps peaking at e.
double tailWeight (int j, int n, int e)
{
    return 0.54 - 0.46 * std::cos (2.0 * M_PI * (j + n - 2 * e - 1) / (2.0 * (n - e) - 2.0));
}

struct Loader
{
    const char* name;
    std::function<std::unique_ptr<ModuleModel> (const juce::String& path)> make;
    // The second tap's peak over the first's, for the first's peak at e in
    // the module's response at the given rate.
    std::function<double (float rate, int e)> expectedRatio;
};

const Loader loaders[] = {
    { "IRQuad",
      [] (const juce::String& path) {
          auto m = std::make_unique<ModuleFxIRQuadModel>();
          m->setTextParameter (0, path);
          return std::unique_ptr<ModuleModel> (std::move (m));
      },
      [] (float rate, int e) {
          // A converted file takes the response's whole length, one at the
          // host rate its own; the window falls from the peak to the end.
          // That length is 8192 taps at every rate above 62 kHz, 43 ms at
          // 192 kHz against 85 ms at 96 kHz: a tap 10 ms in keeps 0.88 of
          // itself there (-7.1 dB for 0.45 after 0.9), 0.97 at 96 kHz.
          const int taps = rate <= 62000.0f ? 4096 : 8192;
          const int n = (int) rate == fileRate ? fileLength : taps;
          return (double) secondTap / (double) firstTap * tailWeight (e + (int) rate / 100, n, e);
      } },
    { "RaduVuDA",
      [] (const juce::String& path) {
          auto m = std::make_unique<ModuleFxRaduVuDAModel>();
          m->setTextParameter (0, path);
          m->setParameter (RaduVuDA::dryLevel, 0.0f);
          return std::unique_ptr<ModuleModel> (std::move (m));
      },
      [] (float, int) { return (double) secondTap / (double) firstTap; } },
};

// The largest magnitude in y[from .. to - 1] and where it lies.
std::pair<double, int> peakIn (const std::vector<float>& y, int from, int to)
{
    int at = from;
    for (int i = from; i < to; ++i)
        if (std::abs (y[(size_t) i]) > std::abs (y[(size_t) at]))
            at = i;
    return { std::abs ((double) y[(size_t) at]), at };
}
} // namespace

TEST (ResponseLoaderRates, AResponseStartingAtItsPeakKeepsItsTapsRatioAtEveryRate)
{
    TemporaryFolder folder;
    std::vector<float> response ((size_t) fileLength, 0.0f);
    response[0] = firstTap;
    response[(size_t) secondAt] = secondTap;
    const auto path = folder.get().getChildFile ("two-taps.wav").getFullPathName();
    WavBytes::write (path.toStdString(), WavBytes::floatFile (response, 1, (std::uint32_t) fileRate));

    for (const auto& loader : loaders)
        for (float rate : { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f })
        {
            SCOPED_TRACE (std::string (loader.name) + " at " + std::to_string ((int) rate) + " Hz");
            auto m = loader.make (path);
            prepareModule (*m, rate, 256);
            const int tenMs = (int) rate / 100;
            const auto out = runBlocks (*m, impulse (2 * tenMs), impulse (2 * tenMs), 256);
            ASSERT_TRUE (allFinite (out.left));

            // Each tap's peak, within 5 ms of where the file puts it.
            const auto [first, e] = peakIn (out.left, 0, tenMs / 2);
            const auto [second, at] = peakIn (out.left, tenMs / 2, tenMs + tenMs / 2);
            ASSERT_GT (first, 0.0);
            EXPECT_EQ (at - e, tenMs);
            const double measured = 20.0 * std::log10 (second / first);
            const double expected = 20.0 * std::log10 (loader.expectedRatio (rate, e));
            EXPECT_NEAR (measured, expected, 0.5);
        }
}

} // namespace response_loader_rate_test
