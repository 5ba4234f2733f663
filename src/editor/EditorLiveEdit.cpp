// The window's label and MIDI editor listeners, and live edit mode: the mode
// in which the user sets which modules each scene turns on.
#include "editor/PluginEditor.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/processor/HostParameters.h"
#include "plugin/processor/PluginProcessor.h"

namespace
{
// Sent with nothing after it: unlike the tempo and name messages below, it carries no old or new
// value.
constexpr const char* midiCommit = "TolvexMacroMidi paramChanged ";
// The host parameter runs from 0 to 1 and maps linearly onto this range, so 250 is stored as 230 /
// 460 = 0.5.
constexpr float minTempo = 20.0f, maxTempo = 480.0f;

// A box's number text as the commit rules read it: empty is -1.
int numberOf (const juce::String& text)
{
    // The -1 keeps a cleared box apart from a real 0 and puts it outside the accepted 0 to 127.
    return text.isEmpty() ? -1 : text.getIntValue();
}
} // namespace

// Callers first compare the control with the stored mapping, so setting a control to the value
// already stored requests no commit.
void QuorvelOneV2PluginAudioProcessorEditor::requestMidiCommit()
{
    actionListenerCallback (midiCommit);
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    auto& bar = *globalComponent;
    auto* midi = liveSwitchComponent->getMidiEditor();
    if (label == bar.presetMenu.get())
        processor.getPresetSession().presetChanged (0);
    else if (label == bar.bpmLabel.get())
        handleTempoLabelChanged (*label);
    else if (label == midi->getSettings().getMidiTotalBank())
    {
        // Shown as stored: digits beyond the bank range read as its end.
        const int banks = midi->getSettings().getTotalBankValue();
        // Without dontSendNotification this setText would call labelTextChanged again for the same
        // label.
        label->setText (juce::String (banks), juce::dontSendNotification);
        if (banks != processor.getMidiControl().getMapping().getTotalBank())
            requestMidiCommit();
    }
    // Runs for every label, including those handled above; a label that is not a name field
    // matches nothing there and is ignored.
    handleNameLabelChanged (label);
}

void QuorvelOneV2PluginAudioProcessorEditor::handleTempoLabelChanged (juce::Label& label)
{
    // Read before the parameter is set below, since it serves both to restore the label and as the
    // old value in the message.
    const float old = processor.getParameterFromIndex (HostParameters::bpm) * (maxTempo - minTempo) + minTempo;
    const auto number = SafeXml::readNumber (label.getText());
    // A text that is no number changes nothing and leaves no entry.
    if (number.kind != SafeXml::Number::Kind::finite)
    {
        showTempo (label, old);
        return;
    }
    // Out-of-range input is clamped rather than refused: 600 becomes 480, which is shown in the
    // label and sent to the host as 1.0.
    const float t = (float) juce::jlimit ((double) minTempo, (double) maxTempo, number.value);
    showTempo (label, t);
    processor.setParameterNotifyingHostFromIndex (HostParameters::bpm, (t - minTempo) / (maxTempo - minTempo));
    // Both values are tempos in the 20 to 480 range, not the host's 0 to 1 values.
    actionListenerCallback ("LabelNumber paramName:" + label.getName() + " oldValue:" + juce::String (old)
                            + " curValue:" + juce::String (t));
}

void QuorvelOneV2PluginAudioProcessorEditor::handleNameLabelChanged (juce::Label* label)
{
    auto& panel = *liveSwitchComponent;
    auto* midi = panel.getMidiEditor();
    using Group = MidiEditorComponent::Group;
    // Index of the stored name: live switches start at 0, macro switches at 8 and the two
    // expression names at 16, so the second expression label gives 17. Each name can be edited in
    // the panel or in its MIDI editor row, and both labels lead to the same index.
    int index = -1;
    for (int i = 0; i < LiveSwitchComponent::numCells && index < 0; ++i)
    {
        if (label == panel.getLiveSwitch (i)->getLabel() || label == &midi->getRow (Group::liveSwitch, i)->name)
            index = i;
        else if (label == panel.getToggleSwitch (i)->getLabel() || label == &midi->getRow (Group::macroSwitch, i)->name)
            index = 8 + i;
    }
    for (int k = 0; k < 2 && index < 0; ++k)
        if (label == panel.getExpLabel (k) || label == &midi->getRow (Group::macroKnob, k)->name)
            index = 16 + k;
    if (index < 0)
        return;

    // Has to be fetched before setTextParameter overwrites it, or the message would lose the old
    // name.
    const auto old = processor.getTextParameter (index);
    processor.setTextParameter (index, label->getText());
    if (index < 8)
        loadLiveSwitchNames();
    else
        loadMacroParameterNames();
    // Read again after the reload, so the comparison and the message use the text the label holds
    // by then.
    const auto now = label->getText();
    // The name is stored in either case, but while live edit is on only macro switch names send a
    // change message; live switch and expression names do not.
    const bool isToggle = index >= 8 && index < 16;
    if (old != now && (isToggle || ! isLiveEditOn()))
        actionListenerCallback ("TolvexMacroName paramChanged paramName:" + label->getName() + " oldValue:" + old
                                + " curValue:" + now);
}

//==============================================================================
bool QuorvelOneV2PluginAudioProcessorEditor::tolvexMacroMidiParamChanged (int current, juce::String text, bool suppress)
{
    // With current 5, the text "5" is suppressed and the method returns false, while "6" requests
    // a commit and returns true. An empty text counts as unchanged only when current is -1.
    suppress = suppress || current == numberOf (text);
    if (! suppress)
        requestMidiCommit();
    return ! suppress;
}

void QuorvelOneV2PluginAudioProcessorEditor::comboBoxCustomChanged (ComboBoxCustom* box)
{
    // The result says whether the box was one of the general settings, not whether a commit was
    // made, so an unchanged setting still ends the search here.
    if (! handleMidiEditorSettingChanged (box))
        handleMidiRowChanged (box);
}

bool QuorvelOneV2PluginAudioProcessorEditor::handleMidiEditorSettingChanged (ComboBoxCustom* box)
{
    auto* midi = liveSwitchComponent->getMidiEditor();
    auto& midiSettings = midi->getSettings();
    const auto& midiControl = processor.getMidiControl();
    const int index = box->getSelectedItemIndex();
    // While live edit mode is open the assignments stay locked.
    const bool lockRows = midiControl.getFixedMapping().inUse.load() || isLiveEditOn();
    if (box == midiSettings.getMidiInputChannel())
    {
        if (midiControl.getMapping().getMidiInputChannel() != index)
            requestMidiCommit();
    }
    else if (box == midiSettings.getMidiProgramChangeType())
    {
        if (midiControl.getMapping().getProgramChangeType() != index)
        {
            requestMidiCommit();
            midi->disableComponentExceptName (lockRows);
            changeLiveSwitchComponentHeight();
        }
    }
    else if (box == midiSettings.getMidiProgramPerBank())
    {
        // The bank count follows from the programs per bank by integer division: index 3 means 4
        // programs and 32 banks, index 2 means 3 programs and 42. The label is set silently so
        // that labelTextChanged does not request a commit of its own.
        midiSettings.getMidiTotalBank()->setText (juce::String (128 / (index + 1)), juce::dontSendNotification);
        if (midiControl.getMapping().getProgramPerBank() != index + 1)
            requestMidiCommit();
    }
    else if (box == midiSettings.getMidiAutoPresetChange())
    {
        // Applied even when the stored value already matches, so the enabled state of the controls
        // follows the box in both cases.
        midi->disableComponentExceptName (lockRows);
        if (index != (midiControl.getMapping().getAutoPresetChange() ? 1 : 0))
            requestMidiCommit();
    }
    else
    {
        return false;
    }
    return true;
}

void QuorvelOneV2PluginAudioProcessorEditor::handleMidiRowChanged (ComboBoxCustom* box)
{
    auto* midi = liveSwitchComponent->getMidiEditor();
    const auto& midiControl = processor.getMidiControl();
    // During live edit no row change is committed, whichever of the three boxes it comes from.
    const bool editOn = isLiveEditOn();
    for (auto group : MidiEditorComponent::groups)
    {
        for (int row = 0; row < MidiEditorComponent::rowCount (group); ++row)
        {
            // Rows count from 0 within their group, while the MIDI control is asked by slot, so
            // the row number cannot be used directly.
            const int slot = MidiEditorComponent::slotOf (group, row);
            auto& controls = *midi->getRow (group, row);
            if (box == &controls.type)
            {
                if (midiControl.getMidiType (slot) != box->getSelectedItemIndex() && ! editOn)
                    requestMidiCommit();
            }
            else if (box == &controls.channel)
            {
                tolvexMacroMidiParamChanged (midiControl.getMidiChannel (slot), box->getText(), editOn);
            }
            else if (box == &controls.number)
            {
                const int n = numberOf (box->getText());
                // The range is tested before live edit is considered, so an empty box (-1) or 200
                // is put back to the stored assignment even while commits are held.
                if (n < 0 || n > 127)
                {
                    // No valid number: back to the stored assignment.
                    controls.showAssignment (midiControl.getMidiType (slot), midiControl.getMidiChannel (slot),
                                             midiControl.getMidiNumber (slot));
                    if (group == MidiEditorComponent::Group::liveSwitch)
                        loadLiveSwitchNames();
                    else if (group == MidiEditorComponent::Group::other)
                        loadOtherMidiAddress();
                    else
                        loadMacroParameterNames();
                }
                else if (n != midiControl.getMidiNumber (slot) && ! editOn)
                {
                    requestMidiCommit();
                }
            }
            else
            {
                continue;
            }
            // A box belongs to one row only, so the search ends once it has been found, whether or
            // not a commit was requested.
            return;
        }
    }
}

//==============================================================================
void QuorvelOneV2PluginAudioProcessorEditor::openLiveEditMode (int scene)
{
    // Switched on before anything else here and off as the last step of closeLiveEditMode, so the
    // bypass spans the whole mode.
    processor.getMidiControl().setBypassMidiRead (true);
    for (auto* veil : { dummyDisablerGlobal.get(), dummyDisablerFloor.get() })
    {
        // The veils are raised without taking keyboard focus, and before the floor component,
        // which has to end up above them.
        veil->setVisible (true);
        veil->toFront (false);
    }
    // With view type 0 the module list is hidden, so its veil is left down.
    if (settings.running.moduleListViewType != 0)
    {
        dummyDisablerFxList->setVisible (true);
        dummyDisablerFxList->toFront (false);
    }
    // The module views stay usable above their veil: their overlays choose the scene's modules.
    floorComponent->toFront (false);
    floorController->liveSwitches().showLiveSwitchEditor (scene);
    liveSwitchComponent->disableComponentWhileEditLive (true);
    liveSwitchComponent->getMidiEditor()->disableComponentExceptName (true);
}

void QuorvelOneV2PluginAudioProcessorEditor::closeLiveEditMode()
{
    // All three are hidden whatever the current view type, so a list veil raised on opening cannot
    // stay behind.
    for (auto* veil : { dummyDisablerGlobal.get(), dummyDisablerFloor.get(), dummyDisablerFxList.get() })
        veil->setVisible (false);
    floorController->liveSwitches().hideLiveSwitchEditor();
    liveSwitchComponent->disableComponentWhileEditLive (false);
    // Leaving the mode does not always unlock the assignments: a fixed mapping in use keeps them
    // locked.
    const bool fixed = processor.getMidiControl().getFixedMapping().inUse.load();
    liveSwitchComponent->getMidiEditor()->disableComponentExceptName (fixed);
    // The panel enabled every button; a fixed mapping has no file to save.
    liveSwitchComponent->getMidiFileSaveButton()->setEnabled (! fixed);
    processor.getMidiControl().setBypassMidiRead (false);
}
