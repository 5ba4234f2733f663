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

// Every section in turn, all four taps kept (a slope's crossfade reads two).
template <class Section>
inline void walk (std::array<Section, sections>& s, double x, double (&taps)[sections])
{
    for (int k = 0; k < sections; ++k)
    {
        s[(size_t) k].Section::process (x);
        taps[k] = x;
    }
}

template <class Section>
inline void walk (std::array<Section, sections>& s, double left, double right, double (&tapsLeft)[sections],
                  double (&tapsRight)[sections])
{
    for (int k = 0; k < sections; ++k)
    {
        s[(size_t) k].Section::process (left, right);
        tapsLeft[k] = left;
        tapsRight[k] = right;
    }
}

// The tap played, crossfaded from the one it leaves while its share rises.
inline double pick (const double (&taps)[sections], int order, int from, double share)
{
    return share >= 1.0 ? taps[order] : share * taps[order] + (1.0 - share) * taps[from];
}

// All four sections at one designed corner: one tangent.
template <class Section>
void design (std::array<Section, sections>& s, float designed)
{
    s[0].setFrequency (designed);
    s[0].calc();
    for (int k = 1; k < sections; ++k)
        s[(size_t) k].takeCoefficientsOf (s[0]);
}
} // namespace

void HPLPFilterCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    for (auto& section : highpass)
        section.setSampleRate (fs);
    for (auto& section : lowpass)
        section.setSampleRate (fs);
    for (auto* corner : { &highCorner, &lowCorner })
        corner->setSampleRate ((double) fs);
    for (auto* slope : { &highSlope, &lowSlope })
        slope->share.setSampleRate ((double) fs);
}

void HPLPFilterCore::resetBuffer()
{
    for (auto& section : highpass)
        section.resetBuffer();
    for (auto& section : lowpass)
        section.resetBuffer();
}

void HPLPFilterCore::resetCoeffs()
{
    for (auto& section : highpass)
        section.resetCoeffs();
    for (auto& section : lowpass)
        section.resetCoeffs();
}

float HPLPFilterCore::highpassTarget() const
{
    return (float) dsp::designFrequency ((double) highpassCorner (getParameter (hpFreq)), (double) getSampleRate());
}

float HPLPFilterCore::lowpassTarget() const
{
    return (float) dsp::designFrequency ((double) lowpassCorner (getParameter (lpFreq)), (double) getSampleRate());
}

void HPLPFilterCore::calc()
{
    highCorner.jumpTo (highpassTarget());
    lowCorner.jumpTo (lowpassTarget());
    design (highpass, highCorner.target());
    design (lowpass, lowCorner.target());
}

void HPLPFilterCore::apply (int index)
{
    if (index != hpFreq && index != lpFreq)
        return;
    auto& corner = index == hpFreq ? highCorner : lowCorner;
    const float target = index == hpFreq ? highpassTarget() : lowpassTarget();
    if (isHeard())
    {
        corner.glideTo (target);
        return;
    }
    corner.jumpTo (target);
    if (index == hpFreq)
        design (highpass, target);
    else
        design (lowpass, target);
}

void HPLPFilterCore::settle()
{
    highSlope.order = table.choice (hpOrderType, getParameter (hpOrderType));
    lowSlope.order = table.choice (lpOrderType, getParameter (lpOrderType));
    for (auto* slope : { &highSlope, &lowSlope })
    {
        slope->from = slope->order;
        slope->share.jumpTo (1.0f);
    }
    calc();
}

void HPLPFilterCore::forceCalc()
{
    settle();
}

void HPLPFilterCore::takeSlope (Slope& slope, int asked)
{
    if (asked == slope.order || slope.share.isGliding())
        return;
    if (! isHeard())
    {
        slope.order = slope.from = asked;
        return;
    }
    slope.from = slope.order;
    slope.order = asked;
    slope.share.jumpTo (0.0f);
    slope.share.glideTo (1.0f);
}

void HPLPFilterCore::beginBlock (int)
{
    takeSlope (highSlope, table.choice (hpOrderType, getParameter (hpOrderType)));
    takeSlope (lowSlope, table.choice (lpOrderType, getParameter (lpOrderType)));
}

bool HPLPFilterCore::moving() const
{
    return highCorner.isGliding() || lowCorner.isGliding() || highSlope.share.isGliding() || lowSlope.share.isGliding();
}

// A corner gliding or a slope crossfading: sample by sample, as the steady
// walk below in every other respect.
template <bool stereo>
void HPLPFilterCore::processMoving (float* left, float* right, int n)
{
    double taps[sections], tapsRight[sections];
    for (int i = 0; i < n; ++i)
    {
        if (highCorner.isGliding())
            design (highpass, highCorner.next());
        if (lowCorner.isGliding())
            design (lowpass, lowCorner.next());
        const double highShare = highSlope.share.isGliding() ? (double) highSlope.share.next() : 1.0;
        const double lowShare = lowSlope.share.isGliding() ? (double) lowSlope.share.next() : 1.0;
        if constexpr (stereo)
        {
            walk (highpass, (double) left[i], (double) right[i], taps, tapsRight);
            const double l = (double) (float) pick (taps, highSlope.order, highSlope.from, highShare);
            const double r = (double) (float) pick (tapsRight, highSlope.order, highSlope.from, highShare);
            walk (lowpass, l, r, taps, tapsRight);
            left[i] = dsp::normalOrZero ((float) pick (taps, lowSlope.order, lowSlope.from, lowShare));
            right[i] = dsp::normalOrZero ((float) pick (tapsRight, lowSlope.order, lowSlope.from, lowShare));
        }
        else
        {
            walk (highpass, (double) left[i], taps);
            const auto high = (float) pick (taps, highSlope.order, highSlope.from, highShare);
            walk (lowpass, (double) high, taps);
            left[i] = dsp::normalOrZero ((float) pick (taps, lowSlope.order, lowSlope.from, lowShare));
        }
    }
}

void HPLPFilterCore::processMono (float* block, int n)
{
    if (moving())
    {
        processMoving<false> (block, nullptr, n);
        return;
    }
    const int hpOrder = highSlope.order, lpOrder = lowSlope.order;
    for (int i = 0; i < n; ++i)
    {
        // Each chain takes and gives single-precision samples.
        const auto high = (float) chain (highpass, (double) block[i], hpOrder);
        block[i] = dsp::normalOrZero ((float) chain (lowpass, (double) high, lpOrder));
    }
}

void HPLPFilterCore::processStereo (float* left, float* right, int n)
{
    if (moving())
    {
        processMoving<true> (left, right, n);
        return;
    }
    const int hpOrder = highSlope.order, lpOrder = lowSlope.order;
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
