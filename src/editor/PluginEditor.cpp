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
} // namespace

// What the undo replay asks of the window: the objects that show what it
// brought back.
struct QuorvelOneV2PluginAudioProcessorEditor::HistoryViews : public EditorHistory::Window
{
    explicit HistoryViews (QuorvelOneV2PluginAudioProcessorEditor& e) : editor (e) {}

    void checkUndoRedoAvailable() override { editor.controllerLink->checkUndoRedoAvailable(); }
    void loadLiveSwitchNames() override { editor.slotNames->showSceneSlots(); }
    void loadMacroParameterNames() override { editor.slotNames->showMacroSlots(); }
    void loadOtherMidiAddress() override { editor.slotNames->showOtherSlots(); }
    void loadMainParametersState() override { editor.mainParameters->show(); }
    void showMidiSettings() override { editor.midiAssignments->showSettings(); }
    bool isLiveEditOn() override { return editor.liveEdit->isOn(); }
    void openLiveEditMode (int scene) override { editor.liveEdit->open (scene); }
    void closeLiveEditMode() override { editor.liveEdit->close(); }

    QuorvelOneV2PluginAudioProcessorEditor& editor;
};

QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    appleM1Host = juce::SystemStats::getCpuModel() == "Apple M1"
                  && (juce::PluginHostType().isLogic() || juce::PluginHostType().isGarageBand()
                      || juce::PluginHostType().isMainStage());

    floorController = &processor.getFloorController();
    historyWindow = std::make_unique<HistoryViews> (*this);
    history = std::make_unique<EditorHistory> (processor, *floorController, *historyWindow);
    // Made here and shown below: the slot names show on it.
    liveSwitchComponent = std::make_unique<LiveSwitchComponent> ("liveSwitchComponent_");
    floorComponent = std::make_unique<FloorComponent> ("floorComponent_");
    addAndMakeVisible (*floorComponent);
    slotNames = std::make_unique<SlotNames> (processor, processor.getMidiControl(), *liveSwitchComponent, *floorComponent);
    if (floorController->getFxListMenu() == nullptr)
        floorController->setFxListMenu (std::make_unique<FxListMenu>());
    floorController->setAlertFactory (AlertWindowAdapter::factory());
    floorController->setViewportMoveViewL (floorComponent->getViewportMoveViewL());
    floorController->setViewportMoveViewR (floorComponent->getViewportMoveViewR());
    floorController->setFloorView (floorComponent->getFloorView(), &slotNames->getMacroNames());

    globalComponent = std::make_unique<GlobalComponent> (juce::String(), &processor.getPresetSession().getPresetList(),
                                                         processor.getPresetSession().getMainPresetFolder());
    addAndMakeVisible (*globalComponent);
    wireGlobalBar();
    tuner = std::make_unique<TunerSwitch> (processor.getTunerFeed(), *globalComponent);

    fxListView = std::make_unique<FxListView> (this, floorController);
    addAndMakeVisible (*fxListView);

    iconTrash = std::make_unique<IconTrashView> ("iconTrash_");
    addChildComponent (*iconTrash);
    iconTrash->addActionListener (floorController);

    // Through the handler, so that a subclass sees what the objects send.
    const auto post = [this] (const juce::String& message) { actionListenerCallback (message); };
    controllerLink = std::make_unique<EditorControllerLink> (
        processor.getUndoHistory(), *globalComponent, *iconTrash, *slotNames,
        EditorControllerLink::Links { [this] (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) {
                                         processor.addXmlHistory (std::move (entry), notifyHost);
                                     },
                                      post });
    floorController->setPluginEditorComponent (this, controllerLink.get());

    addChildComponent (*liveSwitchComponent);

    dummyDisablerGlobal = std::make_unique<DummyDisabler> ("dummyDisablerGlobal_");
    dummyDisablerFloor = std::make_unique<DummyDisabler> ("dummyDisablerFloor_");
    dummyDisablerFxList = std::make_unique<DummyDisabler> ("dummyDisablerFxList_");
    for (auto* d : { dummyDisablerGlobal.get(), dummyDisablerFloor.get(), dummyDisablerFxList.get() })
        addChildComponent (d);

    const HostParameterAccess parameters { [this] (int i) { return processor.getParameterFromIndex (i); },
                                           [this] (int i, float value) { processor.setParameterNotifyingHostFromIndex (i, value); } };
    liveEdit = std::make_unique<LiveEditMode> (processor.getMidiControl(), floorController->liveSwitches(), *liveSwitchComponent,
                                               *floorComponent,
                                               LiveEditMode::Veils { *dummyDisablerGlobal, *dummyDisablerFloor, *dummyDisablerFxList },
                                               [this] { return settings.running.moduleListViewType != 0; });
    midiAssignments = std::make_unique<MidiAssignmentEditor> (
        processor.getMidiControl(), processor.getPresetSession(), *history, *liveSwitchComponent, *slotNames,
        MidiAssignmentEditor::Links { [this] { return processor.getLockMidiSettings(); },
                                      [this] (bool lock) { processor.setLockMidiSettings (lock); },
                                      [this] { return liveEdit->isOn(); }, post });
    scenes = std::make_unique<LiveSwitchScenes> (
        *liveSwitchComponent, floorController->liveSwitches(), processor.getMainFloor(), processor.getPresetSession(), *history,
        *liveEdit, LiveSwitchScenes::Links { parameters, [this] { processor.allowImmediateSceneChange(); }, post });
    macroGestures = std::make_unique<MacroGestures> (*liveSwitchComponent, processor.getMainFloor(), post);
    tempo = std::make_unique<TempoDisplay> (processor.getTapTempo(), *globalComponent->bpmLabel, *globalComponent->hostBpmLabel,
                                            TempoDisplay::Links { parameters, [this] { return processor.getCurrentTempo(); }, post });
    mainParameters = std::make_unique<MainParametersView> (
        parameters, processor.getPresetSession(),
        MainParametersView::Parts { *globalComponent, *liveSwitchComponent, *slotNames, *midiAssignments, *tempo },
        [this] { controllerLink->checkUndoRedoAvailable(); });
    wireLiveSwitchPanel();

    readSetting();
    liveSwitchComponent->swapRow = settings.running.macroParameterRowType != 1;
    liveSwitchComponent->getSwapRowSwitch()->setToggleState (liveSwitchComponent->swapRow, juce::dontSendNotification);
    liveSwitchComponent->getMidiEditor()->getMidiProgramChangeType()->setSelectedItemIndex (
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

    mainParameters->show();
    floorController->loadView();
    transformSize ((float) viewScale);
    createPresetFolder();

    if (pendingReport().isNotEmpty())
        report (std::exchange (pendingReport(), {}));

    constructed = true;
    startTimer (50);
}

QuorvelOneV2PluginAudioProcessorEditor::~QuorvelOneV2PluginAudioProcessorEditor()
{
    if (liveEdit->isOn())
        actionListenerCallback ("Tolvex2StateLiveEditButton closeLiveEditMode");
    stopTimer();
    writeSetting();
    // A tuner left on would keep the chain muted with no window to unmute it.
    tuner->turnOff();

    iconTrash->removeActionListener (floorController);
    floorController->setPluginEditorComponent (nullptr, nullptr);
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
        toggle->setTolvexMouseHelper (macroGestures.get());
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
        knob->setTolvexMouseHelper (macroGestures.get());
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
