/*
 * Checks how ModuleMaker creates modules, from an identifier or from a stored element, and how it
 * sets them up with the floor's settings and a state. A maker told to refuse containers gives null
 * for the container identifier but a placeholder for a stored container, so a document's content
 * is not lost. A maker that defers builds still passes on state and settings, and leaves the build
 * to a later step until it is told to stop deferring.
 */
#include "support/plugin/FloorTestSupport.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleMaker.h"

#include <gtest/gtest.h>

namespace maker_test
{
// Counts the states it reads and its builds.
class Counted : public BareTestModule
{
public:
    Counted() : BareTestModule ("Counted") {}
    // This call stands for a build: the tests count it to see whether setUp built the module or
    // left it waiting.
    void forceCalcParams() override { ++builds; }
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override { ++reads; }

    int builds = 0, reads = 0;
};

TEST (ModuleMaker, ALineMakesNoContainerButKeepsAStoredOneInAPlaceholder)
{
    const auto stored = juce::parseXML ("<FILTER><MODULEDESC name=\"Container\"/><MODULESTATE/></FILTER>");
    ASSERT_NE (stored, nullptr);
    for (auto containers : { ModuleMaker::Containers::accepted, ModuleMaker::Containers::refused })
    {
        const bool takesContainers = containers == ModuleMaker::Containers::accepted;
        SCOPED_TRACE (takesContainers ? "main floor" : "container line");
        ModuleMaker maker (containers);

        // An identifier carries no state worth keeping, so a refusing maker may answer null here,
        // unlike for the stored element below.
        const auto byId = maker.create (FloorKinds::container);
        EXPECT_EQ (byId != nullptr, takesContainers);
        const auto other = maker.create (FloorKinds::drive);
        ASSERT_NE (other, nullptr);
        // What a maker creates it must also accept, including the placeholder it makes in place of
        // a container.
        EXPECT_TRUE (maker.accepts (*other));

        const auto byElement = maker.create (stored.get());
        ASSERT_NE (byElement, nullptr);
        // Never null: the refusing maker gives a module that is no container, and the branch below
        // checks that it kept the name.
        EXPECT_EQ (byElement->isContainer(), takesContainers);
        EXPECT_TRUE (maker.accepts (*byElement));
        if (auto* placeholder = dynamic_cast<ModuleFxNotAvailableModel*> (byElement.get()))
            EXPECT_EQ (placeholder->getNotAvailableModuleName(), "Container");
        else
            EXPECT_TRUE (takesContainers);
    }
}

// A host restores a session before it prepares: the modules set up then take
// their state and the floor's settings, but are built once, by the
// preparation, and a container's lines wait with it.
TEST (ModuleMaker, DeferredBuildsGiveTheStateAndTheSettingsOnly)
{
    // The state needs a child element to be read from; the single Value gives the one read
    // expected below.
    const auto state = juce::parseXML ("<FILTER><MODULEDESC name=\"Counted\"/>"
                                       "<MODULESTATE><Value property=\"x\">1</Value></MODULESTATE></FILTER>");
    ASSERT_NE (state, nullptr);
    for (bool deferred : { false, true })
    {
        SCOPED_TRACE (deferred ? "deferred" : "not deferred");
        ModuleMaker maker (ModuleMaker::Containers::accepted);
        if (deferred)
            maker.deferBuilds();
        // Rate, block length and tempo differ from the defaults of a fresh module, so the checks
        // below prove they were passed on.
        const ModuleMaker::FloorSettings settings { 96000.0f, 256, 90.0f };

        Counted module;
        maker.setUp (module, settings, state.get(), nullptr);
        EXPECT_EQ (module.reads, 1);
        // One build when not deferred, none when deferred, while the state is read once in both
        // passes.
        EXPECT_EQ (module.builds, deferred ? 0 : 1);
        EXPECT_EQ (module.getSampleRate(), 96000.0f);
        EXPECT_EQ (module.getExpectedSampleFrame(), 256);
        EXPECT_EQ (module.getBpm(), 90.0f);

        // Built with the container when it is built, the lines stop waiting.
        ModuleContainerModel box;
        maker.setUp (box, settings, nullptr, nullptr);
        for (int line : { 0, 1 })
            EXPECT_EQ (box.getFloor (line)->areBuildsDeferred(), deferred) << line;

        // Affects modules set up from here on; the one below is built at once in both passes.
        maker.stopDeferring();
        Counted later;
        maker.setUp (later, settings, nullptr, nullptr);
        EXPECT_EQ (later.builds, 1);
    }
}
} // namespace maker_test
