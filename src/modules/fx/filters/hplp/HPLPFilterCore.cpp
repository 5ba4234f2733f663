#include "modules/fx/filters/hplp/HPLPFilterCore.h"

#include "dsp/core/DspCommon.h"
#include "dsp/core/FlushToZero.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

namespace HPLPFilterParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}

float highpassCorner (float knob)
{
    return StageLaws::audioTaper (knob) * 995.0f + 5.0f;
}

float lowpassCorner (float knob)
{
    return StageLaws::audioTaper (knob) * 19000.0f + 1000.0f;
}
} // namespace HPLPFilterParameters

namespace
{
using namespace HPLPFilterParameters;

// Every section in turn (called by their own class: the calls inline); the
// chain's output is the one after section `order`. The taps are picked
// after the walk: a store made inside it on `k == order` was miscompiled by
// GCC 12's SLP vectorizer at -O3 (results varied with the block size).
template <class Section>
inline double chain (std::array<Section, sections>& s, double x, int order)
{
    double taps[sections];
    for (int k = 0; k < sections; ++k)
    {
        s[(size_t) k].Section::process (x);
        taps[k] = x;
    }
    return taps[order];
}

template <class Section>
inline void chain (std::array<Section, sections>& s, double& left, double& right, int order)
{
    double l = left, r = right, tapsLeft[sections], tapsRight[sections];
    for (int k = 0; k < sections; ++k)
    {
        s[(size_t) k].Section::process (l, r);
        tapsLeft[k] = l;
        tapsRight[k] = r;
    }
    left = tapsLeft[order];
    right = tapsRight[order];
}

template <class Section>
void design (std::array<Section, sections>& s, float hz, float fs)
{
    const auto designed = (float) dsp::designFrequency ((double) hz, (double) fs);
    for (auto& section : s)
    {
        section.setFrequency (designed);
        section.calc();
    }
}
} // namespace

void HPLPFilterCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    for (auto& s : highpass)
        s.setSampleRate (fs);
    for (auto& s : lowpass)
        s.setSampleRate (fs);
}

void HPLPFilterCore::resetBuffer()
{
    for (auto& s : highpass)
        s.resetBuffer();
    for (auto& s : lowpass)
        s.resetBuffer();
}

void HPLPFilterCore::resetCoeffs()
{
    for (auto& s : highpass)
        s.resetCoeffs();
    for (auto& s : lowpass)
        s.resetCoeffs();
}

void HPLPFilterCore::designHighpass()
{
    design (highpass, highpassCorner (getParameter (hpFreq)), getSampleRate());
}

void HPLPFilterCore::designLowpass()
{
    design (lowpass, lowpassCorner (getParameter (lpFreq)), getSampleRate());
}

void HPLPFilterCore::calc()
{
    designHighpass();
    designLowpass();
}

void HPLPFilterCore::apply (int index)
{
    if (index == hpFreq)
        designHighpass();
    else if (index == lpFreq)
        designLowpass();
}

void HPLPFilterCore::forceCalc()
{
    beginBlock (0);
    calc();
}

void HPLPFilterCore::beginBlock (int)
{
    hpOrder = table.choice (hpOrderType, getParameter (hpOrderType));
    lpOrder = table.choice (lpOrderType, getParameter (lpOrderType));
}

void HPLPFilterCore::processMono (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // Each chain takes and gives single-precision samples.
        const auto high = (float) chain (highpass, (double) block[i], hpOrder);
        block[i] = dsp::normalOrZero ((float) chain (lowpass, (double) high, lpOrder));
    }
}

void HPLPFilterCore::processStereo (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double l = (double) left[i], r = (double) right[i];
        chain (highpass, l, r, hpOrder);
        l = (double) (float) l;
        r = (double) (float) r;
        chain (lowpass, l, r, lpOrder);
        left[i] = dsp::normalOrZero ((float) l);
        right[i] = dsp::normalOrZero ((float) r);
    }
}

template class FxFrame<HPLPFilterCore>;
