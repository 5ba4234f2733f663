/*
 * Brings the top bar, the tempo display, the slot names, the live panel and the MIDI settings into
 * line with the host parameters and the session. Values flow one way: buttons, knobs and label
 * texts are set here without notification, so a refresh isn't taken for a user's change. Stepped
 * parameters are scaled, rounded and clamped to an index first.
 */
#include "editor/MainParametersView.h"

#include "editor/EditorLayout.h"
#include "editor/GlobalComponent.h"
#include "editor/LiveSwitchComponent.h"
#include "editor/MidiAssignmentEditor.h"
#include "editor/SlotNames.h"
#include "editor/TempoDisplay.h"
#include "plugin/documents/PresetSession.h"

using EditorLayout::roundHalfEven;

MainParametersView::MainParametersView (HostParameterAccess p, PresetSession& s, Parts ps, std::function<void()> undo)
    : parameters (std::move (p)), session (s), parts (ps), showUndoState (std::move (undo))
{
}

void MainParametersView::show()
{
    auto& bar = parts.bar;
    auto v = [this] (int i) { return parameters.value (i); };

    bar.onButton->setToggleState (v (0) != 0.0f, juce::dontSendNotification);
    bar.presetMenu->setSelectedFilePath (session.getCurrentPresetPath());
    const char* channels[] = { "INPUT L", "INPUT R", "SUM L+R", "STEREO" };
    // Four channels share the range 0 to 1: a value near 0.333 times 3 rounds to 1, "INPUT R". The
    // clamp keeps the index inside the array.
    bar.inputChannelButton->getLabel()->setText (channels[juce::jlimit (0, 3, roundHalfEven (3.0 * (double) v (1)))],
                                                 juce::dontSendNotification);
    bar.inputChannelButton->repaint();
    bar.inputKnob->setValue (v (2), juce::dontSendNotification);
    bar.outputKnob->setValue (v (3), juce::dontSendNotification);
    bar.limiterButton->setToggleState (v (4) != 0.0f, juce::dontSendNotification);
    bar.syncButton->setToggleState (v (5) != 0.0f, juce::dontSendNotification);
    // Read back from the button, so it must follow the line that sets it.
    const bool synced = bar.syncButton->getToggleState();
    bar.tapTempoButton->setEnabled (! synced);
    bar.bpmLabel->setVisible (! synced);
    bar.hostBpmLabel->setVisible (synced);
    parts.tempo.showTempoParameter();

    parts.names.showSceneSlots();
    parts.names.showMacroSlots();
    parts.names.showOtherSlots();

    auto& panel = parts.panel;
    const int mode = juce::jlimit (0, 2, roundHalfEven (2.0 * (double) v (7)));
    // The clamp matters here and for the scene below, since the panel returns null for an index
    // out of range.
    panel.getSwitchRadio (mode)->setToggleState (true, juce::dontSendNotification);
    panel.setSwitchViewVisible (mode);
    panel.getLiveSwitch (juce::jlimit (0, 7, roundHalfEven (7.0 * (double) v (8))))->setToggleState (true, juce::dontSendNotification);
    // Toggles take parameters 9 to 16, and the two knobs follow at 17 and 18.
    for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        panel.getToggleSwitch (i)->setToggleState (v (9 + i) > 0.5f, juce::dontSendNotification);
    panel.getExpKnob (0)->setValue (v (17), juce::dontSendNotification);
    panel.getExpKnob (1)->setValue (v (18), juce::dontSendNotification);
    parts.midi.showSettings();
    showUndoState();
}
