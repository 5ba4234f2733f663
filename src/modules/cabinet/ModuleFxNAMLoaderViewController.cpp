/*
 * Lays out the neural model loader's panel and carries values between its widgets and the model. A
 * user's move reaches sliderValueChanged or buttonClicked, which store the value and then call
 * calcParameter; the opposite way, loadParameterState and showParameter set the widgets without
 * notification, so nothing is written back. A file picked in the browser or the list goes through
 * changeModel, and the panel is refreshed only after the load, since the support flags it shows
 * come from there. Text reports meet in actionListenerCallback, which picks out the browser's
 * answer and forwards the rest.
 */
#include "modules/cabinet/ModuleFxNAMLoaderViewController.h"

#include "plugin/controller/ActionRoutes.h"
#include "plugin/documents/AppFolders.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <cmath>

// Pastes the resource's name twice, once with Size added, so an image needs both symbols in its
// namespace. The cache hands back the same decoded image for the same data.
#define QORBIT_IMAGE(ns, name) juce::ImageCache::getFromMemory (ns::name, ns::name##Size)

namespace
{
// Must stay in step with the order of NAMFx::Parameter: these numbers go straight to getParameter,
// setParameter and getParameterName, and nothing checks that slimParameter, say, is still position
// 10 there.
constexpr int onParameter = 0, inputParameter = 1, calibrationOnParameter = 2, calibrationLevelParameter = 3,
              eqParameter = 4, bassParameter = 5, middleParameter = 6, trebleParameter = 7, outputParameter = 8,
              outputModeParameter = 9, slimParameter = 10;
constexpr int knobFrames = 101;
const juce::String browserTag { "namFileBrowser_" };
// The reports of this panel's widgets that become undo entries.
constexpr const char* recordedReports[] { "TolvexKnob", "Tolvex2StateButton", "PopupMenuNumber" };

// The whole number nearest to 2v, halves to even.
int outputModeOf (float value)
{
    // Under the default rounding mode 0.25 doubles to 0.5 and gives mode 0, while 0.75 doubles to
    // 1.5 and gives mode 2. The limits keep the result usable as an index to the three mode
    // switches.
    return juce::jlimit (0, 2, (int) std::nearbyint (2.0 * (double) value));
}

juce::String folderOf (const juce::String& path)
{
    return path.isEmpty() ? juce::String() : juce::File (path).getParentDirectory().getFullPathName();
}
} // namespace

// The parameter controls on the panel are constructed with their parameters' names.
// loadParameterState runs last because it touches all the widgets, the pop-over included.
ModuleFxNAMLoaderViewController::ModuleFxNAMLoaderViewController (ModuleFxNAMLoaderModel* model, juce::Component* editor,
                                                                  const juce::String& name)
    : ModuleViewController (model, editor, name),
      namModel (model),
      onSwitch (model->getParameterName (onParameter)),
      inputKnob (model->getParameterName (inputParameter)),
      bassKnob (model->getParameterName (bassParameter)),
      middleKnob (model->getParameterName (middleParameter)),
      trebleKnob (model->getParameterName (trebleParameter)),
      outputKnob (model->getParameterName (outputParameter)),
      eqSwitch (model->getParameterName (eqParameter)),
      settingsPopup (editor, "settingComponent_"),
      lastFolder (AppFolders::userMusicFolder().getChildFile ("Tolvex"))
{
    setHistoryPrefixes (recordedReports);
    background = QORBIT_IMAGE (FxBackgroundBinImg, bg_fx_nam_loader_png);
    setSize (background.getWidth(), background.getHeight());

    onSwitch.setImage (QORBIT_IMAGE (ButtonBinImg, button_on_blackred_2828_2_png), false);
    onSwitch.setBounds (326, 3, 28, 28);
    // Two channels per switch: the button listener brings the click to buttonClicked, which writes
    // the parameter, and the action listener brings the text report to actionListenerCallback.
    onSwitch.addListener (this);
    onSwitch.addActionListener (this);
    addAndMakeVisible (onSwitch);

    setUpKnob (inputKnob, inputParameter, { 81, 74, 40, 48 });
    setUpKnob (bassKnob, bassParameter, { 140, 74, 40, 48 });
    setUpKnob (middleKnob, middleParameter, { 180, 74, 40, 48 });
    setUpKnob (trebleKnob, trebleParameter, { 220, 74, 40, 48 });
    setUpKnob (outputKnob, outputParameter, { 275, 74, 40, 48 });

    eqSwitch.setImage (QORBIT_IMAGE (ButtonBinImg, button_round_whitered_2020_2_png), false);
    eqSwitch.setBounds (190, 50, 20, 20);
    eqSwitch.addListener (this);
    eqSwitch.addActionListener (this);
    addAndMakeVisible (eqSwitch);

    const std::pair<Tolvex2StateKickButton*, juce::Image> fileButtons[] {
        { &loadButton, QORBIT_IMAGE (ButtonBinImg, button_nam_folder_1632_2_png) },
        { &unloadButton, QORBIT_IMAGE (ButtonBinImg, button_nam_x_1632_2_png) },
        { &previousButton, QORBIT_IMAGE (ButtonBinImg, button_nam_left_1632_2_png) },
        { &nextButton, QORBIT_IMAGE (ButtonBinImg, button_nam_right_1632_2_png) },
    };
    // Paired with fileButtons by index, so a button added above needs its rectangle at the same
    // place here. These four have no action listener, as a model change is reported by
    // sendModelChange.
    const juce::Rectangle<int> fileButtonBounds[] { { 60, 151, 16, 16 }, { 78, 151, 16, 16 }, { 314, 151, 16, 16 }, { 330, 151, 16, 16 } };
    for (size_t i = 0; i < std::size (fileButtons); ++i)
    {
        auto& [button, image] = fileButtons[i];
        button->setImage (image, false);
        button->setBounds (fileButtonBounds[i]);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    modelList.setEditableText (false);
    modelList.setJustificationType (juce::Justification::centred);
    modelList.setColour (juce::ComboBox::textColourId, juce::Colours::darkgrey);
    modelList.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    modelList.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    modelList.setBounds (92, 150, 224, 19);
    modelList.addListener (this);
    addAndMakeVisible (modelList);

    fileBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Load File Browser", "Load *.nam File", lastFolder, "*.nam", 1, 2,
                                                       6, 3, 8, false, false, juce::String());
    fileBrowser->needChangeParentModal (false);
    fileBrowser->addActionListener (this);

    liveSwitchEditor->getSwitch()->addListener (this);

    settingsButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_prefs_1751_3_png));
    settingsButton.setClickingTogglesState (false);
    settingsButton.setBounds (314, 39, 17, 17);
    settingsButton.addListener (this);
    addAndMakeVisible (settingsButton);

    // Covers the whole panel but is added without being made visible; settingsToggle ties it to
    // the settings button and the close switch.
    settingsPopup.setBounds (getLocalBounds());
    addChildComponent (settingsPopup);
    settingsPopup.getCloseSwitch().addListener (this);
    settingsToggle.attach (settingsButton, settingsPopup, settingsPopup.getCloseSwitch());
    settingsPopup.getCalibrationSwitch().addListener (this);
    settingsPopup.getCalibrationSwitch().addActionListener (this);
    for (auto* knob : std::initializer_list<juce::Slider*> { &settingsPopup.getCalibrationLevelKnob(), &settingsPopup.getSlimKnob() })
        knob->addListener (this);
    settingsPopup.getCalibrationLevelKnob().addActionListener (this);
    settingsPopup.getSlimKnob().addActionListener (this);
    // The mode switches get no action listener: outputModeActionBroadcaster writes the report for
    // a mode change itself.
    for (int mode = 0; mode < 3; ++mode)
        settingsPopup.getOutputModeSwitch (mode).addListener (this);

    loadParameterState();
}

ModuleFxNAMLoaderViewController::~ModuleFxNAMLoaderViewController()
{
    // The switch is not a member of this class, and a later click would otherwise call a dead
    // listener.
    liveSwitchEditor->getSwitch()->removeListener (this);
    // The browser may still be modal over the window.
    fileBrowser.reset();
}

void ModuleFxNAMLoaderViewController::setUpKnob (TolvexKnob10MI& knob, int parameter, juce::Rectangle<int> bounds)
{
    knob.setImage (QORBIT_IMAGE (KnobBinImg, knob_silverdraklow_4048_101_png), knobFrames, false);
    PanelWidgets::setUpValueControl (knob, pluginEditor, (double) namModel->getDefaultParameter (parameter));
    knob.setBounds (bounds);
    knob.addListener (this);
    knob.addActionListener (this);
    addAndMakeVisible (knob);
}

TolvexKnob10MI* ModuleFxNAMLoaderViewController::getKnob (int parameter)
{
    switch (parameter)
    {
        case inputParameter: return &inputKnob;
        case bassParameter: return &bassKnob;
        case middleParameter: return &middleKnob;
        case trebleParameter: return &trebleKnob;
        case outputParameter: return &outputKnob;
        default: return nullptr;
    }
}

void ModuleFxNAMLoaderViewController::paint (juce::Graphics& g)
{
    g.drawImageAt (background, 0, 0);
}

//==============================================================================
void ModuleFxNAMLoaderViewController::showParameter (int parameter)
{
    // Parameters of the pop-over match none of the branches below and are passed over;
    // loadParameterState sets those itself.
    const float value = namModel->getParameter (parameter);
    if (parameter == onParameter)
        onSwitch.setToggleState (value > 0.5f, juce::dontSendNotification);
    else if (parameter == eqParameter)
        eqSwitch.setToggleState (value > 0.5f, juce::dontSendNotification);
    else if (auto* knob = getKnob (parameter))
        knob->setValue (value, juce::dontSendNotification);
}

void ModuleFxNAMLoaderViewController::loadParameterState()
{
    auto& m = *namModel;
    for (const int parameter : { onParameter, inputParameter, eqParameter, bassParameter, middleParameter, trebleParameter,
                                 outputParameter })
        showParameter (parameter);

    settingsPopup.getCalibrationSwitch().setToggleState (m.getParameter (calibrationOnParameter) > 0.5f,
                                                         juce::dontSendNotification);
    settingsPopup.getCalibrationLevelKnob().setValue (m.getParameter (calibrationLevelParameter), juce::dontSendNotification);
    settingsPopup.getSlimKnob().setValue (m.getParameter (slimParameter), juce::dontSendNotification);
    // Limited to 0 to 2, so exactly one of the three switches is lit: a stored 0.5 gives mode 1
    // and lights the second.
    const int mode = outputModeOf (m.getParameter (outputModeParameter));
    for (int i = 0; i < 3; ++i)
        settingsPopup.getOutputModeSwitch (i).setToggleState (i == mode, juce::dontSendNotification);

    modelList.setPath (m.getTextParameter (0));
    // These flags describe the last load, so a caller that changes the path must run
    // calcTextParameter before this method, as changeModel and unloadModel do.
    settingsPopup.showSupport (m.modelHasInputLevel, m.modelHasLoudness, m.modelHasOutputLevel, m.modelIsSlimmable);

    onSwitch.macroParameterIndex = m.getMacroParameterIndex (onParameter);
    eqSwitch.macroParameterIndex = m.getMacroParameterIndex (eqParameter);
    for (const int parameter : { inputParameter, bassParameter, middleParameter, trebleParameter, outputParameter })
        getKnob (parameter)->macroParameterIndex = m.getMacroParameterIndex (parameter);
}

// The arguments are ignored: whichever parameter moved, the panel's controls with a macro assigned
// (an index above 0) are read again from the model.
void ModuleFxNAMLoaderViewController::setParameterAutomated (int, float)
{
    for (const int parameter : { onParameter, inputParameter, eqParameter, bassParameter, middleParameter, trebleParameter,
                                 outputParameter })
        if (namModel->getMacroParameterIndex (parameter) > 0)
            showParameter (parameter);
}

void ModuleFxNAMLoaderViewController::setMacroParameterNames (juce::StringArray* names)
{
    onSwitch.macroParameterNames = names;
    eqSwitch.macroParameterNames = names;
    for (const int parameter : { inputParameter, bassParameter, middleParameter, trebleParameter, outputParameter })
        getKnob (parameter)->macroParameterNames = names;
}

//==============================================================================
void ModuleFxNAMLoaderViewController::sliderValueChanged (juce::Slider* slider)
{
    // Stays -1 when the slider matches none of the knobs below, and then nothing is written. The
    // comparison is by address, so a new knob must be listed here to reach the model.
    int parameter = -1;
    if (slider == &settingsPopup.getCalibrationLevelKnob())
        parameter = calibrationLevelParameter;
    else if (slider == &settingsPopup.getSlimKnob())
        parameter = slimParameter;
    else
        for (const int p : { inputParameter, bassParameter, middleParameter, trebleParameter, outputParameter })
            if (getKnob (p) == slider)
                parameter = p;
    if (parameter < 0)
        return;
    namModel->setParameter (parameter, (float) slider->getValue());
    namModel->calcParameter (parameter);
}

void ModuleFxNAMLoaderViewController::buttonClicked (juce::Button* button)
{
    // For the switches whose state is the parameter: by the time a listener is called the toggle
    // state is already the new one, and it is stored as 1 or 0.
    auto writeSwitch = [this, button] (int parameter)
    {
        namModel->setParameter (parameter, button->getToggleState() ? 1.0f : 0.0f);
        namModel->calcParameter (parameter);
    };

    if (button == &onSwitch)
        writeSwitch (onParameter);
    else if (button == &eqSwitch)
        writeSwitch (eqParameter);
    else if (button == &settingsPopup.getCalibrationSwitch())
        writeSwitch (calibrationOnParameter);
    else if (button == &loadButton)
        openFileBrowser();
    else if (button == &unloadButton)
        unloadModel();
    else if (button == &previousButton)
        selectNeighbour (-1);
    else if (button == &nextButton)
        selectNeighbour (1);
    else if (settingsToggle.toggledBy (button))
        return;
    else if (button == liveSwitchEditor->getSwitch())
    {
        applyLiveSwitchClick();
        onSwitch.setToggleState (namModel->getParameter (onParameter) > 0.5f, juce::dontSendNotification);
    }
    else
    {
        for (int mode = 0; mode < 3; ++mode)
            if (button == &settingsPopup.getOutputModeSwitch (mode))
                outputModeActionBroadcaster (mode);
    }
}

void ModuleFxNAMLoaderViewController::outputModeActionBroadcaster (int mode)
{
    // Read before the write, since the report needs both modes; it gives them as 0 to 2, not as
    // the stored 0, 0.5 and 1.
    const int old = outputModeOf (namModel->getParameter (outputModeParameter));
    if (mode == old)
        return;
    namModel->setParameter (outputModeParameter, (float) mode * 0.5f);
    namModel->calcParameter (outputModeParameter);
    // Sent through the panel's own callback, so it takes the same way as a report from a knob; its
    // prefix is in recordedReports.
    actionListenerCallback (juce::String ("PopupMenuNumber paramName:") + namModel->getParameterName (outputModeParameter)
                            + " oldValue:" + juce::String (old) + " curValue:" + juce::String (mode));
}

void ModuleFxNAMLoaderViewController::selectNeighbour (int step)
{
    const int selected = modelList.getSelectedItemIndex();
    // Stops at both ends: in a list of five, index 4 with +1 stays 4 and index 0 with -1 stays 0.
    // With nothing selected (-1), either step lands on 0.
    const int index = step < 0 ? std::max (selected, 1) - 1 : std::min (selected + 1, modelList.getItems().getNumItems() - 1);
    // An unchanged index sends nothing, so the model at the end is not loaded again. The
    // notification comes later from the message loop, and the load follows in
    // comboBoxCustomChanged.
    if (index != selected)
        modelList.setSelectedItemIndex (index, juce::sendNotificationAsync);
}

//==============================================================================
void ModuleFxNAMLoaderViewController::openFileBrowser()
{
    const auto current = namModel->getTextParameter (0);
    const auto root = current.isNotEmpty() ? juce::File (current).getParentDirectory() : lastFolder;
    DialogSupport::placeOver (*fileBrowser, pluginEditor, TolvexFileBrowser::width, TolvexFileBrowser::height);
    fileBrowser->setRootDirectory (root);
    fileBrowser->show (browserTag);
    fileBrowser->toFront (true);
}

void ModuleFxNAMLoaderViewController::unloadModel()
{
    // Taken before the path is cleared, since the report needs it and lastFolder lets the next
    // openFileBrowser start where the unloaded model was.
    const auto old = namModel->getTextParameter (0);
    if (old.isNotEmpty())
        lastFolder = juce::File (old).getParentDirectory();
    namModel->setTextParameter (0, {});
    namModel->calcTextParameter (0);
    loadParameterState();
    // Cleared without notification, as a changed selection would come back through
    // comboBoxCustomChanged and start another load.
    modelList.clear (juce::dontSendNotification);
    sendModelChange (old, {});
}

void ModuleFxNAMLoaderViewController::comboBoxCustomChanged (ComboBoxCustom* box)
{
    if (box != &modelList)
        return;
    changeModel (modelList.getSelectedPath(), false);
}

// Shared by the list and the browser. The load's outcome is not looked at here, so the report goes
// out after a failed load too, and choosing the same path again is reported again.
void ModuleFxNAMLoaderViewController::changeModel (const juce::String& newPath, bool relist)
{
    const auto old = namModel->getTextParameter (0);
    namModel->setTextParameter (0, newPath);
    namModel->calcTextParameter (0);
    loadParameterState();
    if (relist)
        modelList.setPath (newPath);
    sendModelChange (old, newPath);
}

void ModuleFxNAMLoaderViewController::sendModelChange (const juce::String& oldPath, const juce::String& newPath)
{
    // Plain text with fields in a fixed order. For /m/a.nam loaded when no path was set, oldText:
    // has nothing after it, then come curText:/m/a.nam and setLastFolder path:/m.
    sendParamChanged (juce::String ("LoadNAMFile paramName:") + namModel->getTextParameterName (0) + " oldText:" + oldPath
                      + " curText:" + newPath + " setLastFolder path:" + folderOf (newPath));
}

void ModuleFxNAMLoaderViewController::actionListenerCallback (const juce::String& message)
{
    // Only an answer with this panel's own tag is taken, so show must be given the same
    // browserTag. The path is everything after the first path: field, so spaces in file names
    // survive. Any other message goes on to forwardWidgetReport.
    if (leadsWith (message, "TolvexFileBrowser okButtonClicked " + browserTag + " openFile"))
        changeModel (message.fromFirstOccurrenceOf (" path:", false, true), true);
    else
        forwardWidgetReport (message);
}
