#include "modules/fx/utility/Volume.h"

#include "dsp/core/FlushToZero.h"
#include "ui/widgets/VolumeLaws.h"

namespace VolumeParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace VolumeParameters

namespace
{
using namespace VolumeParameters;

// The polarity (when inverted), and no subnormal leaves.
void finish (float* x, int n, bool inverted)
{
    const float sign = inverted ? -1.0f : 1.0f;
    for (int i = 0; i < n; ++i)
        x[i] = dsp::normalOrZero (sign * x[i]);
}
} // namespace

void VolumeCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    volume.setSampleRate (fs);
}

void VolumeCore::resetBuffer()
{
    volume.resetBuffer();
}

void VolumeCore::resetCoeffs()
{
    volume.resetCoeffs();
}

void VolumeCore::calc()
{
    volume.setValue (VolumeLaws::gain (getPotType(), getMaxOutputType(), getParameter (level)));
}

void VolumeCore::apply (int index)
{
    if (index == potType || index == maxOutputType || index == level)
        calc();
}

void VolumeCore::forceCalc()
{
    beginBlock (0);
    calc();
    // Settled: the gain stands on its target.
    volume.forceCalcParams();
}

void VolumeCore::beginBlock (int)
{
    inverted = isOn (phaseOn);
}

void VolumeCore::processMono (float* block, int n)
{
    volume.process (block, n);
    finish (block, n, inverted);
}

void VolumeCore::processStereo (float* left, float* right, int n)
{
    volume.process (left, right, n);
    finish (left, n, inverted);
    finish (right, n, inverted);
}

template class FxFrame<VolumeCore>;
