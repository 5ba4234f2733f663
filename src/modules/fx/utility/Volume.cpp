/*
 * Applies a smoothed gain and then a polarity sign to one or two channels. Parameter changes reach
 * the gain through apply and calc, while the sign is aimed at each block start by beginBlock. Both
 * process methods run the gain first and end in finish, which multiplies by the sign and clears
 * subnormals.
 */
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

// The polarity, and no subnormal leaves: both channels with one sign.
void finish (float* left, float* right, int n, ValueGlide<float>& sign)
{
    // One step of the sign per frame, shared by both channels; separate loops would advance the
    // glide twice.
    if (sign.isGliding())
    {
        for (int i = 0; i < n; ++i)
        {
            const float s = sign.next();
            left[i] = dsp::normalOrZero (s * left[i]);
            if (right != nullptr)
                right[i] = dsp::normalOrZero (s * right[i]);
        }
        return;
    }
    // Runs for a sign of 1 too, because the subnormals still have to be cleared.
    const float s = sign.target();
    for (float* x : { left, right })
        if (x != nullptr)
            for (int i = 0; i < n; ++i)
                x[i] = dsp::normalOrZero (s * x[i]);
}
} // namespace

void VolumeCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    volume.setSampleRate (fs);
    sign.setSampleRate ((double) fs);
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
    // The phase switch is left out, as beginBlock reads it.
    if (index == potType || index == maxOutputType || index == level)
        calc();
}

void VolumeCore::forceCalc()
{
    calc();
    // Settled: the gain and the polarity stand on their targets.
    volume.forceCalcParams();
    // Jumps where beginBlock glides, so a set-up starts with the right polarity.
    sign.jumpTo (isOn (phaseOn) ? -1.0f : 1.0f);
}

void VolumeCore::beginBlock (int)
{
    sign.glideTo (isOn (phaseOn) ? -1.0f : 1.0f);
}

void VolumeCore::processMono (float* block, int n)
{
    volume.process (block, n);
    finish (block, nullptr, n, sign);
}

void VolumeCore::processStereo (float* left, float* right, int n)
{
    volume.process (left, right, n);
    finish (left, right, n, sign);
}

template class FxFrame<VolumeCore>;
