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
    editor.getSettings().getMidiProgramChangeType()->setSelectedItemIndex (modulo ? 1 : 0, juce::dontSendNotification);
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
    EXPECT_EQ (itemTexts (*editor.getSettings().getMidiProgramChangeType()), juce::StringArray ("STANDARD (PC)", "MODULO (Mod PC)"));
    EXPECT_EQ (editor.getSettings().getMidiProgramChangeType()->getSelectedItemIndex(), 0);
    EXPECT_EQ (itemTexts (*editor.getSettings().getMidiAutoPresetChange()), juce::StringArray ("NO", "YES"));
    EXPECT_EQ (editor.getSettings().getMidiProgramPerBank()->getItems().getNumItems(), 16);
    EXPECT_EQ (itemTexts (editor.getRow (Group::other, 3)->type), juce::StringArray ("CC", "Fxd CC", "PC", "Mod PC"));
    EXPECT_EQ (editor.getRow (Group::macroKnob, 1)->channel.getSelectedId(), 0);
    EXPECT_EQ (editor.getRow (Group::liveSwitch, 7)->number.getItems().getNumItems(), 128);
    EXPECT_EQ (editor.getRow (Group::liveSwitch, 7)->number.getSelectedId(), 0);
    EXPECT_EQ (editor.getRow (Group::macroSwitch, 0)->learn.getTooltip(), "Learn MIDI");
    EXPECT_EQ (editor.getRow (Group::macroSwitch, 0)->clear.getTooltip(), "Clear MIDI");
    EXPECT_FALSE (editor.getRow (Group::liveSwitch, 0)->learn.getClickingTogglesState());
    // Scene, toggle and knob names are renamed by double click; the others not.
    EXPECT_TRUE (editor.getRow (Group::liveSwitch, 0)->name.isEditableOnDoubleClick());
    EXPECT_TRUE (editor.getRow (Group::macroKnob, 1)->name.isEditableOnDoubleClick());
    EXPECT_FALSE (editor.getRow (Group::other, 0)->name.isEditableOnDoubleClick());
    EXPECT_TRUE (editor.getSettings().getMidiTotalBank()->isEditableOnDoubleClick());
    EXPECT_FALSE (editor.getSettings().getMidiTotalBank()->isEditableOnSingleClick());
    // Row getters stop at each group's end.
    EXPECT_EQ (editor.getRow (Group::macroKnob, 2), nullptr);
    EXPECT_EQ (editor.getRow (Group::other, 4), nullptr);
    EXPECT_EQ (editor.getRow (Group::liveSwitch, -1), nullptr);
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

    mouse.click (*editor.getSettings().getMidiInputChannel());
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_FALSE (items.empty());
    EXPECT_EQ (items.front().text, "ALL");
    EXPECT_EQ (items.front().id, 17);
    menus.choose (17);
    pumpMessages();
    EXPECT_EQ (editor.getSettings().getMidiInputChannel()->getSelectedItemIndex(), 0);
    EXPECT_EQ (editor.getSettings().getInputChannelValue(), 0);
    editor.getSettings().getMidiInputChannel()->setSelectedId (5, juce::dontSendNotification);
    EXPECT_EQ (editor.getSettings().getInputChannelValue(), 5);

    auto& row = *editor.getRow (Group::macroSwitch, 2);
    auto& number = row.number;
    mouse.click (number);
    EXPECT_EQ (menus.items().front().text, "0");
    menus.choose (1);
    pumpMessages();
    EXPECT_EQ (number.getText(), "0");
    EXPECT_EQ (row.getNumberValue(), 0);
    number.setSelectedId (0, juce::dontSendNotification);
    EXPECT_EQ (row.getNumberValue(), 128);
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
        const auto& row = *editor.getRow (c.group, c.row);
        EXPECT_EQ (row.name.getBounds(), Rect (2, y, 110, 24));
        EXPECT_EQ (row.type.getBounds(), Rect (112, y, 44, 24));
        EXPECT_EQ (row.channel.getBounds(), Rect (156, y, 30, 24));
        EXPECT_EQ (row.number.getBounds(), Rect (186, y, 30, 24));
        EXPECT_EQ (row.learn.getBounds(), Rect (223, (int) (y + 3.6), 16, 16));
        EXPECT_EQ (row.clear.getBounds(), Rect (245, y + 6, 12, 12));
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
    EXPECT_EQ (editor.getRow (Group::other, 3)->name.getBottom(), 67 + 713);
    setModulo (editor, true);
    EXPECT_EQ (editor.getRow (Group::other, 3)->name.getBottom(), 145 + 713);
}

TEST (MidiEditorComponent, SettingsRowsFollowTheMode)
{
    MidiEditorComponent editor ({});
    auto& settings = editor.getSettings();
    editor.setBounds (0, 0, 250, 860);
    setModulo (editor, false);
    // W = 250: half 123, controls from x 125.
    EXPECT_EQ (settings.getMidiInputChannel()->getBounds(), Rect (125, 2, 123, 24));
    EXPECT_EQ (settings.getMidiProgramChangeType()->getBounds(), Rect (125, 28, 123, 24));
    juce::Component* bankControls[] = { settings.getMidiProgramPerBank(), settings.getMidiTotalBank(), settings.getMidiAutoPresetChange() };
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
                const auto& row = *editor.getRow (group, i);
                int on = 0;
                for (const juce::Component* c : { (const juce::Component*) &row.type, (const juce::Component*) &row.channel,
                                                  (const juce::Component*) &row.number, (const juce::Component*) &row.learn,
                                                  (const juce::Component*) &row.clear })
                    on += c->isEnabled() ? 1 : 0;
                out << (on == 5 ? "1" : on == 0 ? "0" : "?");
                EXPECT_TRUE (row.name.isEnabled());
            }
            out << " ";
        }
        return out.trimEnd();
    };
    auto settings = [&controls = editor.getSettings()]
    {
        juce::String out;
        for (juce::Component* c : { (juce::Component*) controls.getMidiInputChannel(), (juce::Component*) controls.getMidiProgramChangeType(),
                                    (juce::Component*) controls.getMidiProgramPerBank(), (juce::Component*) controls.getMidiTotalBank(),
                                    (juce::Component*) controls.getMidiAutoPresetChange() })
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
        editor.getSettings().getMidiAutoPresetChange()->setSelectedItemIndex (c.autoChange ? 1 : 0, juce::dontSendNotification);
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
    auto& settings = editor.getSettings();
    EXPECT_EQ (settings.getMidiInputChannel()->getText(), "ALL");
    EXPECT_EQ (settings.getMidiProgramChangeType()->getText(), "MODULO (Mod PC)");
    EXPECT_EQ (settings.getMidiProgramPerBank()->getText(), "4");
    EXPECT_EQ (settings.getMidiTotalBank()->getText(), "32");
    EXPECT_EQ (settings.getMidiAutoPresetChange()->getText(), "NO");
    EXPECT_EQ (editor.getRow (Group::liveSwitch, 0)->channel.getSelectedId(), 0); // slot 0: any channel, "--"
    EXPECT_EQ (editor.getRow (Group::liveSwitch, 0)->number.getSelectedId(), 0); // unassigned, "--"
    EXPECT_EQ (editor.getRow (Group::liveSwitch, 1)->type.getText(), "Fxd CC");
    EXPECT_EQ (editor.getRow (Group::liveSwitch, 1)->number.getText(), "4");
    EXPECT_EQ (editor.getRow (Group::other, 1)->channel.getText(), "12"); // slot 29
    EXPECT_EQ (editor.getRow (Group::other, 1)->number.getText(), "116");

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
