#include "ui/widgets/TolvexMacroParameterKnob.h"

#include "ui/widgets/PopupMenuPresenter.h"

TolvexMacroParameterKnob::TolvexMacroParameterKnob (const juce::String& name) : TolvexKnob (name)
{
    setRange (0.0, 1.0, 1.0 / 127.0);
}

void TolvexMacroParameterKnob::setTolvexMouseHelper (TolvexMouseHelper* helper)
{
    mouseHelper = helper;
}

void TolvexMacroParameterKnob::setLabel (juce::Label* label)
{
    macroLabel = label;
}

void TolvexMacroParameterKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    remoteText = {};
    if (mouseHelper != nullptr)
        mouseHelper->remoteMouseDown (this, remoteText);
    juce::Slider::mouseDown (e);
}

void TolvexMacroParameterKnob::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseUp (e);
    if (mouseHelper != nullptr)
        mouseHelper->remoteMouseUp (this, remoteText);
    remoteText = {};
}

void TolvexMacroParameterKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    if (mouseHelper != nullptr)
        mouseHelper->remoteMouseDoubleClick (this, remoteText);
    juce::Slider::mouseDoubleClick (e);
}

void TolvexMacroParameterKnob::showMenu()
{
    if (! isEnabled())
        return;
    juce::PopupMenu menu;
    menu.addItem (1, "Rename...");
    menu.addSeparator();
    menu.addItem (2, "Learn MIDI");
    menu.addItem (3, "Clear MIDI");
    menu.addItem (4, "Clear All MIDI");
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (selectedModuleCallback, this));
}

void TolvexMacroParameterKnob::selectedModuleCallback (int result, TolvexMacroParameterKnob* knob)
{
    if (knob == nullptr)
        return;
    switch (result)
    {
        case 1:
            if (knob->macroLabel != nullptr)
                knob->macroLabel->showEditor();
            break;
        case 2: knob->sendActionMessage ("TolvexMacroParameterKnob midiLearn paramName:" + knob->getName()); break;
        case 3: knob->sendActionMessage ("TolvexMacroParameterKnob midiClear paramName:" + knob->getName()); break;
        case 4: knob->sendActionMessage ("TolvexMacroParameterKnob allMidiClear paramName:" + knob->getName()); break;
        default: break;
    }
}
