#include "plugin/controller/LiveSwitchMacros.h"

#include "plugin/controller/ActionMessageParts.h"

#include <cstring>

void LiveSwitchMacros::copyLiveSwitchCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int source = fields.integer (" sourceIndex:", " destinationIndex:");
    copyLiveSwitchSetting (source, fields.restInteger (" destinationIndex:"));
}

void LiveSwitchMacros::swapLiveSwitchCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int a = fields.integer (" sourceIndex:", " destinationIndex:");
    swapLiveSwitchSetting (a, fields.restInteger (" destinationIndex:"));
}

void LiveSwitchMacros::saveCurrentLiveSwitchCallback (const juce::String& message)
{
    MessageFieldReader fields (message);
    saveCurrentLiveSwitchSetting (fields.restInteger (" currentIndex:"));
}

void LiveSwitchMacros::copyLiveSwitchSetting (int source, int destination)
{
    if (context.floorModel == nullptr || ! isScene (source) || ! isScene (destination))
        return;
    context.floorModel->forEachModuleInChain ([source, destination] (ModuleModel& m) {
        m.liveSwitches().set (destination, m.liveSwitches().get (source));
    });
    if (context.editor != nullptr)
        context.editor->copyLiveSwitchName (source, destination);
}

void LiveSwitchMacros::swapLiveSwitchSetting (int a, int b)
{
    if (context.floorModel == nullptr || ! isScene (a) || ! isScene (b))
        return;
    context.floorModel->forEachModuleInChain ([a, b] (ModuleModel& m) {
        const bool flagA = m.liveSwitches().get (a);
        m.liveSwitches().set (a, m.liveSwitches().get (b));
        m.liveSwitches().set (b, flagA);
    });
    if (context.editor != nullptr)
        context.editor->swapLiveSwitchName (a, b);
}

void LiveSwitchMacros::saveCurrentLiveSwitchSetting (int index)
{
    if (context.floorModel == nullptr || ! isScene (index))
        return;
    context.floorModel->forEachModuleInChain ([index] (ModuleModel& m) {
        m.liveSwitches().set (index, m.getParameterNum() > 0 && m.getParameter (0) > 0.5f);
    });
    if (context.editor != nullptr)
        context.editor->saveCurrentLiveSwitchName (index);
}

void LiveSwitchMacros::applyScene (int index)
{
    context.floorModel->forEachModuleInChain ([index] (ModuleModel& m) {
        if (m.getParameterNum() > 0)
        {
            m.setParameter (0, m.liveSwitches().get (index) ? 1.0f : 0.0f);
            m.requestCalcParameter (0);
        }
    });
}

void LiveSwitchMacros::igniteLiveSwitch (int index)
{
    if (context.floorModel == nullptr || ! isScene (index))
        return;
    applyScene (index);
    context.reloadAllPanels();
}

void LiveSwitchMacros::igniteLiveSwitchAsyncUI (int index)
{
    if (context.floorModel == nullptr || ! isScene (index))
        return;
    applyScene (index);
    // Polled by the timer: posting a message would allocate on the audio thread.
    liveSwitchUiPending = true;
}

void LiveSwitchMacros::showLiveSwitchEditor (int index)
{
    if (context.floorModel == nullptr || context.floorView == nullptr || ! isScene (index))
        return;
    context.floorView->showLiveSwitchEditor();

    auto show = [this, index] (ModuleModel& module, int floorId, int column) {
        auto* panel = context.floorView->getModule (floorId, column);
        if (panel != nullptr)
            panel->showLiveSwitchEditor (index, module.liveSwitches().get (index));
        return panel;
    };
    for (int column = 0; column < context.floorModel->getModuleNum(); ++column)
    {
        auto* module = context.floorModel->getModule (column);
        auto* panel = show (*module, 0, column);
        if (! module->isContainer())
            continue;
        for (int line = 0; line < 2; ++line)
            if (auto* floor = module->getFloor (line))
                for (int k = 0; k < floor->getModuleNum(); ++k)
                    show (*floor->getModule (k), floor->getFloorId(), k);
        for (int line = 0; panel != nullptr && panel->isContainer() && line < 2; ++line)
            if (auto* lineView = panel->getFloor (line))
                lineView->showLiveSwitchEditor();
    }
}

void LiveSwitchMacros::hideLiveSwitchEditor()
{
    if (context.floorModel == nullptr || context.floorView == nullptr)
        return;
    context.floorView->hideLiveSwitchEditor();
    context.forEachPanel ([] (ModuleViewControllerInterface& panel) { panel.hideLiveSwitchEditor(); },
                  [] (ModuleViewControllerInterface& container) {
                      for (int line = 0; line < 2; ++line)
                          if (auto* lineView = container.getFloor (line))
                              lineView->hideLiveSwitchEditor();
                  });
}

void LiveSwitchMacros::igniteUpdateMidiNames()
{
    if (context.floorModel == nullptr || context.floorView == nullptr || context.editor == nullptr)
        return;
    context.editor->loadLiveSwitchNames();
    context.editor->loadMacroParameterNames();
    context.editor->loadOtherMidiAddress();
}

//==============================================================================
namespace
{
std::uint64_t packMacro (int index, float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return ((std::uint64_t) (std::uint32_t) index << 32) | bits;
}
} // namespace

int LiveSwitchMacros::getLastMacroIndex() const
{
    return (int) (std::uint32_t) (lastMacro.load() >> 32);
}

float LiveSwitchMacros::getLastMacroValue() const
{
    const auto bits = (std::uint32_t) (lastMacro.load() & 0xffffffffu);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

void LiveSwitchMacros::setParameterAutomated (int macroIndex, float value)
{
    if (context.floorModel == nullptr)
        return;
    lastMacro = packMacro (macroIndex, value);
    context.floorModel->forEachModuleInChain ([macroIndex, value] (ModuleModel& m) { m.setParameterAutomated (macroIndex, value); });
    automationPending = true;
}

void LiveSwitchMacros::parameterAutomatedUiUpdate()
{
    const int index = getLastMacroIndex();
    const float value = getLastMacroValue();
    context.forEachPanel ([index, value] (ModuleViewControllerInterface& panel) { panel.setParameterAutomated (index, value); });
}

void LiveSwitchMacros::passToEditor (const juce::String& message)
{
    if (context.editor != nullptr)
        context.editor->actionListenerCallback (message);
}
