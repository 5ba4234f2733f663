#include "modules/amps/AmpPanel.h"

#include "modules/frame/ModuleFrame.h"
#include "ui/widgets/PopupMenuPresenter.h"

#include <cmath>

namespace
{
constexpr int channelRadioGroup = 123;
} // namespace

AmpPanel::AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const void* backgroundData,
                    int backgroundSize)
    : ModuleViewController (model, editor, name), ampModel (model)
{
    background = juce::ImageCache::getFromMemory (backgroundData, backgroundSize);
    setSize (background.getWidth(), background.getHeight());
}

AmpPanel::~AmpPanel()
{
    if (hearsLiveSwitch)
        liveSwitchEditor->getSwitch()->removeListener (this);
}

int AmpPanel::nearestStep (float value, int steps)
{
    // The default rounding mode rounds exact halves to the even neighbour.
    return (int) std::nearbyint ((double) value * (double) (steps - 1));
}

void AmpPanel::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}

void AmpPanel::actionListenerCallback (const juce::String& message)
{
    forwardWidgetReport (message);
}

void AmpPanel::setUpSwitch (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setBounds (bounds);
    button.addListener (this);
    button.addActionListener (this);
    addAndMakeVisible (button);
}

void AmpPanel::setUpChannelButton (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setRadioGroupId (channelRadioGroup, juce::sendNotification);
    button.addListener (this);
    button.setBounds (bounds);
    addAndMakeVisible (button);
}

void AmpPanel::setUpKnob (ReportingSlider& knob, int parameter, juce::Rectangle<int> bounds)
{
    knob.setBounds (bounds);
    knob.setScrollWheelEnabled (false);
    knob.setDoubleClickReturnValue (true, ampModel != nullptr ? (double) ampModel->getDefaultParameter (parameter) : 0.0,
                                    juce::ModifierKeys::altModifier);
    knob.setPopupDisplayEnabled (true, true, pluginEditor, 2000);
    knob.addListener (this);
    knob.addActionListener (this);
    addAndMakeVisible (knob);
}

void AmpPanel::setUpOversamplingButton (Tolvex3StateButton& button, juce::Rectangle<int> bounds)
{
    button.setBounds (bounds);
    button.setClickingTogglesState (false);
    button.setTriggeredOnMouseDown (true);
    button.addListener (this);
    addAndMakeVisible (button);
}

void AmpPanel::finishSetUp (int kindId)
{
    if (ampModel == nullptr || ! ampModel->areTablesLoaded())
    {
        dataWarning = std::make_unique<TolvexAnchoredWarning> ("anchoredWarning_");
        dataWarning->setBounds (0, 0, background.getWidth(), background.getHeight());
        addAndMakeVisible (*dataWarning);
    }
    liveSwitchEditor->getSwitch()->addListener (this);
    hearsLiveSwitch = true;
    loadParameterState();
    moduleId = kindId;
}

void AmpPanel::showOversamplingMenu (Tolvex3StateButton& button, int parameter)
{
    if (ampModel == nullptr)
        return;
    const int current = nearestStep (ampModel->getParameter (parameter), 4);
    juce::PopupMenu menu;
    const char* const items[] { "No Oversampling", "2x Oversampling", "4x Oversampling", "8x Oversampling" };
    for (int i = 0; i < 4; ++i)
        menu.addItem (i + 1, items[i], true, i == current);

    juce::Component::SafePointer<AmpPanel> safe (this);
    const auto name = button.getName();
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (&button),
                              juce::ModalCallbackFunction::create (
                                  [safe, name, parameter, current] (int result)
                                  {
                                      // Dismissed, the current choice, or the panel is gone.
                                      if (safe == nullptr || result < 1 || result == current + 1)
                                          return;
                                      safe->writeChoice ("PopupMenuNumber", name, parameter, (float) (result - 1) / 3.0f,
                                                         current, result - 1);
                                  }));
}

void AmpPanel::writeChoice (const char* kind, const juce::String& name, int parameter, float value, int oldStep, int newStep)
{
    ampModel->setParameter (parameter, value);
    ampModel->calcParameter (parameter);
    actionListenerCallback (juce::String (kind) + " paramName:" + name + " oldValue:" + juce::String (oldStep)
                            + " curValue:" + juce::String (newStep));
}
