#include "modules/fx/utility/KillSwitch.h"

#include <algorithm>
#include <cmath>

namespace KillSwitchParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = table.stateEntries ({ onBypass });
    return entries;
}
} // namespace KillSwitchParameters

namespace
{
// Large enough for a host's usual block: longer ones run in slices.
constexpr int initialCapacity = 512;

void silence (float* left, float* right, int n)
{
    std::fill (left, left + n, 0.0f);
    if (right != nullptr)
        std::fill (right, right + n, 0.0f);
}
} // namespace

using namespace KillSwitchParameters;

KillSwitch::KillSwitch()
{
    name = "KillSwitch";
    allocateParameters (count);
    allocateMacroParameterIndex();
    applyDefaultParameters();
    bypass.setCapacity (initialCapacity);
    reset();
}

void KillSwitch::setSampleRate (float fs)
{
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;
    ModuleModel::setSampleRate (fs);
    bypass.setSampleRate (fs);
}

void KillSwitch::setParameter (int index, float value)
{
    if (const auto accepted = FxParameters::accepted (value))
        storeParameter (index, *accepted);
}

void KillSwitch::calcParameter (int index)
{
    requestCalcParameter (index);
}

void KillSwitch::calc()
{
    mutingApplied = isMuting();
}

void KillSwitch::forceCalcParams()
{
    bypass.requestSteady (isMuting());
    calc();
    blockStart.settle();
}

void KillSwitch::changeBufferSize (int n, bool reallocate)
{
    if (reallocate)
        bypass.setCapacity (n);
    bypass.clearCapacity();
}

void KillSwitch::processBlock (float* left, float* right, int n)
{
    if (blockStart.begin (*this, [this] (int index) {
            if (index == onBypass)
                calc();
        }))
        ModuleBypassFrame::route (*this, false, left, right, n);
}

void KillSwitch::process (float* block, int n)
{
    process (block, nullptr, n);
}

void KillSwitch::process (float* left, float* right, int n)
{
    bypass.startBlock (mutingApplied);
    // Nothing to clear at the end of a fade-out.
    bypass.process (left, right, n, silence, [] {});
}
