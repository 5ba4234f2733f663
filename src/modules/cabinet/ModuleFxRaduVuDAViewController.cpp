/*
 * Builds the long impulse-response loader's panel and ties its knobs to the engine's parameters by
 * component name. Knob moves come in through sliderValueChanged, clicks through buttonClicked and
 * text reports through actionListenerCallback; loadParameterState takes the opposite way and sets
 * the widgets without notification. The list and the browser both end in loadFile, which sets the
 * path, loads and reports it. The waveform is not redrawn there: a 100 ms timer watches the
 * model's waveformChanged flag and reloads the picture, and the same tick sets the lights behind
 * the displays.
 */
#include "modules/cabinet/ModuleFxRaduVuDAViewController.h"

#include "plugin/controller/ActionRoutes.h"
#include "plugin/documents/AppFolders.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <algorithm>

#define QORBIT_IMAGE(ns, name) juce::ImageCache::getFromMemory (ns::name, ns::name##Size)

namespace
{
using Engine = RaduVuDA;

// openBrowser passes this tag to show and actionListenerCallback expects it in the answer, so a
// change here moves both together.
const char* const browserTag = "wavFileBrowser_";

juce::File defaultFolder()
{
    return AppFolders::userMusicFolder().getChildFile ("Tolvex");
}

// The folder holding the file, or the default one for text that names none.
juce::File folderOf (const juce::String& path)
{
    // juce::File is meant for absolute paths, so empty or relative text is turned away before one
    // is made.
    if (! juce::File::isAbsolutePath (path))
        return defaultFolder();
    return juce::File (path).getParentDirectory();
}
} // namespace

// The parameter names given here are more than labels: placeKnob and sliderValueChanged pass
// getName() to findParameter to learn which parameter a knob stands for, so renaming a knob cuts
// it off.
ModuleFxRaduVuDAViewController::ModuleFxRaduVuDAViewController (ModuleFxRaduVuDAModel* m, juce::Component* editor,
                                                                const juce::String& name)
    : ModuleViewController (m, editor, name),
      raduModel (m),
      downSampleKnob (m->getParameterName (Engine::engineTypeParameter)),
      onSwitch (m->getParameterName (Engine::onBypass)),
      dryKnob (m->getParameterName (Engine::dryLevel)),
      wetKnob (m->getParameterName (Engine::wetLevel)),
      preDelayKnob (m->getParameterName (Engine::preDelayParameter)),
      highPassKnob (m->getParameterName (Engine::hpFreq)),
      lowPassKnob (m->getParameterName (Engine::lpFreq)),
      matchSampleRate (m->getParameterName (Engine::resampleOnParameter)),
      shiftKnob (m->getParameterName (Engine::shift)),
      lengthKnob (m->getParameterName (Engine::length)),
      fadeInKnob (m->getParameterName (Engine::fadeIn)),
      fadeOutKnob (m->getParameterName (Engine::fadeOut)),
      fadeInType (m->getParameterName (Engine::fadeInType)),
      fadeOutType (m->getParameterName (Engine::fadeOutType))
{
    background = QORBIT_IMAGE (FxBackgroundBinImg, bg_fx_raduvuda_png);
    setSize (background.getWidth(), background.getHeight());

    const auto placeLight = [this] (TolvexImage& light, juce::Image strip, juce::Rectangle<int> bounds)
    {
        // Two frames, chosen by the value of the on parameter in loadParameterState and
        // timerCallback.
        light.setImage (strip, 2);
        light.setBounds (bounds);
        addAndMakeVisible (light);
    };
    const auto placeKnob = [this] (TolvexKnob& knob, juce::Image strip, int frames, juce::Rectangle<int> bounds)
    {
        knob.setImage (strip, frames, false);
        knob.setBounds (bounds);
        knob.setScrollWheelEnabled (false);
        // Double-click, or a click with Alt held, returns the knob to its parameter's default.
        knob.setDoubleClickReturnValue (true, (double) model().getDefaultParameter (findParameter (knob.getName())),
                                        juce::ModifierKeys::altModifier);
        knob.addListener (this);
        knob.addActionListener (this);
        addAndMakeVisible (knob);
    };
    // The value bubble while dragging (not on hover).
    const auto showBubble = [editor] (juce::Slider& knob)
    {
        // The bubble is shown inside the editor; without an editor the knob just goes without one.
        if (editor != nullptr)
            knob.setPopupDisplayEnabled (true, false, editor, 2000);
    };
    const auto placeButton = [this] (juce::Button& button, juce::Rectangle<int> bounds)
    {
        button.setBounds (bounds);
        // Applies to the plain push buttons too (zoom, scroll, load, shift); buttonClicked never
        // reads their state, so a click acts the same whichever way they are toggled.
        button.setClickingTogglesState (true);
        button.addListener (this);
        addAndMakeVisible (button);
    };

    // Later children are drawn on top, so the lights must be added before the waveform and the two
    // easing knobs that share their places.
    const auto screen = QORBIT_IMAGE (DisplayBinImg, display_raduvuda_irbg_286142_2_png);
    placeLight (waveformLight, screen, { 7, 25, 290, 146 });
    placeKnob (downSampleKnob, QORBIT_IMAGE (KnobBinImg, knob_raduvuda_1818_4_png), 4, { 360, 48, 18, 18 });
    const auto easingScreen = QORBIT_IMAGE (DisplayBinImg, display_raduvuda_easingtypebg_286142_2_png);
    placeLight (fadeInLight, easingScreen, { 304, 111, 40, 40 });
    placeLight (fadeOutLight, easingScreen, { 352, 111, 40, 40 });

    onSwitch.setImage (QORBIT_IMAGE (ButtonBinImg, button_on_blackred_2828_2_png), false);
    placeButton (onSwitch, { 372, 1, 28, 28 });
    // Just this switch and matchSampleRate report their own clicks; the view buttons change no
    // parameter, and nudgeShift writes its report itself.
    onSwitch.addActionListener (this);

    const auto levelStrip = QORBIT_IMAGE (KnobBinImg, knob_raduvuda_4042_101_png);
    const std::pair<TolvexKnob10MI*, int> levelKnobs[] { { &dryKnob, 9 }, { &wetKnob, 71 }, { &preDelayKnob, 132 },
                                                          { &highPassKnob, 194 }, { &lowPassKnob, 255 } };
    for (auto [knob, x] : levelKnobs)
    {
        placeKnob (*knob, levelStrip, 101, { x, 177, 40, 42 });
        showBubble (*knob);
    }

    waveform.setBounds (9, 30, 286, 118);
    // Slightly transparent, so the screen strip behind it shows through.
    waveform.setAlpha (0.7f);
    addAndMakeVisible (waveform);

    // Goes with viewX by index, left to right; getViewButton lists the five in the same order.
    const std::pair<Tolvex2StateKickButton*, juce::Image> viewButtons[] {
        { &zoomOut, QORBIT_IMAGE (ButtonBinImg, button_raduvuda_decrease_4822_2_png) },
        { &resetView, QORBIT_IMAGE (ButtonBinImg, button_raduvuda_r_4822_2_png) },
        { &zoomIn, QORBIT_IMAGE (ButtonBinImg, button_raduvuda_increase_4822_2_png) },
        { &scrollLater, QORBIT_IMAGE (ButtonBinImg, button_raduvuda_previous_4822_2_png) },
        { &scrollEarlier, QORBIT_IMAGE (ButtonBinImg, button_raduvuda_next_4822_2_png) },
    };
    const int viewX[] { 10, 57, 104, 152, 199 };
    for (size_t i = 0; i < std::size (viewButtons); ++i)
    {
        viewButtons[i].first->setImage (viewButtons[i].second, false);
        placeButton (*viewButtons[i].first, { viewX[i], 147, 48, 22 });
    }
    decibelButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_rt60_4822_2_png), false);
    placeButton (decibelButton, { 246, 147, 48, 22 });
    placeButton (informationButton, { 308, 4, 11, 18 });

    fileList.setEditableText (false);
    fileList.setColour (juce::ComboBox::textColourId, juce::Colours::darkgrey);
    fileList.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    fileList.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    fileList.setBounds (6, 5, 214, 17);
    fileList.addListener (this);
    addAndMakeVisible (fileList);
    // The list's own steps do not toggle.
    listPrevious.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_browserup_64_2_png), false);
    listNext.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_browserdown_64_2_png), false);
    for (auto [button, y] : { std::pair { &listPrevious, 8 }, std::pair { &listNext, 14 } })
    {
        button->setBounds (217, y, 6, 4);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    loadButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_irload_6618_2_png), false);
    placeButton (loadButton, { 231, 5, 66, 17 });
    matchSampleRate.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_matchsr_6618_2_png), false);
    // 3 pixels below the layout's place, which the on switch overlapped.
    placeButton (matchSampleRate, { 315, 29, 66, 18 });
    matchSampleRate.addActionListener (this);

    const auto smallStrip = QORBIT_IMAGE (KnobBinImg, knob_raduvuda_2628_101_png);
    placeKnob (shiftKnob, smallStrip, 101, { 310, 67, 26, 28 });
    showBubble (shiftKnob);
    shiftBack.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_shiftleft_86_2_png), false);
    placeButton (shiftBack, { 300, 97, 8, 8 });
    shiftOn.setImage (QORBIT_IMAGE (ButtonBinImg, button_raduvuda_shiftright_86_2_png), false);
    placeButton (shiftOn, { 339, 97, 8, 8 });
    for (auto [knob, bounds] : { std::pair { &lengthKnob, juce::Rectangle<int> { 359, 67, 26, 28 } },
                                 std::pair { &fadeInKnob, juce::Rectangle<int> { 310, 153, 26, 28 } },
                                 std::pair { &fadeOutKnob, juce::Rectangle<int> { 359, 153, 26, 28 } } })
    {
        placeKnob (*knob, smallStrip, 101, bounds);
        showBubble (*knob);
    }
    placeKnob (fadeInType, QORBIT_IMAGE (KnobBinImg, knob_raduvuda_easingtypein_4040_10_png), 10, { 304, 111, 40, 40 });
    placeKnob (fadeOutType, QORBIT_IMAGE (KnobBinImg, knob_raduvuda_easingtypeout_4040_10_png), 10, { 352, 111, 40, 40 });

    fileBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Load File Browser", "Load IR *.Wav File",
                                                       folderOf (model().getFilePath()), "*.wav", 1, 2, 6, 3, 8, false,
                                                       false, juce::String());
    fileBrowser->needChangeParentModal (false);
    fileBrowser->addActionListener (this);

    liveSwitchEditor->getSwitch()->addListener (this);
    // Called once the widgets exist, as it sets them; the timer starts last because its callback
    // uses the waveform and the lights.
    loadParameterState();
    startTimer (100);
}

ModuleFxRaduVuDAViewController::~ModuleFxRaduVuDAViewController()
{
    // Takes back what the constructor registered, the timer first. The live switch is not set up
    // by this class and would otherwise keep a dead listener.
    stopTimer();
    liveSwitchEditor->getSwitch()->removeListener (this);
    fileBrowser->removeActionListener (this);
}

TolvexKnob* ModuleFxRaduVuDAViewController::getKnob (int parameter)
{
    switch (parameter)
    {
        case Engine::dryLevel: return &dryKnob;
        case Engine::wetLevel: return &wetKnob;
        case Engine::preDelayParameter: return &preDelayKnob;
        case Engine::hpFreq: return &highPassKnob;
        case Engine::lpFreq: return &lowPassKnob;
        case Engine::engineTypeParameter: return &downSampleKnob;
        case Engine::shift: return &shiftKnob;
        case Engine::length: return &lengthKnob;
        case Engine::fadeInType: return &fadeInType;
        case Engine::fadeIn: return &fadeInKnob;
        case Engine::fadeOutType: return &fadeOutType;
        case Engine::fadeOut: return &fadeOutKnob;
        default: return nullptr;
    }
}

Tolvex2StateKickButton& ModuleFxRaduVuDAViewController::getViewButton (int index)
{
    Tolvex2StateKickButton* const buttons[] { &zoomOut, &resetView, &zoomIn, &scrollLater, &scrollEarlier };
    // An index outside 0 to 4 gives the nearest end: -1 the zoomOut button, 9 scrollEarlier.
    return *buttons[juce::jlimit (0, 4, index)];
}

void ModuleFxRaduVuDAViewController::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat());
}

void ModuleFxRaduVuDAViewController::paintOverChildren (juce::Graphics& g)
{
    // Drawn here and not in paint, as the waveform is a child and would cover it.
    if (informationButton.getToggleState())
        Waveform::paintInformation (g, waveform.getBounds(), Waveform::informationText (model()));
    ModuleViewController::paintOverChildren (g);
}

//==============================================================================
void ModuleFxRaduVuDAViewController::showParameter (int parameter)
{
    // The widgets are set without notification, or showing a value would write it back through the
    // listeners. A parameter with no widget does nothing.
    const float value = model().getParameter (parameter);
    if (parameter == Engine::onBypass)
        onSwitch.setToggleState (value > 0.5f, juce::dontSendNotification);
    else if (parameter == Engine::resampleOnParameter)
        matchSampleRate.setToggleState (value > 0.5f, juce::dontSendNotification);
    else if (auto* knob = getKnob (parameter))
        knob->setValue (value, juce::dontSendNotification);
}

void ModuleFxRaduVuDAViewController::loadParameterState()
{
    for (int parameter = 0; parameter < Engine::numParameters; ++parameter)
        showParameter (parameter);
    fileList.setPath (model().getTextParameter (0));
    decibelButton.setToggleState (model().decibelView, juce::dontSendNotification);
    onSwitch.macroParameterIndex = model().getMacroParameterIndex (Engine::onBypass);
    // Relies on the enumerators from dryLevel to lpFreq being just the five level knobs: the cast
    // is unchecked, so a parameter put between them with another knob type, or with none, would be
    // undefined behaviour.
    for (int parameter = Engine::dryLevel; parameter <= Engine::lpFreq; ++parameter)
        static_cast<TolvexKnob10MI*> (getKnob (parameter))->macroParameterIndex = model().getMacroParameterIndex (parameter);
    for (auto* light : { &waveformLight, &fadeInLight, &fadeOutLight })
        light->setValue (model().getParameter (Engine::onBypass));
    loadWaveform();
}

void ModuleFxRaduVuDAViewController::setParameterAutomated (int, float)
{
    // The arguments are not used; a change by automation refreshes whatever in this range has a
    // macro, which is an index above 0.
    for (int parameter = Engine::onBypass; parameter <= Engine::lpFreq; ++parameter)
        if (model().getMacroParameterIndex (parameter) > 0)
            showParameter (parameter);
}

void ModuleFxRaduVuDAViewController::setMacroParameterNames (juce::StringArray* names)
{
    onSwitch.macroParameterNames = names;
    for (auto* knob : { &dryKnob, &wetKnob, &preDelayKnob, &highPassKnob, &lowPassKnob })
        knob->macroParameterNames = names;
}

void ModuleFxRaduVuDAViewController::loadWaveform()
{
    waveform.load (model());
    // The information text is painted by the panel over its children, so the whole panel is
    // repainted and not just the waveform.
    repaint();
}

void ModuleFxRaduVuDAViewController::timerCallback()
{
    // Cleared before reading, so a rebuild during the reload is not missed.
    if (model().waveformChanged.exchange (false))
        loadWaveform();
    // Set on each tick and not just on a click, so the lights also follow automation and the live
    // switch.
    for (auto* light : { &waveformLight, &fadeInLight, &fadeOutLight })
        light->setValue (model().getParameter (Engine::onBypass));
}

//==============================================================================
void ModuleFxRaduVuDAViewController::sliderValueChanged (juce::Slider* slider)
{
    // Negative for a name that is no parameter's; such a slider is ignored.
    const int parameter = findParameter (slider->getName());
    if (parameter < 0)
        return;
    model().setParameter (parameter, (float) slider->getValue());
    model().calcParameter (parameter);
}

void ModuleFxRaduVuDAViewController::buttonClicked (juce::Button* button)
{
    if (button == liveSwitchEditor->getSwitch())
    {
        // The click may alter the on parameter, so the on switch is set again from the model.
        applyLiveSwitchClick();
        showParameter (Engine::onBypass);
    }
    else if (button == &onSwitch || button == &matchSampleRate)
    {
        const int parameter = button == &onSwitch ? (int) Engine::onBypass : (int) Engine::resampleOnParameter;
        model().setParameter (parameter, button->getToggleState() ? 1.0f : 0.0f);
        model().calcParameter (parameter);
    }
    else if (button == &zoomIn || button == &zoomOut || button == &scrollLater || button == &scrollEarlier)
    {
        if (button == &zoomIn)
            waveform.requestZoomIn();
        else if (button == &zoomOut)
            waveform.requestZoomOut();
        else if (button == &scrollLater)
            waveform.requestScrollLater();
        else
            waveform.requestScrollEarlier();
        waveform.repaint();
    }
    else if (button == &resetView)
    {
        waveform.resetView();
    }
    else if (button == &decibelButton)
    {
        // A setting of the view, kept with the module in decibelView and not a parameter, so no
        // report is sent.
        waveform.setDecibelView (decibelButton.getToggleState());
        waveform.repaint();
    }
    else if (button == &informationButton)
    {
        // The button's own state is the setting; paintOverChildren reads it during this repaint.
        repaint();
    }
    else if (button == &listPrevious || button == &listNext)
    {
        stepList (button == &listNext);
    }
    else if (button == &loadButton)
    {
        openBrowser();
    }
    else if (button == &shiftBack || button == &shiftOn)
    {
        nudgeShift (button == &shiftOn ? 1 : -1);
    }
}

void ModuleFxRaduVuDAViewController::stepList (bool next)
{
    const int p = fileList.getSelectedItemIndex();
    const int n = fileList.getItems().getNumItems();
    // In a list of five, next keeps 4 at 4 and previous takes 1 to 0; from no selection (-1) both
    // give 0. An empty list gives -1 or 0, which the check below turns away.
    const int q = next ? (p < n - 1 ? p + 1 : n - 1) : (p < 2 ? 0 : p - 1);
    // The load follows later, when the change reaches comboBoxCustomChanged.
    if (q != p && q >= 0 && q < n)
        fileList.setSelectedItemIndex (q, juce::sendNotificationAsync);
}

void ModuleFxRaduVuDAViewController::nudgeShift (int direction)
{
    // One sample at the engine's rate.
    const double step = 1.0 / (double) std::max (1, model().getFacts().engineSampleRate);
    const double old = (double) model().getParameter (Engine::shift);
    const double now = std::clamp (old + (double) direction * step, 0.0, 1.0);
    // Worded like a knob's own report, so it takes the same way through forwardWidgetReport. Ten
    // decimals are needed: with five, 0.0000208 would shrink to 0.00002.
    actionListenerCallback ("TolvexKnob paramName:" + juce::String (model().getParameterName (Engine::shift))
                            + " oldValue:" + juce::String (old, 10) + " curValue:" + juce::String (now, 10));
    model().setParameter (Engine::shift, (float) now);
    model().calcParameter (Engine::shift);
    // The parameter was written directly and not by a drag, so the knob has to be moved to match.
    showParameter (Engine::shift);
}

void ModuleFxRaduVuDAViewController::comboBoxCustomChanged (ComboBoxCustom* box)
{
    if (box == &fileList)
        loadFile (fileList.getSelectedPath());
}

void ModuleFxRaduVuDAViewController::loadFile (const juce::String& path)
{
    // Read before it is replaced, for the report. There is no redraw in this method: the rebuilt
    // waveform is picked up by timerCallback.
    const auto old = model().getTextParameter (0);
    model().setTextParameter (0, path);
    model().calcTextParameter (0);
    const auto folder = path.isEmpty() ? defaultFolder() : folderOf (path);
    sendParamChanged ("LoadIRFile paramName:" + juce::String (model().getTextParameterName (0)) + " oldText:" + old
                      + " curText:" + path + " setLastFolder path:" + folder.getFullPathName());
}

void ModuleFxRaduVuDAViewController::openBrowser()
{
    auto folder = folderOf (model().getFilePath());
    // The folder may have been moved or deleted since the file was chosen; the browser then opens
    // in the default one.
    if (! folder.isDirectory())
        folder = defaultFolder();
    DialogSupport::placeOver (*fileBrowser, pluginEditor, TolvexFileBrowser::width, TolvexFileBrowser::height);
    fileBrowser->setRootDirectory (folder);
    fileBrowser->show (browserTag);
    fileBrowser->toFront (true);
}

void ModuleFxRaduVuDAViewController::actionListenerCallback (const juce::String& message)
{
    if (leadsWith (message, "TolvexFileBrowser okButtonClicked " + juce::String (browserTag) + " openFile"))
    {
        // Everything after the first path: field belongs to the path, spaces included.
        const auto path = message.fromFirstOccurrenceOf (" path:", false, false);
        loadFile (path);
        // A file from the browser need not be in the list, so the list is set to it after the
        // load.
        fileList.setPath (path);
        return;
    }
    // The list's reports go out unchanged; those of the other widgets pass through
    // forwardWidgetReport.
    if (leadsWith (message, "ComboBoxCustom"))
        return sendParamChanged (message);
    forwardWidgetReport (message);
}
