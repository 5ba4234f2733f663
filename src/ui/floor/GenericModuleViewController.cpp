/*
 * Builds a working panel for a module from nothing but its parameter list: parameter 0 becomes the
 * on switch and each further one a knob, so knob i stands for parameter i + 1 throughout. User
 * changes go from the widgets to the model, which is then asked to recalculate. In the other
 * direction loadParameters() copies model values into the widgets without notification, so a
 * refresh is not written back as an edit.
 */
#include "ui/floor/GenericModuleViewController.h"

#include "plugin/floor/ModuleModel.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

namespace
{
constexpr int knobSize = 40;
constexpr int knobTop = 64;
// One row holds the knob (40), its 14 high caption and 4 to spare; change these together with the
// caption height in paint().
constexpr int rowHeight = 58;
constexpr int knobFrames = 101;
} // namespace

GenericModuleViewController::GenericModuleViewController (ModuleModel* model, juce::Component* editor,
                                                          const juce::String& name)
    : ModuleViewController (model, editor, name)
{
    // Without a model, or with no parameters, the panel has neither switch nor knobs, which is why
    // later code tests onSwitch for null.
    const int count = model != nullptr ? model->getParameterNum() : 0;
    if (count > 0)
    {
        onSwitch = std::make_unique<Tolvex2StateButtonMI> (model->getParameterName (0));
        onSwitch->setImage (juce::ImageCache::getFromMemory (ButtonBinImg::button_fxsetting_1818_2_png,
                                                             ButtonBinImg::button_fxsetting_1818_2_pngSize),
                            false);
        onSwitch->addListener (this);
        onSwitch->addActionListener (this);
        addAndMakeVisible (*onSwitch);
    }
    const auto strip = juce::ImageCache::getFromMemory (KnobBinImg::knob_main_4040_101_png,
                                                        KnobBinImg::knob_main_4040_101_pngSize);
    for (int i = 1; i < count; ++i)
    {
        auto knob = std::make_unique<TolvexKnobMI> (model->getParameterName (i));
        knob->setImage (strip, knobFrames, false);
        knob->addListener (this);
        knob->addActionListener (this);
        addAndMakeVisible (*knob);
        knobs.push_back (std::move (knob));
    }
    liveSwitchEditor->getSwitch()->addListener (this);

    // Rounds up, so one knob more than fills a column opens another. The panel never gets narrower
    // than defaultWidth.
    const int columns = ((int) knobs.size() + knobsPerColumn - 1) / knobsPerColumn;
    setSize (juce::jmax (defaultWidth, 4 + columns * columnWidth), defaultHeight);
    // The size may not have changed, and the widgets came after the base set it.
    resized();
    loadParameterState();
}

GenericModuleViewController::~GenericModuleViewController()
{
    // The live switch is not created by this class, so its registration is undone by hand before
    // this object goes away.
    liveSwitchEditor->getSwitch()->removeListener (this);
}

//==============================================================================
void GenericModuleViewController::loadParameters (bool macroDrivenOnly)
{
    if (moduleModel == nullptr)
        return;
    // A macro index above 0 counts as driven; 0 or less means no macro, and such parameters are
    // passed over in a macro-only refresh.
    const auto driven = [&] (int p) { return ! macroDrivenOnly || moduleModel->getMacroParameterIndex (p) > 0; };
    if (onSwitch != nullptr && driven (0))
    {
        // The switch is on only above 0.5; exactly 0.5 shows as off.
        onSwitch->setToggleState (moduleModel->getParameter (0) > 0.5f, juce::dontSendNotification);
        onSwitch->macroParameterIndex = moduleModel->getMacroParameterIndex (0);
    }
    for (int i = 0; i < (int) knobs.size(); ++i)
    {
        if (! driven (i + 1))
            continue;
        knobs[(size_t) i]->setValue (moduleModel->getParameter (i + 1), juce::dontSendNotification);
        knobs[(size_t) i]->macroParameterIndex = moduleModel->getMacroParameterIndex (i + 1);
    }
}

void GenericModuleViewController::loadParameterState()
{
    loadParameters (false);
}

void GenericModuleViewController::setParameterAutomated (int, float)
{
    // Both arguments are ignored: the macro-driven widgets are read again from the model, so the
    // model must already hold the new values.
    loadParameters (true);
}

void GenericModuleViewController::setMacroParameterNames (juce::StringArray* names)
{
    if (onSwitch != nullptr)
        onSwitch->macroParameterNames = names;
    for (auto& knob : knobs)
        knob->macroParameterNames = names;
}

//==============================================================================
void GenericModuleViewController::actionListenerCallback (const juce::String& message)
{
    forwardWidgetReport (message);
}

void GenericModuleViewController::sliderValueChanged (juce::Slider* slider)
{
    for (int i = 0; i < (int) knobs.size(); ++i)
    {
        if (knobs[(size_t) i].get() == slider && moduleModel != nullptr)
        {
            // The value is stored before the recalculation is requested, so that the request finds
            // the new one.
            moduleModel->setParameter (i + 1, (float) slider->getValue());
            moduleModel->requestCalcParameter (i + 1);
        }
    }
}

void GenericModuleViewController::buttonClicked (juce::Button* button)
{
    if (moduleModel == nullptr)
        return;
    if (button == onSwitch.get())
    {
        moduleModel->setParameter (0, button->getToggleState() ? 1.0f : 0.0f);
        moduleModel->requestCalcParameter (0);
    }
    else if (button == liveSwitchEditor->getSwitch())
    {
        // The click can change parameter 0 in the model, so the on switch is read back from there,
        // silently, to keep both in step.
        applyLiveSwitchClick();
        if (onSwitch != nullptr)
            onSwitch->setToggleState (moduleModel->getParameter (0) > 0.5f, juce::dontSendNotification);
    }
}

//==============================================================================
void GenericModuleViewController::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (56, 56, 56));
    g.setColour (TolvexColours::panel);
    // Leaves one pixel of the fill above showing as a border.
    g.fillRect (getLocalBounds().reduced (1));

    g.setColour (TolvexColours::accent);
    g.setFont (TolvexFonts::arial (12.0f, juce::Font::bold));
    g.drawFittedText (getName(), 4, 6, getWidth() - 8, 30, juce::Justification::centred, 2, 1.0f);

    g.setFont (TolvexFonts::arial (10.0f));
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    // The caption is 48 wide, 4 more than the knob on either side, and starts right at its lower
    // edge.
    for (const auto& knob : knobs)
        g.drawFittedText (knob->getName(), knob->getX() - 4, knob->getBottom(), knobSize + 8, 14,
                          juce::Justification::centred, 1, 0.7f);
}

void GenericModuleViewController::resized()
{
    if (onSwitch != nullptr)
        onSwitch->setBounds (getWidth() / 2 - 9, 40, 18, 18);
    // The columns are centred as a block and filled from top to bottom, then to the right. Knob i
    // goes to column i / knobsPerColumn and row i % knobsPerColumn, with rows at y 64, 122, 180
    // and so on. The switch ends at y 58, clear of the first row.
    const int columns = juce::jmax (1, ((int) knobs.size() + knobsPerColumn - 1) / knobsPerColumn);
    const int left = (getWidth() - columns * columnWidth) / 2;
    for (int i = 0; i < (int) knobs.size(); ++i)
        knobs[(size_t) i]->setBounds (left + (i / knobsPerColumn) * columnWidth + (columnWidth - knobSize) / 2,
                                      knobTop + (i % knobsPerColumn) * rowHeight, knobSize, knobSize);
}
