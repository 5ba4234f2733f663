#include "ui/widgets/TolvexMacroParameterKnob.h"

#include "ui/widgets/PopupMenuPresenter.h"

TolvexMacroParameterKnob::TolvexMacroParameterKnob (const juce::String& name) : TolvexKnob (name)
{
    setRange (0.0, 1.0, 1.0 / 127.0);
}

void TolvexMacroParameterKnob::setTolvexMouseHelper (TolvexMouseHelper* helper)
{
    gesture.setHelper (helper);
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
    gesture.pressed (*this);
    juce::Slider::mouseDown (e);
}

void TolvexMacroParameterKnob::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseUp (e);
    gesture.released (*this);
}

void TolvexMacroParameterKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    gesture.doubleClicked (*this);
    juce::Slider::mouseDoubleClick (e);
}

void TolvexMacroParameterKnob::showMenu()
{
    if (! isEnabled())
        return;
    PopupMenuPresenter::show (LiveMacroMenu::build(), juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (selectedModuleCallback, this));
}

void TolvexMacroParameterKnob::selectedModuleCallback (int result, TolvexMacroParameterKnob* knob)
{
    if (knob == nullptr)
        return;
    if (result == LiveMacroMenu::renameId)
    {
        if (knob->macroLabel != nullptr)
            knob->macroLabel->showEditor();
        return;
    }
    const auto message = LiveMacroMenu::midiMessage ("TolvexMacroParameterKnob", result, knob->getName());
    if (message.isNotEmpty())
        knob->sendActionMessage (message);
}
