/*
 * Locks the window around the scene editor and releases it again. Every call goes to objects owned
 * elsewhere, and no on/off state is kept here: isOn reads the panel's switch, which neither open
 * nor close changes.
 */
#include "editor/LiveEditMode.h"

#include "editor/LiveSwitchComponent.h"
#include "plugin/controller/LiveSwitchMacros.h"
#include "plugin/midi/MidiControl.h"
#include "ui/floor/FloorComponent.h"

LiveEditMode::LiveEditMode (MidiControl& m, LiveSwitchMacros& s, LiveSwitchComponent& p, FloorComponent& f, Veils v,
                            std::function<bool()> shown)
    : midi (m), scenes (s), panel (p), floor (f), veils (v), browserShown (std::move (shown))
{
}

bool LiveEditMode::isOn()
{
    return panel.getEditLiveSwitch()->getToggleState();
}

void LiveEditMode::open (int scene)
{
    midi.setBypassMidiRead (true);
    // Raised without taking the keyboard focus. The floor's veil must come up before the floor
    // itself does below, or it would cover the module views.
    for (auto* veil : { &veils.bar, &veils.floor })
    {
        veil->setVisible (true);
        veil->toFront (false);
    }
    if (browserShown())
    {
        veils.browser.setVisible (true);
        veils.browser.toFront (false);
    }
    // The module views stay usable above their veil: their overlays choose the scene's modules.
    floor.toFront (false);
    scenes.showLiveSwitchEditor (scene);
    panel.disableComponentWhileEditLive (true);
    panel.getMidiEditor()->disableComponentExceptName (true);
}

void LiveEditMode::close()
{
    for (auto* veil : { &veils.bar, &veils.floor, &veils.browser })
        veil->setVisible (false);
    scenes.hideLiveSwitchEditor();
    panel.disableComponentWhileEditLive (false);
    // A fixed mapping keeps the MIDI editor restricted even after editing ends.
    const bool fixed = midi.getFixedMapping().inUse.load();
    panel.getMidiEditor()->disableComponentExceptName (fixed);
    // The panel enabled every button; a fixed mapping has no file to save.
    panel.getMidiFileSaveButton()->setEnabled (! fixed);
    // MIDI input returns last, once the controls are restored.
    midi.setBypassMidiRead (false);
}
