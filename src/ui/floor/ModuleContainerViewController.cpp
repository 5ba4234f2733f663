/*
 * Runs a panel that holds two lines of modules plus its own bypass, preset, routing and mixing
 * controls. containerModel is the source of truth: loadParameterState and setParameterAutomated
 * copy its values into the widgets without notification, and user actions write back with
 * setParameter followed by calcParameter on the same index. Edit reports go through
 * actionListenerCallback to the base class. Layout starts in resized, which measures the lines,
 * settles the panel's width and then places the children, so whatever changes the side bars must
 * call it.
 */
#include "ui/floor/ModuleContainerViewController.h"

#include "ui/floor/QOV2PresetMenuAndSave.h"
#include "laws/TaperLaws.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "ui/floor/FxListMenu.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"
#include "ui/widgets/WidgetText.h"

#include <cmath>

// Pastes the name together with its Size constant, so both must exist in the namespace; the cache
// returns the same image for repeated calls with the same data.
#define QORBIT_IMAGE(ns, name) juce::ImageCache::getFromMemory (ns::name, ns::name##Size)

//==============================================================================
ContainerVerticalSliderMI::ContainerVerticalSliderMI (const juce::String& name) : TolvexVerticalSliderMI (name)
{
}

juce::String ContainerVerticalSliderMI::getTextFromValue (double v)
{
    // The two shares add up to 100: a slider at 0.25 reads "High = 25.00%, Low = 75.00%", or A and
    // B when highLowText is off.
    const auto percent = [] (double x) { return juce::String (100.0 * x, 2); };
    return highLowText ? "High = " + percent (v) + "%, Low = " + percent (1.0 - v) + "%"
                       : "A = " + percent (v) + "%, B = " + percent (1.0 - v) + "%";
}

ContainerFreqVerticalSliderMI::ContainerFreqVerticalSliderMI (const juce::String& name) : TolvexVerticalSliderMI (name)
{
    setRange (0.0, 1.0, 0.00001);
}

juce::String ContainerFreqVerticalSliderMI::getTextFromValue (double v)
{
    // The text starts at 80.00 Hz where the taper gives 0 and reaches 8000.00 Hz where it gives 1.
    return juce::String (TaperLaws::audioTaperDouble (v) * 7920.0 + 80.0, 2) + " Hz";
}

//==============================================================================
ModuleContainerViewController::ModuleContainerViewController (ModuleContainerModel* model, juce::Component* editor,
                                                              const juce::String& name)
    : ModuleViewController (model, editor, name),
      sideImage (QORBIT_IMAGE (DisplayBinImg, display_bg_container_side_50488_1_png)),
      serialInImage (QORBIT_IMAGE (DisplayBinImg, display_bg_container_serial_in_50488_1_png)),
      serialOutImage (QORBIT_IMAGE (DisplayBinImg, display_bg_container_serial_out_50488_1_png)),
      mixImage (QORBIT_IMAGE (DisplayBinImg, display_bg_container_mix_50488_1_png)),
      parallelInImage (QORBIT_IMAGE (DisplayBinImg, display_bg_container_parallel_in_50488_1_png)),
      freqImage (QORBIT_IMAGE (DisplayBinImg, display_bg_container_freq_50488_1_png)),
      containerModel (model),
      labelFont (TolvexFonts::arial (12.0f))
{
    for (int line = 0; line < 2; ++line)
    {
        auto* view = lineViews.add (new ContainerFloorView (""));
        addAndMakeVisible (view);
        view->setPluginEditorComponent (editor);
    }

    bypassButton = std::make_unique<Tolvex5StateButtonMI> ("OnBypass");
    bypassButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_container_bypass_1818_5_png));
    addAndMakeVisible (*bypassButton);
    // Placed once here, because its position does not depend on the panel's width and resized
    // leaves it alone.
    bypassButton->setBounds (5, 5, 18, 18);
    bypassButton->addListener (this);
    // The two registrations serve different paths: clicks arrive in buttonClicked, text reports in
    // actionListenerCallback.
    bypassButton->addActionListener (this);

    // The folder is created before the menu is pointed at it.
    ContainerPresetFiles::createPresetFolder();
    presetMenu = std::make_unique<QOV2PresetMenuAndSave> ("presetMenu_");
    addAndMakeVisible (*presetMenu);
    presetMenu->setDirectoryPath (ContainerPresetFiles::presetFolder().getFullPathName());
    presetMenu->setFileExtension (ContainerPresetFiles::presetWildcard);
    presetMenu->setFont (labelFont);
    presetMenu->setColour (juce::Label::textColourId, TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    presetMenu->setJustificationType (juce::Justification::centredLeft);
    presetMenu->addListener (this);

    presetUpButton = std::make_unique<Tolvex2StateKickButtonFreeImageSize> ("");
    presetDownButton = std::make_unique<Tolvex2StateKickButtonFreeImageSize> ("");
    presetUpButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_up_arrow_gold_0604_2_png), false);
    presetDownButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_down_arrow_gold_0604_2_png), false);
    for (auto* arrow : { presetUpButton.get(), presetDownButton.get() })
    {
        addAndMakeVisible (*arrow);
        arrow->addListener (this);
    }

    typeButton = std::make_unique<Tolvex3StateButton> ("Type");
    addAndMakeVisible (*typeButton);
    // A press opens the routing menu and must not flip a state of its own; the chosen type shows
    // through the image instead.
    typeButton->setClickingTogglesState (false);
    typeButton->setTriggeredOnMouseDown (true);
    typeButton->addListener (this);

    const auto knobStrip = QORBIT_IMAGE (KnobBinImg, knob_main_4040_101_png);
    inputKnob = std::make_unique<TolvexKnob2dBMI> ("InputVolume");
    outputKnob = std::make_unique<TolvexKnob2dBMI> ("OutputVolume");
    for (auto* knob : { inputKnob.get(), outputKnob.get() })
    {
        knob->setImage (knobStrip, 101, false);
        // Added hidden, like the other side controls; showSideWidgets decides later what is seen.
        addChildComponent (*knob);
        PanelWidgets::setUpValueControl (*knob, editor, 0.5);
        knob->addListener (this);
        knob->addActionListener (this);
    }

    const auto handle = QORBIT_IMAGE (SliderBinImg, slider_rect_steelgrey_3422_1_png);
    // This slider shows the opposite of parameter 5, so each transfer between them takes 1 minus
    // the value.
    mixSlider = std::make_unique<ContainerVerticalSliderMI> ("ParallelMix");
    addChildComponent (*mixSlider);
    mixSlider->setHandleImage (handle);
    PanelWidgets::setUpValueControl (*mixSlider, editor, 0.5);
    mixSlider->addListener (this);
    mixSlider->addActionListener (this);

    mixFlipButton = std::make_unique<Tolvex2StateKickButton> ("ParallelMix");
    addChildComponent (*mixFlipButton);
    mixFlipButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_round_blackred_2020_2_png), false);
    mixFlipButton->addListener (this);

    crossoverSlider = std::make_unique<ContainerFreqVerticalSliderMI> ("CrossoverFrequency");
    addChildComponent (*crossoverSlider);
    crossoverSlider->setHandleImage (handle);
    PanelWidgets::setUpValueControl (*crossoverSlider, editor, 0.5);
    crossoverSlider->addListener (this);
    crossoverSlider->addActionListener (this);

    // Takes the preset menu by reference, so the menu must exist by now and must outlive this
    // object.
    presetFiles = std::make_unique<ContainerPresetFiles> (*this, model, *presetMenu, editor);

    liveSwitchEditor->getSwitch()->addListener (this);

    dragTag = DragDescription::containerPanelTag;
    moduleId = ModuleIds::container;
    setSize (defaultWidth, panelHeight);
    // Comes last because it writes to all the widgets made above.
    loadParameterState();
}

ModuleContainerViewController::~ModuleContainerViewController()
{
    // The live switch was not created here, so the listener is taken off by hand before this panel
    // goes.
    liveSwitchEditor->getSwitch()->removeListener (this);
    // Goes before presetMenu, which it refers to.
    presetFiles.reset();
    mixFlipButton.reset();
    crossoverSlider.reset();
    mixSlider.reset();
    outputKnob.reset();
    inputKnob.reset();
    typeButton.reset();
    presetDownButton.reset();
    presetUpButton.reset();
    presetMenu.reset();
    bypassButton.reset();
    // Counting down keeps the remaining indices valid while lines are removed and deleted.
    for (int i = lineViews.size(); --i >= 0;)
        lineViews.remove (i, true);
}

ContainerFloorView* ModuleContainerViewController::getFloor (int line)
{
    // Lines are 0 and 1; another index gives null.
    return lineViews[line];
}

void ModuleContainerViewController::setNeededControllerFilesArray (juce::Array<juce::File*>* files)
{
    for (auto* line : lineViews)
        line->setControllerFilesArray (files);
}

void ModuleContainerViewController::setFxListMenu (FxListMenu* menu)
{
    // The panel keeps the menu for itself and then hands it to both lines, whose floors need it
    // too.
    ModuleViewController::setFxListMenu (menu);
    for (auto* line : lineViews)
        line->setFxListMenu (menu);
}

//==============================================================================
int ModuleContainerViewController::routingType() const
{
    // Parameter 1 holds the type as 0, 0.5 or 1, read back as 0 serial, 1 parallel, 2 crossover.
    // Values between go to the nearest type, so 0.6 gives 1.2 and then 1; without a model the
    // answer is serial.
    return containerModel != nullptr ? juce::jlimit (0, 2, (int) std::nearbyint (2.0f * containerModel->getParameter (1))) : 0;
}

bool ModuleContainerViewController::sideBarShown() const
{
    return containerModel != nullptr && containerModel->getShowSideBar();
}

void ModuleContainerViewController::showSideWidgets (int t, bool b)
{
    // The volume knobs depend on the side bars alone; mix and flip also need a type that splits
    // the signal path, and the frequency slider needs crossover.
    inputKnob->setVisible (b);
    outputKnob->setVisible (b);
    mixSlider->setVisible (t >= 1 && b);
    mixFlipButton->setVisible (t >= 1 && b);
    crossoverSlider->setVisible (t == 2 && b);
}

void ModuleContainerViewController::loadParameterState()
{
    if (containerModel == nullptr)
        return;
    auto& m = *containerModel;
    // Every value here is set without notification, otherwise loading would write back into the
    // model through the listeners.
    bypassButton->setToggleState (m.getParameter (0) > 0.5f, juce::dontSendNotification);
    presetMenu->setSelectedFilePath (m.getTextParameter (0));
    const int t = routingType();
    inputKnob->setValue (m.getParameter (2), juce::dontSendNotification);
    changeTypeButtonImage (t);
    outputKnob->setValue (m.getParameter (4), juce::dontSendNotification);
    // Parameter 5 at 0.3 puts the slider at 0.7.
    mixSlider->setValue (1.0 - (double) m.getParameter (5), juce::dontSendNotification);
    // In serial the mix slider is hidden, so its wording can stay as it was.
    if (t >= 1)
        mixSlider->highLowText = (t == 2);
    crossoverSlider->setValue (m.getParameter (3), juce::dontSendNotification);
    showSideWidgets (t, sideBarShown());

    // Each widget learns which macro, if any, is assigned to its parameter; the indices must match
    // those used for the values above.
    bypassButton->macroParameterIndex = m.getMacroParameterIndex (0);
    inputKnob->macroParameterIndex = m.getMacroParameterIndex (2);
    outputKnob->macroParameterIndex = m.getMacroParameterIndex (4);
    mixSlider->macroParameterIndex = m.getMacroParameterIndex (5);
    crossoverSlider->macroParameterIndex = m.getMacroParameterIndex (3);
    // The loaded state may show or hide the side bars, which changes the width.
    resized();
}

void ModuleContainerViewController::setParameterAutomated (int, float)
{
    if (containerModel == nullptr)
        return;
    auto& m = *containerModel;
    // Neither argument is used. Instead each parameter with a macro index above 0 is read again
    // from the model, and widgets without a macro are left untouched. Routing type and side bar
    // are not refreshed on this path.
    const auto driven = [&m] (int p) { return m.getMacroParameterIndex (p) > 0; };
    if (driven (0))
        bypassButton->setToggleState (m.getParameter (0) > 0.5f, juce::dontSendNotification);
    if (driven (2))
        inputKnob->setValue (m.getParameter (2), juce::dontSendNotification);
    if (driven (4))
        outputKnob->setValue (m.getParameter (4), juce::dontSendNotification);
    if (driven (5))
        mixSlider->setValue (1.0 - (double) m.getParameter (5), juce::dontSendNotification);
    if (driven (3))
        crossoverSlider->setValue (m.getParameter (3), juce::dontSendNotification);
}

void ModuleContainerViewController::setMacroParameterNames (juce::StringArray* names)
{
    // The widgets store the pointer itself, so the array must stay alive while they use it.
    bypassButton->macroParameterNames = names;
    inputKnob->macroParameterNames = names;
    outputKnob->macroParameterNames = names;
    mixSlider->macroParameterNames = names;
    crossoverSlider->macroParameterNames = names;
    for (auto* line : lineViews)
    {
        line->setMacroParameterNames (names);
        // Reaches the panels sitting in the lines as well, since they are not children of the main
        // floor.
        for (auto* panel : line->getModuleOwnedArray())
            panel->setMacroParameterNames (names);
    }
}

void ModuleContainerViewController::showLiveSwitchEditor (int index, bool state)
{
    // Shown first, so that raising the lines afterwards puts them over the cover.
    ModuleViewController::showLiveSwitchEditor (index, state);
    // The lines' modules stay above the container's cover with covers of their own.
    for (auto* line : lineViews)
        line->toFront (true);
}

void ModuleContainerViewController::changeTypeButtonImage (int t)
{
    // Each type has its own picture set; a value outside 0 to 2 would keep the present one.
    if (t == 0)
        typeButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_container_serial_1818_3_png));
    else if (t == 1)
        typeButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_container_parallel_1818_3_png));
    else if (t == 2)
        typeButton->setImage (QORBIT_IMAGE (ButtonBinImg, button_container_crossover_1818_3_png));
    typeButton->repaint();
}

//==============================================================================
bool ModuleContainerViewController::isInterestedInDragSource (const SourceDetails& details)
{
    if (! DragDescription::isFromSameWindow (details, *this))
        return false;
    if (DragDescription::isIcon (details.description))
        return true;
    if (! DragDescription::isContainerIcon (details.description))
        return false;
    // A container replaces this one only when dropped on its frame, not over a line.
    bool overLine = false;
    for (auto* line : lineViews)
        overLine = overLine || line->getBounds().contains (details.localPosition);
    // Containers cannot be nested, so this also requires the panel to sit on floor 0.
    if (getFloorId() == 0 && ! overLine)
        return true;
    // A pointer gliding from the frame onto a line may have left the highlight lit, so the refusal
    // puts it out.
    highlight.setShown (false);
    return false;
}

void ModuleContainerViewController::buttonClicked (juce::Button* button)
{
    if (containerModel == nullptr)
        return;
    if (button == bypassButton.get())
    {
        // The bypass button's down state stands for 1, the same reading as the 0.5 threshold used
        // when loading.
        containerModel->setParameter (0, button->getToggleState() ? 1.0f : 0.0f);
        containerModel->calcParameter (0);
    }
    else if (button == typeButton.get())
    {
        // The type at opening travels with the callback, so the report can name the old value
        // after the choice is made.
        const int t = routingType();
        juce::PopupMenu menu;
        menu.addItem (1, "Serial", true, t == 0);
        menu.addItem (2, "Parallel", true, t == 1);
        menu.addItem (3, "Crossover", true, t == 2);
        menu.addSeparator();
        menu.addItem (4, "Show Container Settings", true, sideBarShown());
        PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (typeButton.get()),
                                  juce::ModalCallbackFunction::forComponent (routingMenuCallback, this, t));
    }
    else if (button == mixFlipButton.get())
    {
        flipMix();
    }
    else if (button == liveSwitchEditor->getSwitch())
    {
        applyLiveSwitchClick();
        // The live switch can change parameter 0, so the bypass button is read again, without
        // notification to avoid a second write.
        bypassButton->setToggleState (containerModel->getParameter (0) > 0.5f, juce::dontSendNotification);
    }
    else if (button == presetUpButton.get())
    {
        // The argument gives the direction: 1 for the up arrow, 2 for the down arrow.
        presetFiles->presetChanged (1);
    }
    else if (button == presetDownButton.get())
    {
        presetFiles->presetChanged (2);
    }
}

void ModuleContainerViewController::routingMenuCallback (int result, ModuleContainerViewController* panel, int typeAtOpening)
{
    // A dismissed menu returns 0, and panel is null when the panel was deleted while the menu was
    // open.
    if (panel != nullptr && result >= 1)
        panel->routingChosen (result, typeAtOpening);
}

void ModuleContainerViewController::routingChosen (int result, int t)
{
    if (result >= 1 && result <= 3)
    {
        // "Parallel" returns 2, so n is 1 and the parameter becomes 0.5, which routingType reads
        // back as 1.
        const int n = result - 1;
        // Picking the current type again writes nothing and sends no report.
        if (n == t)
            return;
        containerModel->setParameter (1, 0.5f * (float) n);
        containerModel->calcParameter (1);
        changeTypeButtonImage (n);
        const bool b = sideBarShown();
        mixSlider->setVisible (n >= 1 && b);
        mixFlipButton->setVisible (n >= 1 && b);
        crossoverSlider->setVisible (n == 2 && b);
        if (n >= 1)
            mixSlider->highLowText = (n == 2);
        // A change of type leaves the width alone, so new routing pictures are all that is needed
        // and no layout runs.
        repaint();
        // Handed to this panel's own callback, so it takes the same way out as the reports of the
        // widgets.
        actionListenerCallback ("PopupMenuNumber paramName:Type oldValue:" + juce::String (t)
                                + " curValue:" + juce::String (n));
    }
    else if (result == 4)
    {
        // Read before the write, because the report below needs both the old and the new state.
        const bool old = sideBarShown();
        containerModel->setParameter (6, old ? 0.0f : 1.0f);
        containerModel->calcParameter (6);
        showSideWidgets (t, sideBarShown());
        // Showing or hiding the bars changes the width by twice sideBarWidth, and resized applies
        // that.
        resized();
        const auto state = [] (bool on) { return juce::String (on ? "true" : "false"); };
        actionListenerCallback ("TolvexTrueFalseArrangeView paramName:ShowSideBarOn oldValue:" + state (old)
                                + " curValue:" + state (sideBarShown()));
    }
}

void ModuleContainerViewController::flipMix()
{
    const double v = mixSlider->getValue();
    // Jumps to the far end: a slider at 0.3 goes to 1.0, one at 0.8 goes to 0.0.
    const double target = v <= 0.5 ? 1.0 : 0.0;
    // The notification brings the new value to the model through sliderValueChanged, a little
    // later because it is asynchronous.
    mixSlider->setValue (target, juce::sendNotificationAsync);
    // Reported in terms of the parameter, not the slider: from 0.3 to 1.0 on the slider reads as
    // 0.7 to 0.0.
    actionListenerCallback (WidgetText::historyReport ("TolvexVerticalSlider", mixSlider->getName(), 1.0 - v, 1.0 - target));
}

void ModuleContainerViewController::sliderValueChanged (juce::Slider* slider)
{
    if (containerModel == nullptr)
        return;
    // Stays at -1 for an unknown slider, which then writes nothing.
    int index = -1;
    float value = (float) slider->getValue();
    if (slider == inputKnob.get())
        index = 2;
    else if (slider == outputKnob.get())
        index = 4;
    else if (slider == crossoverSlider.get())
        index = 3;
    else if (slider == mixSlider.get())
    {
        index = 5;
        // Mirrors the inversion in loadParameterState; changing one without the other would make
        // the slider jump on reload.
        value = 1.0f - value;
    }
    if (index < 0)
        return;
    containerModel->setParameter (index, value);
    containerModel->calcParameter (index);
}

//==============================================================================
void ModuleContainerViewController::labelTextChanged (juce::Label* label)
{
    // The preset menu announces a picked entry as a change of its label text.
    if (label != presetMenu.get() || containerModel == nullptr)
        return;
    presetFiles->menuItemPicked();
}

void ModuleContainerViewController::actionListenerCallback (const juce::String& message)
{
    forwardWidgetReport (message);
}

//==============================================================================
void ModuleContainerViewController::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const juce::Colour light (46, 46, 46), middle (27, 28, 29), dark (20, 20, 20);
    // Draws the top and bottom bars, each 24 high: 2 light, 20 middle, 2 dark. They cover 2 to 26
    // and 516 to 540.
    for (const int top : { 2, 516 })
    {
        g.setColour (light);
        g.fillRect (1, top, w - 2, 2);
        g.setColour (middle);
        g.fillRect (1, top + 2, w - 2, 20);
        g.setColour (dark);
        g.fillRect (1, top + 22, w - 2, 2);
    }
    if (! sideBarShown())
        return;

    // The constant stands in when the picture did not load.
    const int iw = sideImage.isValid() ? sideImage.getWidth() : sideBarWidth;
    // Both columns keep a pixel free at the panel's edge: the right one starts at w - iw + 1 and,
    // being iw - 2 wide, ends at w - 1.
    for (const int x : { 1, w - iw + 1 })
    {
        // Two blocks 242 high cover 28 to 270 and 272 to 514, leaving gaps of 2 pixels between
        // each other and the bars.
        for (const int top : { 28, 272 })
        {
            g.setColour (light);
            g.fillRect (x, top, iw - 2, 2);
            g.setColour (middle);
            g.fillRect (x, top + 2, iw - 2, 238);
            g.setColour (dark);
            g.fillRect (x, top + 240, iw - 2, 2);
        }
    }
    const auto draw = [&g] (const juce::Image& image, int x)
    {
        if (image.isValid())
            g.drawImageAt (image, x, firstLineTop);
    };
    switch (routingType())
    {
        case 0:
            draw (serialInImage, 0);
            draw (serialOutImage, w - serialOutImage.getWidth());
            break;
        case 1:
            g.setColour (middle);
            // Drawn before the picture so that it lies beneath it.
            g.fillEllipse (6.0f, 264.0f, 12.0f, 12.0f);
            draw (parallelInImage, 0);
            draw (mixImage, w - mixImage.getWidth());
            break;
        // Type 2, since routingType limits its answer to 0 to 2.
        default:
            draw (freqImage, 0);
            draw (mixImage, w - mixImage.getWidth());
            break;
    }
}

void ModuleContainerViewController::resized()
{
    // A floor for the width, so empty lines still leave room for the controls.
    int widest = ContainerFloorView::minimumReportedWidth;
    for (auto* line : lineViews)
    {
        auto& layout = line->getLayout();
        layout.measure (line->getModuleOwnedArray());
        widest = juce::jmax (widest, layout.getReportedWidth());
    }
    // Two lines reporting 300 and 420, with the minimum below that, give a panel of 420 plus both
    // side bars.
    const int s = sideBarShown() ? sideBarWidth : 0;
    const int w = widest + 2 * s;
    if (getWidth() != w)
    {
        // Takes the new width; resized comes back here once with it.
        setSize (w, getHeight());
        return;
    }
    // Both lines take the width of the wider one, so they end flush.
    lineViews[0]->setBounds (s, firstLineTop, widest, ContainerFloorView::lineHeight);
    lineViews[1]->setBounds (s, secondLineTop, widest, ContainerFloorView::lineHeight);
    for (auto* line : lineViews)
    {
        line->arrangeModule();
        line->animateModule();
        line->makeAllInsertToBack();
    }

    if (presetMenu == nullptr)
        return; // the base's constructor sized the panel before the widgets exist
    // From left to right the header holds the bypass button up to 23, the menu from 27 to w - 37,
    // the arrows up to w - 27 and the type button from w - 23.
    presetMenu->setBounds (27, 2, w - 64, 24);
    presetUpButton->setBounds (presetMenu->getRight(), presetMenu->getY(), 10, 12);
    presetUpButton->setImageAdd (0, 2);
    // The two arrows, 12 high each, exactly fill the menu's height of 24.
    presetDownButton->setBounds (presetMenu->getRight(), presetMenu->getBottom() - 12, 10, 12);
    presetDownButton->setImageAdd (0, -2);
    // Side controls are placed even while hidden, so a change of type can show them without a new
    // layout.
    mixSlider->setBounds (w - 42, 176, 35, 190);
    inputKnob->setBounds (5, 55, 40, 40);
    mixFlipButton->setBounds (w - 35, 46, 20, 20);
    crossoverSlider->setBounds (7, 176, 35, 190);
    crossoverSlider->toFront (false);
    outputKnob->setBounds (w - 45, 445, 40, 40);
    typeButton->setBounds (w - 23, 5, 18, 18);
}
