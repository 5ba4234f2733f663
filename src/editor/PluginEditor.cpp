#include "PluginEditor.h"

#include "editor/EditorLayout.h"
#include "plugin/processor/PluginProcessor.h"
#include "ui/floor/AlertWindowAdapter.h"
#include "ui/floor/FxListMenu.h"

namespace
{
using EditorLayout::roundHalfEven;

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

    alerts = std::make_unique<WindowAlerts> (*this, *this);
    settingsFile = std::make_unique<EditorSettingsFile> (*alerts);
    settingsFile->read();
    auto& settings = settingsFile->values();
    windowScale = std::make_unique<WindowScale> (
        *this, *settingsFile, *this,
        std::vector<juce::Component*> { globalComponent.get(), floorComponent.get(), fxListView.get(),
                                        liveSwitchComponent.get(), dummyDisablerGlobal.get(), dummyDisablerFloor.get(),
                                        dummyDisablerFxList.get(), iconTrash.get() });
    const auto record = [this] (std::unique_ptr<juce::XmlElement> entry) { history->record (std::move (entry), true); };
    const auto showMainState = [this] { loadMainParametersState(); };
    presetFiles = std::make_unique<MainPresetFiles> (
        processor.getPresetSession(), processor.getMainFloor(), *floorController, settings, *alerts,
        *globalComponent->presetMenu, *this, *this,
        MainPresetFiles::Links { .hostValue = [this] (int index) { return processor.getHostParameters().getParameterFromIndex (index); },
                                 .resetMainPreset = [this] { processor.resetMainPreset(); },
                                 .showMainState = showMainState,
                                 .record = record });
    midiSettingFiles = std::make_unique<MidiSettingFiles> (
        processor.getPresetSession(), processor.getMidiControl(), *alerts,
        *liveSwitchComponent->getMidiSettingPathLabel(), *this, *this,
        MidiSettingFiles::Links { .lockMidiSettings = [this] { processor.getControls().setLockMidiSettings (true); },
                                  .showMainState = showMainState,
                                  .record = record });
    fileMenu = std::make_unique<FileMenu> (
        *presetFiles, *windowScale, settings, *alerts, *globalComponent->fileButton,
        *liveSwitchComponent->getLockMidiSettingButton(),
        FileMenu::Locks { .inputChannel = [this] { return processor.getControls().getLockInputChannel(); },
                          .lockInputChannel = [this] (bool lock) { processor.getControls().setLockInputChannel (lock); },
                          .midiSettings = [this] { return processor.getControls().getLockMidiSettings(); },
                          .lockMidiSettings = [this] (bool lock) { processor.getControls().setLockMidiSettings (lock); } });
    inputChannelMenu = std::make_unique<InputChannelMenu> (
        *globalComponent->inputChannelButton,
        InputChannelMenu::Parameter {
            .value = [this] { return processor.getHostParameters().getParameterFromIndex (HostParameters::inputChannel); },
            .set = [this] (float value) { processor.getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::inputChannel, value); } },
        *this);
    aboutBox = std::make_unique<AboutBox> (*this);

    liveSwitchComponent->swapRow = settings.running.macroParameterRowType != 1;
    liveSwitchComponent->getSwapRowSwitch()->setToggleState (liveSwitchComponent->swapRow, juce::dontSendNotification);
    liveSwitchComponent->getMidiEditor()->getMidiProgramChangeType()->setSelectedItemIndex (
        processor.getMidiControl().getMapping().getProgramChangeType(), juce::dontSendNotification);

    presetFiles->restoreFactoryPresets (false);
    fxListView->createListView();
    windowScale->openAtStoredSize();

    loadMainParametersState();
    floorController->loadView();
    windowScale->applyTransform();
    presetFiles->createPresetFolder();
    alerts->showHeldOver();

    lastHostTempo = 0.0f;
    startTimer (50);
}

QuorvelOneV2PluginAudioProcessorEditor::~QuorvelOneV2PluginAudioProcessorEditor()
{
    if (liveSwitchComponent->getEditLiveSwitch()->getToggleState())
        actionListenerCallback ("Tolvex2StateLiveEditButton closeLiveEditMode");
    stopTimer();
    settingsFile->writeOnClose();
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
    aboutBox.reset();
    fileMenu.reset();
    inputChannelMenu.reset();
    presetFiles.reset();
    midiSettingFiles.reset();
    alerts.reset();
    windowScale.reset();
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
    bar.onButton->setName (processor.getHostParameters().getParameterNameFromIndex (0));
    bar.inputChannelButton->setName (processor.getHostParameters().getParameterNameFromIndex (1));
    bar.inputKnob->setName (processor.getHostParameters().getParameterNameFromIndex (2));
    bar.outputKnob->setName (processor.getHostParameters().getParameterNameFromIndex (3));
    bar.limiterButton->setName (processor.getHostParameters().getParameterNameFromIndex (4));
    bar.syncButton->setName (processor.getHostParameters().getParameterNameFromIndex (5));
    bar.bpmLabel->setName (processor.getHostParameters().getParameterNameFromIndex (6));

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
    auto textName = [this] (int i) { return juce::String (processor.getTextParameters().getTextParameterName (i)); };
    auto listenRow = [this, midi] (MidiEditorComponent::Group group, int row, const juce::String& slot, const juce::String& text) {
        if (auto* name = midi->getName (group, row))
        {
            if (text.isNotEmpty())
            {
                name->setName (text);
                name->addListener (this);
            }
        }
        for (auto* box : { midi->getType (group, row), midi->getChannel (group, row), midi->getNumber (group, row) })
            if (box != nullptr)
            {
                box->setName (slot);
                box->addListener (this);
            }
        for (auto* b : { midi->getLearnButton (group, row), midi->getClearButton (group, row) })
            if (b != nullptr)
            {
                b->setName (slot);
                b->addListener (this);
            }
    };

    for (int k = 0; k < 3; ++k)
    {
        auto* radio = panel.getSwitchRadio (k);
        radio->setName (processor.getHostParameters().getParameterNameFromIndex (7));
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
        midi->getOtherName (j)->setText (otherNames[j], juce::dontSendNotification);
        listenRow (MidiEditorComponent::Group::other, j, slotName (28 + j), {});
    }
    for (juce::Button* b : { (juce::Button*) panel.getLockMidiSettingButton(), panel.getMidiFileSaveButton(),
                             panel.getMidiFileLoadButton(), panel.getMidiFileDeleteButton() })
        b->addListener (this);
    for (auto* box : { midi->getMidiInputChannel(), midi->getMidiProgramChangeType(), midi->getMidiProgramPerBank(),
                       midi->getMidiAutoPresetChange() })
        box->addListener (this);
    midi->getMidiTotalBank()->addListener (this);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (18, 16, 17));
}

void QuorvelOneV2PluginAudioProcessorEditor::resized()
{
    if (globalComponent == nullptr || windowScale == nullptr)
        return;
    auto& running = settingsFile->values().running;
    const double s = windowScale->getViewScale();
    const int L = running.moduleListViewType;
    const int M = running.macroParameterViewType;
    const int H = windowScale->baseHeight();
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

    running.width = getWidth();
    running.height = getHeight();
    running.minWidth = roundHalfEven (EditorLayout::baseWidth * s);
    running.minHeight = roundHalfEven (H * s);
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
    auto v = [this] (int i) { return processor.getHostParameters().getParameterFromIndex (i); };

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
        names.add (processor.getTextParameters().getTextParameter (i));
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        auto* scene = panel.getLiveSwitch (i);
        scene->getLabel()->setText (names[i], juce::dontSendNotification);
        scene->setName (MidiMapping::getMidiParameterName (i));
        scene->setIndex (i);
        scene->setIndexNames (names);
        midi->getLiveSwitchName (i)->setText (names[i], juce::dontSendNotification);
        midi->showRowAssignment (MidiEditorComponent::Group::liveSwitch, i, midiControl.getMidiType (i),
                                 midiControl.getMidiChannel (i), midiControl.getMidiNumber (i));
    }
}

void QuorvelOneV2PluginAudioProcessorEditor::loadMacroParameterNames()
{
    auto& panel = *liveSwitchComponent;
    auto* midi = panel.getMidiEditor();
    const auto& midiControl = processor.getMidiControl();
    for (int i = 0; i < 20; ++i)
        macroParameterNames.set (i, processor.getTextParameters().getTextParameter (8 + i));
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        panel.getToggleSwitch (i)->getLabel()->setText (macroParameterNames[i], juce::dontSendNotification);
        midi->getMacroSwitchName (i)->setText (macroParameterNames[i], juce::dontSendNotification);
        midi->showRowAssignment (MidiEditorComponent::Group::macroSwitch, i, midiControl.getMidiType (8 + i),
                                 midiControl.getMidiChannel (8 + i), midiControl.getMidiNumber (8 + i));
    }
    for (int k = 0; k < 2; ++k)
    {
        panel.getExpLabel (k)->setText (macroParameterNames[8 + k], juce::dontSendNotification);
        midi->getMacroKnobName (k)->setText (macroParameterNames[8 + k], juce::dontSendNotification);
        midi->showRowAssignment (MidiEditorComponent::Group::macroKnob, k, midiControl.getMidiType (16 + k),
                                 midiControl.getMidiChannel (16 + k), midiControl.getMidiNumber (16 + k));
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
        midi->showRowAssignment (MidiEditorComponent::Group::other, j, midiControl.getMidiType (28 + j),
                                 midiControl.getMidiChannel (28 + j), midiControl.getMidiNumber (28 + j));
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    auto& bar = *globalComponent;
    if (slider == bar.inputKnob.get())
        processor.getHostParameters().setParameterNotifyingHostFromIndex (2, (float) slider->getValue());
    else if (slider == bar.outputKnob.get())
        processor.getHostParameters().setParameterNotifyingHostFromIndex (3, (float) slider->getValue());
    else if (slider == liveSwitchComponent->getExpKnob (0))
        processor.getHostParameters().setParameterNotifyingHostFromIndex (17, (float) slider->getValue());
    else if (slider == liveSwitchComponent->getExpKnob (1))
        processor.getHostParameters().setParameterNotifyingHostFromIndex (18, (float) slider->getValue());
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
    processor.getHistory().addXmlHistory (std::move (entry), notifyHost);
}

void QuorvelOneV2PluginAudioProcessorEditor::checkUndoRedoAvailable()
{
    globalComponent->undoButton->setEnabled (processor.getHistory().checkUndoAvailable());
    globalComponent->redoButton->setEnabled (processor.getHistory().checkRedoAvailable());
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
