/*
 * Turns a monophonic input into two harmony pitch ratios. Each sample passes the filter chain, one
 * in every `decimation` samples is stored, and every fourth stored sample makes analyse estimate
 * the pitch, name its note and update the ratios that later calls return. The mono and stereo
 * calls share the counter, the write position and the first window. A new interval takes effect
 * only at the next accepted estimate or at the first call after a reset.
 */
#include "modules/fx/pitch/tunavox/HarmonyFinder.h"

#include "modules/fx/pitch/tunavox/HarmonyScales.h"

#include <algorithm>
#include <cmath>

namespace
{
// A mask: bit k selects ratios[k], tested in analyse as 1 << k.
enum Voices
{
    firstVoice = 1,
    secondVoice = 2,
    bothVoices = 3
};
} // namespace

HarmonyFinder::HarmonyFinder()
{
    // Also fills both optional trackers, which analyse dereferences without a test.
    setSampleRate (44100.0f);
}

void HarmonyFinder::setSampleRate (float fs)
{
    sampleRate = fs;
    const float corners[3] { 2200.0f, 2200.0f, 20.0f };
    for (int k = 0; k < 3; ++k)
    {
        auto& filter = chain[(size_t) k];
        filter.setSampleRate (fs);
        filter.setCoeffs (k < 2 ? BiquadFilter::lowPass : BiquadFilter::highPass, corners[k], 0.707f, 0.0f);
        filter.calc();
    }

    // Rates on 22050 Hz keep the trackers at 5512.5 Hz; the others near
    // 6000 Hz. Below 6000 Hz the trackers run at the host rate.
    const double rounded = std::nearbyint ((double) fs);
    // Limited before the cast, because converting an out-of-range floating value to an integer is
    // undefined.
    const long r = std::isfinite (rounded) ? (long) std::clamp (rounded, 0.0, 1.0e7) : 44100;
    // 44100 gives 2 * 44100 / 11025 = 8 and 48000 gives 48000 / 6000 = 8; 4000 gives 0, which the
    // next line raises to 1.
    decimation = r % 22050 == 0 && r > 0 ? (int) (2 * r / 11025) : (int) (r / 6000);
    decimation = std::max (1, decimation);
    trackerRate = fs / (float) decimation;
    // At 5512.5 Hz this is 192.9, rounded to 193 and then made even, 194. The minimum of two hops
    // keeps the shift in analyse inside the window.
    length = (int) std::nearbyint (0.035f * trackerRate);
    length = std::max (2 * hop, length + length % 2);

    for (int k = 0; k < 2; ++k)
    {
        windows[k].assign ((size_t) length, 0.0f);
        trackers[k].emplace (trackerRate, length, threshold);
    }
    startWindows();
}

void HarmonyFinder::startWindows()
{
    // One short of the factor, so the next sample is kept. Only the last hop is left to fill: with
    // a factor of 8 the first analysis falls on the 25th sample.
    counter = decimation - 1;
    writePosition = length - hop;
}

void HarmonyFinder::reset()
{
    for (auto& filter : chain)
        filter.resetBuffer();
    for (auto& window : windows)
    {
        std::fill (window.begin(), window.end(), 0.0f);
        clearedBytes += (long long) (window.size() * sizeof (float));
    }
    startWindows();
    // The ratios wait for the next call, so intervals set after the reset still count.
    recompute = true;
}

void HarmonyFinder::setIntervals (int first, int second)
{
    intervals[0] = first;
    intervals[1] = second;
}

void HarmonyFinder::setReference (float hz)
{
    // NaN would pass through std::clamp, so it is replaced first.
    reference = std::clamp (std::isfinite (hz) ? hz : 440.0f, 400.0f, 480.0f);
    referenceReciprocal = 1.0f / reference;
}

float HarmonyFinder::nominalRatio (int interval)
{
    return std::exp2 ((float) interval / 12.0f);
}

int HarmonyFinder::noteOf (float hz) const
{
    const float h = 12.0f * std::log2 (hz * referenceReciprocal);
    const int nearest = (int) std::round (std::clamp (h, -1200.0f, 1200.0f));
    // C++ remainders keep the sign, hence the second + 12. For 110 Hz at reference 440, -24 + 9 =
    // -15 leaves -3, which becomes 9, the note A.
    return ((nearest + 9) % 12 + 12) % 12;
}

float HarmonyFinder::correctedRatio (int interval, int key, int scale, int note) const
{
    const int correction = HarmonyScales::getAlteredPitchValue (interval, key, scale, note);
    // Interval 4 with a correction of -1 gives 2^(3/12), about 1.189.
    return std::exp2 ((float) (interval + correction) / 12.0f);
}

void HarmonyFinder::analyse (std::vector<float>& window, std::optional<PitchDetect>& tracker, int key, int scale,
                             int voices)
{
    ++analyses;
    const float f = tracker->getPitch (window.data());
    // An estimate outside the range, or NaN, changes no ratio, but the window still moves on.
    if (f >= lowestPitch && f <= highestPitch)
    {
        const int note = noteOf (f);
        for (int k = 0; k < 2; ++k)
            if ((voices & (1 << k)) != 0)
                ratios[k] = correctedRatio (intervals[k], key, scale, note);
    }
    // The window moves on by one hop: the next analysis sees the latest N.
    std::copy (window.begin() + hop, window.end(), window.begin());
}

void HarmonyFinder::takeNominalRatiosAfterReset()
{
    if (! recompute)
        return;
    ratios[0] = nominalRatio (intervals[0]);
    ratios[1] = nominalRatio (intervals[1]);
    recompute = false;
}

void HarmonyFinder::getAlteredPitch (double x, int key, int scale, float& ratio1, float& ratio2)
{
    takeNominalRatiosAfterReset();
    for (auto& filter : chain)
        filter.process (x);
    if (++counter >= decimation)
    {
        counter = 0;
        windows[0][(size_t) writePosition] = (float) x;
        if (++writePosition >= length)
        {
            writePosition = length - hop;
            analyse (windows[0], trackers[0], key, scale, bothVoices);
        }
    }
    ratio1 = ratios[0];
    ratio2 = ratios[1];
}

void HarmonyFinder::getAlteredPitch (double left, double right, int key, int scale, float& ratio1, float& ratio2)
{
    takeNominalRatiosAfterReset();
    for (auto& filter : chain)
        filter.process (left, right);
    if (++counter >= decimation)
    {
        counter = 0;
        windows[0][(size_t) writePosition] = (float) left;
        windows[1][(size_t) writePosition] = (float) right;
        if (++writePosition >= length)
        {
            writePosition = length - hop;
            // Both windows fill in step. An estimate rejected on one side holds that voice while
            // the other may change.
            analyse (windows[0], trackers[0], key, scale, firstVoice);
            analyse (windows[1], trackers[1], key, scale, secondVoice);
        }
    }
    ratio1 = ratios[0];
    ratio2 = ratios[1];
}
