#pragma once

#include "DraklowStageCases.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Running the Draklow stages as their engine does, on vectors of samples.
namespace draklow_test
{
// A stage run as its engine runs it: fillCoeffs at every block start, then
// sample by sample (pairs when stereo).
template <class Stage>
void runBlocks (Stage& stage, std::vector<double>& l, std::vector<double>* r, int block)
{
    for (size_t start = 0; start < l.size(); start += (size_t) block)
    {
        stage.fillCoeffs();
        const size_t end = std::min (l.size(), start + (size_t) block);
        for (size_t i = start; i < end; ++i)
            if (r != nullptr)
                stage.process (l[i], (*r)[i]);
            else
                stage.process (l[i]);
    }
}

template <class Stage>
std::vector<double> runMono (Stage& stage, std::vector<double> x, int block = 64)
{
    runBlocks (stage, x, nullptr, block);
    return x;
}

inline std::vector<double> sineOf (int n, double hz, float fs, double amplitude)
{
    std::vector<double> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = amplitude * std::sin (2.0 * M_PI * hz * i / (double) fs);
    return x;
}

inline double peakOf (const std::vector<double>& x, size_t from = 0)
{
    double m = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        m = std::max (m, std::abs (x[i]));
    return m;
}

template <class Stage>
void prepareStage (Stage& stage, float fs)
{
    stage.reset();
    stage.setSampleRate (fs);
    stage.calc();
}
} // namespace draklow_test
