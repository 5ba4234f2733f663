/*
 * Adds to ModulePanel what effect panels share: knob and slider placing, free/synced rate pairs,
 * index step buttons and an option menu. A derived panel's setup calls record pointers and
 * parameter indices; clicks and state loads later look them up. User changes made here go to the
 * model by setParameter and then calcParameter, and are reported as text through
 * actionListenerCallback. The recorded widgets are not owned, so they must live as long as the
 * panel uses them.
 */
#include "modules/fx/frame/FxPanel.h"

#include "plugin/floor/ModuleModel.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/WidgetText.h"

#include <algorithm>

FxPanel::FxPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModulePanel (model, editor, name, face)
{
}

FxPanel::FxPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModulePanel (model, editor, name, face)
{
}

void FxPanel::setUpOnSwitch (Tolvex2StateButtonMI& button, int top)
{
    // Needs the panel's width to be set already. The 28 pixel wide button ends 5 pixels short of
    // the right edge.
    setUpOnSwitch (button, juce::Point<int> (getWidth() - 33, top));
}

void FxPanel::setUpOnSwitch (Tolvex2StateButtonMI& button, juce::Point<int> topLeft)
{
    using namespace ButtonBinImg;
    setUpSwitch (button, 0, juce::ImageCache::getFromMemory (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize),
                 { topLeft.x, topLeft.y, 28, 28 });
}

void FxPanel::setUpSliderRow (const juce::Image& handle, std::initializer_list<SliderPlace> sliders)
{
    for (const auto& s : sliders)
    {
        s.slider->setHandleImage (handle);
        setUpKnob (*s.slider, s.parameter, sliderRowBounds (s.column));
    }
}

void FxPanel::setUpKnobs (std::initializer_list<KnobPlace> knobs)
{
    for (const auto& k : knobs)
    {
        k.knob->setImage (k.strip, k.frames, false);
        setUpKnob (*k.knob, k.parameter, { k.x, k.y, k.width, k.height });
    }
}

void FxPanel::pairRates (juce::Component& freeRate, juce::Component& syncedRate, int syncSwitch)
{
    // Only records the pair; which of the two is visible is settled by showRates, at a state load
    // or when the sync option is toggled.
    places.push_back ({ &freeRate, &syncedRate, syncSwitch });
}

void FxPanel::setUpOptions (Tolvex3StateButton& button, const juce::Image& strip, std::vector<Option> items,
                            OptionsOpen opens, juce::Point<int> topLeft)
{
    button.setImage (strip);
    placePressButton (button, { topLeft.x, topLeft.y, 17, 17 });
    if (opens == OptionsOpen::onRelease)
        button.setTriggeredOnMouseDown (false);
    // One option button per panel: a second call replaces both the button and its items.
    optionButton = &button;
    options = std::move (items);
}

void FxPanel::loadParameterState()
{
    // The base loads first, then the rate pairs follow the sync switches.
    ModulePanel::loadParameterState();
    showRates();
}

void FxPanel::showRates()
{
    if (moduleModel == nullptr)
        return;
    for (const auto& place : places)
    {
        // Exactly 0.5 counts as off and shows the free rate.
        const bool synced = moduleModel->getParameter (place.syncParameter) > 0.5f;
        place.free->setVisible (! synced);
        place.synced->setVisible (synced);
    }
}

void FxPanel::setUpIndexStep (Tolvex2StateKickButtonFreeImageSize& button, TolvexIndexKnob& knob, int parameter,
                              int direction, const juce::Image& strip, juce::Point<int> imageOffset,
                              juce::Rectangle<int> bounds)
{
    button.setImage (strip, false);
    button.setImageAdd (imageOffset.x, imageOffset.y);
    button.setBounds (bounds);
    // Clicks arrive in buttonClicked, which finds the step by the button's address.
    button.addListener (this);
    addAndMakeVisible (button);
    indexSteps.push_back ({ &button, &knob, parameter, direction });
}

void FxPanel::buttonClicked (juce::Button* button)
{
    // The null test keeps a null button from matching an optionButton that is itself null. Buttons
    // that are neither the option button nor a step go on to ModulePanel.
    if (button != nullptr && button == optionButton)
        return showOptions();
    for (const auto& s : indexSteps)
        if (s.button == button)
            return step (s);
    ModulePanel::buttonClicked (button);
}

void FxPanel::step (const IndexStep& s)
{
    // steps is the highest index, not the number of positions: with steps = 4, index 3 and
    // direction 1, to is 4 and the stored value 1.0. Another press is clamped to 4 again.
    const int last = s.knob->getRow().steps;
    const int from = s.knob->currentIndex();
    const int to = std::clamp (from + s.direction, 0, last);
    // Store before marking: an FxFrame module's audio thread reads the stored value when it takes
    // the mark at a block start.
    moduleModel->setParameter (s.parameter, (float) to / (float) last);
    moduleModel->calcParameter (s.parameter);
    showParameter (s.parameter);
    // At an end stop the value is written again, but no history entry is reported.
    if (to != from)
        actionListenerCallback (WidgetText::historyReport ("TolvexKnob", s.knob->getName(), from, to));
}

void FxPanel::showOptions()
{
    if (moduleModel == nullptr)
        return;
    juce::PopupMenu menu;
    std::vector<bool> shown;
    for (size_t i = 0; i < options.size(); ++i)
    {
        if (options[i].startsGroup)
            menu.addSeparator();
        // Remembers the tick each item is shown with, for optionChosen to invert.
        shown.push_back (moduleModel->getParameter (options[i].parameter) > 0.5f);
        // Ids start at 1 because JUCE returns 0 for a dismissed menu.
        menu.addItem ((int) i + 1, options[i].text, true, shown.back());
    }
    // The answer comes after this function has returned, so the callback holds its own copy of
    // shown and a pointer that turns null if the panel is deleted.
    juce::Component::SafePointer<FxPanel> safe (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (optionButton),
                              juce::ModalCallbackFunction::create (
                                  [safe, shown] (int result)
                                  {
                                      // The panel may be gone by the answer.
                                      if (safe != nullptr)
                                          safe->optionChosen (result, shown);
                                  }));
}

void FxPanel::optionChosen (int result, const std::vector<bool>& shown)
{
    // Dismissed: nothing.
    if (result < 1 || result > (int) options.size())
        return;
    const auto& option = options[(size_t) result - 1];
    // Toggles from the tick the user saw, not from the present value: if automation changed the
    // parameter while the menu was open, choosing a ticked item still turns it off.
    const bool was = shown[(size_t) result - 1];
    moduleModel->setParameter (option.parameter, was ? 0.0f : 1.0f);
    moduleModel->calcParameter (option.parameter);
    // Rate visibility needs refreshing only when this option is the sync switch of a recorded
    // pair.
    if (std::any_of (places.begin(), places.end(), [&] (const SharedPlace& p) { return p.syncParameter == option.parameter; }))
        showRates();
    actionListenerCallback ("PopupMenuBool paramName:" + juce::String (moduleModel->getParameterName (option.parameter))
                            + " oldValue:" + (was ? "true" : "false") + " curValue:" + (was ? "false" : "true"));
}
