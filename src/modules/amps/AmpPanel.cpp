#include "modules/amps/AmpPanel.h"

#include "modules/frame/ModuleFrame.h"
#include "ui/widgets/PopupMenuPresenter.h"

#include <cmath>

namespace
{
constexpr int channelRadioGroup = 123;
} // namespace

AmpPanel::AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModuleViewController (model, editor, name), ampModel (model), background (face)
{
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

void AmpPanel::placeSwitch (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setBounds (bounds);
    button.addListener (this);
    button.addActionListener (this);
    addAndMakeVisible (button);
}

void AmpPanel::setUpChannelButton (Tolvex2StateButton& button, int parameter, int position, int positions,
                                   const juce::Image& strip, juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setRadioGroupId (channelRadioGroup, juce::sendNotification);
    button.addListener (this);
    button.setBounds (bounds);
    addAndMakeVisible (button);
    bindings.push_back ({ &button, parameter, Binding::Kind::channel, position, positions });
}

void AmpPanel::placeKnob (ReportingSlider& knob, int parameter, juce::Rectangle<int> bounds)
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

void AmpPanel::setUpOversamplingButton (Tolvex3StateButton& button, int parameter, juce::Rectangle<int> bounds)
{
    button.setBounds (bounds);
    button.setClickingTogglesState (false);
    button.setTriggeredOnMouseDown (true);
    button.addListener (this);
    addAndMakeVisible (button);
    bindings.push_back ({ &button, parameter, Binding::Kind::oversampling });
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

void AmpPanel::showParameter (int parameter)
{
    const float value = ampModel->getParameter (parameter);
    for (const auto& b : bindings)
    {
        if (b.parameter != parameter)
            continue;
        if (b.kind == Binding::Kind::knob)
            static_cast<ReportingSlider*> (b.widget)->setValue (value, juce::dontSendNotification);
        else if (b.kind == Binding::Kind::toggle)
            static_cast<juce::Button*> (b.widget)->setToggleState (value > 0.5f, juce::dontSendNotification);
        else if (b.kind == Binding::Kind::channel)
            static_cast<juce::Button*> (b.widget)
                ->setToggleState (nearestStep (value, b.positions) == b.position, juce::dontSendNotification);
    }
}

void AmpPanel::loadParameterState()
{
    for (const auto& b : bindings)
    {
        showParameter (b.parameter);
        if (b.macroIndex != nullptr)
            *b.macroIndex = ampModel->getMacroParameterIndex (b.parameter);
    }
}

void AmpPanel::setParameterAutomated (int, float)
{
    for (const auto& b : bindings)
        if (b.kind != Binding::Kind::oversampling && ampModel->getMacroParameterIndex (b.parameter) > 0)
            showParameter (b.parameter);
}

void AmpPanel::setMacroParameterNames (juce::StringArray* names)
{
    for (const auto& b : bindings)
        if (b.macroNames != nullptr)
            *b.macroNames = names;
}

void AmpPanel::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& b : bindings)
    {
        if (b.widget == slider && b.kind == Binding::Kind::knob)
        {
            ampModel->setParameter (b.parameter, (float) slider->getValue());
            ampModel->calcParameter (b.parameter);
            return;
        }
    }
}

void AmpPanel::buttonClicked (juce::Button* button)
{
    if (button == liveSwitchEditor->getSwitch())
    {
        applyLiveSwitchClick();
        showParameter (0);
        return;
    }
    for (const auto& b : bindings)
    {
        if (b.widget != button)
            continue;
        if (b.kind == Binding::Kind::toggle)
        {
            ampModel->setParameter (b.parameter, button->getToggleState() ? 1.0f : 0.0f);
            ampModel->calcParameter (b.parameter);
        }
        else if (b.kind == Binding::Kind::channel)
        {
            // Also reached by the radio group's notice to the button it turns off.
            const int old = nearestStep (ampModel->getParameter (b.parameter), b.positions);
            if (b.position != old)
                writeChoice ("RadioButtons", button->getName(), b.parameter,
                             (float) b.position / (float) (b.positions - 1), old, b.position);
        }
        else if (b.kind == Binding::Kind::oversampling)
        {
            showOversamplingMenu (*static_cast<Tolvex3StateButton*> (button), b.parameter);
        }
        return;
    }
}
