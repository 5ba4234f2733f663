/*
 * Checks the limit on modules for whole documents and for the two lines of a container, on parsed
 * XML before modules are built from it. The helpers assemble FILTER and FLOOR text, which is
 * parsed and handed to ModuleLimit. The second test feeds the same element to the check and to a
 * real container, so the two cannot drift apart in which line elements they count.
 */
#include "support/plugin/FloorTestSupport.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleLimit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace limit_test
{
// Case counts are written relative to this, so they follow a change of the limit as long as it
// stays at 60 or more.
constexpr int full = FloorModel::maxModules;

// n modules of a kind this version does not know: placeholders, the
// cheapest modules to build.
juce::String unknownModules (int n)
{
    juce::String text;
    for (int i = 0; i < n; ++i)
        text << "<FILTER><MODULEDESC name=\"Future X\"/></FILTER>";
    return text;
}

juce::String containerWith (const juce::String& stateChildren)
{
    return "<FILTER><MODULEDESC name=\"Container\"/><MODULESTATE>" + stateChildren + "</MODULESTATE></FILTER>";
}

// The id is written as given, so ids a container does not read can be made too.
juce::String lineElement (int id, int n)
{
    return "<FLOOR lineId=\"" + juce::String (id) + "\">" + unknownModules (n) + "</FLOOR>";
}

TEST (ModuleLimit, FloorsAndContainerLinesFitOrNot)
{
    // The Blob text alone has maxKeptBytes characters, so the whole element is larger than a
    // placeholder keeps. It is one module, so only its size can make it fail.
    const juce::String tooLarge = "<FILTER><MODULEDESC name=\"Future X\"/><Blob>"
                                  + juce::String::repeatedString ("x", ModuleFxNotAvailableModel::maxKeptBytes)
                                  + "</Blob></FILTER>";
    struct Case
    {
        const char* what;
        std::vector<juce::String> floors;
        bool fits;
    };
    const auto onFloor = [] (const juce::String& modules) { return "<FLOOR lineId=\"0\">" + modules + "</FLOOR>"; };
    // The sums turn on one module: 60 and full - 59 make full + 1, which is refused, while 60 and
    // full - 60 make exactly full. Two full lines in one container fit, since each line has its
    // own count.
    const Case cases[] = {
        { "a full floor", { lineElement (0, full) }, true },
        { "one past it", { lineElement (0, full + 1) }, false },
        { "floors that add up past it", { lineElement (0, 60), lineElement (0, full - 59) }, false },
        { "floors that add up to it", { lineElement (0, 60), lineElement (0, full - 60) }, true },
        { "text is not a module", { onFloor ("a" + unknownModules (full) + "b") }, true },
        { "a container with full lines",
          { onFloor (containerWith (lineElement (0, full) + lineElement (1, full))) }, true },
        { "a container line past it", { onFloor (containerWith (lineElement (1, full + 1))) }, false },
        { "two elements of one line adding up past it",
          { onFloor (containerWith (lineElement (0, 60) + lineElement (0, full - 59))) }, false },
        { "an unknown kind too large to keep", { onFloor (tooLarge) }, false },
        { "one in a container line", { onFloor (containerWith (onFloor (tooLarge))) }, false },
    };
    for (const auto& c : cases)
    {
        // Owns the parsed trees; the vector of plain pointers below only borrows from it, so both
        // live until the check is done.
        std::vector<std::unique_ptr<juce::XmlElement>> parsed;
        std::vector<const juce::XmlElement*> floors;
        for (const auto& text : c.floors)
        {
            parsed.push_back (juce::parseXML (text));
            ASSERT_NE (parsed.back(), nullptr) << c.what;
            floors.push_back (parsed.back().get());
        }
        EXPECT_EQ (ModuleLimit::floorsFit (floors), c.fits) << c.what;
    }
}

// The check must count exactly the line elements a container reads: one it
// skips may hold any number, one it reads may not go past the limit.
TEST (ModuleLimit, CountsTheLineElementsAContainerReads)
{
    struct Case
    {
        const char* floorElement;
        bool read;
    };
    // Only the exact text 0 or 1 as the first attribute is expected to be read: "01" is not taken
    // as 1, and a lineId behind another attribute does not count.
    const Case cases[] = {
        { "<FLOOR lineId=\"0\">", true },          { "<FLOOR lineId=\"1\">", true },
        { "<FLOOR lineId=\"2\">", false },         { "<FLOOR lineId=\"01\">", false },
        { "<FLOOR other=\"x\" lineId=\"0\">", false }, { "<FLOOR>", false },
    };
    for (const auto& c : cases)
    {
        // One module too many in each case, so the check fails exactly when it counts this line
        // element.
        const auto filter = juce::parseXML (containerWith (c.floorElement + unknownModules (full + 1) + "</FLOOR>"));
        ASSERT_NE (filter, nullptr) << c.floorElement;
        EXPECT_EQ (ModuleLimit::containerLinesFit (*filter), ! c.read) << c.floorElement;

        ModuleContainerModel box;
        // Handed directly to a fresh container, without the check in between, to see what the
        // container itself does with the element.
        box.readPresetElement (filter->getChildByName ("MODULESTATE")->getFirstChildElement(), nullptr, false);
        // Both lines are added up, so modules landing in either one count as read.
        const int readModules = box.getFloor (0)->getModuleNum() + box.getFloor (1)->getModuleNum();
        EXPECT_EQ (readModules > 0, c.read) << c.floorElement;
    }
}
} // namespace limit_test
