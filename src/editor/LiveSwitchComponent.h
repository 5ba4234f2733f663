#pragma once

#include "editor/MidiEditorComponent.h"
#include "ui/widgets/LivePanelButtons.h"
#include "ui/widgets/TolvexMacroParameterKnob.h"

#include <array>
#include <memory>

// The performer's control surface: a four-by-two grid that shows the eight
// live switch scenes, the eight macro toggles, or scenes 1-4 with toggles
// 5-8 (chosen by three mode radios), the "LIVE EDIT" and "SWAP ROW"
// switches, and the two expression knobs (macro knobs 1 and 2) with their
// names. Standing upright and at least 550 high it also shows the MIDI
// strip: "LOCK MIDI ADDRESS", the MIDI setting file with save, load and
// clear buttons, and the MIDI editor in a scrolling viewport.
//
// It only builds, lays out, shows and enables its children; the window
// names them, listens to them and carries out every click.
class LiveSwitchComponent : public juce::Component
{
public:
    static constexpr int numCells = 8;
    // Upright panels shorter than this show no MIDI strip.
    static constexpr int midiStripMinHeight = 550;

    explicit LiveSwitchComponent (const juce::String& name);
    ~LiveSwitchComponent() override;

    // 0 scenes, 1 toggles, 2 scenes 1-4 with toggles 5-8; any other value
    // hides the grid. "LIVE EDIT" is enabled only where scenes show.
    void setSwitchViewVisible (int mode);

    // Upright side panel (true) or wide strip (false); lay out afterwards.
    void setOrientation (bool isVertical);
    bool isOrientationVertical() const { return vertical; }

    // While the live edit mode is on, everything but the scene buttons (which
    // choose the scene to edit), "LIVE EDIT", "SWAP ROW" and the MIDI editor
    // is disabled, and the scene buttons' setting items are.
    void disableComponentWhileEditLive (bool editing);

    // Null outside the ranges: radios 0 LIVE, 1 TOGGLE, 2 LV / TGL; scenes and
    // toggles 0..7; knobs and their labels 0..1.
    Tolvex2StateTextButton* getSwitchRadio (int i);
    Tolvex2StateLiveButton* getLiveSwitch (int i);
    Tolvex2StateTextButton* getEditLiveSwitch() { return &editLiveSwitch; }
    Tolvex2StateTextButton* getSwapRowSwitch() { return &swapRowSwitch; }
    Tolvex2StateMacroParamButton* getToggleSwitch (int i);
    TolvexMacroParameterKnob* getExpKnob (int i);
    juce::Label* getExpLabel (int i);
    Tolvex2StateTextButton* getLockMidiSettingButton() { return &lockMidiSettingButton; }
    juce::Label* getMidiSettingPathLabel() { return &midiSettingPathLabel; }
    juce::Button* getMidiFileSaveButton() { return &midiFileSaveButton; }
    juce::Button* getMidiFileLoadButton() { return &midiFileLoadButton; }
    juce::Button* getMidiFileDeleteButton() { return &midiFileDeleteButton; }
    MidiEditorComponent* getMidiEditor() { return midiEditor.get(); }
    juce::Viewport* getMidiEditorViewport() { return &midiEditorViewport; }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    // Scenes and toggles 5-8 in the upper row, 1-4 in the lower; the window
    // writes it (settings file, "SWAP ROW") and lays the panel out.
    bool swapRow = false;

private:
    // The wide strip's measures, from its width and height.
    struct StripMeasures
    {
        explicit StripMeasures (const LiveSwitchComponent& panel);
        int u, d, hc, t1, t2, x0, hs;
    };

    void layOutVertical();
    void layOutHorizontal();
    // Places the cell of scene and toggle k.
    void placeCell (int k, juce::Rectangle<int> bounds);
    // The grid row (0 upper, 1 lower) of cell k.
    int gridRow (int k) const { return (k < 4) == swapRow ? 1 : 0; }
    void setMidiStripVisible (bool visible);
    void paintGroove (juce::Graphics& g, int x, int y, int length, bool isVertical) const;
    int columnLeft() const;

    bool vertical = false;

    Tolvex2StateTextButton liveSwitchRadio { "liveSwitchRadio_" };
    Tolvex2StateTextButton toggleSwitchRadio { "toggleSwitchRadio_" };
    Tolvex2StateTextButton liveToggleSwitchRadio { "liveToggleSwitchRadio_" };
    std::array<std::unique_ptr<Tolvex2StateLiveButton>, numCells> liveSwitches;
    Tolvex2StateTextButton editLiveSwitch { "editLiveSwitch_" };
    Tolvex2StateTextButton swapRowSwitch { "swapRowSwitch_" };
    std::array<std::unique_ptr<Tolvex2StateMacroParamButton>, numCells> toggleSwitches;
    TolvexMacroParameterKnob aExpKnob { "aExpKnob_" };
    TolvexMacroParameterKnob bExpKnob { "bExpKnob_" };
    juce::Label aExpLabel { "aExpLabel_" };
    juce::Label bExpLabel { "bExpLabel_" };
    Tolvex2StateTextButton lockMidiSettingButton { "lockMidiSettingButton_" };
    juce::Label midiSettingPathLabel;
    Tolvex2StateKickSaveButton midiFileSaveButton { {} };
    Tolvex2StateKickLoadButton midiFileLoadButton { {} };
    Tolvex2StateKickDeleteButton midiFileDeleteButton { {} };
    juce::Viewport midiEditorViewport;
    // Declared after its viewport, so it goes first.
    std::unique_ptr<MidiEditorComponent> midiEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveSwitchComponent)
};
