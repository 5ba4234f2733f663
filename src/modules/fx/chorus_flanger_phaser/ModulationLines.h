#pragma once

#include "dsp/delay/ModulatingDelayLine.h"

#include <array>
#include <cstddef>

// The lines of a modulation engine (two: left, also mono, and right; the
// many-voice choruses more), each reading its first buffer, with one base
// delay and one sweep width. They
// reach the longest base delay plus the sweep and the margin, not the lines'
// constructed 2.11 s. A read sits delay + sweep x m ms behind the input.
//
// Threads: as the engine's (set-up while no block runs; the setters, the
// ramps and process on the audio thread at a block start and per sample).
template <std::size_t count>
class ModulationLineSet
{
public:
    explicit ModulationLineSet (float maxDelayMs)
    {
        for (auto& line : lines)
            line.setMaxDelay (maxDelayMs);
    }

    void setSampleRate (float fs)
    {
        for (auto& line : lines)
            line.setSampleRate (fs);
    }

    // Constant time: what the lines held reads as silence.
    void resetBuffer()
    {
        for (auto& line : lines)
            line.resetBuffer();
    }

    void resetCoeffs()
    {
        for (auto& line : lines)
            line.resetCoeffs();
    }

    void setSweepWidth (float ms)
    {
        for (auto& line : lines)
            line.setSweepWidth (ms);
    }

    void setDelay (float ms)
    {
        for (auto& line : lines)
            line.setDelay (ms);
    }

    void calcSweepWidth()
    {
        for (auto& line : lines)
            line.calcSweepWidth();
    }

    void calcDelay()
    {
        for (auto& line : lines)
            line.calcDelay();
    }

    // Both ramps restart towards their targets; the lines keep writing where
    // they are, so a calc while playing changes nothing.
    void calc()
    {
        calcDelay();
        calcSweepWidth();
    }

    // The end of forceCalcParams: the lines jump to their targets, cleared.
    void settle()
    {
        for (auto& line : lines)
            line.forceCalcParams();
    }

    // Line 0 (left, mono), 1 (right) or further: writes x, returns the read at m.
    double process (int line, double x, float m)
    {
        double unused = 0.0;
        lines[(size_t) line].process (x, unused, m);
        return x;
    }

    // Where a line reads at m, in ms behind its newest sample.
    float readDelayMs (int line, float m) const { return lines[(size_t) line].readDelayMs (m); }

    // Test seam: the largest magnitude a line holds.
    double largestHeld (int line) const { return lines[(size_t) line].largestHeld(); }

private:
    std::array<ModulatingDelayLine, count> lines;
};

using ModulationLines = ModulationLineSet<2>;
