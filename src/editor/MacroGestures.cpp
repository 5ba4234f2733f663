/*
 * Builds one history message in two halves, around a mouse gesture on a macro toggle or knob. The
 * press writes a record of each driven module parameter into the caller's text, with its old value
 * and a marker in place of the new one. The release puts the control's own change in front, fills
 * the markers and posts the result. The text from the press must therefore come back unchanged at
 * the release, while the control itself keeps its old value in between.
 */
#include "editor/MacroGestures.h"

#include "editor/LiveSwitchComponent.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/FloorTreeOrder.h"

namespace
{
// Macros count from 1: toggles are 1 to 8, knobs 9 and 10, and 0 means no macro control was found.
constexpr int firstKnobMacro = 9;
// Each record's new value, filled in at the release: as a switch word or as
// a number, the way the module's own state writes that parameter.
constexpr const char* pendingNewWord = " curValue::?";
// The double colon keeps the markers apart from finished " curValue:" fields, so filling them
// leaves the control's own value alone.
constexpr const char* pendingNewNumber = " curValue::#";

const char* word (bool state)
{
    return state ? "true" : "false";
}

juce::String fiveDecimals (float value)
{
    return juce::String (value, 5);
}

// Undo reads a record back through the module's preset reader, which takes
// switches only as "true" or "false" and other parameters only as numbers,
// whatever the control that moved them.
bool isSwitch (const juce::XmlElement* state, const juce::String& name)
{
    // The first property with this name decides; with no state or no match the parameter is
    // written as a number.
    if (state != nullptr)
        for (auto* value : state->getChildIterator())
            if (value->getStringAttribute ("property") == name)
                return value->getStringAttribute ("type") == "boolean";
    return false;
}

// The processor sets every driven parameter to the control's value.
juce::String fillNewValues (const juce::String& text, float value)
{
    // One control value can fill both kinds: 0.7 gives "true" for a switch and "0.70000" for a
    // number. Exactly 0.5 counts as false.
    return text.replace (pendingNewWord, juce::String (" curValue:") + word (value > 0.5f))
        .replace (pendingNewNumber, " curValue:" + fiveDecimals (value));
}
} // namespace

MacroGestures::MacroGestures (LiveSwitchComponent& p, FloorModel& f, std::function<void (const juce::String&)> send)
    : panel (p), mainFloor (f), post (std::move (send))
{
}

void MacroGestures::remoteMouseDown (juce::Component* component, juce::String& text)
{
    int macroIndex = 0;
    for (int v = 0; v < LiveSwitchComponent::numCells && macroIndex == 0; ++v)
        if (component == panel.getToggleSwitch (v))
        {
            macroIndex = v + 1;
            panel.getToggleSwitch (v)->setCurrentHistoryValue();
        }
    for (int k = 0; k < 2 && macroIndex == 0; ++k)
        if (component == panel.getExpKnob (k))
        {
            macroIndex = firstKnobMacro + k;
            panel.getExpKnob (k)->setCurrentHistoryValue();
        }
    // For any other component the text stays as it came.
    if (macroIndex == 0)
        return;

    int count = 0;
    forEachModuleInFloorOrder (mainFloor, [&] (int floorId, int column, ModuleModel& module) {
        std::unique_ptr<juce::XmlElement> state;
        for (int p = 0; p < module.getParameterNum(); ++p)
        {
            if (module.getMacroParameterIndex (p) != macroIndex)
                continue;
            // Built at the module's first match and reused for its later ones, so modules the
            // macro doesn't drive never build their state.
            if (state == nullptr)
                state = module.getModuleStateElement();
            const float value = module.getParameter (p);
            const bool asWord = isSwitch (state.get(), module.getParameterName (p));
            text << " oldFloorId:" << floorId << " oldColumnId:" << column << " paramName:" << module.getParameterName (p)
                 << " oldValue:" << (asWord ? juce::String (word (value > 0.5f)) : fiveDecimals (value))
                 << (asWord ? pendingNewWord : pendingNewNumber);
            ++count;
        }
    });
    // The count is known only after the walk, so it is put in front here. A macro that drives
    // nothing still leaves " paramNum:0 ".
    text = " paramNum:" + juce::String (count) + text + " ";
}

void MacroGestures::remoteMouseUp (juce::Component* component, juce::String& text)
{
    for (int k = 0; k < 2; ++k)
    {
        auto* knob = panel.getExpKnob (k);
        if (component != knob)
            continue;
        const float old = knob->getHistoryValue();
        const float now = (float) knob->getValue();
        // An exact comparison: a knob brought back to its starting value posts nothing.
        if (old == now)
            return;
        // Every driven parameter takes the knob's value.
        text = "TolvexMacroParameterKnob paramChanged paramName:" + knob->getName() + " oldValue:" + fiveDecimals (old)
               + " curValue:" + fiveDecimals (now) + text;
        text = fillNewValues (text, now);
        post (text);
        return;
    }
    for (int v = 0; v < LiveSwitchComponent::numCells; ++v)
    {
        auto* toggle = panel.getToggleSwitch (v);
        if (component != toggle)
            continue;
        const bool old = toggle->getHistoryValue();
        const bool now = toggle->getToggleState();
        if (old == now)
            return;
        text = "Tolvex2StateMacroToggleButton paramChanged paramName:" + toggle->getName() + " oldValue:" + word (old)
               + " curValue:" + word (now) + text;
        // As 1 or 0, so a driven number reads "1.00000" or "0.00000" and a driven switch "true" or
        // "false".
        text = fillNewValues (text, now ? 1.0f : 0.0f);
        toggle->setNewHistoryValue (now);
        post (text);
        return;
    }
}
