#pragma once

#include "modules/frame/ModuleFrame.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Every real module kind played as a guitarist tries it: made by the factory
// with the build's generated libraries, switched on at its defaults, fed
// plucked notes, a sweep or a sine, stereo, in 128-sample blocks; and the
// measures its level and knob tables read.
namespace sound_test
{
constexpr double defaultRate = 48000.0;
constexpr int blockSize = 128;

// The generated curve and cabinet libraries where the plug-in looks, in a
// data folder of the object's own (never the user's).
class GeneratedLibraries
{
public:
    GeneratedLibraries()
    {
        const auto libraries = data.get().getChildFile ("Tolvex/Libraries");
        libraries.createDirectory();
        juce::File (QORBIT_CURVE_LIBRARY).createSymbolicLink (libraries.getChildFile ("LookUpTables"), false);
        juce::File (QORBIT_CABINET_LIBRARY).createSymbolicLink (libraries.getChildFile ("Cabinets"), false);
    }

private:
    TemporaryFolder data;
    ScopedEnvironment dataHome { "XDG_DATA_HOME", data.path() };
    ScopedEnvironment dataDirs { "XDG_DATA_DIRS", data.path() };
};

inline double decibels (double x)
{
    return 20.0 * std::log10 (std::abs (x) + 1e-30);
}

// Plucked notes, one every half second over 4 s (low E to high E and back),
// then 1 s of silence in which every coupling returns to rest. Each note is
// the difference of a decaying string tone that starts and ends at 0, so the
// signal sums to exactly 0 (no offset of its own); scaled to peak at
// -12 dBFS (about -31 dB RMS over the notes), or at the peak given.
inline std::vector<float> pluck (double rate, double peakDbfs = -12.0)
{
    const double notes[] { 82.41, 110.0, 146.83, 196.0, 246.94, 329.63, 196.0, 110.0 };
    const size_t noteLength = (size_t) (0.5 * rate);
    std::vector<double> y ((size_t) (5.0 * rate) + 1, 0.0);
    for (size_t k = 0; k < std::size (notes); ++k)
        for (size_t i = 0; i < noteLength; ++i)
        {
            const double t = (double) i / rate;
            // 3 ms attack, a string's decay, 20 ms release to 0 at the note's end.
            const double attack = std::min (1.0, t / 0.003);
            const double release = std::min (1.0, (0.5 - t) / 0.02);
            double v = 0.0;
            for (int h = 1; h <= 16; ++h)
            {
                const double w = 2.0 * M_PI * notes[k] * h / rate;
                if (w >= M_PI)
                    break;
                // The difference below turns sin into about w cos: divided
                // back out, the harmonics fall as 1/h.
                v += std::exp (-t * (18.0 + 1.5 * h)) / h * std::sin (w * (double) i + 0.7 * h * h) / (2.0 * std::sin (0.5 * w));
            }
            y[k * noteLength + i + 1] = attack * std::max (0.0, release) * v;
        }
    std::vector<double> x (y.size() - 1);
    double top = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        x[i] = y[i + 1] - y[i];
        top = std::max (top, std::abs (x[i]));
    }
    std::vector<float> out (x.size());
    const double scale = std::pow (10.0, peakDbfs / 20.0) / top;
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = (float) (scale * x[i]);
    return out;
}

// The samples in which the notes play (the silence after them excluded).
inline size_t notesEnd (double rate)
{
    return (size_t) (4.0 * rate);
}

inline std::vector<float> sine (double rate, double hz, double amplitude, double seconds)
{
    std::vector<float> x ((size_t) (seconds * rate));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (float) (amplitude * std::sin (2.0 * M_PI * hz * (double) i / rate));
    return x;
}

// A logarithmic sweep from 20 Hz to 20 kHz over 3 s at -18 dBFS, faded in and out.
inline std::vector<float> sweep (double rate)
{
    const double seconds = 3.0, f0 = 20.0, f1 = 20000.0, k = std::log (f1 / f0);
    std::vector<float> x ((size_t) (seconds * rate));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = (double) i / rate;
        const double fade = std::min ({ 1.0, t / 0.05, (seconds - t) / 0.05 });
        x[i] = (float) (0.125 * fade * std::sin (2.0 * M_PI * f0 * seconds / k * (std::exp (t * k / seconds) - 1.0)));
    }
    return x;
}

// Every module kind the factory makes for real (no container, no
// placeholder), in the factory's order.
inline std::vector<int> realKinds()
{
    std::vector<int> ids;
    for (int id : getAllModuleIds())
        if (id != ModuleIds::container && id != ModuleIds::notAvailable)
            ids.push_back (id);
    return ids;
}

inline int parameterIndex (ModuleModel& m, const char* name)
{
    for (int i = 0; i < m.getParameterNum(); ++i)
        if (std::strcmp (m.getParameterName (i), name) == 0)
            return i;
    return -1;
}

struct Setting
{
    const char* parameter;
    float value;
};

struct Output
{
    std::vector<float> left, right;
    bool made = false; // every setting named a parameter of the kind
};

// The kind made by the factory, its settings applied over its defaults,
// prepared as the floor prepares it (warm-ups done, the on switch at its
// default: on), then the input played on both inputs in blocks.
inline Output play (int id, const std::vector<Setting>& settings, const std::vector<float>& input,
                    double rate = defaultRate, int block = blockSize)
{
    Output out;
    auto m = createNewModuleModel (id);
    if (m == nullptr)
        return out;
    out.made = true;
    for (const auto& s : settings)
    {
        const int index = parameterIndex (*m, s.parameter);
        if (index < 0)
            out.made = false;
        else
            m->setParameter (index, s.value);
    }
    m->reset();
    m->setSampleRate ((float) rate);
    m->setExpectedSampleFrame (block, true);
    m->setBpm (120.0f);
    m->setInputsUsed (2);
    m->forceCalcParams();
    auto* frame = dynamic_cast<ModuleFrame*> (m.get());
    if (frame != nullptr)
        frame->serviceRequests();
    out.left = input;
    out.right = input;
    for (size_t i = 0; i < input.size(); i += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, input.size() - i);
        m->processBlock (out.left.data() + i, out.right.data() + i, n);
    }
    return out;
}

// Root mean square of both outputs over [from, to), in dB.
inline double rmsDb (const Output& y, size_t from = 0, size_t to = ~size_t (0))
{
    to = std::min (to, y.left.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += 0.5 * ((double) y.left[i] * (double) y.left[i] + (double) y.right[i] * (double) y.right[i]);
    return 10.0 * std::log10 (sum / (double) std::max<size_t> (1, to - from) + 1e-30);
}

inline double peakDb (const Output& y)
{
    float p = 0.0f;
    for (size_t i = 0; i < y.left.size(); ++i)
        p = std::max ({ p, std::abs (y.left[i]), std::abs (y.right[i]) });
    return decibels (p);
}

// The mean of both outputs over the whole signal, in dBFS.
inline double meanDb (const Output& y)
{
    double sum = 0.0;
    for (size_t i = 0; i < y.left.size(); ++i)
        sum += 0.5 * ((double) y.left[i] + (double) y.right[i]);
    return decibels (sum / (double) std::max<size_t> (1, y.left.size()));
}

// A Butterworth section pair (fourth order) by the bilinear transform with
// prewarping: the band edges of the level measures.
class Fourth
{
public:
    Fourth (double hz, double rate, bool highpass)
    {
        const double k = std::tan (M_PI * hz / rate);
        for (int s = 0; s < 2; ++s)
        {
            const double q = 1.0 / (2.0 * std::cos (M_PI * (2.0 * s + 1.0) / 8.0));
            const double norm = 1.0 / (1.0 + k / q + k * k);
            auto& c = section[s];
            if (highpass)
            {
                c.b0 = norm;
                c.b1 = -2.0 * norm;
            }
            else
            {
                c.b0 = k * k * norm;
                c.b1 = 2.0 * c.b0;
            }
            c.b2 = c.b0;
            c.a1 = 2.0 * (k * k - 1.0) * norm;
            c.a2 = (1.0 - k / q + k * k) * norm;
        }
    }

    std::vector<double> filter (const std::vector<double>& x) const
    {
        std::vector<double> y = x;
        for (const auto& c : section)
        {
            double z1 = 0.0, z2 = 0.0;
            for (auto& v : y)
            {
                const double out = c.b0 * v + z1;
                z1 = c.b1 * v - c.a1 * out + z2;
                z2 = c.b2 * v - c.a2 * out;
                v = out;
            }
        }
        return y;
    }

private:
    struct Section
    {
        double b0, b1, b2, a1, a2;
    };
    Section section[2] {};
};

// Frequency bands of the knob table.
struct Band
{
    double low, high; // 0: no high-pass; 0 for high: no low-pass
};
inline constexpr Band lowBand { 0.0, 250.0 }, midBand { 400.0, 2000.0 }, highBand { 2500.0, 0.0 };
// The top octave and more, where the plucked notes hold almost nothing.
inline constexpr Band topBand { 8000.0, 0.0 };

// The level in a band of both outputs summed, in dB.
inline double bandDb (const Output& y, const Band& band, double rate = defaultRate)
{
    std::vector<double> x (y.left.size());
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5 * ((double) y.left[i] + (double) y.right[i]);
    if (band.low > 0.0)
        x = Fourth (band.low, rate, true).filter (x);
    if (band.high > 0.0)
        x = Fourth (band.high, rate, false).filter (x);
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return 10.0 * std::log10 (sum / (double) std::max<size_t> (1, x.size()) + 1e-30);
}

// The level of the silence after the notes (from 0.1 s after the last note
// to the end): what rings on, in dB.
inline double tailDb (const Output& y, double rate = defaultRate)
{
    return rmsDb (y, notesEnd (rate) + (size_t) (0.1 * rate));
}

// The side signal (left minus right) against the middle (left plus right),
// in dB, of a kind fed the same signal on both inputs: how wide it plays.
inline double widthDb (const Output& y)
{
    double side = 0.0, middle = 0.0;
    for (size_t i = 0; i < y.left.size(); ++i)
    {
        const double l = y.left[i], r = y.right[i];
        side += (l - r) * (l - r);
        middle += (l + r) * (l + r);
    }
    return 10.0 * std::log10 ((side + 1e-30) / (middle + 1e-30));
}

// The right output against the left, in dB: where a kind places its sound.
inline double balanceDb (const Output& y)
{
    double left = 0.0, right = 0.0;
    for (size_t i = 0; i < y.left.size(); ++i)
    {
        left += (double) y.left[i] * (double) y.left[i];
        right += (double) y.right[i] * (double) y.right[i];
    }
    return 10.0 * std::log10 ((right + 1e-30) / (left + 1e-30));
}

// A click: one sample at 0.1 s, then 2.9 s of silence.
inline std::vector<float> click (double rate)
{
    std::vector<float> x ((size_t) (3.0 * rate), 0.0f);
    x[(size_t) (0.1 * rate)] = 0.5f;
    return x;
}

// The time from the click to the strongest output more than 5 ms after it:
// an echo's delay, in seconds (0 when nothing follows).
inline double echoSeconds (const Output& y, double rate = defaultRate)
{
    const size_t at = (size_t) (0.1 * rate), from = at + (size_t) (0.005 * rate);
    size_t best = 0;
    float top = 0.0f;
    for (size_t i = from; i < y.left.size(); ++i)
    {
        const float v = std::max (std::abs (y.left[i]), std::abs (y.right[i]));
        if (v > top)
        {
            top = v;
            best = i;
        }
    }
    return top > 1e-6f ? (double) (best - at) / rate : 0.0;
}

// The envelope of a tone: the root mean square of each of its periods (both
// outputs), from `from` on.
inline std::vector<double> periodEnvelope (const Output& y, double hz, double rate, size_t from)
{
    const auto period = (size_t) std::lround (rate / hz);
    std::vector<double> e;
    for (size_t i = from; i + period <= y.left.size(); i += period)
    {
        double sum = 0.0;
        for (size_t k = i; k < i + period; ++k)
            sum += 0.5 * ((double) y.left[k] * (double) y.left[k] + (double) y.right[k] * (double) y.right[k]);
        e.push_back (std::sqrt (sum / (double) period));
    }
    return e;
}

// How often a tone's envelope rises through the middle of its range, per
// second: a tremolo's or a chorus's rate, in Hz (0 for a steady envelope).
inline double modulationHz (const std::vector<double>& e, double envelopeRate)
{
    if (e.size() < 3)
        return 0.0;
    const auto [low, high] = std::minmax_element (e.begin(), e.end());
    if (*high - *low < 1e-3 * *high)
        return 0.0;
    const double mid = 0.5 * (*low + *high);
    std::vector<double> crossings;
    for (size_t i = 1; i < e.size(); ++i)
        if (e[i - 1] < mid && e[i] >= mid)
            crossings.push_back ((double) (i - 1) + (mid - e[i - 1]) / (e[i] - e[i - 1]));
    if (crossings.size() < 2)
        return 0.0;
    return (double) (crossings.size() - 1) * envelopeRate / (crossings.back() - crossings.front());
}

// The envelope's swing: its 90th against its 10th percentile, in dB.
inline double swingDb (std::vector<double> e)
{
    if (e.empty())
        return 0.0;
    std::sort (e.begin(), e.end());
    const double low = e[e.size() / 10], high = e[e.size() - 1 - e.size() / 10];
    return 20.0 * std::log10 ((high + 1e-30) / (low + 1e-30));
}

// The power at hz in x[from, to) by least squares, and what is left beside
// it: the distortion of a sine in dB (what is not the tone against the tone).
inline double distortionDb (const std::vector<float>& x, double hz, double rate, size_t from, size_t to)
{
    // Whole periods of the tone.
    const double period = rate / hz;
    to = from + (size_t) (std::floor ((double) (to - from) / period) * period);
    double s = 0.0, c = 0.0, total = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / rate;
        s += (double) x[i] * std::sin (w);
        c += (double) x[i] * std::cos (w);
        total += (double) x[i] * (double) x[i];
    }
    const double n = (double) (to - from);
    double mean = 0.0;
    for (size_t i = from; i < to; ++i)
        mean += (double) x[i];
    mean /= n;
    const double tone = 4.0 * (s * s + c * c) / (n * n); // amplitude squared
    const double rest = std::max (total / n - mean * mean - 0.5 * tone, 1e-30);
    return 10.0 * std::log10 (rest / (0.5 * tone + 1e-30));
}
} // namespace sound_test
