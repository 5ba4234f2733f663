#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Measures the strongest sinusoid of a signal near a guessed frequency: a
// Hann-windowed DFT scanned over +-100 cents in 1-cent steps, then around
// the best step in 0.02-cent steps.
struct ToneMeasure
{
    double frequency = 0.0;
    // Share of the signal's power in that sinusoid (1 for a pure tone).
    double purity = 0.0;
};

inline ToneMeasure measureTone (const std::vector<double>& y, double sampleRate, double guess)
{
    const int n = (int) y.size();
    std::vector<double> windowed ((size_t) n);
    double windowSum = 0.0, power = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 * (1.0 - std::cos (6.283185307179586 * i / n));
        windowed[(size_t) i] = w * y[(size_t) i];
        windowSum += w;
        power += y[(size_t) i] * y[(size_t) i];
    }
    power /= n;

    auto magnitudeAt = [&] (double f) {
        const double coefficient = 2.0 * std::cos (6.283185307179586 * f / sampleRate);
        double s1 = 0.0, s2 = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const double s0 = windowed[(size_t) i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
    };

    ToneMeasure best;
    double bestMagnitude = -1.0, bestCents = 0.0;
    auto scan = [&] (double from, double to, double step) {
        for (double c = from; c <= to + 1e-9; c += step)
        {
            const double magnitude = magnitudeAt (guess * std::pow (2.0, c / 1200.0));
            if (magnitude > bestMagnitude)
            {
                bestMagnitude = magnitude;
                bestCents = c;
            }
        }
    };
    scan (-100.0, 100.0, 1.0);
    scan (bestCents - 1.0, bestCents + 1.0, 0.02);
    best.frequency = guess * std::pow (2.0, bestCents / 1200.0);
    const double amplitude = 2.0 * bestMagnitude / windowSum;
    best.purity = power > 0.0 ? 0.5 * amplitude * amplitude / power : 0.0;
    return best;
}

inline double centsBetween (double measured, double expected)
{
    return 1200.0 * std::log2 (measured / expected);
}
