/*
 * Routes the input pair, scales it by the level, narrows the image and applies the pan gains.
 * beginBlock reads the source, width, panning and phase and aims the glides at them. processStereo
 * then uses fixed gains when mix, pan and routing all stand still, and otherwise hands the block
 * to processGliding, which steps them sample by sample. The level takes its own way, through calc
 * into the level stage, and forceCalc puts everything on its target without a glide.
 */
#include "modules/fx/utility/StereoPanner.h"

#include "dsp/core/FlushToZero.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>

namespace StereoPannerParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}

float levelGainOf (float p)
{
    // At the default 0.808879, 2^(5 p) is about 16.5, so the taper gives 15.5 / 31 = 0.5 and the
    // gain is 1.
    return 2.0f * StageLaws::base32Taper (p);
}

PanGains panGainsOf (float panning, bool inverted)
{
    // The clamp keeps i within 0 .. 12, so i + 1 stays inside the 14 entries. Panning 0.55 gives x
    // = 6.6, i = 6, r = 0.6 and t = 0.4 * 0.5 + 0.6 * 0.6 = 0.56.
    const float x = std::clamp (panning, 0.0f, 1.0f) * 12.0f;
    const auto i = (size_t) std::floor (x);
    const float r = x - (float) i;
    const float t = (1.0f - r) * wTaperConst2[i] + r * wTaperConst2[i + 1];
    const float sign = inverted ? -1.0f : 1.0f;
    // t is the right channel's share of the power and 1 - t the left's. At the centre t = 0.5, and
    // sqrt (0.5) * 1.4142135 makes both gains 1.
    return { std::sqrt (1.0f - t) * 1.4142135f * sign, std::sqrt (t) * 1.4142135f * sign };
}
} // namespace StereoPannerParameters

namespace
{
using namespace StereoPannerParameters;

void negate (float* x, int n)
{
    for (int i = 0; i < n; ++i)
        x[i] = -x[i];
}

void flush (float* x, int n)
{
    for (int i = 0; i < n; ++i)
        x[i] = dsp::normalOrZero (x[i]);
}
} // namespace

void StereoPannerCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    levelStage.setSampleRate (fs);
    for (auto* glide : { &mix, &gainLeft, &gainRight })
        glide->setSampleRate ((double) fs);
}

void StereoPannerCore::resetBuffer()
{
    levelStage.resetBuffer();
}

void StereoPannerCore::resetCoeffs()
{
    levelStage.resetCoeffs();
}

void StereoPannerCore::calc()
{
    levelStage.setValue (levelGainOf (getParameter (level)));
}

void StereoPannerCore::apply (int index)
{
    // Only the level has a target derived here; the other values are read by beginBlock.
    if (index == level)
        calc();
}

void StereoPannerCore::forceCalc()
{
    // beginBlock has to come first: it sets the targets that jumpAll then lands on.
    beginBlock (0);
    jumpAll();
    calc();
    // Settled: the level stands on its target.
    levelStage.forceCalcParams();
}

void StereoPannerCore::jumpAll()
{
    for (auto* glide : { &mix, &gainLeft, &gainRight, &routingShare })
        glide->jumpTo (glide->target());
    // A share of 1 with equal routings ends a crossfade that beginBlock may just have started.
    routingShare.jumpTo (1.0f);
    previousRouting = routing;
}

void StereoPannerCore::beginBlock (int)
{
    // A new source waits for a running crossfade's end.
    const int asked = table.choice (source, getParameter (source));
    if (asked != routing && ! routingShare.isGliding())
    {
        previousRouting = routing;
        routing = asked;
        routingShare.jumpTo (0.0f);
        routingShare.glideTo (1.0f);
    }
    // Width 1 gives a mix of 1, each channel keeping its own signal; width 0 gives 0.5, both
    // channels carrying the mean.
    mix.glideTo (0.5f * getParameter (width) + 0.5f);
    inverted = isOn (phaseOn);
    const auto gains = panGainsOf (getParameter (panning), inverted);
    gainLeft.glideTo (gains.left);
    gainRight.glideTo (gains.right);
}

void StereoPannerCore::processMono (float* block, int n)
{
    levelStage.process (block, n);
    if (inverted)
        negate (block, n);
    flush (block, n);
}

void StereoPannerCore::processStereo (float* left, float* right, int n)
{
    if (mix.isGliding() || gainLeft.isGliding() || gainRight.isGliding() || routingShare.isGliding())
    {
        processGliding (left, right, n);
        return;
    }
    switch (routing)
    {
        case silence:
            std::fill (left, left + n, 0.0f);
            std::fill (right, right + n, 0.0f);
            return;
        case leftInput: std::copy (left, left + n, right); break;
        case rightInput: std::copy (right, right + n, left); break;
        default: break;
    }
    levelStage.process (left, right, n);
    // Nothing glides on this path, so the targets are the current values and one read serves the
    // whole block.
    const float f = mix.target(), g = 1.0f - f, gL = gainLeft.target(), gR = gainRight.target();
    for (int i = 0; i < n; ++i)
    {
        // Both inputs are read before either output is written, since each output needs both.
        const float l = left[i], r = right[i];
        right[i] = dsp::normalOrZero ((g * l + f * r) * gR);
        left[i] = dsp::normalOrZero ((f * l + g * r) * gL);
    }
}

namespace
{
// The pair a source takes from the inputs.
void route (int routing, float& l, float& r)
{
    switch (routing)
    {
        case silence: l = r = 0.0f; break;
        case leftInput: r = l; break;
        case rightInput: l = r; break;
        default: break;
    }
}
} // namespace

void StereoPannerCore::processGliding (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        float l = left[i], r = right[i];
        // Asked for each sample, as the crossfade can end inside a block. At share 0.25 the output
        // is a quarter new source and three quarters old.
        if (routingShare.isGliding())
        {
            float oldL = l, oldR = r;
            route (previousRouting, oldL, oldR);
            route (routing, l, r);
            const float share = routingShare.next();
            l = share * l + (1.0f - share) * oldL;
            r = share * r + (1.0f - share) * oldR;
        }
        else
            route (routing, l, r);
        left[i] = l;
        right[i] = r;
    }
    // Silence holds the level's glide where it stands.
    if (routing != silence || previousRouting != silence)
        levelStage.process (left, right, n);
    // A second loop, because the level stage takes a whole block and belongs between the routing
    // and the pan.
    for (int i = 0; i < n; ++i)
    {
        const float f = mix.next(), g = 1.0f - f, gL = gainLeft.next(), gR = gainRight.next();
        const float l = left[i], r = right[i];
        right[i] = dsp::normalOrZero ((g * l + f * r) * gR);
        left[i] = dsp::normalOrZero ((f * l + g * r) * gL);
    }
}

// The one instantiation that the header's extern template refers to.
template class FxFrame<StereoPannerCore>;
