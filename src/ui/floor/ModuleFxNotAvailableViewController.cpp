/*
 * Builds a static notice panel: the constructor does nearly all the work, taking its size from a
 * fixed picture and its text from the model's name, and painting only redraws that picture behind
 * the label. Dragging and the right-click menu come from ModuleViewController.
 */
#include "ui/floor/ModuleFxNotAvailableViewController.h"

#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleModel.h"
#include "ui/resources/FxBackgroundBinImg.h"

namespace
{
// The placeholder model carries the name of the module it stands in for; another model gives its
// own name, and a null one an empty string, so the label then starts at " is NOT AVAILABLE".
juce::String missingModuleName (ModuleModel* model)
{
    if (auto* placeholder = dynamic_cast<ModuleFxNotAvailableModel*> (model))
        return placeholder->getNotAvailableModuleName();
    return model != nullptr ? juce::String (model->getName()) : juce::String();
}
} // namespace

ModuleFxNotAvailableViewController::ModuleFxNotAvailableViewController (ModuleModel* model, juce::Component* editor,
                                                                        const juce::String& name)
    : ModuleViewController (model, editor, name),
      nameLabel (std::make_unique<juce::Label> ("notAvailableModuleNameLabel_", juce::String()))
{
    background = juce::ImageCache::getFromMemory (FxBackgroundBinImg::bg_fx_blankpanel_png,
                                                  FxBackgroundBinImg::bg_fx_blankpanel_pngSize);
    // Replaces the default size set by the base constructor, and has to come before the label's
    // bounds, which are computed from it.
    setSize (background.getWidth(), background.getHeight());

    addAndMakeVisible (*nameLabel);
    nameLabel->setText (missingModuleName (model) + " is NOT AVAILABLE in this version of Quorvel Orbit. "
                            + "Please update your Quorvel Orbit from " + downloadPage,
                        juce::dontSendNotification);
    nameLabel->setInterceptsMouseClicks (false, false);
    nameLabel->setBounds (2, 10, getWidth() - 4, getHeight() - 20);
    nameLabel->setColour (juce::Label::textColourId, juce::Colour (128, 128, 128));

    liveSwitchEditor->getSwitch()->setVisible (false);
    loadParameterState();
    moduleId = ModuleIds::notAvailable;
}

ModuleFxNotAvailableViewController::~ModuleFxNotAvailableViewController() = default;

void ModuleFxNotAvailableViewController::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}
