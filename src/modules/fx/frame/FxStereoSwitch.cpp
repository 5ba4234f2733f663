#include "modules/fx/frame/FxStereoSwitch.h"

#include "modules/frame/ModuleBypassFrame.h"
#include "plugin/floor/MessageThread.h"

FxStereoSwitch::FxStereoSwitch (ModuleModel& owner) : module (owner)
{
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (serviceIntervalMs);
}

FxStereoSwitch::~FxStereoSwitch()
{
    stopTimer();
}

void FxStereoSwitch::check (bool wantsStereo)
{
    if (module.getInputsUsed() == 1)
    {
        applied.store (wantsStereo, std::memory_order_relaxed);
        if (announced.exchange (wantsStereo, std::memory_order_acq_rel) != wantsStereo)
            announce();
    }
    else
    {
        announced.store (! applied.load (std::memory_order_relaxed), std::memory_order_release);
    }
}

void FxStereoSwitch::announce()
{
    // A message may only be posted from the message thread.
    if (MessageThread::isCurrent())
        module.sendActionMessage (arrangeMessage);
    else
        announcementRequested.store (true, std::memory_order_release);
}

void FxStereoSwitch::serviceRequests()
{
    if (announcementRequested.exchange (false, std::memory_order_acq_rel))
        module.sendActionMessage (arrangeMessage);
}

int FxStereoSwitch::outputsUsed (bool wantsStereo) const
{
    if (module.getInputsUsed() == 1 && wantsStereo)
        return 2;
    return module.ModuleModel::getOutputsUsed();
}

void FxStereoSwitch::route (bool stereoFromMono, float* left, float* right, int n)
{
    ModuleBypassFrame::route (module, stereoFromMono, left, right, n);
}
