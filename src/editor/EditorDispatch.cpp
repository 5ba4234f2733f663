// The window's one message handler: every dialog answer, every history
// message of its widgets and the live panel messages the floor controller
// passes on arrive here and are routed by their leading sender and verb.

#include "PluginEditor.h"

#include "editor/ActionRoutes.h"
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/processor/PluginProcessor.h"

using Editor = QuorvelOneV2PluginAudioProcessorEditor;

// The custom size window's and the file dialogs' answers go to the objects
// that opened them (WindowScale, MainPresetFiles, MidiSettingFiles); the rest
// by this table.
const ActionRoute<Editor> Editor::routes[] = {
    { "Tolvex2StateKickDeleteButton", "clearMidiSetting", nullptr, &Editor::clearMidiSetting },
    { "Tolvex2StateLiveButton", "copyLiveSetting", nullptr, &Editor::changeLiveSetting },
    { "Tolvex2StateLiveButton", "swapLiveSetting", nullptr, &Editor::changeLiveSetting },
    { "Tolvex2StateLiveButton", "saveCurrentLiveSetting", nullptr, &Editor::changeLiveSetting },
    { "PluginProcessor", "midiLearnt", nullptr, &Editor::recordMidiLearn },
    { "TolvexMacroMidi", "paramChanged", nullptr, &Editor::commitMidiEditor },
    { "Tolvex2StateLiveButton", "midiLearn", nullptr, &Editor::learnScene },
    { "Tolvex2StateLiveButton", "midiClear", nullptr, &Editor::clearScene },
    { "Tolvex2StateLiveButton", "allMidiClear", nullptr, &Editor::clearAllScenes },
    { "Tolvex2StateMacroToggleButton", "midiLearn", nullptr, &Editor::learnToggle },
    { "Tolvex2StateMacroToggleButton", "midiClear", nullptr, &Editor::clearToggle },
    { "Tolvex2StateMacroToggleButton", "allMidiClear", nullptr, &Editor::clearAllToggles },
    { "TolvexMacroParameterKnob", "midiLearn", nullptr, &Editor::learnKnob },
    { "TolvexMacroParameterKnob", "midiClear", nullptr, &Editor::clearKnob },
    { "TolvexMacroParameterKnob", "allMidiClear", nullptr, &Editor::clearAllKnobs },
    { "Tolvex2StateOtherMidiButton", "midiLearn", nullptr, &Editor::learnOther },
    { "Tolvex2StateOtherMidiButton", "midiClear", nullptr, &Editor::clearOther },
    { "Tolvex2StateLiveButtonRadio", "paramChanged", nullptr, &Editor::recordMacroParamChange },
    { "TolvexMacroParameterKnob", "paramChanged", nullptr, &Editor::recordMacroParamChange },
    { "Tolvex2StateMacroToggleButton", "paramChanged", nullptr, &Editor::recordMacroParamChange },
    { "TolvexMacroSwitchRadio", "paramChanged", nullptr, &Editor::recordSwitchTypeOrNameChange },
    { "TolvexMacroName", "paramChanged", nullptr, &Editor::recordSwitchTypeOrNameChange },
    { "Tolvex2StateLiveEditButton", "openLiveEditMode", nullptr, &Editor::recordLiveEditMode },
    { "Tolvex2StateLiveEditButton", "closeLiveEditMode", nullptr, &Editor::recordLiveEditMode },
    // The bar's own widgets report "<sender> paramName:<name> oldValue:.. curValue:..".
    { "TolvexKnob", nullptr, nullptr, &Editor::recordMainParamChange },
    { "Tolvex2StateButton", nullptr, nullptr, &Editor::recordMainParamChange },
    { "PopupMenuNumber", nullptr, nullptr, &Editor::recordMainParamChange },
    { "LabelNumber", nullptr, nullptr, &Editor::recordMainParamChange },
};

void Editor::actionListenerCallback (const juce::String& message)
{
    const ActionMessageParts parsed (message);
    if (windowScale->answer (parsed, message) || presetFiles->answer (parsed, message)
        || midiSettingFiles->answer (parsed, message))
        return;
    routeAction (routes, *this, parsed, message);
}

void Editor::recordHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    history->record (std::move (entry), notifyHost);
}

bool Editor::isLiveEditOn()
{
    return liveSwitchComponent->getEditLiveSwitch()->getToggleState();
}

//==============================================================================
// Live switch scenes: copy, swap and store, recorded with every module's
// scene switches before and after.

namespace
{
void liveSettingSide (QuorvelOneV2PluginAudioProcessor& processor, const char* names, const char* filters,
                      juce::XmlElement& entry)
{
    auto* properties = entry.createNewChildElement (names);
    processor.getPresetSession().writeLiveSwitchNameElement (*properties);
    EditorHistory::addLiveSwitchStates (processor.getMainFloor(), *entry.createNewChildElement (filters), false);
}
} // namespace

void Editor::changeLiveSetting (const juce::String& message)
{
    auto entry = std::make_unique<juce::XmlElement> ("LiveSettingChanged");
    liveSettingSide (processor, "OldProperties", "OldFILTER", *entry);

    const auto verb = ActionMessageParts (message).getVerb();
    if (verb == "copyLiveSetting")
        floorController->liveSwitches().copyLiveSwitchCallback (message);
    else if (verb == "swapLiveSetting")
        floorController->liveSwitches().swapLiveSwitchCallback (message);
    else
        floorController->liveSwitches().saveCurrentLiveSwitchCallback (message);

    liveSettingSide (processor, "NewProperties", "NewFILTER", *entry);
    // Live edit mode records the whole session as one step.
    if (! isLiveEditOn())
        recordHistory (std::move (entry), true);
}

//==============================================================================
// MIDI learn, clear and the MIDI editor.

namespace
{
std::unique_ptr<juce::XmlElement> wrapped (const char* tag, std::unique_ptr<juce::XmlElement> content)
{
    auto side = std::make_unique<juce::XmlElement> (tag);
    if (content != nullptr)
        side->addChildElement (content.release());
    return side;
}
} // namespace

void Editor::recordMidiLearn (const juce::String&)
{
    if (isLiveEditOn())
        return;
    const auto& midiControl = processor.getMidiControl();
    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    entry->addChildElement (wrapped ("OldProperties", midiControl.getLastMidiPropertiesElement()).release());
    processor.getControls().setLockMidiSettings (true);
    liveSwitchComponent->getLockMidiSettingButton()->setToggleState (true, juce::dontSendNotification);
    entry->addChildElement (wrapped ("NewProperties", midiControl.getNewMidiPropertiesElement()).release());
    recordHistory (std::move (entry), true);
}

void Editor::commitMidiEditor (const juce::String&)
{
    auto& midiControl = processor.getMidiControl();
    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    entry->addChildElement (wrapped ("OldProperties", midiControl.getMapping().getMidiPropertiesElement()).release());
    liveSwitchComponent->getMidiEditor()->storeInto (midiControl);
    processor.getControls().setLockMidiSettings (true);
    liveSwitchComponent->getLockMidiSettingButton()->setToggleState (true, juce::dontSendNotification);
    entry->addChildElement (wrapped ("NewProperties", midiControl.getMapping().getMidiPropertiesElement()).release());
    recordHistory (std::move (entry), true);
}

void Editor::learnMidi (const juce::String& message, int first, int last)
{
    MessageFieldReader fields (message);
    const auto name = fields.rest (" paramName:");
    for (int slot = first; slot <= last; ++slot)
        if (MidiMapping::getMidiParameterName (slot) == name)
            processor.getMidiControl().setMidiButtonToLearn (true, slot);
}

void Editor::clearMidi (const juce::String& message, int first, int last, bool all)
{
    MessageFieldReader fields (message);
    const auto name = all ? juce::String() : fields.rest (" paramName:");

    auto& midiControl = processor.getMidiControl();
    auto entry = std::make_unique<juce::XmlElement> ("MacroMidiChanged");
    entry->addChildElement (wrapped ("OldProperties", midiControl.getMapping().getMidiPropertiesElement()).release());
    for (int slot = first; slot <= last; ++slot)
        if (all || MidiMapping::getMidiParameterName (slot) == name)
            midiControl.resetMidi (slot);
    if (first <= 7)
        loadLiveSwitchNames();
    else if (first <= 23)
        loadMacroParameterNames();
    else
        loadOtherMidiAddress();
    entry->addChildElement (wrapped ("NewProperties", midiControl.getMapping().getMidiPropertiesElement()).release());
    recordHistory (std::move (entry), true);
}
