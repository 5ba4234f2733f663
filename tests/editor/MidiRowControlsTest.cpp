#include "editor/MidiRowControls.h"

#include <gtest/gtest.h>

// Shown one after the other on one row: a value outside a box's items clears
// what the box showed before.
TEST (MidiRowControls, ShowsAssignmentsAndReadsThemInTheMidiEncoding)
{
    juce::Component table;
    MidiRowControls row (table, true);
    struct Case
    {
        int type, channel, number;
        int typeIndex, channelId, numberId;
        const char* numberText;
        int readType, readChannel, readNumber;
    };
    const Case cases[] = {
        { 0, 0, 0, 0, 0, 1, "0", 0, 0, 0 },              // channel 0: any, "--"
        { 3, 16, 127, 3, 16, 128, "127", 3, 16, 127 },   // the last of each box
        { 1, 1, 128, 1, 1, 0, "", 1, 1, 128 },           // number 128: unassigned, "--"
        { 7, 17, -1, -1, 0, 0, "", 0, 0, 128 },          // outside every box
        { 2, 16, 64, 2, 16, 65, "64", 2, 16, 64 },
        { -1, -3, 200, -1, 0, 0, "", 0, 0, 128 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " " + juce::String (c.channel) + " " + juce::String (c.number));
        row.showAssignment (c.type, c.channel, c.number);
        EXPECT_EQ (row.type.getSelectedItemIndex(), c.typeIndex);
        EXPECT_EQ (row.channel.getSelectedId(), c.channelId);
        EXPECT_EQ (row.number.getSelectedId(), c.numberId);
        EXPECT_EQ (row.number.getText(), c.numberText);
        EXPECT_EQ (row.getTypeValue(), c.readType);
        EXPECT_EQ (row.getChannelValue(), c.readChannel);
        EXPECT_EQ (row.getNumberValue(), c.readNumber);
    }
}
