#pragma once

#include "modules/frame/ParameterTable.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/floor/ModuleModel.h"

#include <juce_events/juce_events.h>

#include <functional>

// Host automation of the macros reaches modules on the audio thread (or any
// thread the host likes). A loader parameter whose recomputation rebuilds a
// response must not run there: it is stored at once and recomputed by this
// timer on the message thread. Parameters that only move atomics (switches
// the audio thread fades by itself, gains it ramps by itself) are applied at
// once. The timer also runs the owner's periodic message-thread chores.
class MessageThreadRecalc : private juce::Timer
{
public:
    static constexpr int intervalMs = 50;

    // parameterCount: the owner's table (its values may not be allocated yet).
    MessageThreadRecalc (ModuleModel& owner, int parameterCount, std::function<bool (int)> isLight,
                         std::function<void()> chores = {})
        : module (owner), light (std::move (isLight)), tick (std::move (chores))
    {
        pending.resize (parameterCount);
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            startTimer (intervalMs);
    }

    ~MessageThreadRecalc() override { stopTimer(); }

    // ModuleModel::setParameterAutomated for the owner.
    void automate (int macroIndex, float value)
    {
        // Lock-free: this runs on the audio thread.
        const bool onMessageThread = MessageThread::isCurrent();
        for (int i = 0; i < module.getParameterNum(); ++i)
        {
            if (module.getMacroParameterIndex (i) != macroIndex)
                continue;
            if (onMessageThread || light (i))
            {
                module.setParameter (i, value);
                module.calcParameter (i);
            }
            else if (const auto accepted = ParameterTable::accepted (value))
            {
                store (i, *accepted);
                pending.request (i);
            }
        }
    }

    // Message thread: what the timer does, at once.
    void runPending()
    {
        pending.drain ([this] (int i)
                       {
                           module.setParameter (i, module.getParameter (i));
                           module.calcParameter (i);
                       });
        if (tick)
            tick();
    }

private:
    void timerCallback() override { runPending(); }

    // The value waits in the parameter table itself: getParameter answers it
    // at once, and the timer applies it whole.
    void store (int index, float value)
    {
        if (auto* table = module.getAllParameters(); table != nullptr && module.isParameterIndex (index))
            table[index].store (value, std::memory_order_relaxed);
    }

    ModuleModel& module;
    std::function<bool (int)> light;
    std::function<void()> tick;
    ParameterRequests pending;
};
