/*
 * Keeps a panel's widgets and its module's parameters in step through a list of bindings, each
 * tying one widget to one parameter and a kind. Set-up calls fill the list, and the closing set-up
 * step then shows the model's values, so widgets have to be bound before it runs. A user's edit
 * comes in through the slider and button callbacks, finds its binding and goes to the model as a
 * set followed by a calc; stepped choices are also reported as text. The other way, loading a
 * state or automation reads the model and sets the widgets without notification, so a refresh does
 * not come back as an edit.
 */
#include "modules/frame/ModulePanel.h"

#include "modules/frame/ModuleFrame.h"
#include "plugin/floor/ModuleModel.h"
#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/PositionKnob.h"

#include <cmath>

ModulePanel::ModulePanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModuleViewController (model, editor, name), background (face)
{
    // Sized here, before any widget is placed, because the settings pop-over later takes its
    // bounds from the panel.
    setSize (background.getWidth(), background.getHeight());
}

ModulePanel::ModulePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModulePanel (static_cast<ModuleModel*> (model), editor, name, face)
{
    // Set even when the model is null, so that finishSetUp can tell a frame module without a model
    // from a module that is not on the frame.
    onFrame = true;
    frameModel = model;
}

ModulePanel::~ModulePanel()
{
    // Only finishSetUp registers with the live switch, so a panel destroyed before that has
    // nothing to remove and leaves the editor pointer alone.
    if (hearsLiveSwitch)
        liveSwitchEditor->getSwitch()->removeListener (this);
}

// Value 0.5 with 4 steps gives 1.5 and so step 2; with 6 steps it gives 2.5, also step 2. Nothing
// is clamped: a value outside 0 to 1 gives a step outside the selector's range.
int ModulePanel::nearestStep (float value, int steps)
{
    // The product in single precision, as the module reads its selectors (3 x 1/6
    // is 0.5 there, so no oversampling); the default rounding mode rounds exact
    // halves to the even neighbour.
    return (int) std::nearbyint ((double) (value * (float) (steps - 1)));
}

void ModulePanel::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}

void ModulePanel::actionListenerCallback (const juce::String& message)
{
    forwardWidgetReport (message);
}

void ModulePanel::placeSwitch (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setBounds (bounds);
    button.addListener (this);
    button.addActionListener (this);
    addAndMakeVisible (button);
}

void ModulePanel::setUpRadioButton (Tolvex2StateButton& button, int parameter, int position, int positions,
                                    const juce::Image& strip, juce::Rectangle<int> bounds, int radioGroup)
{
    button.setImage (strip, false);
    // JUCE looks for the other buttons of a group among the siblings in the same parent, so two
    // selectors on one panel need different group ids, or choosing in one would switch off the
    // other.
    button.setRadioGroupId (radioGroup, juce::sendNotification);
    button.addListener (this);
    button.setBounds (bounds);
    addAndMakeVisible (button);
    bindings.push_back ({ &button, parameter, Binding::Kind::radio, position, positions });
}

void ModulePanel::setUpPlainToggle (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setBounds (bounds);
    button.addListener (this);
    addAndMakeVisible (button);
}

void ModulePanel::bindSettingsKnob (ReportingSlider& knob, int parameter)
{
    bindSettingsWidget (knob, parameter, Binding::Kind::knob);
}

void ModulePanel::bindSettingsSwitch (ReportingSwitch& button, int parameter)
{
    bindSettingsWidget (button, parameter, Binding::Kind::toggle);
}

void ModulePanel::bindSettingsChoice (juce::Button& button, int parameter, int position, int positions, const char* report)
{
    button.addListener (this);
    Binding binding { &button, parameter, Binding::Kind::radio, position, positions };
    // Only the pointer is kept, so the text has to outlive the panel's bindings; a string literal
    // does.
    binding.report = report;
    binding.followsAutomation = false;
    bindings.push_back (std::move (binding));
}

void ModulePanel::placeKnob (ReportingSlider& knob, int parameter, juce::Rectangle<int> bounds, bool valueBubble)
{
    knob.setBounds (bounds);
    knob.setScrollWheelEnabled (false);
    // The default is read once, at set-up; without a model the knob returns to 0.
    knob.setDoubleClickReturnValue (true, moduleModel != nullptr ? (double) moduleModel->getDefaultParameter (parameter) : 0.0,
                                    juce::ModifierKeys::altModifier);
    if (valueBubble)
        knob.setPopupDisplayEnabled (true, true, pluginEditor, 2000);
    knob.addListener (this);
    knob.addActionListener (this);
    addAndMakeVisible (knob);
}

void ModulePanel::setUpPositionKnob (PositionKnob& knob, int parameter, const juce::Image& strip, int frames,
                                     juce::Rectangle<int> bounds)
{
    knob.setImage (strip, frames, false);
    placeKnob (knob, parameter, bounds, false);
    Binding binding { &knob, parameter, Binding::Kind::knob };
    binding.followsAutomation = false;
    bindings.push_back (std::move (binding));
}

void ModulePanel::placePressButton (Tolvex3StateButton& button, juce::Rectangle<int> bounds)
{
    button.setBounds (bounds);
    button.setClickingTogglesState (false);
    button.setTriggeredOnMouseDown (true);
    button.addListener (this);
    addAndMakeVisible (button);
}

void ModulePanel::setUpChoiceMenu (Tolvex3StateButton& button, int parameter, juce::StringArray choices,
                                   juce::Rectangle<int> bounds)
{
    placePressButton (button, bounds);
    Binding binding { &button, parameter, Binding::Kind::choiceMenu };
    // The number of choices also sets the scale of the parameter: entry i stands for i / (count -
    // 1), so a menu needs at least two.
    binding.choices = std::move (choices);
    bindings.push_back (std::move (binding));
}

void ModulePanel::setUpSettings (Tolvex3StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds,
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
    settingsToggle.attach (button, popOver, closeSwitch);
}

void ModulePanel::bindSettingsStep (juce::Button& choice, int parameter, int step)
{
    // The name matters beyond display: buttonClicked passes the button's name to writeChoice, so
    // it becomes the paramName of the report.
    choice.setName (moduleModel->getParameterName (parameter));
    bindSettingsChoice (choice, parameter, step, 4, "PopupMenuNumber");
}

void ModulePanel::finishSetUp()
{
    if (dataMissing || (onFrame && (frameModel == nullptr || ! frameModel->areTablesLoaded())))
    {
        dataWarning = std::make_unique<TolvexAnchoredWarning> ("anchoredWarning_");
        dataWarning->setBounds (0, 0, background.getWidth(), background.getHeight());
        addAndMakeVisible (*dataWarning);
    }
    liveSwitchEditor->getSwitch()->addListener (this);
    hearsLiveSwitch = true;
    // Last, since it walks the bindings made so far; a widget bound later would show its initial
    // look until the next load.
    loadParameterState();
}

void ModulePanel::showChoiceMenu (const Binding& binding)
{
    if (moduleModel == nullptr)
        return;
    const int count = binding.choices.size();
    // Zero-based, while the menu's item ids start at 1 because a result of 0 means the menu was
    // dismissed.
    const int current = nearestStep (moduleModel->getParameter (binding.parameter), count);
    juce::PopupMenu menu;
    for (int i = 0; i < count; ++i)
        menu.addItem (i + 1, binding.choices[i], true, i == current);

    // The menu's answer can come after the panel has gone, so the callback holds a pointer that
    // turns null with it, and copies of the name and numbers instead of a reference into the
    // bindings.
    juce::Component::SafePointer<ModulePanel> safe (this);
    const auto name = binding.widget->getName();
    const int parameter = binding.parameter;
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (binding.widget),
                              juce::ModalCallbackFunction::create (
                                  [safe, name, parameter, current, count] (int result)
                                  {
                                      // Dismissed, the current choice, or the panel is gone.
                                      if (safe == nullptr || result < 1 || result > count || result == current + 1)
                                          return;
                                      // With 4 choices, picking the third gives result 3, value
                                      // 2/3 and new step 2, which nearestStep reads back as 2.
                                      safe->writeChoice ("PopupMenuNumber", name, parameter,
                                                         (float) (result - 1) / (float) (count - 1), current, result - 1);
                                  }));
}

void ModulePanel::writeChoice (const char* kind, const juce::String& name, int parameter, float value, int oldStep, int newStep)
{
    moduleModel->setParameter (parameter, value);
    moduleModel->calcParameter (parameter);
    // Called after the model has the new value and before the report, so an override reads the new
    // choice from the model.
    choiceWritten (parameter);
    actionListenerCallback (juce::String (kind) + " paramName:" + name + " oldValue:" + juce::String (oldStep)
                            + " curValue:" + juce::String (newStep));
}

// Goes through the whole list, because the buttons of one selector are separate bindings on the
// same parameter and each lights only at its own position. A toggle is on strictly above 0.5. A
// choice menu has no state to show; it reads the model when opened.
void ModulePanel::showParameter (int parameter)
{
    const float value = moduleModel->getParameter (parameter);
    for (const auto& b : bindings)
    {
        if (b.parameter != parameter)
            continue;
        if (b.kind == Binding::Kind::knob)
            static_cast<juce::Slider*> (b.widget)->setValue (value, juce::dontSendNotification);
        else if (b.kind == Binding::Kind::toggle)
            static_cast<juce::Button*> (b.widget)->setToggleState (value > 0.5f, juce::dontSendNotification);
        else if (b.kind == Binding::Kind::radio)
            static_cast<juce::Button*> (b.widget)
                ->setToggleState (nearestStep (value, b.positions) == b.position, juce::dontSendNotification);
    }
}

void ModulePanel::loadParameterState()
{
    for (const auto& b : bindings)
    {
        showParameter (b.parameter);
        // Written straight into the widget's own member, which bind recorded for widgets with a
        // macro menu.
        if (b.macroIndex != nullptr)
            *b.macroIndex = moduleModel->getMacroParameterIndex (b.parameter);
    }
}

// Both arguments are ignored: every binding that follows automation and whose parameter has a
// macro index above 0 is shown again from the model.
void ModulePanel::setParameterAutomated (int, float)
{
    for (const auto& b : bindings)
        if (b.kind != Binding::Kind::choiceMenu && b.followsAutomation
            && moduleModel->getMacroParameterIndex (b.parameter) > 0)
            showParameter (b.parameter);
}

void ModulePanel::setMacroParameterNames (juce::StringArray* names)
{
    // The widgets share the caller's array by pointer, so it has to stay alive while they may use
    // it.
    for (const auto& b : bindings)
        if (b.macroNames != nullptr)
            *b.macroNames = names;
}

void ModulePanel::sliderValueChanged (juce::Slider* slider)
{
    for (const auto& b : bindings)
    {
        if (b.widget == slider && b.kind == Binding::Kind::knob)
        {
            moduleModel->setParameter (b.parameter, (float) slider->getValue());
            moduleModel->calcParameter (b.parameter);
            return;
        }
    }
}

void ModulePanel::buttonClicked (juce::Button* button)
{
    // The settings button and the close switch are tested first, as they have no parameter; the
    // toggle has already changed the pop-over when settingsShown is told.
    if (settingsToggle.toggledBy (button))
    {
        settingsShown (settingsToggle.isShown());
        return;
    }
    if (button == liveSwitchEditor->getSwitch())
    {
        applyLiveSwitchClick();
        // Parameter 0 is read back from the model, so its widget shows what the click left there.
        showParameter (0);
        return;
    }
    // Plain toggles and press buttons have no binding and fall through without effect; a panel
    // that uses them handles their clicks in its own override.
    for (const auto& b : bindings)
    {
        if (b.widget != button)
            continue;
        if (b.kind == Binding::Kind::toggle)
        {
            moduleModel->setParameter (b.parameter, button->getToggleState() ? 1.0f : 0.0f);
            moduleModel->calcParameter (b.parameter);
        }
        else if (b.kind == Binding::Kind::radio)
        {
            // Also reached by the radio group's notice to the button it turns off.
            const int old = nearestStep (moduleModel->getParameter (b.parameter), b.positions);
            // Going from position 0 to 2 of 3, JUCE first notifies the button being turned off:
            // the model still holds 0, equal to its position, so nothing is written. The clicked
            // button then writes 2 / 2 = 1 and reports 0 to 2. Clicking the lit button again also
            // writes nothing.
            if (b.position != old)
                writeChoice (b.report, button->getName(), b.parameter,
                             (float) b.position / (float) (b.positions - 1), old, b.position);
        }
        else if (b.kind == Binding::Kind::choiceMenu)
        {
            showChoiceMenu (b);
        }
        return;
    }
}
