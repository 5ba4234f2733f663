/*
 * Decides whether a mono chain leaves the module as stereo and tells the floor when that answer
 * changes. A changed switch leads to the check, which compares the switches with the flag last
 * announced. The message then goes out at once, or waits as a request for the timer.
 */
#include "modules/fx/frame/FxStereoSwitch.h"

#include "modules/frame/ModuleBypassFrame.h"
#include "modules/frame/ParameterTable.h"
#include "plugin/floor/MessageThread.h"

FxStereoSwitch::FxStereoSwitch (ModuleModel& owner, std::span<const int> switchIndices)
    : module (owner), switches (switchIndices)
{
    // Without a message manager no timer runs, and a request waits until serviceRequests is
    // called.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (serviceIntervalMs);
}

FxStereoSwitch::~FxStereoSwitch()
{
    stopTimer();
}

bool FxStereoSwitch::wantsStereo() const
{
    for (const int s : switches)
        if (ParameterTable::isOn (module.getParameter (s)))
            return true;
    return false;
}

void FxStereoSwitch::parameterSet (int index)
{
    for (const int s : switches)
        if (s == index)
        {
            check();
            return;
        }
}

void FxStereoSwitch::check()
{
    if (module.getInputsUsed() == 1)
    {
        const bool wanted = wantsStereo();
        applied.store (wanted, std::memory_order_relaxed);
        // The exchange stores and compares in one step, so two checks racing on the same change
        // announce it once.
        if (announced.exchange (wanted, std::memory_order_acq_rel) != wanted)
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
    // Reading clears the request, so several made between two ticks send one message.
    if (announcementRequested.exchange (false, std::memory_order_acq_rel))
        module.sendActionMessage (arrangeMessage);
}

int FxStereoSwitch::outputsUsed() const
{
    if (module.getInputsUsed() == 1 && wantsStereo())
        return 2;
    // The qualified name calls the base's answer directly, not an override that may itself ask
    // this part.
    return module.ModuleModel::getOutputsUsed();
}

void FxStereoSwitch::route (bool stereoFromMono, float* left, float* right, int n)
{
    ModuleBypassFrame::route (module, stereoFromMono, left, right, n);
}
