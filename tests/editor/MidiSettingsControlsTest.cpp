#include "editor/MidiSettingsControls.h"
#include "plugin/midi/MidiMapping.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

TEST (MidiSettingsControls, ShowAndStoreKeepEverySetting)
{
    juce::Component table;
    MidiSettingsControls settings (table);
    struct Case
    {
        int inputChannel, programChangeType, programPerBank, totalBank;
        bool autoPresetChange;
        const char* channelText;
    };
    for (const auto& c : { Case { 0, 0, 1, 1, false, "ALL" }, Case { 16, 1, 16, 128, true, "16" },
                           Case { 5, 1, 8, 16, true, "5" }, Case { 1, 0, 4, 32, false, "1" } })
    {
        SCOPED_TRACE (c.channelText);
        MidiMapping source;
        source.setMidiInputChannel (c.inputChannel);
        source.setProgramChangeType (c.programChangeType);
        source.setProgramPerBank (c.programPerBank);
        source.setTotalBank (c.totalBank);
        source.setAutoPresetChange (c.autoPresetChange);
        settings.show (source);
        EXPECT_EQ (settings.getMidiInputChannel()->getText(), c.channelText);
        EXPECT_EQ (settings.getMidiProgramPerBank()->getText(), juce::String (c.programPerBank));
        EXPECT_EQ (settings.isModulo(), c.programChangeType == 1);

        MidiMapping target;
        settings.storeInto (target);
        EXPECT_EQ (target.getMidiInputChannel(), c.inputChannel);
        EXPECT_EQ (target.getProgramChangeType(), c.programChangeType);
        EXPECT_EQ (target.getProgramPerBank(), c.programPerBank);
        EXPECT_EQ (target.getTotalBank(), c.totalBank);
        EXPECT_EQ (target.getAutoPresetChange(), c.autoPresetChange);
    }
}

TEST (MidiSettingsControls, TotalBankEditorTakesDigitsAndTheValueIsClamped)
{
    widgettest::TestWindow window (300, 900);
    juce::Component table;
    MidiSettingsControls settings (table);
    window.show (table, { 0, 0, 264, 860 });
    settings.getMidiProgramChangeType()->setSelectedItemIndex (1, juce::dontSendNotification);
    settings.layOut (table.getWidth());
    auto& total = *settings.getMidiTotalBank();
    total.showEditor();
    auto* textEditor = total.getCurrentTextEditor();
    ASSERT_NE (textEditor, nullptr);
    textEditor->selectAll();
    textEditor->insertTextAtCaret ("a-1+b2. 3x");
    EXPECT_EQ (textEditor->getText(), "123");
    total.hideEditor (false);
    EXPECT_EQ (total.getText(), "123");

    MidiMapping mapping;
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
        EXPECT_EQ (settings.getTotalBankValue(), c.value);
        settings.storeInto (mapping);
        EXPECT_EQ (mapping.getTotalBank(), c.value);
    }
}
