#pragma once

#include "dsp/core/DspBase.h"
#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Checks of an amplifier's channel objects (a preamp or a power amp on its
// own): blocks in place, a burst and its silence, the same bits at every
// block size.
namespace channel_test
{
inline void runBlocks (FxModuleBase& stage, std::vector<float>& l, std::vector<float>& r, int block)
{
    for (size_t i = 0; i < l.size(); i += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, l.size() - i);
        stage.process (l.data() + i, r.data() + i, n);
    }
}

inline void runMono (FxModuleBase& stage, std::vector<float>& x, int block)
{
    for (size_t i = 0; i < x.size(); i += (size_t) block)
        stage.process (x.data() + i, (int) std::min ((size_t) block, x.size() - i));
}

// 0.2 s of 220 Hz, then silence.
inline std::vector<float> burstThenSilence (int n, double fs, float amplitude)
{
    std::vector<float> x ((size_t) n, 0.0f);
    for (int i = 0; i < (int) (0.2 * fs) && i < n; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * 220.0 * i / fs);
    return x;
}

// Noise of the amplitude in stereo blocks of 1, 64 and 1000 samples: the
// same output bits, and no allocation while processing.
inline void expectSameBitsWithoutAllocating (const std::function<std::unique_ptr<FxModuleBase>()>& make, float amplitude)
{
    std::vector<float> reference;
    for (int block : { 1, 64, 1000 })
    {
        auto stage = make();
        auto l = frame_test::noise (12000, 9, amplitude), r = l;
        {
            ScopedAllocationCounter counter;
            runBlocks (*stage, l, r, block);
            if (ScopedAllocationCounter::isAvailable())
            {
                EXPECT_EQ (counter.count(), 0);
            }
        }
        if (reference.empty())
            reference = l;
        else
            ASSERT_TRUE (l == reference) << block;
    }
}

struct SoundCase
{
    float fs;
    int power, setting;
};

// Fresh objects (stereo and mono) from make (rate, power, setting) at each
// case, each given 0.2 s of 220 Hz
// at the amplitude and 3 s of silence: finite output with no invalid
// operation or overflow, mono as the left of stereo, and silence after
// silence: below -200 dBFS 1.5 s into it; or, where a pole under 3 Hz sets
// the tail, below -100 dB of the sound at the end and still falling; or, for
// an object that plays near full scale, a rounding floor under -200 dBFS by
// the end. A case silent at 1.5 s has passed: the rest is not played.
inline void expectSoundAtCases (const std::function<std::unique_ptr<FxModuleBase> (float, int, int)>& make,
                                const std::vector<SoundCase>& cases, float amplitude)
{
    constexpr size_t block = 64;
    for (const auto& [fs, power, setting] : cases)
    {
        SCOPED_TRACE (std::to_string (fs) + " Hz, power " + std::to_string (power) + ", setting "
                      + std::to_string (setting));
        const size_t loud = (size_t) (0.2 * (double) fs), second = (size_t) fs, quarter = second / 4;
        auto stereo = make (fs, power, setting), mono = make (fs, power, setting);
        const auto whole = burstThenSilence ((int) (loud + 3 * second), (double) fs, amplitude);
        std::vector<float> l;
        // Plays on to sample n in whole blocks, as one run from the start would.
        const auto playTo = [&] (size_t n)
        {
            std::vector<float> left (whole.begin() + (long) l.size(), whole.begin() + (long) n);
            auto right = left, single = left;
            std::feclearexcept (FE_ALL_EXCEPT);
            runBlocks (*stereo, left, right, (int) block);
            EXPECT_FALSE (std::fetestexcept (FE_INVALID | FE_OVERFLOW));
            runMono (*mono, single, (int) block);
            EXPECT_TRUE (single == left);
            EXPECT_TRUE (right == left);
            for (float v : left)
                ASSERT_TRUE (std::isfinite (v));
            l.insert (l.end(), left.begin(), left.end());
        };
        const auto peakBetween = [&l] (size_t from, size_t to)
        { return frame_test::peak (std::vector<float> (l.begin() + (long) from, l.begin() + (long) to)); };
        playTo (std::min (whole.size(), (loud + 6 * quarter + block - 1) / block * block));
        if (::testing::Test::HasFatalFailure())
            return;
        if (peakBetween (loud + 5 * quarter, loud + 6 * quarter) < 1e-10f)
            continue;
        playTo (whole.size());
        if (::testing::Test::HasFatalFailure())
            return;
        const float atOneAndAHalf = peakBetween (loud + 5 * quarter, loud + 6 * quarter);
        const float before = peakBetween (l.size() - 2 * quarter, l.size() - quarter);
        const float last = peakBetween (l.size() - quarter, l.size());
        const bool falling = last < 1e-5f * std::max (1.0f, peakBetween (0, loud)) && last < before;
        const bool rounding = before < 1e-10f && last < 1e-10f;
        EXPECT_TRUE (falling || rounding) << atOneAndAHalf << " " << before << " " << last;
    }
}

// The same over 8 to 384 kHz, powers 0 to 3 and the settings.
inline void expectSoundOverRatesAndPowers (const std::function<std::unique_ptr<FxModuleBase> (float, int, int)>& make,
                                           int settings, float amplitude)
{
    CaseSpread spread;
    std::vector<SoundCase> cases;
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
        for (int power = 0; power <= 3; ++power)
            for (int setting = 0; setting < settings; ++setting)
            {
                if (fs > 136200.0f && power > 1)
                    continue; // capped by the rate: the same chain as x2
                if (spread.take())
                    cases.push_back ({ fs, power, setting });
            }
    expectSoundAtCases (make, cases, amplitude);
}
} // namespace channel_test
