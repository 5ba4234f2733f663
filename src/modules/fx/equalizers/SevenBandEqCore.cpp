#include "modules/fx/equalizers/SevenBandEqCore.h"

#include <cmath>

float SevenBandEqParameters::levelGain (float level)
{
    return std::pow (10.0f, (30.0f * level - 15.0f) * 0.05f);
}

using namespace SevenBandEqParameters;

template <const SevenBandKind& kindRow>
SevenBandEqCore<kindRow>::SevenBandEqCore()
{
    for (int b = 0; b < bands; ++b)
    {
        bandAt (b).setQ (b < 6 ? 1.414f : 0.707f);
        bandAt (b).setFreq (kindRow.centres[(size_t) b]);
    }
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    for (int b = 0; b < bands; ++b)
        bandAt (b).setSampleRate (fs);
    level.setSampleRate (fs);
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::resetBuffer()
{
    for (int b = 0; b < bands; ++b)
        bandAt (b).resetBuffer();
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::resetCoeffs()
{
    for (int b = 0; b < bands; ++b)
        bandAt (b).resetCoeffs();
    level.resetCoeffs();
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::apply (int index)
{
    if (index >= firstBand && index <= lastBand)
    {
        // The band's coefficients glide to the new gain.
        auto& band = bandAt (index - firstBand);
        band.setGain (getParameter (index));
        band.calc();
    }
    else if (index == Parameter::level)
    {
        level.setValue (levelGain (getParameter (Parameter::level)));
        level.calc();
    }
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::calc()
{
    resetBuffer();
    for (int b = 0; b < bands; ++b)
        bandAt (b).calc();
    level.calc();
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::forceCalc()
{
    // Settled: every band and the level stand on their values, no glide.
    for (int b = 0; b < bands; ++b)
    {
        bandAt (b).setGain (getParameter (firstBand + b));
        bandAt (b).resetCoeffs();
    }
    level.resetCoeffs();
    level.setValue (levelGain (getParameter (Parameter::level)));
    calc();
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::processMono (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        for (auto& peak : peaks)
            peak.process (x);
        shelf.process (x);
        level.process (x);
        block[i] = (float) x;
    }
}

template <const SevenBandKind& kindRow>
void SevenBandEqCore<kindRow>::processStereo (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double l = (double) left[i], r = (double) right[i];
        for (auto& peak : peaks)
            peak.process (l, r);
        shelf.process (l, r);
        level.process (l, r);
        left[i] = (float) l;
        right[i] = (float) r;
    }
}

template class SevenBandEqCore<SevenBandKinds::guitar>;
template class SevenBandEqCore<SevenBandKinds::bass>;
template class SevenBandEqCore<SevenBandKinds::wide>;
