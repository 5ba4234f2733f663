/*
 * Draws the live panel's switches and turns their mouse input into toolkit clicks, helper calls or
 * action messages. A right press opens a menu and goes no further, while other presses reach the
 * toolkit's button. Menu results come back later through a static callback, which either opens the
 * name label's editor or sends a text message to the button's listeners. The scene menu's ids
 * depend on the number of scenes, so that number is stored when the menu is built and used again
 * to decode the result.
 */
#include "ui/widgets/LivePanelButtons.h"

#include "ui/resources/DisplayBinImg.h"
#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

#include <cmath>

LivePanelSwitch::LivePanelSwitch (const juce::String& name) : Tolvex2StateButton (name), label ({}, {})
{
    label.setJustificationType (juce::Justification::centred);
    label.setFont (TolvexFonts::arial (11.0f));
    addAndMakeVisible (label);
    // The image cache can hand the same decoded picture to every switch instead of decoding it for
    // each one.
    setImage (juce::ImageCache::getFromMemory (DisplayBinImg::display_peakled_red_1305_2_png,
                                               DisplayBinImg::display_peakled_red_1305_2_pngSize),
              false);
}

juce::Label* LivePanelSwitch::getLabel()
{
    return &label;
}

void LivePanelSwitch::resized()
{
    // Both products are cut to whole pixels: at height 38 the label starts at 3 and is 22 high, so
    // it ends at 25, above the LED at 28.
    label.setBounds (0, (int) (getHeight() * 0.1), getWidth(), (int) (getHeight() * 0.6));
}

void LivePanelSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    if (! getClickingTogglesState())
        return;
    const bool on = getToggleState();
    // A child paints after its parent, so the label shows the new colour in this same pass.
    label.setColour (juce::Label::textColourId,
                     on ? TolvexColours::accent : TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    // Single precision, nearest with halves to even: a 40 x 38 button puts
    // the 13 x 5 LED at (14, 28).
    const int x = (int) std::nearbyint ((float) (getWidth() - strip.width()) * 0.5f);
    // The free height is split 16 to 3 above and below the LED: (38 - 5) * 16 / 19 is 27.79, which
    // rounds to 28.
    const int y = (int) std::nearbyint ((float) (getHeight() - strip.frameHeight) * 16.0f / 19.0f);
    strip.drawAt (g, (on != imageInverted) ? 1 : 0, x, y, isEnabled() ? 1.0f : TolvexColours::disabledOpacity);
}

Tolvex2StateMacroParamButton::Tolvex2StateMacroParamButton (const juce::String& name) : LivePanelSwitch (name)
{
}

void Tolvex2StateMacroParamButton::setTolvexMouseHelper (TolvexMouseHelper* helper)
{
    gesture.setHelper (helper);
}

void Tolvex2StateMacroParamButton::mouseDown (const juce::MouseEvent& e)
{
    // Returning here keeps a right press from reaching the helper or the toolkit, so it starts no
    // gesture and no toggle.
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    // The window records the history value and the assigned parameters.
    gesture.pressed (*this);
    juce::Button::mouseDown (e);
}

void Tolvex2StateMacroParamButton::mouseUp (const juce::MouseEvent& e)
{
    // The window sees the state after the toolkit's toggle.
    if (releaseThroughToolkit (e))
        gesture.released (*this);
}

void Tolvex2StateMacroParamButton::showMenu()
{
    if (! isEnabled())
        return;
    // The menu's result arrives later through the callback. forComponent watches the button and
    // passes null if it was deleted in the meantime, hence the null test in
    // selectedModuleCallback.
    PopupMenuPresenter::show (LiveMacroMenu::build(), juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (selectedModuleCallback, this));
}

void Tolvex2StateMacroParamButton::selectedModuleCallback (int result, Tolvex2StateMacroParamButton* button)
{
    if (button == nullptr)
        return;
    if (result == LiveMacroMenu::renameId)
    {
        button->label.showEditor();
        return;
    }
    // The sender is a fixed text that differs from the class name, so renaming the class must not
    // change it. A dismissed menu gives an empty message and nothing is sent.
    const auto message = LiveMacroMenu::midiMessage ("Tolvex2StateMacroToggleButton", result, button->getName());
    if (message.isNotEmpty())
        button->sendActionMessage (message);
}

Tolvex2StateLiveButton::Tolvex2StateLiveButton (const juce::String& name) : LivePanelSwitch (name)
{
}

void Tolvex2StateLiveButton::setIndexNames (juce::StringArray names)
{
    // Read when a menu is built, so new names appear the next time it opens.
    indexNames = std::move (names);
}

void Tolvex2StateLiveButton::setIndex (int newIndex)
{
    index = newIndex;
}

void Tolvex2StateLiveButton::setSettingEnable (bool enable)
{
    settingEnable = enable;
}

void Tolvex2StateLiveButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    // A plain toolkit click: no history value, no helper.
    juce::Button::mouseDown (e);
}

void Tolvex2StateLiveButton::mouseUp (const juce::MouseEvent& e)
{
    // The result is ignored because this button has no helper to tell about the release.
    releaseThroughToolkit (e);
}

void Tolvex2StateLiveButton::showMenu()
{
    if (! isEnabled())
        return;
    // The count is kept in a member because indexNames may be replaced while the menu is open, and
    // the callback must decode ids with the count they were made from.
    const int n = menuScenes = indexNames.size();
    juce::PopupMenu copyMenu, swapMenu;
    for (int j = 0; j < n; ++j)
    {
        // Entries are numbered from 1 for the user, while ids carry the scene counted from 0. With
        // eight scenes, scene 5 reads "6. ..." and gets copy id 7 and swap id 15. The button's own
        // scene is listed but disabled.
        const auto entry = juce::String (j + 1) + ". " + indexNames[j];
        copyMenu.addItem (j + 2, entry, j != index);
        swapMenu.addItem (n + 2 + j, entry, j != index);
    }
    juce::PopupMenu menu;
    menu.addItem (1, "Rename...");
    menu.addSeparator();
    menu.addSubMenu ("Copy to...", copyMenu);
    menu.addSubMenu ("Swap with...", swapMenu);
    menu.addSeparator();
    // This id follows the last swap id, so the ranges can't overlap: eight scenes use 2 to 9 for
    // copy, 10 to 17 for swap, 18 for save and 19 to 21 for MIDI.
    const int save = saveSettingId (n);
    menu.addItem (save, "Save Setting", settingEnable);
    menu.addSeparator();
    menu.addItem (save + 1, "Learn MIDI", settingEnable);
    menu.addItem (save + 2, "Clear MIDI", settingEnable);
    menu.addItem (save + 3, "Clear All MIDI", settingEnable);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (selectedModuleCallback, this));
}

void Tolvex2StateLiveButton::selectedModuleCallback (int result, Tolvex2StateLiveButton* button)
{
    if (button == nullptr)
        return;
    // The ids follow the scenes listed when the menu was built.
    const int n = button->menuScenes;
    // With eight scenes, result 15 is a swap with scene 15 - 8 - 2 = 5, and result 19 becomes
    // macro item 19 - 18 + 1 = 2, learn. With no scenes the copy and swap ranges are empty and
    // save is 2.
    const int save = saveSettingId (n);
    const juce::String sender ("Tolvex2StateLiveButton");
    const juce::String source (button->index);
    // A dismissed menu returns 0, which matches no branch, so nothing happens.
    if (result == 1)
        button->label.showEditor();
    else if (result >= 2 && result <= n + 1)
        button->sendActionMessage (sender + " copyLiveSetting sourceIndex:" + source
                                   + " destinationIndex:" + juce::String (result - 2));
    else if (result >= n + 2 && result <= 2 * n + 1)
        button->sendActionMessage (sender + " swapLiveSetting sourceIndex:" + source
                                   + " destinationIndex:" + juce::String (result - n - 2));
    else if (result == save)
        button->sendActionMessage (sender + " saveCurrentLiveSetting currentIndex:" + source);
    else if (result > save && result <= save + 3)
        // Learn, clear and clear all, as the macro menu's items 2 to 4.
        button->sendActionMessage (LiveMacroMenu::midiMessage (sender, result - save + 1, button->getName()));
}
