/*
 * Sends messages through a small route table and checks which handler took each one. The handlers
 * write their own name and the whole message into a list, so one string comparison shows both
 * which row won and that the text arrived unchanged. The names they record have to match the names
 * the cases expect.
 */
#include "editor/ActionRoutes.h"

#include <gtest/gtest.h>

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

// The row with the exact modifier stands before the one whose null modifier accepts anything; the
// other way round, saveFile messages would end in anyAnswer.
const ActionRoute<Taker> routes[] = {
    { "Dialog", "okButtonClicked", "saveFile", &Taker::saveFile },
    { "Dialog", "okButtonClicked", nullptr, &Taker::anyAnswer },
    { "Widget", nullptr, nullptr, &Taker::anyVerb },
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
        // A later row with any modifier takes what the first refuses.
        { "Dialog okButtonClicked saveFileX path:/a", "anyAnswer" },
        { "Dialog okButtonClicked", "anyAnswer" },
        { "Widget paramName:Dialog okButtonClicked saveFile", "anyVerb" },
        { "Widget", "anyVerb" },
        // Only the leading words count, exactly as written.
        { "Dialog cancelButtonClicked saveFile", nullptr },
        { "Something Dialog okButtonClicked saveFile", nullptr },
        { " Dialog okButtonClicked saveFile", nullptr },
        { "dialog okButtonClicked saveFile", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases)
    {
        Taker taker;
        const juce::String message (c.message);
        const bool taken = routeAction (routes, taker, ActionMessageParts (message), message);
        EXPECT_EQ (taken, c.member != nullptr) << c.message;
        // An untaken message must leave the list empty, so a handler called despite a false result
        // fails here.
        EXPECT_EQ (taker.taken.joinIntoString ("/"), c.member != nullptr ? juce::String (c.member) + "|" + message : juce::String())
            << c.message;
    }
}
