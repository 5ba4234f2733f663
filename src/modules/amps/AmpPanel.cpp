#include "modules/amps/AmpPanel.h"

#include "modules/frame/ModuleFrame.h"

AmpPanel::AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModulePanel (model, editor, name, face), ampModel (model)
{
}

void AmpPanel::setUpOversamplingButton (Tolvex3StateButton& button, int parameter, juce::Rectangle<int> bounds)
{
    setUpChoiceMenu (button, parameter, { "No Oversampling", "2x Oversampling", "4x Oversampling", "8x Oversampling" },
                     bounds);
}

void AmpPanel::setUpSettings (Tolvex3StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds,
                              juce::Component& popOver, juce::Button& closeSwitch)
{
    button.setImage (strip);
    button.setBounds (bounds);
    button.setClickingTogglesState (false);
    button.addListener (this);
    addAndMakeVisible (button);
    popOver.setBounds (getLocalBounds());
    addChildComponent (popOver);
    closeSwitch.addListener (this);
    settingsButton = &button;
    settingsPopOver = &popOver;
    settingsClose = &closeSwitch;
}

void AmpPanel::bindSettingsStep (juce::Button& choice, int parameter, int step)
{
    choice.setName (ampModel->getParameterName (parameter));
    bindSettingsChoice (choice, parameter, step, 4, "PopupMenuNumber");
}

void AmpPanel::buttonClicked (juce::Button* button)
{
    if (button != nullptr && (button == settingsButton || button == settingsClose))
    {
        const bool show = button == settingsButton;
        settingsPopOver->setVisible (show);
        settingsShown (show);
        return;
    }
    ModulePanel::buttonClicked (button);
}

void AmpPanel::finishSetUp (int kindId)
{
    if (ampModel == nullptr || ! ampModel->areTablesLoaded())
    {
        dataWarning = std::make_unique<TolvexAnchoredWarning> ("anchoredWarning_");
        dataWarning->setBounds (0, 0, background.getWidth(), background.getHeight());
        addAndMakeVisible (*dataWarning);
    }
    ModulePanel::finishSetUp (kindId);
}
