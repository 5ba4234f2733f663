#include "editor/MidiEditorComponent.h"
#include "support/plugin/MidiTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexColours.h"

#include <gtest/gtest.h>

using namespace widgettest;
using Group = MidiEditorComponent::Group;
using Rect = juce::Rectangle<int>;

namespace
{
void setModulo (MidiEditorComponent& editor, bool modulo)
{
    editor.getMidiProgramChangeType()->setSelectedItemIndex (modulo ? 1 : 0, juce::dontSendNotification);
    editor.resized();
}

juce::StringArray itemTexts (ComboBoxCustom& box)
{
    juce::StringArray out;
    for (int i = 0; i < box.getItems().getNumItems(); ++i)
        out.add (box.getItems().getItemText (i));
    return out;
}
} // namespace

TEST (MidiEditorComponent, BuiltWithTheItemsAndTextsOfTheTable)
{
    MidiEditorComponent editor ({});
    EXPECT_EQ (itemTexts (*editor.getMidiProgramChangeType()), juce::StringArray ("STANDARD (PC)", "MODULO (Mod PC)"));
    EXPECT_EQ (editor.getMidiProgramChangeType()->getSelectedItemIndex(), 0);
    EXPECT_EQ (itemTexts (*editor.getMidiAutoPresetChange()), juce::StringArray ("NO", "YES"));
    EXPECT_EQ (editor.getMidiProgramPerBank()->getItems().getNumItems(), 16);
    EXPECT_EQ (itemTexts (*editor.getOtherType (3)), juce::StringArray ("CC", "Fxd CC", "PC", "Mod PC"));
    EXPECT_EQ (editor.getMacroKnobChannel (1)->getSelectedId(), 0);
    EXPECT_EQ (editor.getLiveSwitchNumber (7)->getItems().getNumItems(), 128);
    EXPECT_EQ (editor.getLiveSwitchNumber (7)->getSelectedId(), 0);
    EXPECT_EQ (editor.getMacroSwitchLearnButton (0)->getTooltip(), "Learn MIDI");
    EXPECT_EQ (editor.getMacroSwitchClearButton (0)->getTooltip(), "Clear MIDI");
    EXPECT_FALSE (editor.getLiveSwitchLearnButton (0)->getClickingTogglesState());
    // Scene, toggle and knob names are renamed by double click; the others not.
    EXPECT_TRUE (editor.getLiveSwitchName (0)->isEditableOnDoubleClick());
    EXPECT_TRUE (editor.getMacroKnobName (1)->isEditableOnDoubleClick());
    EXPECT_FALSE (editor.getOtherName (0)->isEditableOnDoubleClick());
    EXPECT_TRUE (editor.getMidiTotalBank()->isEditableOnDoubleClick());
    EXPECT_FALSE (editor.getMidiTotalBank()->isEditableOnSingleClick());
    // Row getters stop at each group's end.
    EXPECT_EQ (editor.getMacroKnobType (2), nullptr);
    EXPECT_EQ (editor.getOtherName (4), nullptr);
    EXPECT_EQ (editor.getLiveSwitchClearButton (-1), nullptr);
    EXPECT_EQ (MidiEditorComponent::slotOf (Group::other, 0), 28);
    EXPECT_EQ (MidiEditorComponent::slotOf (Group::macroKnob, 1), 17);
}

TEST (MidiEditorComponent, AllIsPositionZeroAndNumbersAreIdsPlusOne)
{
    TestWindow window (300, 800);
    Mouse mouse (window);
    MenuCapture menus;
    MidiEditorComponent editor ({});
    window.show (editor, { 0, 0, 264, 782 });

    mouse.click (*editor.getMidiInputChannel());
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_FALSE (items.empty());
    EXPECT_EQ (items.front().text, "ALL");
    EXPECT_EQ (items.front().id, 17);
    menus.choose (17);
    pumpMessages();
    EXPECT_EQ (editor.getMidiInputChannel()->getSelectedItemIndex(), 0);
    EXPECT_EQ (editor.getInputChannelValue(), 0);
    editor.getMidiInputChannel()->setSelectedId (5, juce::dontSendNotification);
    EXPECT_EQ (editor.getInputChannelValue(), 5);

    auto& number = *editor.getMacroSwitchNumber (2);
    mouse.click (number);
    EXPECT_EQ (menus.items().front().text, "0");
    menus.choose (1);
    pumpMessages();
    EXPECT_EQ (number.getText(), "0");
    EXPECT_EQ (editor.getRowNumber (Group::macroSwitch, 2), 0);
    number.setSelectedId (0, juce::dontSendNotification);
    EXPECT_EQ (editor.getRowNumber (Group::macroSwitch, 2), 128);
}

TEST (MidiEditorComponent, HeaderAndRowPositionsInBothModes)
{
    struct Case
    {
        bool modulo;
        Group group;
        int row;
        int headerY, rowY;
    };
    const Case cases[] = {
        { false, Group::liveSwitch, 0, 67, 93 },    { false, Group::liveSwitch, 7, 67, 275 },
        { false, Group::macroSwitch, 0, 314, 340 }, { false, Group::macroSwitch, 7, 314, 522 },
        { false, Group::macroKnob, 1, 561, 613 },   { false, Group::other, 0, 652, 678 },
        { false, Group::other, 3, 652, 756 },       { true, Group::liveSwitch, 0, 145, 171 },
        { true, Group::macroSwitch, 7, 392, 600 },  { true, Group::macroKnob, 0, 639, 665 },
        { true, Group::other, 3, 730, 834 },
    };
    MidiEditorComponent editor ({});
    editor.setBounds (0, 0, 264, 782);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.modulo ? "modulo" : "standard") + " group " + juce::String ((int) c.group)
                      + " row " + juce::String (c.row));
        setModulo (editor, c.modulo);
        const int y = c.rowY;
        EXPECT_EQ (editor.getName (c.group, c.row)->getBounds(), Rect (2, y, 110, 24));
        EXPECT_EQ (editor.getType (c.group, c.row)->getBounds(), Rect (112, y, 44, 24));
        EXPECT_EQ (editor.getChannel (c.group, c.row)->getBounds(), Rect (156, y, 30, 24));
        EXPECT_EQ (editor.getNumber (c.group, c.row)->getBounds(), Rect (186, y, 30, 24));
        EXPECT_EQ (editor.getLearnButton (c.group, c.row)->getBounds(), Rect (223, (int) (y + 3.6), 16, 16));
        EXPECT_EQ (editor.getClearButton (c.group, c.row)->getBounds(), Rect (245, y + 6, 12, 12));
        // The header's four labels: 110, 44, 30 from x 2, then "NUM." 36 wide at 183.
        const auto headers = [&editor, &c]
        {
            juce::Array<Rect> out;
            for (auto* child : editor.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getY() == c.headerY && label->isVisible())
                    out.add (label->getBounds());
            return out;
        }();
        EXPECT_EQ (headers, juce::Array<Rect> ({ Rect (2, c.headerY, 110, 24), Rect (112, c.headerY, 44, 24),
                                                 Rect (156, c.headerY, 30, 24), Rect (183, c.headerY, 36, 24) }));
        EXPECT_EQ (editor.contentHeight(), c.modulo ? 860 : 782);
    }
    // The last row ends at b + 713.
    setModulo (editor, false);
    EXPECT_EQ (editor.getOtherName (3)->getBottom(), 67 + 713);
    setModulo (editor, true);
    EXPECT_EQ (editor.getOtherName (3)->getBottom(), 145 + 713);
}

TEST (MidiEditorComponent, SettingsRowsFollowTheMode)
{
    MidiEditorComponent editor ({});
    editor.setBounds (0, 0, 250, 860);
    setModulo (editor, false);
    // W = 250: half 123, controls from x 125.
    EXPECT_EQ (editor.getMidiInputChannel()->getBounds(), Rect (125, 2, 123, 24));
    EXPECT_EQ (editor.getMidiProgramChangeType()->getBounds(), Rect (125, 28, 123, 24));
    juce::Component* bankControls[] = { editor.getMidiProgramPerBank(), editor.getMidiTotalBank(), editor.getMidiAutoPresetChange() };
    for (auto* c : bankControls)
        EXPECT_FALSE (c->isVisible());
    int hiddenLabels = 0;
    for (auto* child : editor.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && ! label->isVisible())
            ++hiddenLabels;
    EXPECT_EQ (hiddenLabels, 4); // three labels and the total-bank label

    setModulo (editor, true);
    const int ys[] = { 54, 80, 106 };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (bankControls[i]->isVisible());
        EXPECT_EQ (bankControls[i]->getBounds(), Rect (125, ys[i], 123, 24));
    }
    for (auto* child : editor.getChildren())
        if (dynamic_cast<juce::Label*> (child) != nullptr && child->getX() == 2 && child->getY() < 145)
        {
            EXPECT_TRUE (child->isVisible());
            EXPECT_EQ (child->getWidth(), 123);
        }
}

TEST (MidiEditorComponent, TotalBankEditorTakesDigitsAndTheValueIsClamped)
{
    TestWindow window (300, 900);
    MidiEditorComponent editor ({});
    window.show (editor, { 0, 0, 264, 860 });
    setModulo (editor, true);
    auto& total = *editor.getMidiTotalBank();
    total.showEditor();
    auto* textEditor = total.getCurrentTextEditor();
    ASSERT_NE (textEditor, nullptr);
    textEditor->selectAll();
    textEditor->insertTextAtCaret ("a-1+b2. 3x");
    EXPECT_EQ (textEditor->getText(), "123");
    total.hideEditor (false);
    EXPECT_EQ (total.getText(), "123");

    miditest::MidiControlFixture midi;
    struct Case
    {
        const char* text;
        int value;
    };
    for (const auto& c : { Case { "123", 123 }, Case { "16", 16 }, Case { "0", 1 }, Case { "", 1 }, Case { "129", 128 },
                           Case { "000000000000000000000000000064", 64 },
                           Case { "999999999999999999999999999999", 128 } })
    {
        SCOPED_TRACE (c.text);
        total.setText (c.text, juce::dontSendNotification);
        EXPECT_EQ (editor.getTotalBankValue(), c.value);
        editor.storeInto (midi.midi);
        EXPECT_EQ (midi->getMapping().getTotalBank(), c.value);
    }
}

TEST (MidiEditorComponent, EnablingKeepsNamesAndSettingsAndThePresetStepRule)
{
    MidiEditorComponent editor ({});
    editor.setBounds (0, 0, 264, 860);
    // Per group, rows as "1" (all five controls enabled) or "0" (all disabled).
    auto rows = [&editor]
    {
        juce::String out;
        for (auto group : MidiEditorComponent::groups)
        {
            for (int i = 0; i < MidiEditorComponent::rowCount (group); ++i)
            {
                int on = 0;
                for (juce::Component* c : { (juce::Component*) editor.getType (group, i), (juce::Component*) editor.getChannel (group, i),
                                            (juce::Component*) editor.getNumber (group, i), (juce::Component*) editor.getLearnButton (group, i),
                                            (juce::Component*) editor.getClearButton (group, i) })
                    on += c->isEnabled() ? 1 : 0;
                out << (on == 5 ? "1" : on == 0 ? "0" : "?");
                EXPECT_TRUE (editor.getName (group, i)->isEnabled());
            }
            out << " ";
        }
        return out.trimEnd();
    };
    auto settings = [&editor]
    {
        juce::String out;
        for (juce::Component* c : { (juce::Component*) editor.getMidiInputChannel(), (juce::Component*) editor.getMidiProgramChangeType(),
                                    (juce::Component*) editor.getMidiProgramPerBank(), (juce::Component*) editor.getMidiTotalBank(),
                                    (juce::Component*) editor.getMidiAutoPresetChange() })
            out << (c->isEnabled() ? "1" : "0");
        return out;
    };

    struct Case
    {
        bool modulo, autoChange, disable;
        const char* settings;
        const char* rows;
    };
    for (const auto& c : { Case { true, true, false, "11111", "11111111 11111111 11 0011" },
                           Case { true, false, false, "11111", "11111111 11111111 11 1111" },
                           Case { false, true, false, "11111", "11111111 11111111 11 1111" },
                           Case { true, true, true, "01111", "00000000 00000000 00 0000" },
                           Case { false, false, true, "01111", "00000000 00000000 00 0000" } })
    {
        SCOPED_TRACE (juce::String (c.modulo ? "modulo" : "standard") + (c.autoChange ? " auto" : "") + (c.disable ? " disable" : ""));
        setModulo (editor, c.modulo);
        editor.getMidiAutoPresetChange()->setSelectedItemIndex (c.autoChange ? 1 : 0, juce::dontSendNotification);
        editor.disableComponentExceptName (! c.disable); // from the other state
        editor.disableComponentExceptName (c.disable);
        EXPECT_EQ (settings(), c.settings);
        EXPECT_EQ (rows(), c.rows);
    }
}

TEST (MidiEditorComponent, ShowsAndStoresTheMidiState)
{
    miditest::MidiControlFixture source;
    source->getMapping().setMidiInputChannel (0);
    source->getMapping().setProgramChangeType (1);
    source->getMapping().setProgramPerBank (4);
    source->getMapping().setTotalBank (32);
    source->getMapping().setAutoPresetChange (false);
    for (int slot = 0; slot < 32; ++slot)
    {
        // Every third slot unassigned; channels cycle through "any" and 1..16.
        source->setMidiType (slot, slot % 4);
        source->setMidiChannel (slot, slot % 17);
        source->setMidiNumber (slot, slot % 3 == 0 ? 128 : slot * 4);
    }
    MidiEditorComponent editor ({});
    editor.showMidiState (source.midi);
    EXPECT_EQ (editor.getMidiInputChannel()->getText(), "ALL");
    EXPECT_EQ (editor.getMidiProgramChangeType()->getText(), "MODULO (Mod PC)");
    EXPECT_EQ (editor.getMidiProgramPerBank()->getText(), "4");
    EXPECT_EQ (editor.getMidiTotalBank()->getText(), "32");
    EXPECT_EQ (editor.getMidiAutoPresetChange()->getText(), "NO");
    EXPECT_EQ (editor.getLiveSwitchChannel (0)->getSelectedId(), 0); // slot 0: any channel, "--"
    EXPECT_EQ (editor.getLiveSwitchNumber (0)->getSelectedId(), 0); // unassigned, "--"
    EXPECT_EQ (editor.getLiveSwitchType (1)->getText(), "Fxd CC");
    EXPECT_EQ (editor.getLiveSwitchNumber (1)->getText(), "4");
    EXPECT_EQ (editor.getOtherChannel (1)->getText(), "12"); // slot 29
    EXPECT_EQ (editor.getOtherNumber (1)->getText(), "116");

    miditest::MidiControlFixture target;
    editor.storeInto (target.midi);
    EXPECT_EQ (target->getMapping().getMidiInputChannel(), 0);
    EXPECT_EQ (target->getMapping().getProgramChangeType(), 1);
    EXPECT_EQ (target->getMapping().getProgramPerBank(), 4);
    EXPECT_EQ (target->getMapping().getTotalBank(), 32);
    EXPECT_FALSE (target->getMapping().getAutoPresetChange());
    for (auto group : MidiEditorComponent::groups)
    {
        for (int i = 0; i < MidiEditorComponent::rowCount (group); ++i)
        {
            const int slot = MidiEditorComponent::slotOf (group, i);
            SCOPED_TRACE (slot);
            EXPECT_EQ (target->getMidiType (slot), source->getMidiType (slot));
            EXPECT_EQ (target->getMidiChannel (slot), source->getMidiChannel (slot));
            EXPECT_EQ (target->getMidiNumber (slot), source->getMidiNumber (slot));
        }
    }
    // Slots 18..27 have no row and stay as they were.
    EXPECT_EQ (target->getMidiNumber (20), 128);
}

TEST (MidiEditorComponent, ValuesOutsideTheBoxesShowNothing)
{
    MidiEditorComponent editor ({});
    editor.showRowAssignment (Group::macroKnob, 0, 7, 17, -1);
    EXPECT_EQ (editor.getMacroKnobType (0)->getSelectedItemIndex(), -1);
    EXPECT_EQ (editor.getMacroKnobChannel (0)->getSelectedId(), 0);
    EXPECT_EQ (editor.getMacroKnobNumber (0)->getSelectedId(), 0);
    EXPECT_EQ (editor.getRowType (Group::macroKnob, 0), 0);
    EXPECT_EQ (editor.getRowChannel (Group::macroKnob, 0), 0);
    EXPECT_EQ (editor.getRowNumber (Group::macroKnob, 0), 128);
}

TEST (MidiEditorComponent, RowsAndSettingsPaintTheirStripsAndBoxes)
{
    MidiEditorComponent editor ({});
    editor.setBounds (0, 0, 264, 782);
    setModulo (editor, false);
    const auto image = snapshot (editor);
    const auto field = TolvexColours::field;
    const auto strip = field.overlaidWith (TolvexColours::panel.withAlpha (0.75f));
    const auto box = strip.overlaidWith (TolvexColours::panel.withAlpha (0.8f));
    // Outside every row, and a header row: the field.
    EXPECT_EQ (image.getPixelAt (1, 100), field);
    EXPECT_EQ (image.getPixelAt (3, 70), field);
    // A scene row: strip under the name and channel, boxes under type and number.
    EXPECT_TRUE (coloursNear (image.getPixelAt (5, 94), strip, 1));
    EXPECT_TRUE (coloursNear (image.getPixelAt (158, 94), strip, 1));
    EXPECT_TRUE (coloursNear (image.getPixelAt (113, 94), box, 1));
    EXPECT_TRUE (coloursNear (image.getPixelAt (187, 94), box, 1));
    EXPECT_TRUE (coloursNear (image.getPixelAt (261, 94), strip, 1));
    EXPECT_EQ (image.getPixelAt (262, 94), field);
    // The empty channel and number boxes show "--"; the empty type box nothing.
    auto inked = [&image, &strip, &box] (Rect area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += (coloursNear (image.getPixelAt (x, y), strip, 2) || coloursNear (image.getPixelAt (x, y), box, 2)) ? 0 : 1;
        return n;
    };
    EXPECT_GT (inked ({ 156, 93, 30, 24 }), 0);
    EXPECT_GT (inked ({ 186, 93, 30, 24 }), 0);
    EXPECT_EQ (inked ({ 112, 93, 44, 24 }), 0);
    // A settings row: its control boxed; the hidden bank rows paint nothing.
    EXPECT_TRUE (coloursNear (image.getPixelAt (200, 3), box, 1));
    EXPECT_TRUE (coloursNear (image.getPixelAt (20, 3), strip, 1));
    EXPECT_EQ (image.getPixelAt (20, 55), field);
}
