#include "PluginEditor.h"

#include "editor/EditorLayout.h"
#include "editor/FactoryPresets.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/processor/PluginProcessor.h"
#include "ui/floor/AlertWindowAdapter.h"
#include "ui/floor/FxListMenu.h"

namespace
{
using EditorLayout::roundHalfEven;

// A message held over when the window that met the failure was closing: the
// next window shows it.
juce::String& pendingReport()
{
    static juce::String text;
    return text;
}

// What the undo replay asks of the window.
class HistoryWindow : public EditorHistory::Window
{
public:
    explicit HistoryWindow (QuorvelOneV2PluginAudioProcessorEditor& e) : editor (e) {}

    void checkUndoRedoAvailable() override { editor.checkUndoRedoAvailable(); }
    void loadLiveSwitchNames() override { editor.loadLiveSwitchNames(); }
    void loadMacroParameterNames() override { editor.loadMacroParameterNames(); }
    void loadOtherMidiAddress() override { editor.loadOtherMidiAddress(); }
    void loadMainParametersState() override { editor.loadMainParametersState(); }
    void showMidiSettings() override { editor.showMidiSettings(); }
    bool isLiveEditOn() override { return editor.getLiveSwitchComponent().getEditLiveSwitch()->getToggleState(); }
    void openLiveEditMode (int scene) override { editor.openLiveEditMode (scene); }
    void closeLiveEditMode() override { editor.closeLiveEditMode(); }

private:
    QuorvelOneV2PluginAudioProcessorEditor& editor;
};
} // namespace

QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    for (int i = 0; i < 20; ++i)
        macroParameterNames.add ({});

    appleM1Host = juce::SystemStats::getCpuModel() == "Apple M1"
                  && (juce::PluginHostType().isLogic() || juce::PluginHostType().isGarageBand()
                      || juce::PluginHostType().isMainStage());

    floorController = &processor.getFloorController();
    historyWindow = std::make_unique<HistoryWindow> (*this);
    history = std::make_unique<EditorHistory> (processor, *floorController, *historyWindow);
    floorComponent = std::make_unique<FloorComponent> ("floorComponent_");
    addAndMakeVisible (*floorComponent);
    if (floorController->getFxListMenu() == nullptr)
        floorController->setFxListMenu (std::make_unique<FxListMenu>());
    floorController->setAlertFactory (AlertWindowAdapter::factory());
    floorController->setViewportMoveViewL (floorComponent->getViewportMoveViewL());
    floorController->setViewportMoveViewR (floorComponent->getViewportMoveViewR());
    floorController->setFloorView (floorComponent->getFloorView(), &macroParameterNames);
    floorController->setPluginEditorComponent (this);

    globalComponent = std::make_unique<GlobalComponent> (juce::String(), &processor.getPresetSession().getPresetList(),
                                                         processor.getPresetSession().getMainPresetFolder());
    addAndMakeVisible (*globalComponent);
    wireGlobalBar();
    {
        auto& engine = ModuleTunerModel::of (processor.getTunerFeed().getEngine());
        auto view = std::make_unique<ModuleTunerViewController> (&engine, "tunerView");
        tunerView = view.get();
        globalComponent->setTunerView (std::move (view));
    }

    fxListView = std::make_unique<FxListView> (this, floorController);
    addAndMakeVisible (*fxListView);

    iconTrash = std::make_unique<IconTrashView> ("iconTrash_");
    addChildComponent (*iconTrash);
    iconTrash->addActionListener (floorController);

    liveSwitchComponent = std::make_unique<LiveSwitchComponent> ("liveSwitchComponent_");
    addChildComponent (*liveSwitchComponent);
    wireLiveSwitchPanel();

    dummyDisablerGlobal = std::make_unique<DummyDisabler> ("dummyDisablerGlobal_");
    dummyDisablerFloor = std::make_unique<DummyDisabler> ("dummyDisablerFloor_");
    dummyDisablerFxList = std::make_unique<DummyDisabler> ("dummyDisablerFxList_");
    for (auto* d : { dummyDisablerGlobal.get(), dummyDisablerFloor.get(), dummyDisablerFxList.get() })
        addChildComponent (d);

    readSetting();
    liveSwitchComponent->swapRow = settings.running.macroParameterRowType != 1;
    liveSwitchComponent->getSwapRowSwitch()->setToggleState (liveSwitchComponent->swapRow, juce::dontSendNotification);
    liveSwitchComponent->getMidiEditor()->getSettings().getMidiProgramChangeType()->setSelectedItemIndex (
        processor.getMidiControl().getMapping().getProgramChangeType(), juce::dontSendNotification);

    restoreDefaultPreset (false);
    fxListView->createListView();

    // Taken first: every layout pass records the size it found.
    const int storedWidth = settings.running.width;
    const int minW = roundHalfEven (EditorLayout::baseWidth * viewScale);
    const int h = roundHalfEven (baseHeight() * viewScale);
    setResizable (true, true);
    setResizeLimits (minW, h, EditorLayout::maxWindowSize, h);
    setSize (juce::jlimit (minW, EditorLayout::maxWindowSize, storedWidth), h);

    loadMainParametersState();
    floorController->loadView();
    transformSize ((float) viewScale);
    createPresetFolder();

    if (pendingReport().isNotEmpty())
        report (std::exchange (pendingReport(), {}));

    constructed = true;
    lastHostTempo = 0.0f;
    startTimer (50);
}

QuorvelOneV2PluginAudioProcessorEditor::~QuorvelOneV2PluginAudioProcessorEditor()
{
    if (liveSwitchComponent->getEditLiveSwitch()->getToggleState())
        actionListenerCallback ("Tolvex2StateLiveEditButton closeLiveEditMode");
    stopTimer();
    writeSetting();
    // A tuner left on would keep the chain muted with no window to unmute it.
    tunerView->setVisibleAndMuteTuner (false);
    processor.getTunerFeed().setOn (false);
    tunerView = nullptr;

    iconTrash->removeActionListener (floorController);
    floorController->setPluginEditorComponent (nullptr);
    floorController->setViewportMoveViewL (nullptr);
    floorController->setViewportMoveViewR (nullptr);
    floorController->setFloorView (nullptr, nullptr);

    // Children go before anything they may call back into; pending async
    // messages to a child check a safe pointer and find it gone.
    globalComponent.reset();
    fxListView.reset();
    iconTrash.reset();
    floorComponent.reset();
    closeAboutBox();
    saveFileBrowser.reset();
    midiSettingBrowser.reset();
    alertComponent.reset();
    messageAlert.reset();
    customSizeComponent.reset();
    liveSwitchComponent.reset();
    dummyDisablerGlobal.reset();
    dummyDisablerFloor.reset();
    dummyDisablerFxList.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::wireGlobalBar()
{
    auto& bar = *globalComponent;
    bar.onButton->setName (processor.getParameterNameFromIndex (0));
    bar.inputChannelButton->setName (processor.getParameterNameFromIndex (1));
    bar.inputKnob->setName (processor.getParameterNameFromIndex (2));
    bar.outputKnob->setName (processor.getParameterNameFromIndex (3));
    bar.limiterButton->setName (processor.getParameterNameFromIndex (4));
    bar.syncButton->setName (processor.getParameterNameFromIndex (5));
    bar.bpmLabel->setName (processor.getParameterNameFromIndex (6));

    for (juce::Button* b : std::initializer_list<juce::Button*> {
             bar.onButton.get(), bar.fileButton.get(), bar.previousPresetButton.get(), bar.nextPresetButton.get(),
             bar.undoButton.get(), bar.redoButton.get(), bar.inputChannelButton.get(), bar.limiterButton.get(),
             bar.syncButton.get(), bar.tapTempoButton.get(), bar.aboutButton.get(), bar.tunerButton.get() })
        b->addListener (this);
    for (auto* s : { bar.onButton.get(), bar.limiterButton.get(), bar.syncButton.get() })
        s->addActionListener (this);
    for (auto* k : { bar.inputKnob.get(), bar.outputKnob.get() })
    {
        k->addListener (this);
        k->addActionListener (this);
    }
    bar.presetMenu->addListener (this);
    bar.bpmLabel->addListener (this);
}

void QuorvelOneV2PluginAudioProcessorEditor::wireLiveSwitchPanel()
{
    auto& panel = *liveSwitchComponent;
    auto* midi = panel.getMidiEditor();
    auto slotName = [] (int slot) { return MidiMapping::getMidiParameterName (slot); };
    auto textName = [this] (int i) { return juce::String (processor.getTextParameterName (i)); };
    auto listenRow = [this, midi] (MidiEditorComponent::Group group, int row, const juce::String& slot, const juce::String& text) {
        auto& controls = *midi->getRow (group, row);
        if (text.isNotEmpty())
        {
            controls.name.setName (text);
            controls.name.addListener (this);
        }
        for (auto* box : { &controls.type, &controls.channel, &controls.number })
        {
            box->setName (slot);
            box->addListener (this);
        }
        for (juce::Button* b : { (juce::Button*) &controls.learn, (juce::Button*) &controls.clear })
        {
            b->setName (slot);
            b->addListener (this);
        }
    };

    for (int k = 0; k < 3; ++k)
    {
        auto* radio = panel.getSwitchRadio (k);
        radio->setName (processor.getParameterNameFromIndex (7));
        radio->addActionListener (floorController);
        radio->addListener (this);
    }
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        auto* scene = panel.getLiveSwitch (i);
        scene->setName (slotName (i));
        scene->setIndex (i);
        scene->addActionListener (floorController);
        scene->addListener (this);
        scene->getLabel()->setName (textName (i));
        scene->getLabel()->addListener (this);
        listenRow (MidiEditorComponent::Group::liveSwitch, i, slotName (i), textName (i));

        auto* toggle = panel.getToggleSwitch (i);
        toggle->setName (slotName (8 + i));
        toggle->setTolvexMouseHelper (this);
        toggle->addActionListener (floorController);
        toggle->addListener (this);
        toggle->getLabel()->setName (textName (8 + i));
        toggle->getLabel()->addListener (this);
        listenRow (MidiEditorComponent::Group::macroSwitch, i, slotName (8 + i), textName (8 + i));
    }
    panel.getEditLiveSwitch()->addListener (this);
    panel.getSwapRowSwitch()->addListener (this);
    for (int k = 0; k < 2; ++k)
    {
        auto* knob = panel.getExpKnob (k);
        knob->setName (slotName (16 + k));
        knob->setTolvexMouseHelper (this);
        knob->setLabel (panel.getExpLabel (k));
        knob->addActionListener (floorController);
        knob->addListener (this);
        panel.getExpLabel (k)->setName (textName (16 + k));
        panel.getExpLabel (k)->addListener (this);
        listenRow (MidiEditorComponent::Group::macroKnob, k, slotName (16 + k), textName (16 + k));
    }
    const char* otherNames[] = { "PREVIOUS PRESET", "NEXT PRESET", "TAP TEMPO", "TUNER" };
    for (int j = 0; j < 4; ++j)
    {
        midi->getRow (MidiEditorComponent::Group::other, j)->name.setText (otherNames[j], juce::dontSendNotification);
        listenRow (MidiEditorComponent::Group::other, j, slotName (28 + j), {});
    }
    for (juce::Button* b : { (juce::Button*) panel.getLockMidiSettingButton(), panel.getMidiFileSaveButton(),
                             panel.getMidiFileLoadButton(), panel.getMidiFileDeleteButton() })
        b->addListener (this);
    auto& midiSettings = midi->getSettings();
    for (auto* box : { midiSettings.getMidiInputChannel(), midiSettings.getMidiProgramChangeType(),
                       midiSettings.getMidiProgramPerBank(), midiSettings.getMidiAutoPresetChange() })
        box->addListener (this);
    midiSettings.getMidiTotalBank()->addListener (this);
}

//==============================================================================
juce::File QuorvelOneV2PluginAudioProcessorEditor::getSettingsFile() const
{
    return EditorSettings::fileIn (AppFolders::userMusicFolder());
}

void QuorvelOneV2PluginAudioProcessorEditor::readSetting()
{
    settings.read (getSettingsFile());
    viewScale = settings.viewScale();
}

void QuorvelOneV2PluginAudioProcessorEditor::writeSetting()
{
    const auto file = getSettingsFile();
    if (settings.write (file))
        return;
    const auto text = "The editor settings could not be saved to:\n" + file.getFullPathName();
    // A closing window cannot show a message any more: the next one does.
    if (isTimerRunning() || ! constructed)
        report (text);
    else
        pendingReport() = text;
}

void QuorvelOneV2PluginAudioProcessorEditor::restoreDefaultPreset (bool force)
{
    const auto product = processor.getPresetSession().getMainPresetFolder().getParentDirectory();
    const auto outcome = FactoryPresets::restore (settings.copiedFlags, FactoryPresets::sharedSource(), product, force);
    if (outcome.failed())
        report (FactoryPresets::failureMessage (outcome));
}

void QuorvelOneV2PluginAudioProcessorEditor::createPresetFolder()
{
    const auto product = processor.getPresetSession().getMainPresetFolder().getParentDirectory();
    if (! FactoryPresets::createPresetFolder (product))
        report ("The preset folder could not be created:\n" + product.getChildFile ("Main").getFullPathName());
}

void QuorvelOneV2PluginAudioProcessorEditor::report (const juce::String& text)
{
    messageAlert = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, false, false, juce::String(), false);
    messageAlert->needChangeParentModal (false);
    messageAlert->addActionListener (this);
    messageAlert->setTitle (text);
    DialogSupport::placeOver (*messageAlert, this, TolvexAlertComponent::width, TolvexAlertComponent::height);
    messageAlert->show (1, 4, {});
    messageAlert->toFront (false);
}

//==============================================================================
int QuorvelOneV2PluginAudioProcessorEditor::baseHeight() const
{
    return EditorLayout::baseHeight (settings.running.moduleListViewType, settings.running.macroParameterViewType);
}

void QuorvelOneV2PluginAudioProcessorEditor::transformSize (float scale)
{
    currentTransform = scale;
    const auto t = juce::AffineTransform::scale (scale);
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             globalComponent.get(), floorComponent.get(), fxListView.get(), liveSwitchComponent.get(),
             dummyDisablerGlobal.get(), dummyDisablerFloor.get(), dummyDisablerFxList.get(), iconTrash.get() })
        c->setTransform (t);
}

void QuorvelOneV2PluginAudioProcessorEditor::setViewScale (double scale)
{
    const bool force = getHeight() == roundHalfEven (baseHeight() * viewScale);
    const int layoutWidth = EditorLayout::layoutWidth (getWidth(), viewScale);
    viewScale = scale;
    resizeTransformSize ((float) viewScale, force, layoutWidth);
}

void QuorvelOneV2PluginAudioProcessorEditor::resizeTransformSize (float scale, bool force, int layoutWidth)
{
    transformSize (scale);
    const double s = viewScale;
    const int minW = roundHalfEven (EditorLayout::baseWidth * s);
    const int h = roundHalfEven (baseHeight() * s);
    const int targetW = juce::jlimit (minW, EditorLayout::maxWindowSize, roundHalfEven (layoutWidth * s));
    // Limits first, so the new size is not held to the old ones.
    setResizeLimits (minW, h, EditorLayout::maxWindowSize, h);
    if (getHeight() != h || force)
        setSize (targetW, h);
    else if (getWidth() == targetW)
        resized();
    else
        setSize (targetW, getHeight());
}

void QuorvelOneV2PluginAudioProcessorEditor::chooseViewSize (int type)
{
    if (type < 0 || type > 3)
        return;
    settings.running.viewSizeType = type;
    setViewScale (settings.viewScale());
}

void QuorvelOneV2PluginAudioProcessorEditor::openCustomSizeWindow()
{
    customSizeComponent = std::make_unique<CustomSizeComponent> ("Tolvex Custom Size Window", false);
    customSizeComponent->needChangeParentModal (false);
    customSizeComponent->addActionListener (this);
    DialogSupport::placeOver (*customSizeComponent, this, CustomSizeComponent::width, CustomSizeComponent::height);
    const auto& sizes = settings.viewSizes;
    customSizeComponent->show ({}, sizes[0], sizes[1], sizes[2], sizes[3]);
    customSizeComponent->toFront (false);
}

void QuorvelOneV2PluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (18, 16, 17));
}

void QuorvelOneV2PluginAudioProcessorEditor::resized()
{
    if (globalComponent == nullptr)
        return;
    const double s = viewScale;
    const int L = settings.running.moduleListViewType;
    const int M = settings.running.macroParameterViewType;
    const int H = baseHeight();
    const int W = EditorLayout::layoutWidth (getWidth(), s);
    const int y0 = EditorLayout::verticalOffset (getHeight(), H, s);
    const auto place = EditorLayout::place (L, M, W, y0);

    globalComponent->setVisible (true);
    globalComponent->setOrientation (false);
    globalComponent->setBounds (place.bar);

    fxListView->setVisible (place.browserVisible);
    if (! place.browserVisible)
        dummyDisablerFxList->setVisible (false);
    else
    {
        fxListView->setOrientation (place.browserVertical);
        fxListView->setBounds (place.browser);
    }

    liveSwitchComponent->setVisible (place.panelVisible);
    if (place.panelVisible)
    {
        liveSwitchComponent->setOrientation (place.panelVertical);
        liveSwitchComponent->setBounds (place.panel);
        liveSwitchComponent->resized();
    }

    floorComponent->setBounds (place.floor);
    iconTrash->setBounds (place.trash);
    dummyDisablerGlobal->setBounds (place.bar);
    dummyDisablerFloor->setBounds (place.floor);
    if (place.browserVisible)
        dummyDisablerFxList->setBounds (place.browser);
    floorController->setInsertViewToBack();

    settings.running.width = getWidth();
    settings.running.height = getHeight();
    settings.running.minWidth = roundHalfEven (EditorLayout::baseWidth * s);
    settings.running.minHeight = roundHalfEven (H * s);
}

void QuorvelOneV2PluginAudioProcessorEditor::changeLiveSwitchComponentHeight()
{
    auto& panel = *liveSwitchComponent;
    auto* midi = panel.getMidiEditor();
    if (panel.isOrientationVertical() && midi->getHeight() >= LiveSwitchComponent::midiStripMinHeight
        && midi->getHeight() != midi->contentHeight())
        panel.resized();
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::showTempo (juce::Label& label, float bpm)
{
    const auto whole = std::round (bpm);
    label.setText (std::abs (bpm - whole) >= 0.005f ? juce::String (bpm, 2) : juce::String ((int) whole),
                   juce::dontSendNotification);
}

void QuorvelOneV2PluginAudioProcessorEditor::loadMainParametersState()
{
    auto& bar = *globalComponent;
    auto v = [this] (int i) { return processor.getParameterFromIndex (i); };

    bar.onButton->setToggleState (v (0) != 0.0f, juce::dontSendNotification);
    bar.presetMenu->setSelectedFilePath (processor.getPresetSession().getCurrentPresetPath());
    const char* channels[] = { "INPUT L", "INPUT R", "SUM L+R", "STEREO" };
    bar.inputChannelButton->getLabel()->setText (channels[juce::jlimit (0, 3, roundHalfEven (3.0 * (double) v (1)))],
                                                 juce::dontSendNotification);
    bar.inputChannelButton->repaint();
    bar.inputKnob->setValue (v (2), juce::dontSendNotification);
    bar.outputKnob->setValue (v (3), juce::dontSendNotification);
    bar.limiterButton->setToggleState (v (4) != 0.0f, juce::dontSendNotification);
    bar.syncButton->setToggleState (v (5) != 0.0f, juce::dontSendNotification);
    const bool synced = bar.syncButton->getToggleState();
    bar.tapTempoButton->setEnabled (! synced);
    bar.bpmLabel->setVisible (! synced);
    bar.hostBpmLabel->setVisible (synced);
    showTempo (*bar.bpmLabel, 20.0f + 460.0f * v (6));

    loadLiveSwitchNames();
    loadMacroParameterNames();
    loadOtherMidiAddress();

    auto& panel = *liveSwitchComponent;
    const int mode = juce::jlimit (0, 2, roundHalfEven (2.0 * (double) v (7)));
    panel.getSwitchRadio (mode)->setToggleState (true, juce::dontSendNotification);
    panel.setSwitchViewVisible (mode);
    panel.getLiveSwitch (juce::jlimit (0, 7, roundHalfEven (7.0 * (double) v (8))))->setToggleState (true, juce::dontSendNotification);
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        panel.getToggleSwitch (i)->setToggleState (v (9 + i) > 0.5f, juce::dontSendNotification);
    panel.getExpKnob (0)->setValue (v (17), juce::dontSendNotification);
    panel.getExpKnob (1)->setValue (v (18), juce::dontSendNotification);
    showMidiSettings();
    checkUndoRedoAvailable();
}

void QuorvelOneV2PluginAudioProcessorEditor::loadLiveSwitchNames()
{
    auto& panel = *liveSwitchComponent;
    auto* midi = panel.getMidiEditor();
    const auto& midiControl = processor.getMidiControl();
    juce::StringArray names;
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        names.add (processor.getTextParameter (i));
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        auto* scene = panel.getLiveSwitch (i);
        scene->getLabel()->setText (names[i], juce::dontSendNotification);
        scene->setName (MidiMapping::getMidiParameterName (i));
        scene->setIndex (i);
        scene->setIndexNames (names);
        auto& row = *midi->getRow (MidiEditorComponent::Group::liveSwitch, i);
        row.name.setText (names[i], juce::dontSendNotification);
        row.showAssignment (midiControl.getMidiType (i), midiControl.getMidiChannel (i), midiControl.getMidiNumber (i));
    }
}

void QuorvelOneV2PluginAudioProcessorEditor::loadMacroParameterNames()
{
    auto& panel = *liveSwitchComponent;
    auto* midi = panel.getMidiEditor();
    const auto& midiControl = processor.getMidiControl();
    for (int i = 0; i < 20; ++i)
        macroParameterNames.set (i, processor.getTextParameter (8 + i));
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        panel.getToggleSwitch (i)->getLabel()->setText (macroParameterNames[i], juce::dontSendNotification);
        auto& row = *midi->getRow (MidiEditorComponent::Group::macroSwitch, i);
        row.name.setText (macroParameterNames[i], juce::dontSendNotification);
        row.showAssignment (midiControl.getMidiType (8 + i), midiControl.getMidiChannel (8 + i),
                            midiControl.getMidiNumber (8 + i));
    }
    for (int k = 0; k < 2; ++k)
    {
        panel.getExpLabel (k)->setText (macroParameterNames[8 + k], juce::dontSendNotification);
        auto& row = *midi->getRow (MidiEditorComponent::Group::macroKnob, k);
        row.name.setText (macroParameterNames[8 + k], juce::dontSendNotification);
        row.showAssignment (midiControl.getMidiType (16 + k), midiControl.getMidiChannel (16 + k),
                            midiControl.getMidiNumber (16 + k));
    }
    if (floorComponent != nullptr)
        if (auto* view = floorComponent->getFloorView())
            view->setMacroParameterNames (&macroParameterNames);
}

void QuorvelOneV2PluginAudioProcessorEditor::loadOtherMidiAddress()
{
    auto* midi = liveSwitchComponent->getMidiEditor();
    const auto& midiControl = processor.getMidiControl();
    for (int j = 0; j < 4; ++j)
        midi->getRow (MidiEditorComponent::Group::other, j)->showAssignment (
            midiControl.getMidiType (28 + j), midiControl.getMidiChannel (28 + j), midiControl.getMidiNumber (28 + j));
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    auto& bar = *globalComponent;
    if (slider == bar.inputKnob.get())
        processor.setParameterNotifyingHostFromIndex (2, (float) slider->getValue());
    else if (slider == bar.outputKnob.get())
        processor.setParameterNotifyingHostFromIndex (3, (float) slider->getValue());
    else if (slider == liveSwitchComponent->getExpKnob (0))
        processor.setParameterNotifyingHostFromIndex (17, (float) slider->getValue());
    else if (slider == liveSwitchComponent->getExpKnob (1))
        processor.setParameterNotifyingHostFromIndex (18, (float) slider->getValue());
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::recordMacroParamChange (const juce::String& message)
{
    history->recordMacroChange (message);
}

void QuorvelOneV2PluginAudioProcessorEditor::recordSwitchTypeOrNameChange (const juce::String& message)
{
    history->recordSwitchTypeOrName (message);
}

void QuorvelOneV2PluginAudioProcessorEditor::recordLiveEditMode (const juce::String& message)
{
    history->recordLiveEdit (message);
}

void QuorvelOneV2PluginAudioProcessorEditor::recordMainParamChange (const juce::String& message)
{
    history->recordMainParameter (message);
}

void QuorvelOneV2PluginAudioProcessorEditor::addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    processor.addXmlHistory (std::move (entry), notifyHost);
}

void QuorvelOneV2PluginAudioProcessorEditor::checkUndoRedoAvailable()
{
    globalComponent->undoButton->setEnabled (processor.checkUndoAvailable());
    globalComponent->redoButton->setEnabled (processor.checkRedoAvailable());
}

void QuorvelOneV2PluginAudioProcessorEditor::showTrashIcon()
{
    if (iconTrash == nullptr)
        return;
    iconTrash->toFront (false);
    iconTrash->setVisible (true);
}

void QuorvelOneV2PluginAudioProcessorEditor::hideTrashIcon()
{
    if (iconTrash != nullptr)
        iconTrash->setVisible (false);
}
