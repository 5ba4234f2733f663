/*
 * Pins how a module's state is written to and read from its FILTER element, with
 * StandardStateModule as the subject. One test compares the exact text that is written, one
 * carries a state from one model into another, and one feeds hand-written elements through a table
 * of cases. The expectations rest on the starting state of that model: one input, one output, no
 * live switch set, macro indexes 0 and the parameter values listed in ReadingRules.
 */
#include "plugin/floor/ModuleElements.h"
#include "support/plugin/StandardStateModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Text that does not parse is reported with the text itself, but EXPECT_NE does not end the test,
// so the caller then receives null.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    auto xml = juce::parseXML (juce::String (text));
    EXPECT_NE (xml, nullptr) << text;
    return xml;
}
} // namespace

TEST (ModuleElements, FilterElementHasTheFixedLayout)
{
    StandardStateModule m;
    m.place().column = 3;
    m.setInputsUsed (2);
    m.setOutputsUsed (2);
    // Switches count from 0 here and from 1 in the element, so index 1 comes out as liveSwitch2.
    m.liveSwitches().set (1, true);
    m.setMacroParameterIndex (1, 9);
    auto filter = m.getFilterState();

    // The order of the children, the attribute names, the type of each value and the five decimals
    // are all part of the comparison. Both parameters named Twin get an entry of their own, in
    // parameter order.
    const auto expected = juce::String (
        "<FILTER columnId=\"3\">"
        "<MODULEDESC name=\"Test Module\" descriptiveName=\"Module FX Model\" format=\"Effect\" category=\"Other\" "
        "version=\"1.0.0\" availableInputs=\"2\" availableOutputs=\"2\"/>"
        "<MODULEINOUT numInputsUsed=\"2\" numOutputsUsed=\"2\"/>"
        "<MODULELIVESWITCH liveSwitch1=\"false\" liveSwitch2=\"true\" liveSwitch3=\"false\" liveSwitch4=\"false\" "
        "liveSwitch5=\"false\" liveSwitch6=\"false\" liveSwitch7=\"false\" liveSwitch8=\"false\"/>"
        "<MODULEMACROPARAMETERINDEX><Value property=\"OnBypass\">0</Value><Value property=\"Gain\">9</Value>"
        "<Value property=\"Tone\">0</Value><Value property=\"Twin\">0</Value><Value property=\"Twin\">0</Value>"
        "</MODULEMACROPARAMETERINDEX>"
        "<MODULESTATE><Value property=\"OnBypass\" type=\"boolean\">true</Value>"
        "<Value property=\"Gain\" type=\"number\">0.25000</Value>"
        "<Value property=\"Tone\" type=\"number\">0.50000</Value>"
        "<Value property=\"Twin\" type=\"number\">0.00000</Value>"
        "<Value property=\"Twin\" type=\"number\">0.00000</Value></MODULESTATE>"
        "</FILTER>");
    // Without these two format settings the text would carry an XML header and line breaks, and
    // could not equal the literal above.
    EXPECT_EQ (filter->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), expected);
}

TEST (ModuleElements, FilterRoundTripIntoAFreshModel)
{
    StandardStateModule source;
    source.place().column = 4;
    source.setInputsUsed (2);
    source.setOutputsUsed (1);
    // Reading the eight switches backwards would turn 0, 3, 7 into 7, 4, 0, so this choice shows a
    // wrong order as well as a lost switch.
    for (int k : { 0, 3, 7 })
        source.liveSwitches().set (k, true);
    source.setMacroParameterIndex (0, 1);
    // 20 is the highest index that reading lets through (ReadingRules turns 57 into 20). Indexes 3
    // and 4 stay equal on purpose of the format: both parameters are named Twin, and an entry
    // reaches each parameter of its name.
    source.setMacroParameterIndex (2, 20);
    source.setParameter (0, 0.0f);
    source.setParameter (1, 0.12345f);
    source.setParameter (2, 1.0f);

    StandardStateModule copy;
    // The temporary element lives until the end of this statement, so the raw pointer is valid for
    // the whole call.
    copy.setFilterState (source.getFilterState().get(), nullptr);

    EXPECT_EQ (copy.getInputsUsed(), 2);
    EXPECT_EQ (copy.getOutputsUsed(), 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (copy.liveSwitches().get (k), source.liveSwitches().get (k)) << k;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (copy.getMacroParameterIndex (i), source.getMacroParameterIndex (i)) << i;
        // Values are written with five decimals, which can shift them by up to 0.000005, so the
        // tolerance has to be wider than that.
        EXPECT_NEAR (copy.getParameter (i), source.getParameter (i), 1e-5) << i;
    }
    // Reading the state never recomputes: the floor calls forceCalcParams afterwards.
    EXPECT_TRUE (copy.calculated.empty());
}

TEST (ModuleElements, ReadingRules)
{
    // Each row states the whole result, not just what its element touches, so a side effect on
    // another part of the state fails too. The vectors run in index order; for macros and values
    // that is OnBypass, Gain, Tone, Twin, Twin.
    struct Case
    {
        const char* what;
        const char* filter;
        int inputs, outputs;
        std::vector<bool> liveSwitches;
        std::vector<int> macroIndexes;
        std::vector<float> values;
    };
    // These three describe an untouched model. A row that uses them claims that its element left
    // that part alone, or set it to the same values.
    const std::vector<bool> noSwitches (8, false);
    const std::vector<int> noMacros { 0, 0, 0, 0, 0 };
    const std::vector<float> defaults { 1.0f, 0.25f, 0.5f, 0.0f, 0.0f };

    // Children take effect in document order, which is why a foreign MODULEDESC stops only what
    // follows it. In the values row, OnBypass is boolean and its text "1" is not "true", so it
    // drops from 1 to 0, while Gain 1.7 becomes 1 and Tone keeps 0.5. A macro index too large for
    // an int still ends at 20, and -3 ends at 0.
    const Case cases[] = {
        { "another kind's element changes nothing after its MODULEDESC",
          "<FILTER><MODULEDESC name=\"Other\"/><MODULEINOUT a=\"2\" b=\"2\"/><MODULELIVESWITCH a=\"true\"/>"
          "<MODULEMACROPARAMETERINDEX><Value property=\"Gain\">5</Value></MODULEMACROPARAMETERINDEX>"
          "<MODULESTATE><Value property=\"Gain\">0.9</Value></MODULESTATE></FILTER>",
          1, 1, noSwitches, noMacros, defaults },
        { "what precedes MODULEDESC is still read",
          "<FILTER><MODULEINOUT a=\"2\" b=\"2\"/><MODULEDESC name=\"Other\"/></FILTER>",
          2, 2, noSwitches, noMacros, defaults },
        { "attributes are read by position, not by name",
          "<FILTER><MODULEDESC x=\"Test Module\"/><MODULEINOUT out=\"2\" in=\"1\"/></FILTER>",
          2, 1, noSwitches, noMacros, defaults },
        { "only the exact text true sets a live switch",
          "<FILTER><MODULELIVESWITCH a=\"True\" b=\"1\" c=\"true\" d=\"TRUE\" e=\"yes\" f=\"true \" g=\"\" h=\"true\"/></FILTER>",
          1, 1, { false, false, true, false, false, false, false, true }, noMacros, defaults },
        { "a macro entry naming no parameter is ignored; a non-number assigns 0; shared names both receive it",
          "<FILTER><MODULEMACROPARAMETERINDEX><Value property=\"Nope\">4</Value><Value property=\"Gain\">abc</Value>"
          "<Value property=\"Twin\">12</Value><Value property=\"Tone\">3</Value></MODULEMACROPARAMETERINDEX></FILTER>",
          1, 1, noSwitches, { 0, 0, 3, 12, 12 }, defaults },
        { "macro indexes are clamped to the macro controls",
          "<FILTER><MODULEMACROPARAMETERINDEX><Value property=\"Gain\">57</Value><Value property=\"Tone\">-3</Value>"
          "<Value property=\"OnBypass\">99999999999999999999999</Value></MODULEMACROPARAMETERINDEX></FILTER>",
          1, 1, noSwitches, { 20, 20, 0, 0, 0 }, defaults },
        { "channel counts are clamped to one or two",
          "<FILTER><MODULEINOUT a=\"7\" b=\"-2\"/></FILTER>",
          2, 1, noSwitches, noMacros, defaults },
        { "missing and empty channel counts read as 0, then clamp to one",
          "<FILTER><MODULEINOUT a=\"\"/></FILTER>",
          1, 1, noSwitches, noMacros, defaults },
        { "values are clamped to 0..1 and non-numbers keep the current value",
          "<FILTER><MODULESTATE><Value property=\"OnBypass\" type=\"boolean\">1</Value>"
          "<Value property=\"Gain\">1.7</Value><Value property=\"Tone\">nan</Value>"
          "<Value property=\"Twin\">-inf</Value><Value property=\"Other\">0.3</Value></MODULESTATE></FILTER>",
          1, 1, noSwitches, noMacros, { 0.0f, 1.0f, 0.5f, 0.0f, 0.0f } },
        { "an element not named FILTER is ignored",
          "<FLOOR><MODULEINOUT a=\"2\" b=\"2\"/></FLOOR>",
          1, 1, noSwitches, noMacros, defaults },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh model for each row keeps what one element changed from leaking into the next
        // row's expectations.
        StandardStateModule m;
        m.setFilterState (parse (c.filter).get(), nullptr);
        EXPECT_EQ (m.getInputsUsed(), c.inputs);
        EXPECT_EQ (m.getOutputsUsed(), c.outputs);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (m.liveSwitches().get (k), c.liveSwitches[(size_t) k]) << "switch " << k;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ (m.getMacroParameterIndex (i), c.macroIndexes[(size_t) i]) << "macro " << i;
            EXPECT_FLOAT_EQ (m.getParameter (i), c.values[(size_t) i]) << "value " << i;
        }
    }
}
