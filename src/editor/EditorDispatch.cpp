// The window's one message handler: every dialog answer, every history
// message of its widgets and the live panel messages the floor controller
// passes on arrive here and are routed by their leading sender and verb; and
// the window's label and MIDI editor listeners.

#include "PluginEditor.h"

#include "editor/MessageRoute.h"
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/processor/PluginProcessor.h"

using Handler = void (QuorvelOneV2PluginAudioProcessorEditor::*) (const juce::String&);

// A null verb or modifier matches any word there.
struct QuorvelOneV2PluginAudioProcessorEditor::Route
{
    const char* sender;
    const char* verb;
    const char* modifier;
    Handler handle;
};

using Editor = QuorvelOneV2PluginAudioProcessorEditor;

// The window's own messages; the objects' follow (actionListenerCallback).
const Editor::Route Editor::routes[] = {
    { "CustomSizeComponent", "applyButtonClicked", nullptr, &Editor::applyViewSize },
    { "CustomSizeComponent", "closeButtonClicked", nullptr, &Editor::storeViewSizes },
    { "TolvexFileBrowser", "okButtonClicked", "saveFile", &Editor::savePresetAs },
    { "TolvexAlertComponent", "okButtonClicked", "overwriteComponent_", &Editor::overwritePreset },
    { "TolvexAlertComponent", "okButtonClicked", "alert_", &Editor::deleteAlert },
    { "TolvexFileBrowser", "okButtonClicked", "saveMidiSettingFile", &Editor::saveMidiSettingFile },
    { "TolvexFileBrowser", "okButtonClicked", "loadMidiSettingFile", &Editor::loadMidiSettingFile },
    { "Tolvex2StateKickDeleteButton", "clearMidiSetting", nullptr, &Editor::clearMidiSetting },
};

void Editor::actionListenerCallback (const juce::String& message)
{
    const ActionMessageParts parsed (message);
    for (const auto& route : routes)
        if (MessageRoute { route.sender, route.verb, route.modifier }.matches (parsed))
        {
            (this->*route.handle) (message);
            return;
        }
    // No two of them answer the same sender and verb.
    if (! history->receive (parsed) && ! midiAssignments->receive (parsed))
        scenes->receive (parsed);
}

//==============================================================================
void Editor::labelTextChanged (juce::Label* label)
{
    auto& bar = *globalComponent;
    if (label == bar.presetMenu.get())
        processor.getPresetSession().presetChanged (0);
    else if (label == bar.bpmLabel.get())
        tempo->labelChanged();
    else
        midiAssignments->totalBankChanged (label);
    const auto renamed = slotNames->rename (label, liveEdit->isOn());
    if (renamed.isNotEmpty())
        actionListenerCallback (renamed);
}

void Editor::comboBoxCustomChanged (ComboBoxCustom* box)
{
    midiAssignments->boxChanged (box);
}

//==============================================================================
// View sizes.

namespace
{
constexpr const char* viewSizeKeys[] = { " newViewSize1:", " newViewSize2:", " newViewSize3:", " newViewSize4:" };
}

void Editor::applyViewSize (const juce::String& message)
{
    // The apply message holds one size; without any, the scale is 1.0 and no
    // stored size changes.
    int percent = 100;
    for (int k = 0; k < 4; ++k)
    {
        if (! message.contains (viewSizeKeys[k]))
            continue;
        MessageFieldReader fields (message);
        percent = fields.restInteger (viewSizeKeys[k]);
        settings.running.viewSizeType = k;
        settings.setViewSize (k, percent);
        break;
    }
    setViewScale (juce::jlimit (0.5, 4.0, percent / 100.0));
}

void Editor::storeViewSizes (const juce::String& message)
{
    MessageFieldReader fields (message);
    for (int k = 0; k < 3; ++k)
        settings.setViewSize (k, fields.integer (viewSizeKeys[k], viewSizeKeys[k + 1]));
    settings.setViewSize (3, fields.restInteger (viewSizeKeys[3]));
    writeSetting();
}

//==============================================================================
// The alert that only closes.

void Editor::deleteAlert (const juce::String&)
{
    alertComponent.reset();
}
