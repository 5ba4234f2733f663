// The placeholder of a module kind this build does not have, as documents
// from outside meet it (also built with the address and undefined-behaviour
// sanitizers).
#include "plugin/floor/ModuleFactory.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "support/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// An Effect description with one used input and two used outputs, values the placeholder is
// expected to read back. The escaped characters in the Voice text must survive parsing and
// writing, so the comparison with the saved element also covers entities.
const juce::String unknownModule =
    "<FILTER>"
    "<MODULEDESC name=\"Future Drive\" descriptiveName=\"A drive from a later version\" format=\"Effect\" "
    "category=\"Drive\" version=\"2.0.0\" availableInputs=\"2\" availableOutputs=\"2\"/>"
    "<MODULEINOUT numInputsUsed=\"1\" numOutputsUsed=\"2\"/>"
    "<MODULELIVESWITCH live0=\"true\" live1=\"false\"/>"
    "<MODULEMACROPARAMETERINDEX Gain=\"9\"/>"
    "<MODULESTATE><Value property=\"Gain\" type=\"number\">0.70000</Value>"
    "<Text property=\"Voice\" type=\"text\">bright &amp; &lt;loud&gt;</Text></MODULESTATE>"
    "</FILTER>";

// Gives null for text that is not well-formed XML; the callers here pass literals they know to be
// well-formed.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return juce::parseXML (text);
}

// Both sides of a comparison go through this same writer, so line breaks and indentation in the
// literal make no difference, while tags, attributes, their order and the text still do.
juce::String text (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().withoutHeader());
}

// A preset of the processor's own state with one more module on the main floor.
std::unique_ptr<juce::XmlElement> presetWith (QuorvelOneV2PluginAudioProcessor& p, const juce::String& filter)
{
    // Starting from the processor's own written state keeps the rest of the document valid, so a
    // refusal can only come from the added module.
    auto document = p.getPresetSession().writePreset (true);
    // The parent takes ownership of the added child, hence the release of the unique pointer.
    document->getChildByName ("Properties")->getChildByName ("FLOOR")->addChildElement (parse (filter).release());
    return document;
}

// The pointer is borrowed from the document and is valid only as long as that document lives.
const juce::XmlElement* floorOf (const juce::XmlElement& document)
{
    return document.getChildByName ("Properties")->getChildByName ("FLOOR");
}
} // namespace

TEST (ModuleFxNotAvailable, AnUnknownKindInAPresetPlaysSilenceAndIsWrittenBackUnchanged)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    ASSERT_TRUE (f->getPresetSession().readPreset (presetWith (*f, unknownModule).get(), true));

    auto& floor = f->getMainFloor();
    ASSERT_EQ (floor.getModuleNum(), 1);
    auto* placeholder = dynamic_cast<ModuleFxNotAvailableModel*> (floor.getModule (0));
    ASSERT_NE (placeholder, nullptr);
    EXPECT_EQ (placeholder->getNotAvailableModuleName(), "Future Drive");

    // The input is not silent, so a placeholder that passed its input through would fail the
    // comparison with zero below.
    const auto out = f.run (constantBuffer (2, 64, 0.5f, -0.25f));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (out.getSample (c, i), 0.0f) << c << " " << i;

    const auto saved = f->getPresetSession().writePreset (true);
    // Exactly one child: the module is neither dropped on saving nor written twice.
    ASSERT_EQ (floorOf (*saved)->getNumChildElements(), 1);
    EXPECT_EQ (text (*floorOf (*saved)->getFirstChildElement()), text (*parse (unknownModule)));
}

TEST (ModuleFxNotAvailable, OnlyBoundedFilterElementsAreKept)
{
    // Made from an unknown identifier: nothing to write until it is given an element.
    auto made = createNewModuleModel (2300);
    // The factory answers an unknown identifier with a placeholder instead of null, and the
    // identifier's digits stand in for the name.
    auto* placeholder = dynamic_cast<ModuleFxNotAvailableModel*> (made.get());
    ASSERT_NE (placeholder, nullptr);
    EXPECT_EQ (placeholder->getNotAvailableModuleName(), "2300");
    EXPECT_EQ (placeholder->getFilterState(), nullptr);

    ModuleFxNotAvailableModel model ("Future Drive");
    // The tag of the element handed over decides; a FILTER nested further down is not searched
    // for.
    model.setFilterState (parse ("<FLOOR><FILTER/></FLOOR>").get(), nullptr);
    EXPECT_EQ (model.getFilterState(), nullptr);

    model.setFilterState (parse (unknownModule).get(), nullptr);
    EXPECT_EQ (model.getInputsUsed(), 1);
    EXPECT_EQ (model.getOutputsUsed(), 2);
    ASSERT_NE (model.getFilterState(), nullptr);

    // Neither another tag nor an oversized element replaces the kept one.
    const auto huge = juce::String::repeatedString ("x", ModuleFxNotAvailableModel::maxKeptBytes);
    // The text alone already has maxKeptBytes characters, so with the tags around it the element
    // goes past the limit. The other case is small and fails by its tag only.
    for (const auto& refused : { juce::String ("<MODULESTATE/>"), "<FILTER><MODULESTATE>" + huge + "</MODULESTATE></FILTER>" })
    {
        model.setFilterState (parse (refused).get(), nullptr);
        EXPECT_EQ (text (*model.getFilterState()), text (*parse (unknownModule)));
    }

    // An element naming another module is kept whole, its channels not read.
    ModuleFxNotAvailableModel other ("Something Else");
    other.setFilterState (parse (unknownModule).get(), nullptr);
    // Compared with a fresh model instead of a number, so the test holds whatever the default is.
    EXPECT_EQ (other.getInputsUsed(), ModuleFxNotAvailableModel ("fresh").getInputsUsed());
    EXPECT_EQ (text (*other.getFilterState()), text (*parse (unknownModule)));
}

TEST (ModuleFxNotAvailable, ADocumentWithAnOversizedUnknownModuleIsRefusedWhole)
{
    ProcessorFixture f;
    // A module is put on the floor first: a load that cleared the floor before refusing the
    // document would then show in the comparison.
    f->getMainFloor().addModule (0, 106, nullptr);
    const auto before = text (*f->getPresetSession().writePreset (true));

    const auto huge = juce::String::repeatedString ("x", ModuleFxNotAvailableModel::maxKeptBytes);
    // The extra text goes inside the existing state, so the element stays well-formed and is
    // refused for its size alone.
    const auto oversized = unknownModule.replace ("</MODULESTATE>", "<Text>" + huge + "</Text></MODULESTATE>");
    EXPECT_FALSE (f->getPresetSession().readPreset (presetWith (*f, oversized).get(), true));
    EXPECT_EQ (text (*f->getPresetSession().writePreset (true)), before);

    // The same inside a container's line.
    const auto container = "<FILTER><MODULEDESC name=\"Container\"/><MODULESTATE><FLOOR lineId=\"0\">" + oversized
                           + "</FLOOR></MODULESTATE></FILTER>";
    // The outer element is a known kind, so the size has to be checked inside the lines as well as
    // on the main floor.
    EXPECT_FALSE (f->getPresetSession().readPreset (presetWith (*f, container).get(), true));
    EXPECT_EQ (text (*f->getPresetSession().writePreset (true)), before);
}
