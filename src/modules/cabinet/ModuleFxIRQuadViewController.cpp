/*
 * Builds the editor panel of a four-slot impulse-response loader and keeps its widgets and the
 * model in step. A click or knob move is traced to a parameter by the widget's name, stored with
 * setParameter, put into effect with calcParameter, and the row's two response pictures are then
 * redrawn from the model. Values travel the other way through showParameter, which sets widgets
 * without notification so nothing is written back. New sources, whether picked from a list or from
 * the shared file browser, pass through loadSource, and reports of user changes go to the
 * listeners as text messages.
 */
#include "modules/cabinet/ModuleFxIRQuadViewController.h"

#include "plugin/controller/ActionRoutes.h"
#include "plugin/documents/AppFolders.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/widgets/PopupMenuPresenter.h"

#include <cmath>

// Pastes the Size suffix onto the resource name, so data and byte count always come from the same
// resource. ImageCache hands back the cached image on repeated use, so the four rows can ask for
// the same strip without decoding it again.
#define QORBIT_IMAGE(ns, name) juce::ImageCache::getFromMemory (ns::name, ns::name##Size)

namespace
{
using Model = ModuleFxIRQuadModel;

constexpr int knobFrames = 101;
// Row tops of each kind of widget, rows A to D.
constexpr int knobY[] { 67, 111, 155, 199 }, listY[] { 70, 113, 157, 201 }, nextY[] { 78, 121, 165, 209 },
              onY[] { 70, 114, 158, 202 }, polarityY[] { 86, 130, 174, 218 }, levelY[] { 85, 129, 173, 217 },
              pictureY[] { 72, 115, 159, 203 };
// All rows share one browser. The tag given to show comes back at the head of its answer and is
// the only thing that tells which row asked, so the order here must follow the rows.
constexpr const char* browserTags[] { "wavFileBrowserA_", "wavFileBrowserB_", "wavFileBrowserC_", "wavFileBrowserD_" };

bool isSpecialSource (const juce::String& path)
{
    // These are String comparisons by content, so the words still match when they arrive from a
    // list or a stored state.
    return path == Model::drySignal || path == Model::emptySlot;
}

// The folder holding a slot's file, or nothing for text that names none.
juce::File folderOf (const juce::String& path)
{
    // The two special words and relative text are turned away before a juce::File is built,
    // because that constructor expects an absolute path. Callers compare the result with an empty
    // File or test isDirectory.
    if (isSpecialSource (path) || ! juce::File::isAbsolutePath (path))
        return {};
    return juce::File (path).getParentDirectory();
}
} // namespace

// Each control is created under its parameter's name, which buttonClicked and sliderValueChanged
// later pass to findParameter. For slot 2 the level is parameter 4 + 6 * 2 + 3 = 19, named
// IR3Level. A control with another name would find no parameter and its changes would be dropped.
ModuleFxIRQuadViewController::Row::Row (ModuleFxIRQuadModel& m, int slot)
    : on (m.getParameterName (Model::slotParameter (slot, Model::slotOn))),
      delay (m.getParameterName (Model::slotParameter (slot, Model::slotDelay))),
      pan (m.getParameterName (Model::slotParameter (slot, Model::slotPan))),
      polarity (m.getParameterName (Model::slotParameter (slot, Model::slotPhase))),
      level (m.getParameterName (Model::slotParameter (slot, Model::slotLevel)))
{
}

// The order of the steps matters: the rows must exist before the loops below reach into them,
// children added later lie above earlier ones, and loadParameterState comes last because it
// touches every widget.
ModuleFxIRQuadViewController::ModuleFxIRQuadViewController (ModuleFxIRQuadModel* m, juce::Component* editor,
                                                            const juce::String& name)
    : ModuleViewController (m, editor, name),
      irQuadModel (m),
      onButton (m->getParameterName (Model::onBypass)),
      stereoButton (m->getParameterName (Model::stereoOn)),
      routingDisplay (m->getParameterName (Model::irType)),
      outputKnob (m->getParameterName (Model::outputLevel))
{
    background = QORBIT_IMAGE (FxBackgroundBinImg, bg_fx_irquad_png);
    setSize (background.getWidth(), background.getHeight());
    for (int k = 0; k < numRows; ++k)
        rows[(size_t) k] = std::make_unique<Row> (*m, k);

    // Switches register twice: as button listener for the click itself, and as action listener for
    // the text messages that end in actionListenerCallback.
    const auto placeSwitch = [this] (Tolvex2StateButton& button, juce::Image image, juce::Rectangle<int> bounds)
    {
        button.setImage (image, false);
        button.setBounds (bounds);
        button.addListener (this);
        button.addActionListener (this);
        addAndMakeVisible (button);
    };
    // No listener is added here, because the list arrows work through onClick while the routing
    // and folder buttons register themselves after placement.
    const auto placeKick = [this] (Tolvex2StateKickButton& button, juce::Image image, juce::Rectangle<int> bounds)
    {
        button.setImage (image, false);
        button.setBounds (bounds);
        addAndMakeVisible (button);
    };
    // The reset values passed in (0.5 for delay and pan, 0.2 for output, 1.0 for level) repeat the
    // defaults of the parameter table; change both together.
    const auto placeValue = [this, editor] (juce::Slider& control, juce::Rectangle<int> bounds, double reset)
    {
        control.setBounds (bounds);
        PanelWidgets::setUpValueControl (control, editor, reset);
        control.addListener (this);
        addAndMakeVisible (control);
    };

    placeSwitch (onButton, QORBIT_IMAGE (ButtonBinImg, button_on_square_blackred_2425_2_png), { 7, 6, 24, 25 });
    placeSwitch (stereoButton, QORBIT_IMAGE (ButtonBinImg, button_monostereo_2216_2_png), { 8, 38, 22, 16 });

    auto routingStrip = QORBIT_IMAGE (DisplayBinImg, display_bg_irquad_routing_6759_5_png);
    // The strip holds five frames, one for each routing, matching the index range 0 to 4 used by
    // stepRouting.
    routingDisplay.setImage (routingStrip, 5);
    routingDisplay.setBounds (148, 4, 67, 59);
    addAndMakeVisible (routingDisplay);
    placeKick (routingPrevious, QORBIT_IMAGE (ButtonBinImg, button_up_round_black_2222_2_png), { 215, 11, 22, 22 });
    placeKick (routingNext, QORBIT_IMAGE (ButtonBinImg, button_down_round_black_2222_2_png), { 215, 33, 22, 22 });
    routingPrevious.addListener (this);
    routingNext.addListener (this);

    for (int k = 0; k < numRows; ++k)
    {
        auto& list = rows[(size_t) k]->list;
        list.setEditableText (false);
        list.setJustificationType (juce::Justification::centredLeft);
        list.setColour (juce::ComboBox::textColourId, juce::Colours::white);
        list.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        list.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        // The first list ends at 78 + 96 = 174, exactly where the arrows begin. The other three
        // run to 184 and cover the arrows' ten pixels, so the arrows have to be added after the
        // lists to be seen and clicked.
        list.setBounds (78, listY[k], k == 0 ? 96 : 106, 15);
        list.addListener (this);
        addAndMakeVisible (list);
    }
    // The arrows lie over the wider lists; each steps its own list.
    for (int k = 0; k < numRows; ++k)
    {
        auto& arrow = rows[(size_t) k]->previousFile;
        placeKick (arrow, QORBIT_IMAGE (ButtonBinImg, button_up_arrow_white_0604_2_png), { 174, listY[k], 10, 8 });
        arrow.onClick = [this, k] { stepList (k, false); };
    }
    for (int k = 0; k < numRows; ++k)
    {
        auto& arrow = rows[(size_t) k]->nextFile;
        placeKick (arrow, QORBIT_IMAGE (ButtonBinImg, button_down_arrow_white_0604_2_png), { 174, nextY[k], 10, 8 });
        arrow.onClick = [this, k] { stepList (k, true); };
    }

    const juce::Image slotImages[] { QORBIT_IMAGE (ButtonBinImg, button_irquad_a_2828_2_png),
                                     QORBIT_IMAGE (ButtonBinImg, button_irquad_b_2828_2_png),
                                     QORBIT_IMAGE (ButtonBinImg, button_irquad_c_2828_2_png),
                                     QORBIT_IMAGE (ButtonBinImg, button_irquad_d_2828_2_png) };
    for (int k = 0; k < numRows; ++k)
        placeSwitch (rows[(size_t) k]->on, slotImages[k], { 10, onY[k], 28, 28 });

    const auto knobStrip = QORBIT_IMAGE (KnobBinImg, knob_round_grey_3434_101_png);
    for (int k = 0; k < numRows; ++k)
    {
        auto& delay = rows[(size_t) k]->delay;
        delay.setImage (knobStrip, knobFrames, false);
        placeValue (delay, { 211, knobY[k], 34, 34 }, 0.5);
        // One step of 0.001 moves the delay by 0.4 samples at low rates and 0.8 above, less than
        // one sample either way, so each whole-sample delay can be reached. The middle, 0.5, is no
        // delay: 400 * 0.5 - 200 = 0.
        delay.setRange (0.0, 1.0, 0.001);
        delay.addActionListener (this);
    }
    for (int k = 0; k < numRows; ++k)
    {
        auto& pan = rows[(size_t) k]->pan;
        pan.setImage (knobStrip, knobFrames, false);
        placeValue (pan, { 38, knobY[k], 34, 34 }, 0.5);
        pan.addActionListener (this);
    }
    outputKnob.setImage (knobStrip, knobFrames, false);
    placeValue (outputKnob, { 346, 10, 34, 34 }, 0.2);
    outputKnob.addActionListener (this);

    for (int k = 0; k < numRows; ++k)
    {
        auto& folder = rows[(size_t) k]->folder;
        placeKick (folder, QORBIT_IMAGE (ButtonBinImg, button_round_folder_1618_2_png), { 193, knobY[k], 16, 18 });
        folder.addListener (this);
    }
    for (int k = 0; k < numRows; ++k)
        placeSwitch (rows[(size_t) k]->polarity, QORBIT_IMAGE (ButtonBinImg, button_phase_round_black_1618_2_png),
                     { 193, polarityY[k], 16, 18 });
    const auto handle = QORBIT_IMAGE (SliderBinImg, slider_round_white_1919_1_png);
    for (int k = 0; k < numRows; ++k)
    {
        auto& level = rows[(size_t) k]->level;
        level.setHandleImage (handle);
        // The slider receives the address of the model's irVolAsRatio value rather than its
        // current state, so a change made in the preferences menu needs no call to the sliders.
        // The model's parameter array must stay in place while the sliders use it.
        level.ratioSwitch = m->getAllParameters() + Model::irVolAsRatio;
        placeValue (level, { 72, levelY[k], 120, 19 }, 1.0);
        level.addActionListener (this);
    }

    fileBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Load File Browser", "Load Wav File",
                                                       AppFolders::userMusicFolder().getChildFile ("Tolvex"), "*.wav", 1,
                                                       2, 6, 3, 8, false, false, juce::String());
    fileBrowser->needChangeParentModal (false);
    fileBrowser->addActionListener (this);

    for (int k = 0; k < numRows; ++k)
    {
        auto& picture = rows[(size_t) k]->leftPicture;
        picture.setBounds (248, pictureY[k], IRThumbnail::columns, 25);
        addAndMakeVisible (picture);
    }
    for (int k = 0; k < numRows; ++k)
    {
        auto& picture = rows[(size_t) k]->rightPicture;
        // The right picture takes the same bounds as the left one and is added later, so the two
        // channels are drawn over each other; loadParameterState gives the right one its second
        // colour.
        picture.setBounds (248, pictureY[k], IRThumbnail::columns, 25);
        addAndMakeVisible (picture);
    }

    preferencesButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_prefs_1751_3_png));
    preferencesButton.setBounds (271, 26, 17, 17);
    preferencesButton.setClickingTogglesState (false);
    preferencesButton.setTriggeredOnMouseDown (true);
    preferencesButton.addListener (this);
    addAndMakeVisible (preferencesButton);

    liveSwitchEditor->getSwitch()->addListener (this);
    loadParameterState();
}

ModuleFxIRQuadViewController::~ModuleFxIRQuadViewController()
{
    // The live switch must still exist at this point, since it is dereferenced to take this
    // listener off. Otherwise it could later call a panel that is gone.
    liveSwitchEditor->getSwitch()->removeListener (this);
    fileBrowser->removeActionListener (this);
}

juce::File ModuleFxIRQuadViewController::getSharedFolder() const
{
    // The pointer is read on each call, so a change of the shared folder made elsewhere is seen at
    // once. Until a folder has been handed in, the default under the user's music folder serves.
    return sharedFolder != nullptr ? *sharedFolder : AppFolders::userMusicFolder().getChildFile ("Tolvex");
}

void ModuleFxIRQuadViewController::setNeededControllerFilesArray (juce::Array<juce::File*>* files)
{
    // Only the second entry is used, and a null or shorter array leaves the earlier folder in
    // force. The File is not owned here and must outlive its use by getSharedFolder.
    if (files != nullptr && files->size() > 1)
        sharedFolder = (*files)[1];
}

void ModuleFxIRQuadViewController::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat());
}

//==============================================================================
void ModuleFxIRQuadViewController::showParameter (int parameter)
{
    // The value is read from the model, and each setter below is told not to notify. Otherwise
    // showing a value would run the click or slider handler and start another rebuild of the
    // response.
    const float value = model().getParameter (parameter);
    const auto show = [value] (juce::Button& b) { b.setToggleState (value > 0.5f, juce::dontSendNotification); };
    if (parameter == Model::onBypass)
        return show (onButton);
    if (parameter == Model::stereoOn)
        return show (stereoButton);
    if (parameter == Model::outputLevel)
        return outputKnob.setValue (value, juce::dontSendNotification);
    // Routing and the ratio setting have no case here: routingDisplay is set by its own callers,
    // and the ratio appears only in the preferences menu.
    if (parameter < 4 || parameter >= Model::outputLevel)
        return;
    // Slot parameters come in blocks of six starting at 4. Parameter 23 gives (23 - 4) / 6 = 3 and
    // remainder 1, the polarity of the fourth row.
    auto& row = *rows[(size_t) ((parameter - 4) / 6)];
    switch ((parameter - 4) % 6)
    {
        case Model::slotOn: return show (row.on);
        case Model::slotPhase: return show (row.polarity);
        case Model::slotDelay: return row.delay.setValue (value, juce::dontSendNotification);
        case Model::slotLevel: return row.level.setValue (value, juce::dontSendNotification);
        case Model::slotPan: return row.pan.setValue (value, juce::dontSendNotification);
        // The remaining slot parameter, slotResample, lands here because it has no widget in the
        // row.
        default: return;
    }
}

void ModuleFxIRQuadViewController::loadParameterState()
{
    showParameter (Model::onBypass);
    showParameter (Model::stereoOn);
    const float routing = model().getParameter (Model::irType);
    // Undoes the index * 0.25 of stepRouting: 0.75 becomes 3. Rounding absorbs small errors in a
    // stored value, and the limit keeps the index within the five routings.
    routingIndex = juce::jlimit (0, 4, (int) std::nearbyint (4.0 * (double) routing));
    routingDisplay.setValue (routing);
    for (int k = 0; k < numRows; ++k)
        rows[(size_t) k]->list.setPath (model().getTextParameter (k));
    for (int k = 0; k < numRows; ++k)
    {
        auto& row = *rows[(size_t) k];
        showParameter (Model::slotParameter (k, Model::slotOn));
        showParameter (Model::slotParameter (k, Model::slotPhase));
        // The knob learns the rate before its value, because the same position means different
        // delays: 0.75 is 100 samples at low rates and 200 above.
        row.delay.lowRate = model().isLowRate();
        showParameter (Model::slotParameter (k, Model::slotDelay));
        showParameter (Model::slotParameter (k, Model::slotLevel));
        showParameter (Model::slotParameter (k, Model::slotPan));
    }
    enablePans();
    showParameter (Model::outputLevel);
    for (int k = 0; k < numRows; ++k)
    {
        rows[(size_t) k]->rightPicture.setSecondColour (true);
        redrawPictures (k);
    }

    // The indices are copied into the widgets, so they have to be loaded again after a macro
    // assignment changes. The same widgets receive the macro names in setMacroParameterNames.
    onButton.macroParameterIndex = model().getMacroParameterIndex (Model::onBypass);
    stereoButton.macroParameterIndex = model().getMacroParameterIndex (Model::stereoOn);
    for (int k = 0; k < numRows; ++k)
    {
        rows[(size_t) k]->on.macroParameterIndex = model().getMacroParameterIndex (Model::slotParameter (k, Model::slotOn));
        rows[(size_t) k]->polarity.macroParameterIndex =
            model().getMacroParameterIndex (Model::slotParameter (k, Model::slotPhase));
    }
    outputKnob.macroParameterIndex = model().getMacroParameterIndex (Model::outputLevel);
}

void ModuleFxIRQuadViewController::setParameterAutomated (int, float)
{
    // Both arguments are ignored. Every parameter with a macro index above 0 is shown afresh from
    // the model, so one macro that drives several parameters updates all their widgets. Routing
    // and ratio are left out because showParameter does nothing for them.
    for (int parameter = 0; parameter < Model::numParameters; ++parameter)
        if (parameter != Model::irType && parameter != Model::irVolAsRatio && model().getMacroParameterIndex (parameter) > 0)
            showParameter (parameter);
}

void ModuleFxIRQuadViewController::setMacroParameterNames (juce::StringArray* names)
{
    onButton.macroParameterNames = names;
    stereoButton.macroParameterNames = names;
    for (auto& row : rows)
    {
        row->on.macroParameterNames = names;
        row->polarity.macroParameterNames = names;
    }
    outputKnob.macroParameterNames = names;
}

void ModuleFxIRQuadViewController::enablePans()
{
    // Panning is enabled only in stereo, so this has to run after each load and after each click
    // on the stereo button.
    const bool stereo = model().getParameter (Model::stereoOn) > 0.5f;
    for (auto& row : rows)
        row->pan.setEnabled (stereo);
}

void ModuleFxIRQuadViewController::redrawPictures (int row)
{
    // Reads what the model has already prepared, so call it after calcParameter or
    // calcTextParameter; earlier it would draw the previous response. Message thread only.
    rows[(size_t) row]->leftPicture.repaintIR (model().getContribution (row, 0));
    rows[(size_t) row]->rightPicture.repaintIR (model().getContribution (row, 1));
}

//==============================================================================
void ModuleFxIRQuadViewController::buttonClicked (juce::Button* button)
{
    // Buttons that stand for no single parameter are sorted out by address first. What remains is
    // looked up by name, and an unknown name is ignored.
    if (button == &routingPrevious || button == &routingNext)
        return stepRouting (button == &routingNext ? 1 : -1);
    if (button == &preferencesButton)
        return showPreferences();
    if (button == liveSwitchEditor->getSwitch())
    {
        applyLiveSwitchClick();
        // The click may have changed the bypass value in the model, so the button is read back
        // from there instead of being toggled.
        onButton.setToggleState (model().getParameter (Model::onBypass) > 0.5f, juce::dontSendNotification);
        return;
    }
    for (int k = 0; k < numRows; ++k)
        if (button == &rows[(size_t) k]->folder)
            return openBrowser (k);

    const int parameter = findParameter (button->getName());
    if (parameter < 0)
        return;
    // Storing comes first, since calcParameter works from the stored value and rebuilds the
    // response on this thread where one is needed. The pictures below are therefore current when
    // they are redrawn.
    model().setParameter (parameter, button->getToggleState() ? 1.0f : 0.0f);
    model().calcParameter (parameter);
    if (parameter == Model::stereoOn)
    {
        // Mono or stereo concerns the contributions of all slots, so every row is redrawn here,
        // while a slot's own switch redraws just its row.
        enablePans();
        for (int k = 0; k < numRows; ++k)
            redrawPictures (k);
    }
    else if (parameter >= 4 && parameter < Model::outputLevel)
    {
        redrawPictures ((parameter - 4) / 6);
    }
}

void ModuleFxIRQuadViewController::sliderValueChanged (juce::Slider* slider)
{
    const int parameter = findParameter (slider->getName());
    if (parameter < 0)
        return;
    model().setParameter (parameter, (float) slider->getValue());
    model().calcParameter (parameter);
    // The upper bound keeps the output level out: (28 - 4) / 6 would be row 4, one past the last.
    if (parameter >= 4 && parameter < Model::outputLevel)
        redrawPictures ((parameter - 4) / 6);
}

void ModuleFxIRQuadViewController::stepRouting (int step)
{
    const int old = routingIndex;
    // Adding 5 keeps the left side of the remainder from going negative: from 0 a step back gives
    // 4, and from 4 a step on gives 0.
    routingIndex = (routingIndex + step + 5) % 5;
    const float value = (float) routingIndex * 0.25f;
    routingDisplay.setValue (value);
    model().setParameter (Model::irType, value);
    model().calcParameter (Model::irType);
    // The report carries the indices 0 to 4, not the stored value of 0 to 1. It does not match the
    // prefixes that actionListenerCallback sends on directly, so it leaves through
    // forwardWidgetReport.
    actionListenerCallback ("PopupMenuNumber paramName:" + juce::String (model().getParameterName (Model::irType))
                            + " oldValue:" + juce::String (old) + " curValue:" + juce::String (routingIndex));
}

void ModuleFxIRQuadViewController::stepList (int row, bool next)
{
    auto& list = rows[(size_t) row]->list;
    const int i = list.getSelectedItemIndex();
    const int n = list.getItems().getNumItems();
    // The list stops at its ends and does not wrap. With nothing selected the index is -1, and
    // either arrow picks the first item; in an empty list the test below rejects both results.
    const int q = next ? (i < n - 1 ? i + 1 : n - 1) : (i >= 2 ? i - 1 : 0);
    // Only the selection changes here. The source is loaded once the list reports the change and
    // comboBoxCustomChanged runs.
    if (q != i && q >= 0 && q < n)
        list.setSelectedItemIndex (q, juce::sendNotificationAsync);
}

void ModuleFxIRQuadViewController::comboBoxCustomChanged (ComboBoxCustom* box)
{
    for (int k = 0; k < numRows; ++k)
    {
        auto& list = rows[(size_t) k]->list;
        if (box != &list)
            continue;
        const auto chosen = list.getPathFile();
        if (chosen.isEmpty())
            return;
        const auto folder = folderOf (chosen);
        // The special words have no folder, so the shared one is reported with them; a real file
        // brings its own.
        loadSource (k, chosen, (folder == juce::File() ? getSharedFolder() : folder).getFullPathName());
        return;
    }
}

void ModuleFxIRQuadViewController::loadSource (int row, const juce::String& path, const juce::String& folder)
{
    // The old text must be fetched before setTextParameter replaces it, because the report names
    // both. The response is then rebuilt before the pictures are redrawn.
    const auto old = model().getTextParameter (row);
    model().setTextParameter (row, path);
    model().calcTextParameter (row);
    redrawPictures (row);
    sendParamChanged ("LoadIRFile paramName:" + juce::String (model().getTextParameterName (row)) + " oldText:" + old
                      + " curText:" + path + " setLastFolder path:" + folder);
}

void ModuleFxIRQuadViewController::openBrowser (int row)
{
    auto start = folderOf (model().getTextParameter (row));
    // Covers slots without a file as well as files whose folder no longer exists.
    if (! start.isDirectory())
        start = getSharedFolder();
    DialogSupport::placeOver (*fileBrowser, pluginEditor, TolvexFileBrowser::width, TolvexFileBrowser::height);
    fileBrowser->setRootDirectory (start);
    fileBrowser->show (browserTags[row]);
    fileBrowser->toFront (true);
}

void ModuleFxIRQuadViewController::browserAnswered (int row, const juce::String& message)
{
    // Everything after the first " path:" is taken, with case ignored, so a file name that
    // contains the same text further on stays whole.
    const auto path = message.fromFirstOccurrenceOf (" path:", false, true);
    loadSource (row, path, folderOf (path).getFullPathName());
    // The file came from outside the list, so the list has to be told which path to show.
    rows[(size_t) row]->list.setPath (path);
}

//==============================================================================
void ModuleFxIRQuadViewController::showPreferences()
{
    const bool ratio = model().getParameter (Model::irVolAsRatio) > 0.5f;
    std::array<bool, numRows> resampling {};
    juce::PopupMenu menu;
    for (int k = 0; k < numRows; ++k)
    {
        resampling[(size_t) k] = model().getParameter (Model::slotParameter (k, Model::slotResample)) > 0.5f;
        // Items 1 to 4 are the slots and 5 is the ratio setting; preferenceChosen decodes these
        // numbers, so both must change together.
        menu.addItem (k + 1, "Match Sample Rate - IR " + juce::String::charToString ((juce::juce_wchar) ('A' + k)), true,
                      resampling[(size_t) k]);
    }
    menu.addSeparator();
    menu.addItem (5, "Set Slider as Ratio", true, ratio);

    // The menu answers later, when the panel may already be closed. The safe pointer is then null
    // and the answer is dropped.
    juce::Component::SafePointer<ModuleFxIRQuadViewController> safe (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (&preferencesButton),
                              juce::ModalCallbackFunction::create (
                                  [safe, ratio, resampling] (int result)
                                  {
                                      if (safe != nullptr)
                                          safe->preferenceChosen (result, ratio, resampling);
                                  }));
}

void ModuleFxIRQuadViewController::preferenceChosen (int result, bool ratio, std::array<bool, numRows> resampling)
{
    // A menu dismissed without a choice answers 0 and changes nothing.
    if (result < 1 || result > numRows + 1)
        return;
    // The states as the menu showed them, even if they changed meanwhile.
    const bool slotItem = result <= numRows;
    // Result 3 means slot 2, so the parameter is 4 + 6 * 2 + 5 = 21, IR3ResampleOn.
    const int parameter = slotItem ? Model::slotParameter (result - 1, Model::slotResample) : (int) Model::irVolAsRatio;
    const bool was = slotItem ? resampling[(size_t) (result - 1)] : ratio;
    model().setParameter (parameter, was ? 0.0f : 1.0f);
    model().calcParameter (parameter);
    if (slotItem)
        redrawPictures (result - 1);
    actionListenerCallback ("PopupMenuBool paramName:" + juce::String (model().getParameterName (parameter)) + " oldValue:"
                            + (was ? "true" : "false") + " curValue:" + (was ? "false" : "true"));
}

// Text messages from the browser, the widgets and this class's own menus meet here. A browser
// answer is consumed and turned into a load, menu switches and list boxes are sent on unchanged,
// and the rest goes to forwardWidgetReport.
void ModuleFxIRQuadViewController::actionListenerCallback (const juce::String& message)
{
    for (int k = 0; k < numRows; ++k)
        if (leadsWith (message, "TolvexFileBrowser okButtonClicked " + juce::String (browserTags[k]) + " openFile"))
            return browserAnswered (k, message);
    if (leadsWith (message, "PopupMenuBool") || leadsWith (message, "ComboBoxCustom"))
        return sendParamChanged (message);
    forwardWidgetReport (message);
}
