/*
 * Checks how an action message text is split into its leading words, how keyed values are read out
 * of it, and how a table of routes chooses one handler. A field reader moves forward as it reads,
 * so the tests ask for keys in the order they stand in the message, and a value already read can't
 * supply a later one. The routing test sends each text through a small table whose handlers note
 * their own name and the message they got.
 */
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"

#include <gtest/gtest.h>

TEST (ActionMessageParts, SenderVerbAndModifierAreTheLeadingWords)
{
    struct Case
    {
        const char* text;
        const char* sender;
        const char* verb;
        const char* modifier;
    };
    // The third word is returned whatever it is: floorId:0 is a field and noWarning an option, and
    // both come back as the modifier. Words the message does not have are empty strings.
    const Case cases[] = {
        { "InsertView insert floorId:0", "InsertView", "insert", "floorId:0" },
        { "InsertView insertPlus floorId:0", "InsertView", "insertPlus", "floorId:0" },
        { "ModuleViewController replace noWarning floorId:1", "ModuleViewController", "replace", "noWarning" },
        { "PluginProcessor midiLearnt ", "PluginProcessor", "midiLearnt", "" },
        { "IconView mouseDrag", "IconView", "mouseDrag", "" },
        { "igniteLiveSwitchAsyncUI", "igniteLiveSwitchAsyncUI", "", "" },
        { "", "", "", "" },
        // A leading space makes the sender empty: such a message is no row's.
        { " InsertView insert ", "", "InsertView", "insert" },
    };
    for (const auto& c : cases)
    {
        const ActionMessageParts parts (c.text);
        EXPECT_EQ (parts.getSender(), c.sender) << c.text;
        EXPECT_EQ (parts.getVerb(), c.verb) << c.text;
        EXPECT_EQ (parts.getModifier(), c.modifier) << c.text;
    }
}

TEST (MessageFieldReader, KeysIgnoreCaseButTheCutBeforeTheNextKeyIsExact)
{
    struct Case
    {
        const char* text;
        int floorId, column, moduleId;
    };
    // A missing key gives 0 and does not use up the text, so the row without floorId still reads
    // column 2 and module 300. Numbers may follow blanks and end at the first character that is no
    // digit: " -4x" is -4 and "12abc" is 12.
    const Case cases[] = {
        { "InsertView insert floorId:3 column:2 moduleId:300", 3, 2, 300 },
        { "InsertView insert FLOORID:3 column:2 MODULEID:300", 3, 0, 300 },
        // The next key in other letters is not found: the value is empty.
        { "InsertView insert floorId:3 COLUMN:2 moduleId:300", 0, 2, 300 },
        { "InsertView insert column:2 moduleId:300", 0, 2, 300 },
        { "InsertView insert floorId:3 column:2", 3, 0, 0 },
        { "InsertView insert floorId: -4x column: +7 moduleId:12abc", -4, 7, 12 },
        { "InsertView insert floorId:abc column:2 moduleId:", 0, 2, 0 },
    };
    for (const auto& c : cases)
    {
        MessageFieldReader fields (c.text);
        EXPECT_EQ (fields.integer (" floorId:", " column:"), c.floorId) << c.text;
        // In the second row the start key matches, but the end key is written MODULEID, so the
        // column is empty and reads as 0. The next read still finds 300, because a start key
        // matches in any letter case.
        EXPECT_EQ (fields.integer (" column:", " moduleId:"), c.column) << c.text;
        EXPECT_EQ (fields.restInteger (" moduleId:"), c.moduleId) << c.text;
    }
}

TEST (MessageFieldReader, HugeNumbersSaturateInsteadOfOverflowing)
{
    // Values are held within plus and minus 1000000000, with the sign kept, so digits beyond the
    // range of int cannot wrap round.
    EXPECT_EQ (MessageFieldReader::toInteger ("99999999999999999999999"), 1000000000);
    EXPECT_EQ (MessageFieldReader::toInteger ("-99999999999999999999999"), -1000000000);
    EXPECT_EQ (MessageFieldReader::toInteger ("  42 and more"), 42);
}

TEST (MessageFieldReader, AValueNeverComesFromInsideAnEarlierValue)
{
    // The old name holds the later keys: they are not found there.
    MessageFieldReader fields ("X load oldPresetPath:a column:9 fullPath:/evil newPresetPath:b fullPath:/real");
    // The first read ends at " newPresetPath:" and takes the first " fullPath:" with it. The last
    // read therefore starts behind /evil and finds /real.
    EXPECT_EQ (fields.text (" oldPresetPath:", " newPresetPath:"), "a column:9 fullPath:/evil");
    EXPECT_EQ (fields.text (" newPresetPath:", " fullPath:"), "b");
    EXPECT_EQ (fields.rest (" fullPath:"), "/real");
}

TEST (MessageFieldReader, TheLastValueTakesEveryKeyItHolds)
{
    MessageFieldReader fields ("X y floorId:1 column:2 path:/a column:3 floorId:4 path:/b");
    EXPECT_EQ (fields.integer (" floorId:", " column:"), 1);
    EXPECT_EQ (fields.integer (" column:", " path:"), 2);
    // The closing read has no end key. It runs to the end of the message, so the repeated column,
    // floorId and path keys are plain text of the path.
    EXPECT_EQ (fields.rest (" path:"), "/a column:3 floorId:4 path:/b");
}

TEST (MessageFieldReader, WordsAndTheLastOccurrenceCut)
{
    MessageFieldReader fields ("X y column:12 old:a new:b new:Init");
    // A word ends at the next blank, which stays in the remaining text because the following key
    // starts with it.
    EXPECT_EQ (fields.wordInteger (" column:"), 12);
    EXPECT_EQ (fields.remaining(), " old:a new:b new:Init");
    // Cutting at the last " new:" leaves the earlier one in the old value: "a new:b" is the old
    // text and "Init" the new one. A cut at the first would give "a" and "b new:Init".
    EXPECT_EQ (fields.textToLast (" old:", " new:"), "a new:b");
    EXPECT_EQ (fields.rest (" new:"), "Init");
}

namespace
{
// Records which of its members took a message.
struct Taker
{
    juce::StringArray taken;

    void saveFile (const juce::String& message) { taken.add ("saveFile|" + message); }
    void anyAnswer (const juce::String& message) { taken.add ("anyAnswer|" + message); }
    void anyVerb (const juce::String& message) { taken.add ("anyVerb|" + message); }
};

// Order matters, since the first matching row wins. A saveFile answer also matches the two-word
// row, so the three-word row has to stand above it.
const ActionRoute<Taker> routes[] = {
    { "Dialog okButtonClicked saveFile", &Taker::saveFile },
    { "Dialog okButtonClicked", &Taker::anyAnswer },
    { "Widget", &Taker::anyVerb },
};
} // namespace

TEST (ActionRoutes, TheFirstRowMatchingTheLeadingWordsTakesTheMessage)
{
    struct Case
    {
        const char* message;
        const char* member; // null: no row takes it
    };
    const Case cases[] = {
        { "Dialog okButtonClicked saveFile path:/a b", "saveFile" },
        // Words match whole: a later row takes what the first refuses.
        { "Dialog okButtonClicked saveFileX path:/a", "anyAnswer" },
        { "Dialog okButtonClicked", "anyAnswer" },
        { "Dialog okButtonClickedX saveFile", nullptr },
        { "Widget paramName:Dialog okButtonClicked saveFile", "anyVerb" },
        { "Widget", "anyVerb" },
        // Only the leading words count, exactly as written.
        { "Dialog cancelButtonClicked saveFile", nullptr },
        { "Something Dialog okButtonClicked saveFile", nullptr },
        { " Dialog okButtonClicked saveFile", nullptr },
        { "dialog okButtonClicked saveFile", nullptr },
        { "WidgetX paramName:a", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases)
    {
        // A new recorder for each message keeps earlier calls out of the comparison.
        Taker taker;
        const juce::String message (c.message);
        const bool taken = routeAction (routes, taker, message);
        EXPECT_EQ (taken, c.member != nullptr) << c.message;
        // The handler gets the whole message, leading words included. Joining the records also
        // shows a second handler that ran by mistake, as its entry would lengthen the text.
        EXPECT_EQ (taker.taken.joinIntoString ("/"), c.member != nullptr ? juce::String (c.member) + "|" + message : juce::String())
            << c.message;
    }
}
