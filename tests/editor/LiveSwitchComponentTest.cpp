/*
 * Checks the live switch panel in its two shapes, a flat strip and an upright panel with an
 * optional MIDI section: construction, layout, switch modes, live edit locking and painting. Most
 * tests build their own panel, bring it into shape with layOut and read the children through the
 * panel's getters. Two helpers condense the state of many children into a short string, so that
 * one comparison covers them together. Layout depends on orientation, size and swapRow, while
 * setSwitchViewVisible decides which of the two switches in a cell is shown.
 */
#include "editor/LiveSwitchComponent.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexColours.h"

#include <gtest/gtest.h>

using namespace widgettest;
using Rect = juce::Rectangle<int>;

namespace
{
// The panel laid out as the window does it: orientation first, then bounds.
void layOut (LiveSwitchComponent& panel, bool vertical, int w, int h, bool swapRow = false)
{
    // swapRow is a plain field, so setting it moves nothing until the next resized.
    panel.swapRow = swapRow;
    panel.setOrientation (vertical);
    panel.setBounds (0, 0, w, h);
    // Needed when the size stays the same: the row order test lays a panel out twice at 1080 x 76
    // with only swapRow changed, and setBounds alone would not call resized.
    panel.resized();
}

// One letter per cell. The scene button is asked first, so T also says that the scene button of
// that cell is hidden; a cell with both visible would read as S.
juce::String visibility (LiveSwitchComponent& panel)
{
    juce::String out;
    for (int k = 0; k < 8; ++k)
        out << (panel.getLiveSwitch (k)->isVisible() ? "S" : panel.getToggleSwitch (k)->isVisible() ? "T" : "-");
    return out;
}

// Enablement of every child the live edit mode may touch, in a fixed order.
juce::String enablement (LiveSwitchComponent& panel)
{
    juce::String out;
    // isEnabled also looks at the parents, so a child reads 0 when a component around it is
    // disabled.
    auto add = [&out] (juce::Component* c) { out << (c->isEnabled() ? "1" : "0"); };
    for (int i = 0; i < 3; ++i)
        add (panel.getSwitchRadio (i));
    out << " ";
    for (int i = 0; i < 8; ++i)
        add (panel.getLiveSwitch (i));
    out << " ";
    for (int i = 0; i < 8; ++i)
        add (panel.getToggleSwitch (i));
    out << " ";
    // Knob before label for each pedal, so the four digits read knob A, label A, knob B, label B.
    for (int i = 0; i < 2; ++i)
    {
        add (panel.getExpKnob (i));
        add (panel.getExpLabel (i));
    }
    out << " ";
    // The casts give the different widget types one common pointer type, which the braced list
    // needs.
    for (juce::Component* c : { (juce::Component*) panel.getLockMidiSettingButton(), (juce::Component*) panel.getMidiSettingPathLabel(),
                                (juce::Component*) panel.getMidiFileSaveButton(), (juce::Component*) panel.getMidiFileLoadButton(),
                                (juce::Component*) panel.getMidiFileDeleteButton() })
        add (c);
    out << " ";
    for (juce::Component* c : { (juce::Component*) panel.getEditLiveSwitch(), (juce::Component*) panel.getSwapRowSwitch(),
                                (juce::Component*) panel.getMidiEditor() })
        add (c);
    return out;
}
} // namespace

TEST (LiveSwitchComponent, BuiltAsTheWindowExpects)
{
    LiveSwitchComponent panel ("liveSwitchComponent_");
    EXPECT_EQ (panel.getWidth(), 870);
    EXPECT_EQ (panel.getHeight(), 542);
    EXPECT_FALSE (panel.isOrientationVertical());
    EXPECT_FALSE (panel.swapRow);

    // The names are fixed strings here because a renamed child would otherwise go unnoticed.
    const char* radioNames[] = { "liveSwitchRadio_", "toggleSwitchRadio_", "liveToggleSwitchRadio_" };
    // The constructor's size lays the strip out: at 870 wide the radios are
    // 82 wide, enough for the long third text.
    const char* radioTexts[] = { "LIVE", "TOGGLE", "LIVE / TOGGLE" };
    for (int i = 0; i < 3; ++i)
    {
        auto* radio = panel.getSwitchRadio (i);
        EXPECT_EQ (radio->getName(), radioNames[i]);
        EXPECT_EQ (radio->getLabel()->getText(), radioTexts[i]);
        // The radios and the scene buttons below use different group numbers, so choosing a mode
        // does not clear the chosen scene.
        EXPECT_EQ (radio->getRadioGroupId(), 9302);
        EXPECT_EQ (radio->getImageWidth(), 13);
        EXPECT_TRUE (radio->isVisible());
    }
    const juce::String letters ("abcdefgh");
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (panel.getLiveSwitch (k)->getName(), juce::String::charToString (letters[k]) + "LiveSwitch_");
        EXPECT_EQ (panel.getLiveSwitch (k)->getRadioGroupId(), 8312);
        EXPECT_FALSE (panel.getLiveSwitch (k)->isVisible());
        EXPECT_EQ (panel.getToggleSwitch (k)->getName(), juce::String::charToString (letters[k]) + "ToggleSwitch_");
        EXPECT_FALSE (panel.getToggleSwitch (k)->isVisible());
    }
    EXPECT_EQ (panel.getEditLiveSwitch()->getLabel()->getText(), "LIVE EDIT");
    EXPECT_EQ (panel.getSwapRowSwitch()->getLabel()->getText(), "SWAP ROW");
    EXPECT_EQ (panel.getEditLiveSwitch()->getImageWidth(), 0);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (panel.getExpKnob (i)->getName(), i == 0 ? "aExpKnob_" : "bExpKnob_");
        EXPECT_FALSE (panel.getExpKnob (i)->isScrollWheelEnabled());
        EXPECT_TRUE (panel.getExpLabel (i)->isEditableOnDoubleClick());
        EXPECT_FALSE (panel.getExpLabel (i)->isEditableOnSingleClick());
    }
    EXPECT_EQ (panel.getLockMidiSettingButton()->getTooltip(), "MIDI addresses remain unchanged when changing presets");
    EXPECT_EQ (panel.getLockMidiSettingButton()->getLabel()->getTooltip(), panel.getLockMidiSettingButton()->getTooltip());
    EXPECT_EQ (panel.getMidiFileSaveButton()->getTooltip(), "Save MIDI setting...");
    EXPECT_EQ (panel.getMidiFileLoadButton()->getTooltip(), "Load MIDI setting...");
    EXPECT_EQ (panel.getMidiFileDeleteButton()->getTooltip(), "Clear MIDI setting");
    EXPECT_FALSE (panel.getMidiEditorViewport()->isVisible());
    EXPECT_EQ (panel.getMidiEditorViewport()->getViewedComponent(), panel.getMidiEditor());

    // An index outside the range gives a null pointer from these getters, both just past the end
    // and below zero.
    EXPECT_EQ (panel.getSwitchRadio (3), nullptr);
    EXPECT_EQ (panel.getSwitchRadio (-1), nullptr);
    EXPECT_EQ (panel.getLiveSwitch (8), nullptr);
    EXPECT_EQ (panel.getToggleSwitch (-1), nullptr);
    EXPECT_EQ (panel.getExpKnob (2), nullptr);
    EXPECT_EQ (panel.getExpLabel (2), nullptr);
}

TEST (LiveSwitchComponent, LayoutTable)
{
    // One panel size with the bounds expected from it. Rows without the MIDI section leave the
    // last seven rectangles empty, and the loop skips their comparison.
    struct Case
    {
        bool vertical;
        int w, h;
        Rect cell0, cell1, cell3, cell4; // scene/toggle 1, 2, 4 (upper row) and 5 (lower row)
        Rect radio0, radio2;
        const char* thirdRadio;
        Rect edit, swap, knobA, knobB, labelA, labelB;
        bool strip;
        // The MIDI strip, when shown.
        Rect lock {}, path {}, save {}, load {}, clear {}, viewport {}, editor {};
    };
    // In the strip the cell width u follows w * 60 / 506, rounded: 1080 gives 128, 843 gives 100
    // and 835 gives 99. Cells are 2 pixels apart, so the fourth starts at x0 + 3 * (u + 2), for
    // 1080 at 281 + 390 = 671. Upright cells stay 60 wide, four of them with gaps take 246, and
    // the column is centred: (278 - 246) / 2 = 16 and (400 - 246) / 2 = 77.
    const Case cases[] = {
        // The strip as the window places it.
        { false, 1080, 76, { 281, 13, 128, 24 }, { 411, 13, 128, 24 }, { 671, 13, 128, 24 }, { 281, 39, 128, 24 },
          { 70, 20, 100, 12 }, { 70, 44, 100, 12 }, "LIVE / TOGGLE", { 173, 26, 100, 12 }, { 173, 38, 100, 12 },
          { 824, 11, 40, 40 }, { 879, 11, 40, 40 }, { 824, 51, 40, 14 }, { 879, 51, 40, 14 }, false },
        // The reference strip: the grid's left edge is a proportion below 507.
        { false, 506, 76, { 145, 13, 60, 24 }, { 207, 13, 60, 24 }, { 331, 13, 60, 24 }, { 145, 39, 60, 24 },
          { 14, 20, 60, 12 }, { 14, 44, 60, 12 }, "LV / TGL", { 77, 26, 60, 12 }, { 77, 38, 60, 12 },
          { 408, 11, 40, 40 }, { 455, 11, 40, 40 }, { 408, 51, 40, 14 }, { 455, 51, 40, 14 }, false },
        // Twice the reference.
        { false, 1012, 152, { 263, 26, 120, 48 }, { 385, 26, 120, 48 }, { 629, 26, 120, 48 }, { 263, 76, 120, 48 },
          { 60, 40, 96, 24 }, { 60, 88, 96, 24 }, "LIVE / TOGGLE", { 159, 52, 96, 24 }, { 159, 76, 96, 24 },
          { 773, 22, 80, 80 }, { 867, 22, 80, 80 }, { 773, 102, 80, 28 }, { 867, 102, 80, 28 }, false },
        // A very wide strip: cells stop growing at 250.
        { false, 2400, 76, { 697, 13, 250, 24 }, { 949, 13, 250, 24 }, { 1453, 13, 250, 24 }, { 697, 39, 250, 24 },
          { 486, 20, 100, 12 }, { 486, 44, 100, 12 }, "LIVE / TOGGLE", { 589, 26, 100, 12 }, { 589, 38, 100, 12 },
          { 1742, 11, 40, 40 }, { 1811, 11, 40, 40 }, { 1742, 51, 40, 14 }, { 1811, 51, 40, 14 }, false },
        // The long text needs d = 80 (u = 100); d = 79 keeps the short one.
        { false, 843, 76, { 219, 13, 100, 24 }, { 321, 13, 100, 24 }, { 525, 13, 100, 24 }, { 219, 39, 100, 24 },
          { 48, 20, 80, 12 }, { 48, 44, 80, 12 }, "LIVE / TOGGLE", { 131, 26, 80, 12 }, { 131, 38, 80, 12 },
          { 647, 11, 40, 40 }, { 699, 11, 40, 40 }, { 647, 51, 40, 14 }, { 699, 51, 40, 14 }, false },
        { false, 835, 76, { 217, 13, 99, 24 }, { 318, 13, 99, 24 }, { 520, 13, 99, 24 }, { 217, 39, 99, 24 },
          { 48, 20, 79, 12 }, { 48, 44, 79, 12 }, "LV / TGL", { 130, 26, 79, 12 }, { 130, 38, 79, 12 },
          { 641, 11, 40, 40 }, { 693, 11, 40, 40 }, { 641, 51, 40, 14 }, { 693, 51, 40, 14 }, false },
        // Upright as the window places it, with the MIDI strip.
        { true, 278, 550, { 16, 13, 60, 24 }, { 78, 13, 60, 24 }, { 202, 13, 60, 24 }, { 16, 39, 60, 24 },
          { 16, 89, 60, 12 }, { 16, 113, 60, 12 }, "LV / TGL", { 78, 95, 60, 12 }, { 78, 107, 60, 12 },
          { 150, 87, 40, 40 }, { 212, 87, 40, 40 }, { 150, 127, 40, 14 }, { 212, 127, 40, 14 }, true,
          { 16, 154, 120, 12 }, { 4, 171, 213, 24 }, { 220, 177, 13, 13 }, { 239, 177, 13, 13 }, { 258, 178, 12, 12 },
          { 4, 202, 270, 340 }, { 0, 0, 264, 782 } },
        // One pixel shorter: no MIDI strip.
        { true, 278, 549, { 16, 13, 60, 24 }, { 78, 13, 60, 24 }, { 202, 13, 60, 24 }, { 16, 39, 60, 24 },
          { 16, 89, 60, 12 }, { 16, 113, 60, 12 }, "LV / TGL", { 78, 95, 60, 12 }, { 78, 107, 60, 12 },
          { 150, 87, 40, 40 }, { 212, 87, 40, 40 }, { 150, 127, 40, 14 }, { 212, 127, 40, 14 }, false },
        // A wider upright panel centres its column.
        { true, 400, 700, { 77, 13, 60, 24 }, { 139, 13, 60, 24 }, { 263, 13, 60, 24 }, { 77, 39, 60, 24 },
          { 77, 89, 60, 12 }, { 77, 113, 60, 12 }, "LV / TGL", { 139, 95, 60, 12 }, { 139, 107, 60, 12 },
          { 211, 87, 40, 40 }, { 273, 87, 40, 40 }, { 211, 127, 40, 14 }, { 273, 127, 40, 14 }, true,
          { 77, 154, 120, 12 }, { 4, 171, 335, 24 }, { 342, 177, 13, 13 }, { 361, 177, 13, 13 }, { 380, 178, 12, 12 },
          { 4, 202, 392, 490 }, { 0, 0, 386, 782 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.vertical ? "upright " : "strip ") + juce::String (c.w) + " x " + juce::String (c.h));
        // A new panel for each row, so no bounds or visibility carry over from the row before.
        LiveSwitchComponent panel ("liveSwitchComponent_");
        // Start from the other label, so the layout has to set it.
        panel.getSwitchRadio (2)->getLabel()->setText (juce::String (c.thirdRadio) == "LV / TGL" ? "LIVE / TOGGLE" : "LV / TGL",
                                                       juce::dontSendNotification);
        layOut (panel, c.vertical, c.w, c.h);
        EXPECT_EQ (panel.getToggleSwitch (0)->getBounds(), c.cell0);
        EXPECT_EQ (panel.getToggleSwitch (1)->getBounds(), c.cell1);
        EXPECT_EQ (panel.getToggleSwitch (3)->getBounds(), c.cell3);
        EXPECT_EQ (panel.getToggleSwitch (4)->getBounds(), c.cell4);
        // The scene button and the toggle of a cell share its bounds, so a mode change only has to
        // switch visibility.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (panel.getLiveSwitch (k)->getBounds(), panel.getToggleSwitch (k)->getBounds());
        EXPECT_EQ (panel.getSwitchRadio (0)->getBounds(), c.radio0);
        // The middle radio is halfway between the outer ones: with 20 and 44 it sits at 32, and
        // the three 12-pixel rows touch.
        EXPECT_EQ (panel.getSwitchRadio (1)->getBounds(), c.radio0.withY ((c.radio0.getY() + c.radio2.getY()) / 2));
        EXPECT_EQ (panel.getSwitchRadio (2)->getBounds(), c.radio2);
        EXPECT_EQ (panel.getSwitchRadio (2)->getLabel()->getText(), c.thirdRadio);
        EXPECT_EQ (panel.getEditLiveSwitch()->getBounds(), c.edit);
        EXPECT_EQ (panel.getSwapRowSwitch()->getBounds(), c.swap);
        EXPECT_EQ (panel.getExpKnob (0)->getBounds(), c.knobA);
        EXPECT_EQ (panel.getExpKnob (1)->getBounds(), c.knobB);
        EXPECT_EQ (panel.getExpLabel (0)->getBounds(), c.labelA);
        EXPECT_EQ (panel.getExpLabel (1)->getBounds(), c.labelB);

        // The six children of the MIDI section appear and disappear together; 550 pixels of height
        // show them and 549 do not.
        for (juce::Component* child : { (juce::Component*) panel.getLockMidiSettingButton(), (juce::Component*) panel.getMidiSettingPathLabel(),
                                        (juce::Component*) panel.getMidiFileSaveButton(), (juce::Component*) panel.getMidiFileLoadButton(),
                                        (juce::Component*) panel.getMidiFileDeleteButton(), (juce::Component*) panel.getMidiEditorViewport() })
            EXPECT_EQ (child->isVisible(), c.strip);
        if (c.vertical)
        {
            // Checked before the skip below, so the lock button must have its place even in the
            // upright panel that is too short to show it.
            EXPECT_EQ (panel.getLockMidiSettingButton()->getBounds(), Rect (c.cell0.getX(), 154, 120, 12));
        }
        if (! c.strip)
            continue;
        EXPECT_EQ (panel.getLockMidiSettingButton()->getBounds(), c.lock);
        EXPECT_EQ (panel.getMidiSettingPathLabel()->getBounds(), c.path);
        EXPECT_EQ (panel.getMidiFileSaveButton()->getBounds(), c.save);
        EXPECT_EQ (panel.getMidiFileLoadButton()->getBounds(), c.load);
        EXPECT_EQ (panel.getMidiFileDeleteButton()->getBounds(), c.clear);
        // The viewport starts at y 202 and leaves 4 pixels at the sides and 8 at the bottom: 278 x
        // 550 gives 270 x 340, and 400 x 700 gives 392 x 490. The editor inside is 6 pixels
        // narrower and keeps its height of 782, so it scrolls.
        EXPECT_EQ (panel.getMidiEditorViewport()->getBounds(), c.viewport);
        EXPECT_EQ (panel.getMidiEditor()->getBounds(), c.editor);
    }
}

TEST (LiveSwitchComponent, StripFollowsOrientationAndHeightChanges)
{
    // One panel goes through all the shapes here, unlike in the table, so a section that stayed
    // visible from an earlier shape would show up.
    LiveSwitchComponent panel ("liveSwitchComponent_");
    layOut (panel, true, 278, 550);
    EXPECT_TRUE (panel.getMidiEditorViewport()->isVisible());
    layOut (panel, false, 1080, 76);
    EXPECT_FALSE (panel.getMidiEditorViewport()->isVisible());
    EXPECT_FALSE (panel.getLockMidiSettingButton()->isVisible());
    layOut (panel, true, 278, 394);
    EXPECT_FALSE (panel.getMidiEditorViewport()->isVisible());
    layOut (panel, true, 278, 900);
    EXPECT_TRUE (panel.getMidiEditorViewport()->isVisible());
    // The height follows the panel: 900 - 202 - 8 = 690.
    EXPECT_EQ (panel.getMidiEditorViewport()->getBounds(), Rect (4, 202, 270, 690));

    // A modulo editor is 860 high at the next layout.
    panel.getMidiEditor()->getSettings().getMidiProgramChangeType()->setSelectedItemIndex (1, juce::dontSendNotification);
    // The selection was set without notification, so the editor's new height only takes effect
    // through this call.
    panel.resized();
    EXPECT_EQ (panel.getMidiEditor()->getBounds(), Rect (0, 0, 264, 860));
}

TEST (LiveSwitchComponent, ModesAndRowOrder)
{
    struct Case
    {
        int mode;
        const char* cells; // per cell 1..8: S scene, T toggle, - nothing
        bool liveEdit;
    };
    // Modes 3 and -1 stand for values outside 0 to 2: they hide all the cells. Live edit is
    // enabled just where scene buttons are shown, in modes 0 and 2.
    for (const auto& c : { Case { 0, "SSSSSSSS", true }, Case { 1, "TTTTTTTT", false }, Case { 2, "SSSSTTTT", true },
                           Case { 3, "--------", false }, Case { -1, "--------", false } })
    {
        SCOPED_TRACE (c.mode);
        LiveSwitchComponent panel ("liveSwitchComponent_");
        panel.setSwitchViewVisible (c.mode);
        EXPECT_EQ (visibility (panel), c.cells);
        EXPECT_EQ (panel.getEditLiveSwitch()->isEnabled(), c.liveEdit);
        // Modes come back, whatever came before.
        panel.setSwitchViewVisible (0);
        // Starting from a mode that hid everything, mode 0 must show all eight scenes again and
        // hide the toggles.
        EXPECT_EQ (visibility (panel), "SSSSSSSS");
    }

    // Mode 2: scenes 1-4 above toggles 5-8; swapped, the toggles are on top.
    for (bool vertical : { true, false })
    {
        SCOPED_TRACE (vertical ? "upright" : "strip");
        LiveSwitchComponent panel ("liveSwitchComponent_");
        panel.setSwitchViewVisible (2);
        layOut (panel, vertical, vertical ? 278 : 1080, vertical ? 550 : 76, false);
        // The two row positions are the same in both shapes, so one pair of numbers serves the
        // strip and the upright panel.
        const int upper = 13, lower = 39;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (panel.getLiveSwitch (k)->getY(), k < 4 ? upper : lower);
        layOut (panel, vertical, vertical ? 278 : 1080, vertical ? 550 : 76, true);
        for (int k = 0; k < 8; ++k)
        {
            // The swap moves whole rows: toggles 5 to 8 go up to y 13, and the hidden toggles 1 to
            // 4 go down to y 39.
            EXPECT_EQ (panel.getToggleSwitch (k)->getY(), k < 4 ? lower : upper);
            // Columns stay: cell k and cell k + 4 share one.
            EXPECT_EQ (panel.getToggleSwitch (k)->getX(), panel.getToggleSwitch ((k + 4) % 8)->getX());
        }
    }
}

// Switches the live edit lock on and off and compares the enablement string each time. The panel
// sits in a real window because the clicks and the right-click menu have to travel through normal
// mouse handling.
TEST (LiveSwitchComponent, LiveEditDisablesExactlyTheListedChildren)
{
    TestWindow window (300, 600);
    Mouse mouse (window);
    MenuCapture menus;
    LiveSwitchComponent panel ("liveSwitchComponent_");
    // Set before the window shows the panel, so the first layout at 278 x 550 is already the
    // upright one.
    panel.setOrientation (true);
    window.show (panel, { 0, 0, 278, 550 });
    panel.setSwitchViewVisible (0);
    for (int k = 0; k < 8; ++k)
        panel.getLiveSwitch (k)->setIndexNames ({ "1", "2", "3", "4", "5", "6", "7", "8" });

    const juce::String allOn ("111 11111111 11111111 1111 11111 111");
    EXPECT_EQ (enablement (panel), allOn);
    panel.disableComponentWhileEditLive (true);
    // Locked are the mode radios, the toggles, the pedal knobs with their labels and the five MIDI
    // setting children. The scene buttons, live edit, swap row and the MIDI editor stay enabled,
    // so the user can still pick a scene and leave the mode.
    EXPECT_EQ (enablement (panel), "000 11111111 00000000 0000 00000 111");

    // A scene still chooses the scene to edit, but its setting items are off.
    mouse.click (*panel.getLiveSwitch (5));
    EXPECT_TRUE (panel.getLiveSwitch (5)->getToggleState());
    mouse.rightClick (*panel.getLiveSwitch (5));
    for (const auto& item : menus.items())
        if (item.id >= 18)
        {
            EXPECT_FALSE (item.enabled) << item.text;
        }
    // Answers the open menu with 0, the result of a dismissed popup, so that no item is carried
    // out before the next step.
    menus.choose (0);

    panel.disableComponentWhileEditLive (false);
    EXPECT_EQ (enablement (panel), allOn);
    mouse.rightClick (*panel.getLiveSwitch (5));
    for (const auto& item : menus.items())
        if (! item.separator)
        {
            EXPECT_TRUE (item.enabled) << item.text;
        }
    menus.choose (0);
}

// Clicks two buttons of each group in turn. The second click has to release the first button, so
// just scene 7 of the eight and the third radio remain on.
TEST (LiveSwitchComponent, SceneButtonsAreOneRadioGroup)
{
    TestWindow window (1100, 100);
    Mouse mouse (window);
    LiveSwitchComponent panel ("liveSwitchComponent_");
    // The panel must fit inside the window, here 1080 x 76 in 1100 x 100, for the clicks to land
    // on its children.
    window.show (panel, { 0, 0, 1080, 76 });
    panel.setSwitchViewVisible (0);
    mouse.click (*panel.getLiveSwitch (1));
    mouse.click (*panel.getLiveSwitch (6));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (panel.getLiveSwitch (k)->getToggleState(), k == 6);
    mouse.click (*panel.getSwitchRadio (1));
    mouse.click (*panel.getSwitchRadio (2));
    EXPECT_FALSE (panel.getSwitchRadio (1)->getToggleState());
    EXPECT_TRUE (panel.getSwitchRadio (2)->getToggleState());
}

// Samples the painted strip at 1080 x 76, where x0 = 281, u = 128, t1 = 13 and hc = 24. Each
// groove is a dark line followed by a light one, and a sample just outside it shows where it ends.
TEST (LiveSwitchComponent, StripPixels)
{
    LiveSwitchComponent panel ("liveSwitchComponent_");
    layOut (panel, false, 1080, 76);
    panel.setSwitchViewVisible (0);
    const auto image = snapshot (panel);
    // The edge lines lie one pixel in from the top and the bottom: y 1 and 76 - 2 = 74.
    EXPECT_EQ (image.getPixelAt (5, 1), juce::Colour (56, 56, 56));
    EXPECT_EQ (image.getPixelAt (5, 74), juce::Colour (27, 27, 27));
    EXPECT_EQ (image.getPixelAt (5, 40), TolvexColours::panel);
    // Between cells 1 and 2 of the upper row, x0 + u = 409: dark, then light.
    EXPECT_EQ (image.getPixelAt (409, 20), juce::Colour (22, 22, 22));
    // The groove fills the 2-pixel gap at 409 and 410; the second cell starts at 411.
    EXPECT_EQ (image.getPixelAt (410, 20), juce::Colour (56, 55, 56));
    EXPECT_EQ (image.getPixelAt (411, 20), TolvexColours::panel);
    // Between the rows, y = t1 + hc = 37, from x0 + 2 for u - 4.
    EXPECT_EQ (image.getPixelAt (283, 37), juce::Colour (22, 22, 22));
    EXPECT_EQ (image.getPixelAt (283, 38), juce::Colour (56, 55, 56));
    EXPECT_EQ (image.getPixelAt (282, 37), TolvexColours::panel);
    EXPECT_EQ (image.getPixelAt (406, 37), juce::Colour (22, 22, 22));
    EXPECT_EQ (image.getPixelAt (407, 37), TolvexColours::panel);
    // Between the switches and the grid (x0 - 8) and the grid and the knobs (x0 + 4u + 12), from t2 + 2.
    EXPECT_EQ (image.getPixelAt (273, 28), juce::Colour (22, 22, 22));
    EXPECT_EQ (image.getPixelAt (273, 27), TolvexColours::panel);
    // Row 47 is the last of the 20 rows from 28, so 48 is plain panel again.
    EXPECT_EQ (image.getPixelAt (805, 47), juce::Colour (22, 22, 22));
    EXPECT_EQ (image.getPixelAt (805, 48), TolvexColours::panel);
}

// Samples the upright panel at 278 x 550. No switch mode is set, so the cells are empty and only
// the panel's own painting and the MIDI section are seen.
TEST (LiveSwitchComponent, UprightPixelsAndTheViewportEdges)
{
    LiveSwitchComponent panel ("liveSwitchComponent_");
    layOut (panel, true, 278, 550);
    // Scroll a row strip to the viewport's top edge.
    panel.getMidiEditorViewport()->setViewPosition (0, 93);
    const auto image = snapshot (panel);
    // Grooves: vertical at a + 63 = 76 from y 15, horizontal at y 37 from a + 5 = 18.
    EXPECT_EQ (image.getPixelAt (76, 15), juce::Colour (22, 22, 22));
    EXPECT_EQ (image.getPixelAt (77, 34), juce::Colour (56, 55, 56));
    // The vertical groove covers the 20 rows from 15 to 34, in the gap between the first two cells
    // at 76 and 77.
    EXPECT_EQ (image.getPixelAt (76, 35), TolvexColours::panel);
    EXPECT_EQ (image.getPixelAt (18, 37), juce::Colour (22, 22, 22));
    // The horizontal groove runs for u - 4 = 56 pixels from 18, so 73 is its last column.
    EXPECT_EQ (image.getPixelAt (73, 38), juce::Colour (56, 55, 56));
    // The path row's field.
    EXPECT_EQ (image.getPixelAt (10, 172), TolvexColours::field);
    // The field starts at y 171, so 170 is still plain panel.
    EXPECT_EQ (image.getPixelAt (10, 170), TolvexColours::panel);
    // The scrolled row's strip shows below a 2-pixel band that hides its edge.
    const auto strip = TolvexColours::field.overlaidWith (TolvexColours::panel.withAlpha (0.75f));
    // The band covers rows 202 and 203 and must match the field colour exactly. The strip below it
    // is a blend of two colours, so a rounding difference of 1 is allowed.
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 203), TolvexColours::field, 0));
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 204), strip, 1));
}
