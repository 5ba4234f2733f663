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
    return 2.0f * StageLaws::base32Taper (p);
}

PanGains panGainsOf (float panning, bool inverted)
{
    const float x = std::clamp (panning, 0.0f, 1.0f) * 12.0f;
    const auto i = (size_t) std::floor (x);
    const float r = x - (float) i;
    const float t = (1.0f - r) * wTaperConst2[i] + r * wTaperConst2[i + 1];
    const float sign = inverted ? -1.0f : 1.0f;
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
    if (index == level)
        calc();
}

void StereoPannerCore::forceCalc()
{
    beginBlock (0);
    calc();
    // Settled: the level stands on its target.
    levelStage.forceCalcParams();
}

void StereoPannerCore::beginBlock (int)
{
    routing = table.choice (source, getParameter (source));
    mix = 0.5f * getParameter (width) + 0.5f;
    inverted = isOn (phaseOn);
    gains = panGainsOf (getParameter (panning), inverted);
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
    const float f = mix, g = 1.0f - mix, gL = gains.left, gR = gains.right;
    for (int i = 0; i < n; ++i)
    {
        const float l = left[i], r = right[i];
        right[i] = dsp::normalOrZero ((g * l + f * r) * gR);
        left[i] = dsp::normalOrZero ((f * l + g * r) * gL);
    }
}

template class FxFrame<StereoPannerCore>;
