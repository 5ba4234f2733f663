/*
 * Checks that an answer to the macro menu of a knob or a switch sets the widget's macro index and
 * sends one message with the old and the new index, and that an answer which changes nothing sends
 * nothing. A table of cases runs through answerMenu, with a new widget for each row so that no
 * index carries over. A second test reads the switch's menu itself, item by item.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexKnob.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct MenuCase
{
    const char* widget; // "knob" or "switch"
    int startIndex;
    int result;
    int expectedIndex;
    const char* expectedMessage; // empty: nothing is sent
};

// Knob items: 1 None, 2 macro knob 1 (index 9), 3 macro knob 2 (index 10).
// Switch items: 1 None, 2..9 macro toggles 1..8 (index = result - 1).
const MenuCase menuCases[] = {
    { "knob", 0, 0, 0, "" },  // dismissed
    { "knob", 0, 1, 0, "" },  // the ticked item
    { "knob", 0, 2, 9, "MacroParameterIndexMenu paramName:Mix oldIndex:0 curIndex:9" },
    { "knob", 0, 3, 10, "MacroParameterIndexMenu paramName:Mix oldIndex:0 curIndex:10" },
    { "knob", 9, 1, 0, "MacroParameterIndexMenu paramName:Mix oldIndex:9 curIndex:0" },
    { "knob", 10, 2, 9, "MacroParameterIndexMenu paramName:Mix oldIndex:10 curIndex:9" },
    { "knob", 9, 2, 9, "" },
    { "knob", 0, 4, 0, "" },  // no such item
    { "knob", 0, -1, 0, "" },
    { "switch", 0, 0, 0, "" },
    { "switch", 0, 1, 0, "" },
    { "switch", 0, 4, 3, "MacroParameterIndexMenu paramName:On oldIndex:0 curIndex:3" },
    { "switch", 3, 4, 3, "" },
    { "switch", 3, 1, 0, "MacroParameterIndexMenu paramName:On oldIndex:3 curIndex:0" },
    { "switch", 0, 9, 8, "MacroParameterIndexMenu paramName:On oldIndex:0 curIndex:8" },
    { "switch", 8, 2, 1, "MacroParameterIndexMenu paramName:On oldIndex:8 curIndex:1" },
    { "switch", 0, 10, 0, "" },
};

juce::StringArray twentyNames()
{
    juce::StringArray names;
    // The names count from 1 because index 0 means None: macro index 3 goes with "Macro 3", which
    // is at position 2 of the array.
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    return names;
}

// Right-clicks the widget, answers its menu and returns what it sent.
template <typename Widget>
juce::StringArray answerMenu (Widget& widget, int startIndex, int result, int& indexAfter)
{
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    MessageLog log (widget);
    auto names = twentyNames();
    // The widget gets the address of the list, so names has to live until the menu is answered.
    // Names and index are both set before the right click that opens the menu.
    widget.macroParameterNames = &names;
    widget.macroParameterIndex = startIndex;
    window.show (widget, { 0, 0, 30, 30 });
    mouse.rightClick (widget);
    EXPECT_EQ (menus.count(), 1);
    menus.choose (result);
    indexAfter = widget.macroParameterIndex;
    return log.take();
}
} // namespace

TEST (MacroMenu, ResultsMapToMacroIndexesAndMessages)
{
    for (const auto& c : menuCases)
    {
        SCOPED_TRACE (juce::String (c.widget) + " from " + juce::String (c.startIndex) + " result "
                      + juce::String (c.result));
        // No case expects -1, so an index that was never written back cannot pass by chance.
        int indexAfter = -1;
        juce::StringArray sent;
        if (juce::String (c.widget) == "knob")
        {
            TolvexKnobMI knob ("Mix");
            sent = answerMenu (knob, c.startIndex, c.result, indexAfter);
        }
        else
        {
            Tolvex2StateButtonMI button ("On");
            sent = answerMenu (button, c.startIndex, c.result, indexAfter);
        }
        EXPECT_EQ (indexAfter, c.expectedIndex);
        // An empty expected text stands for no message at all, not for one empty message.
        EXPECT_EQ (sent, *c.expectedMessage == 0 ? juce::StringArray() : juce::StringArray (c.expectedMessage));
    }
}

TEST (MacroMenu, SwitchMenuOffersTheEightMacroToggles)
{
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    auto names = twentyNames();
    Tolvex2StateButtonMI button ("On");
    button.macroParameterNames = &names;
    button.macroParameterIndex = 3;
    window.show (button, { 0, 0, 30, 30 });
    mouse.rightClick (button);
    const auto items = menus.items();
    // None, a separator and eight toggles, although twenty names are on offer. The separator takes
    // up a position but no id, so from position 2 on, position and id agree.
    ASSERT_EQ (items.size(), 10u);
    EXPECT_EQ (items[0].text, "None");
    EXPECT_TRUE (items[1].separator);
    for (int k = 2; k <= 9; ++k)
    {
        EXPECT_EQ (items[(size_t) k].id, k);
        EXPECT_EQ (items[(size_t) k].text, "Macro " + juce::String (k - 1));
        // The tick marks the current index, 3, whose id is one higher.
        EXPECT_EQ (items[(size_t) k].ticked, k == 4);
    }
}
