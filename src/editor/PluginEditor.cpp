/*
 * Assembles the plug-in window and connects its parts to the processor. The constructor creates
 * the views and the helper objects that carry out the window's work, joining them by references
 * and small callbacks, and the two wiring methods name the controls and register listeners. User
 * actions arrive in the listener callbacks and go on to the host parameters, the floor controller
 * or a helper. `resized()` places the children from the running settings and the view scale. The
 * floor controller belongs to the processor and outlives the window, so the destructor takes back
 * the pointers it was given before the views go.
 */
#include "PluginEditor.h"

#include "editor/EditorLayout.h"
#include "plugin/processor/PluginProcessor.h"
#include "ui/floor/AlertWindowAdapter.h"
#include "ui/floor/FxListMenu.h"

namespace
{
using EditorLayout::roundHalfEven;

} // namespace

// What the undo replay asks of the window: the objects that show what it
// brought back.
struct QuorvelOneV2PluginAudioProcessorEditor::HistoryViews : public EditorHistory::Window
{
    // Keeps only the reference, because the editor is still under construction when this object is
    // made.
    explicit HistoryViews (QuorvelOneV2PluginAudioProcessorEditor& e) : editor (e) {}

    // Each call looks up the editor's member when it is made. These members are filled in later in
    // the editor's constructor, so no replay may run before that has finished.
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

// The order of construction matters: many objects take references to ones made above them by
// dereferencing the owning pointer, so moving a line up can dereference a null pointer. Callbacks
// that capture `this` are less strict, since they reach a member only when called.
QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p)
{
    // Set before any child is made, so that components find it from the start. The default is
    // shared by the whole process, which is why the destructor checks it before clearing it.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    floorController = &processor.getFloorController();
    // `EditorHistory` holds on to this window object, so it has to exist first.
    historyWindow = std::make_unique<HistoryViews> (*this);
    history = std::make_unique<EditorHistory> (processor, *floorController, *historyWindow);
    // Made here and shown below: the slot names show on it.
    liveSwitchComponent = std::make_unique<LiveSwitchComponent> ("liveSwitchComponent_");
    floorComponent = std::make_unique<FloorComponent> ("floorComponent_");
    addAndMakeVisible (*floorComponent);
    slotNames = std::make_unique<SlotNames> (processor.getTextParameters(), processor.getMidiControl(), *liveSwitchComponent, *floorComponent);
    // The controller can have served an earlier window, and the menu it already has is then kept.
    if (floorController->getFxListMenu() == nullptr)
        floorController->setFxListMenu (std::make_unique<FxListMenu>());
    floorController->setAlertFactory (AlertWindowAdapter::factory());
    floorController->setViewportMoveViewL (floorComponent->getViewportMoveViewL());
    floorController->setViewportMoveViewR (floorComponent->getViewportMoveViewR());
    // The controller receives a pointer into `slotNames`, so this follows its construction, and
    // the destructor withdraws it with `setFloorView (nullptr, nullptr)`.
    floorController->setFloorView (floorComponent->getFloorView(), &slotNames->getMacroNames());

    globalComponent = std::make_unique<GlobalComponent> (juce::String(), &processor.getPresetSession().getPresetList(),
                                                         processor.getPresetSession().getMainPresetFolder());
    addAndMakeVisible (*globalComponent);
    wireGlobalBar();
    tuner = std::make_unique<TunerSwitch> (processor.getTunerFeed(), *globalComponent);

    fxListView = std::make_unique<FxListView> (this, floorController);
    addAndMakeVisible (*fxListView);

    iconTrash = std::make_unique<IconTrashView> ("iconTrash_");
    // Added as a child but left hidden, unlike the views added with `addAndMakeVisible()`.
    addChildComponent (*iconTrash);
    iconTrash->addActionListener (floorController);

    // Through the handler, so that a subclass sees what the objects send.
    const auto post = [this] (const juce::String& message) { actionListenerCallback (message); };
    // Takes references to the bar, the trash and the slot names, and must be ready before the next
    // statement hands it to the floor controller.
    controllerLink = std::make_unique<EditorControllerLink> (
        processor.getHistory().getUndoHistory(), *globalComponent, *iconTrash, *slotNames,
        EditorControllerLink::Links { [this] (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) {
                                         processor.getHistory().addXmlHistory (std::move (entry), notifyHost);
                                     },
                                      post });
    floorController->setPluginEditorComponent (this, controllerLink.get());

    // Stays hidden until `resized()` decides from the settings whether the panel is shown. Adding
    // it after the floor puts it in front of the floor.
    addChildComponent (*liveSwitchComponent);

    // These three are added after the bar, the floor and the browser, so they lie in front of what
    // they cover. They start hidden and are passed to `LiveEditMode` as its veils.
    dummyDisablerGlobal = std::make_unique<DummyDisabler> ("dummyDisablerGlobal_");
    dummyDisablerFloor = std::make_unique<DummyDisabler> ("dummyDisablerFloor_");
    dummyDisablerFxList = std::make_unique<DummyDisabler> ("dummyDisablerFxList_");
    for (auto* d : { dummyDisablerGlobal.get(), dummyDisablerFloor.get(), dummyDisablerFxList.get() })
        addChildComponent (d);

    alerts = std::make_unique<WindowAlerts> (*this, *this);
    settingsFile = std::make_unique<EditorSettingsFile> (*alerts);
    // The stored values are read before `WindowScale` and the file helpers are built on them.
    settingsFile->read();
    // This reference is passed on to the preset files and the file menu, so the settings object
    // has to stay in place for as long as they use it.
    auto& settings = settingsFile->values();
    windowScale = std::make_unique<WindowScale> (
        *this, *settingsFile, *this,
        std::vector<juce::Component*> { globalComponent.get(), floorComponent.get(), fxListView.get(),
                                        liveSwitchComponent.get(), dummyDisablerGlobal.get(), dummyDisablerFloor.get(),
                                        dummyDisablerFxList.get(), iconTrash.get() });
    const auto record = [this] (std::unique_ptr<juce::XmlElement> entry) { history->record (std::move (entry), true); };
    // `mainParameters` is created further down. The lambda captures the window and not the object,
    // so it may be handed out now but must not be called until then.
    const auto showMainState = [this] { mainParameters->show(); };
    // The window is passed twice, once as the component that owns the dialogs and once as the
    // listener for their answers. The processor is reached only through the links.
    presetFiles = std::make_unique<MainPresetFiles> (
        processor.getPresetSession(), processor.getMainFloor(), *floorController, settings, *alerts,
        *globalComponent->presetMenu, *this, *this,
        MainPresetFiles::Links { .hostValue = [this] (int index) { return processor.getHostParameters().getParameterFromIndex (index); },
                                 .resetMainPreset = [this] { processor.resetMainPreset(); },
                                 .showMainState = showMainState,
                                 .record = record });
    // Shares `showMainState` and `record` with the preset files, so both kinds of file refresh the
    // same views and enter the same history. Its lock link can only switch the lock on; the file
    // menu below can switch it both ways.
    midiSettingFiles = std::make_unique<MidiSettingFiles> (
        processor.getPresetSession(), processor.getMidiControl(), *alerts,
        *liveSwitchComponent->getMidiSettingPathLabel(), *this, *this,
        MidiSettingFiles::Links { .lockMidiSettings = [this] { processor.getControls().setLockMidiSettings (true); },
                                  .showMainState = showMainState,
                                  .record = record });
    // Holds references to the preset files and the window scale, so it is made after them and
    // released before them in the destructor.
    fileMenu = std::make_unique<FileMenu> (
        *presetFiles, *windowScale, settings, *alerts, *globalComponent->fileButton,
        *liveSwitchComponent->getLockMidiSettingButton(),
        FileMenu::Locks { .inputChannel = [this] { return processor.getControls().getLockInputChannel(); },
                          .lockInputChannel = [this] (bool lock) { processor.getControls().setLockInputChannel (lock); },
                          .midiSettings = [this] { return processor.getControls().getLockMidiSettings(); },
                          .lockMidiSettings = [this] (bool lock) { processor.getControls().setLockMidiSettings (lock); } });
    // The parameter is read anew at each call, so the menu sees changes made by the host, and a
    // choice goes out through the notifying setter.
    inputChannelMenu = std::make_unique<InputChannelMenu> (
        *globalComponent->inputChannelButton,
        InputChannelMenu::Parameter {
            .value = [this] { return processor.getHostParameters().getParameterFromIndex (HostParameters::inputChannel); },
            .set = [this] (float value) { processor.getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::inputChannel, value); } },
        *this);
    aboutBox = std::make_unique<AboutBox> (*this);
    // One pair of accessors shared by the scenes, the tempo display and the main parameter view.
    // They take the parameter index and keep no value of their own.
    const HostParameterAccess parameters { [this] (int i) { return processor.getHostParameters().getParameterFromIndex (i); },
                                           [this] (int i, float value) { processor.getHostParameters().setParameterNotifyingHostFromIndex (i, value); } };
    // The last argument asks the running settings each time, so a change of the list view while
    // the window is open is noticed.
    liveEdit = std::make_unique<LiveEditMode> (processor.getMidiControl(), floorController->liveSwitches(), *liveSwitchComponent,
                                               *floorComponent,
                                               LiveEditMode::Veils { *dummyDisablerGlobal, *dummyDisablerFloor, *dummyDisablerFxList },
                                               [this] { return settingsFile->values().running.moduleListViewType != 0; });
    // The live edit state is passed as a callback, while the scenes below need the `LiveEditMode`
    // object itself and so must come after it.
    midiAssignments = std::make_unique<MidiAssignmentEditor> (
        processor.getMidiControl(), processor.getPresetSession(), *history, *liveSwitchComponent, *slotNames,
        MidiAssignmentEditor::Links { [this] { return processor.getControls().getLockMidiSettings(); },
                                      [this] (bool lock) { processor.getControls().setLockMidiSettings (lock); },
                                      [this] { return liveEdit->isOn(); }, post });
    scenes = std::make_unique<LiveSwitchScenes> (
        *liveSwitchComponent, floorController->liveSwitches(), processor.getMainFloor(), processor.getPresetSession(), *history,
        *liveEdit, LiveSwitchScenes::Links { parameters, [this] { processor.getSceneRequests().allowImmediateSceneChange(); }, post });
    macroGestures = std::make_unique<MacroGestures> (*liveSwitchComponent, processor.getMainFloor(), post);
    tempo = std::make_unique<TempoDisplay> (processor.getTapTempo(), *globalComponent->bpmLabel, *globalComponent->hostBpmLabel,
                                            TempoDisplay::Links { parameters, [this] { return processor.getControls().getCurrentTempo(); }, post });
    // Built last of the helpers because its parts include the MIDI assignments and the tempo
    // display.
    mainParameters = std::make_unique<MainParametersView> (
        parameters, processor.getPresetSession(),
        MainParametersView::Parts { *globalComponent, *liveSwitchComponent, *slotNames, *midiAssignments, *tempo },
        [this] { controllerLink->checkUndoRedoAvailable(); });
    // Has to wait for `macroGestures`: the wiring passes its raw pointer to the toggles and knobs,
    // and an earlier call would give them null.
    wireLiveSwitchPanel();

    // Any stored value other than 1 counts as swapped. The switch is set without notification, so
    // that restoring the setting does not act like a click.
    liveSwitchComponent->swapRow = settings.running.macroParameterRowType != 1;
    liveSwitchComponent->getSwapRowSwitch()->setToggleState (liveSwitchComponent->swapRow, juce::dontSendNotification);
    // The type box decides the MIDI table's height and whether the bank rows show, so it is set
    // before the window gets its size below.
    liveSwitchComponent->getMidiEditor()->getSettings().getMidiProgramChangeType()->setSelectedItemIndex (
        processor.getMidiControl().getMapping().getProgramChangeType(), juce::dontSendNotification);

    presetFiles->restoreFactoryPresets (false);
    fxListView->createListView();
    windowScale->openAtStoredSize();

    mainParameters->show();
    floorController->loadView();
    windowScale->applyTransform();
    presetFiles->createPresetFolder();
    alerts->showHeldOver();

    // Fires every 50 ms, about 20 times a second, and starts only when the members a tick may use
    // are in place.
    startTimer (50);
}

QuorvelOneV2PluginAudioProcessorEditor::~QuorvelOneV2PluginAudioProcessorEditor()
{
    // Live edit is left through the ordinary message while the views still exist, so closing the
    // window takes the same path as the button.
    if (liveEdit->isOn())
        actionListenerCallback ("Tolvex2StateLiveEditButton closeLiveEditMode");
    // No tick may arrive once the members below start to go.
    stopTimer();
    settingsFile->writeOnClose();
    // A tuner left on would keep the chain muted with no window to unmute it.
    tuner->turnOff();

    // The trash is detached from the controller while both are alive.
    iconTrash->removeActionListener (floorController);
    // From here on the controller, which lives on in the processor, no longer points at this
    // window or at the floor views about to be destroyed.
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
    aboutBox.reset();
    // The file menu refers to the preset files and the window scale, and so goes before both.
    fileMenu.reset();
    inputChannelMenu.reset();
    presetFiles.reset();
    midiSettingFiles.reset();
    // The two file helpers report through the alerts, so these are released after them.
    alerts.reset();
    windowScale.reset();
    liveSwitchComponent.reset();
    dummyDisablerGlobal.reset();
    dummyDisablerFloor.reset();
    dummyDisablerFxList.reset();
    // An open menu could still deliver its result to this window, so menus are closed before the
    // window is gone.
    juce::PopupMenu::dismissAllActiveMenus();
    // Another window may have installed its own default in the meantime, and that one must stay.
    // Ours has to be withdrawn, because it is a member and is destroyed with the window.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::wireGlobalBar()
{
    auto& bar = *globalComponent;
    // The controls carry the names of host parameters 0 to 6, so the component's name tells which
    // parameter it stands for. The names come from the parameter list, which keeps the two in
    // step.
    bar.onButton->setName (processor.getHostParameters().getParameterNameFromIndex (0));
    bar.inputChannelButton->setName (processor.getHostParameters().getParameterNameFromIndex (1));
    bar.inputKnob->setName (processor.getHostParameters().getParameterNameFromIndex (2));
    bar.outputKnob->setName (processor.getHostParameters().getParameterNameFromIndex (3));
    bar.limiterButton->setName (processor.getHostParameters().getParameterNameFromIndex (4));
    bar.syncButton->setName (processor.getHostParameters().getParameterNameFromIndex (5));
    bar.bpmLabel->setName (processor.getHostParameters().getParameterNameFromIndex (6));

    // The buttons have different classes, so the list spells out the common base type.
    for (juce::Button* b : std::initializer_list<juce::Button*> {
             bar.onButton.get(), bar.fileButton.get(), bar.previousPresetButton.get(), bar.nextPresetButton.get(),
             bar.undoButton.get(), bar.redoButton.get(), bar.inputChannelButton.get(), bar.limiterButton.get(),
             bar.syncButton.get(), bar.tapTempoButton.get(), bar.aboutButton.get(), bar.tunerButton.get() })
        b->addListener (this);
    // These three are registered a second time for their action messages, in addition to the
    // button callbacks above.
    for (auto* s : { bar.onButton.get(), bar.limiterButton.get(), bar.syncButton.get() })
        s->addActionListener (this);
    for (auto* k : { bar.inputKnob.get(), bar.outputKnob.get() })
    {
        // The value arrives through `sliderValueChanged()`, while the knob's other messages go to
        // `actionListenerCallback()`.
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
    // The boxes and buttons of a row carry the MIDI slot's name, and the name label carries the
    // text parameter's. With an empty text the label gets neither a name nor a listener.
    auto listenRow = [this, midi] (MidiEditorComponent::Group group, int row, const juce::String& slot, const juce::String& text) {
        // The row must lie inside its group, since `getRow()` returns null for any other and the
        // result is dereferenced at once.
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

    // The three radios share the name of parameter 7, so the name alone does not tell them apart.
    for (int k = 0; k < 3; ++k)
    {
        auto* radio = panel.getSwitchRadio (k);
        radio->setName (processor.getHostParameters().getParameterNameFromIndex (7));
        // Action messages go straight to the floor controller, while the window hears the plain
        // button callbacks.
        radio->addActionListener (floorController);
        radio->addListener (this);
    }
    // Cell i serves scene slot i and toggle slot 8 + i: cell 3 gets slots 3 and 11. The offset
    // works only while there are no more than eight cells, or the two ranges would overlap.
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
    {
        auto* scene = panel.getLiveSwitch (i);
        scene->setName (slotName (i));
        scene->setIndex (i);
        scene->addActionListener (floorController);
        scene->addListener (this);
        scene->getLabel()->setName (textName (i));
        scene->getLabel()->addListener (this);
        // The table row gets the same slot and text names as the switch, so an edit in either
        // place refers to the same target.
        listenRow (MidiEditorComponent::Group::liveSwitch, i, slotName (i), textName (i));

        auto* toggle = panel.getToggleSwitch (i);
        toggle->setName (slotName (8 + i));
        // The helper is a raw pointer to an object the editor owns, and the same one serves the
        // toggles and both knobs.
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
        // The caption is a separate component, so the knob has to be told which label belongs to
        // it.
        knob->setLabel (panel.getExpLabel (k));
        knob->addActionListener (floorController);
        knob->addListener (this);
        panel.getExpLabel (k)->setName (textName (16 + k));
        panel.getExpLabel (k)->addListener (this);
        listenRow (MidiEditorComponent::Group::macroKnob, k, slotName (16 + k), textName (16 + k));
    }
    // The order must follow the slots from 28 on: "TAP TEMPO" at index 2 belongs to slot 30.
    const char* otherNames[] = { "PREVIOUS PRESET", "NEXT PRESET", "TAP TEMPO", "TUNER" };
    for (int j = 0; j < 4; ++j)
    {
        midi->getRow (MidiEditorComponent::Group::other, j)->name.setText (otherNames[j], juce::dontSendNotification);
        // The empty text keeps these fixed captions from being treated as text parameters.
        listenRow (MidiEditorComponent::Group::other, j, slotName (28 + j), {});
    }
    for (juce::Button* b : { (juce::Button*) panel.getLockMidiSettingButton(), panel.getMidiFileSaveButton(),
                             panel.getMidiFileLoadButton(), panel.getMidiFileDeleteButton() })
        b->addListener (this);
    auto& midiSettings = midi->getSettings();
    // These four boxes keep the names they have, unlike those in the rows, so a handler has to
    // tell them apart by pointer.
    for (auto* box : { midiSettings.getMidiInputChannel(), midiSettings.getMidiProgramChangeType(),
                       midiSettings.getMidiProgramPerBank(), midiSettings.getMidiAutoPresetChange() })
        box->addListener (this);
    // The bank count is a label and not a box, so it is registered on its own and reports through
    // the label callback.
    midiSettings.getMidiTotalBank()->addListener (this);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Fills the whole window, so areas that no child covers are still painted.
    g.fillAll (juce::Colour (18, 16, 17));
}

void QuorvelOneV2PluginAudioProcessorEditor::resized()
{
    // A size change can arrive while the window is being built or taken down. `windowScale` is
    // made after everything used below, and `globalComponent` is the first view released, so
    // testing these two covers both ends.
    if (globalComponent == nullptr || windowScale == nullptr)
        return;
    auto& running = settingsFile->values().running;
    const double s = windowScale->getViewScale();
    const int L = running.moduleListViewType;
    const int M = running.macroParameterViewType;
    // The base height is unscaled, as the minimum size at the end of this method shows, where it
    // is multiplied by the scale.
    const int H = windowScale->baseHeight();
    const int W = EditorLayout::layoutWidth (getWidth(), s);
    const int y0 = EditorLayout::verticalOffset (getHeight(), H, s);
    const auto place = EditorLayout::place (L, M, W, y0);

    globalComponent->setVisible (true);
    globalComponent->setOrientation (false);
    globalComponent->setBounds (place.bar);

    // The veil is a child of the window and not of the browser, so hiding the browser does not
    // hide it. Left visible, it would go on covering its old area.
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
        // Called explicitly because `setBounds()` triggers a layout only when the size changes.
        // Content that changed while the size stayed the same would otherwise keep its old
        // arrangement.
        liveSwitchComponent->resized();
    }

    floorComponent->setBounds (place.floor);
    iconTrash->setBounds (place.trash);
    // The veils take the rectangles of what they cover even while hidden, so they fit as soon as
    // they are shown.
    dummyDisablerGlobal->setBounds (place.bar);
    dummyDisablerFloor->setBounds (place.floor);
    if (place.browserVisible)
        dummyDisablerFxList->setBounds (place.browser);
    floorController->setInsertViewToBack();

    // The size is stored in window pixels at each layout, so the settings hold the latest one when
    // the destructor writes them.
    running.width = getWidth();
    running.height = getHeight();
    // The minimum grows with the view scale: a base height of 800 at a scale of 1.5 gives 1200.
    running.minWidth = roundHalfEven (EditorLayout::baseWidth * s);
    running.minHeight = roundHalfEven (H * s);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    auto& bar = *globalComponent;
    // The sender is recognised by its address, and a slider that matches none of the four is
    // ignored. The expression knobs use parameters 17 and 18 although their MIDI slots are 16 and
    // 17, so the two numberings must not be mixed. The setter notifies the host, which lets it
    // follow the movement.
    if (slider == bar.inputKnob.get())
        processor.getHostParameters().setParameterNotifyingHostFromIndex (2, (float) slider->getValue());
    else if (slider == bar.outputKnob.get())
        processor.getHostParameters().setParameterNotifyingHostFromIndex (3, (float) slider->getValue());
    else if (slider == liveSwitchComponent->getExpKnob (0))
        processor.getHostParameters().setParameterNotifyingHostFromIndex (17, (float) slider->getValue());
    else if (slider == liveSwitchComponent->getExpKnob (1))
        processor.getHostParameters().setParameterNotifyingHostFromIndex (18, (float) slider->getValue());
}
