// Live-switch scenes and macro automation through the floor controller.
#include "support/plugin/ControllerTestDoubles.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace FloorKinds;

namespace
{
// amp, container (line 1: drive; line 2: delay), reverb: every module in chain order.
struct SceneFloor : ControllerFixture
{
    // The fixture's constructor builds the three top modules first, because the two put calls in
    // the body need the container to be there already.
    SceneFloor() : ControllerFixture ({ amp, container, reverb })
    {
        // The number picks the container's line. With both lines filled, chain holds amp at 0,
        // container at 1, drive at 2, delay at 3 and reverb at 4, and the tests below index it by
        // these positions.
        put (1, drive);
        put (2, delay);
        floor.forEachModuleInChain ([this] (ModuleModel& m) { chain.push_back (&m); });
    }

    // "10110": each module's flag for the scene, in chain order.
    std::string flags (int scene) const
    {
        std::string out;
        for (auto* m : chain)
            out += m->liveSwitches().get (scene) ? '1' : '0';
        return out;
    }

    // The loop runs over chain and not over the pattern, so a pattern must give one character for
    // each module, five here. Any character but '1' clears the flag.
    void setFlags (int scene, const std::string& pattern)
    {
        for (size_t i = 0; i < chain.size(); ++i)
            chain[i]->liveSwitches().set (scene, pattern[i] == '1');
    }

    // Parameter 0 is read as the module's on state. Only values above 0.5 count as on, so exactly
    // 0.5 gives '0'.
    std::string onStates() const
    {
        std::string out;
        for (auto* m : chain)
            out += m->getParameter (0) > 0.5f ? '1' : '0';
        return out;
    }

    void setOn (const std::string& pattern)
    {
        for (size_t i = 0; i < chain.size(); ++i)
            chain[i]->setParameter (0, pattern[i] == '1' ? 1.0f : 0.0f);
    }

    // Each top panel is followed by the panels in its lines, which is the order of chain; the
    // overlay test relies on this when it compares a whole string of flags. The walk goes one
    // level deep and skips line slots that are null.
    std::vector<RecordingPanel*> panels()
    {
        std::vector<RecordingPanel*> out;
        for (auto& p : view.panels)
        {
            out.push_back (p.get());
            for (auto& line : p->lines)
                if (line != nullptr)
                    for (auto& lp : line->panels)
                        out.push_back (lp.get());
        }
        return out;
    }

    // Plain pointers to the floor's modules, collected once in the constructor. A module added
    // later is not in here.
    std::vector<ModuleModel*> chain;
};
} // namespace

TEST (LiveSwitch, StoreThenApplyAScene)
{
    SceneFloor f;
    // Stops the test at once if the chain has another length, since the patterns below are all
    // five characters long.
    ASSERT_EQ (f.chain.size(), 5u);
    f.setOn ("10110");
    f.send ("Tolvex2StateLiveButton saveCurrentLiveSetting currentIndex:2"); // passed to the editor
    // The callback gets the same text directly and takes the scene from currentIndex:2. The flags
    // must therefore land in scene 2 while its neighbour, scene 1, stays at zeros.
    f.controller.liveSwitches().saveCurrentLiveSwitchCallback (
        "Tolvex2StateLiveButton saveCurrentLiveSetting currentIndex:2");
    EXPECT_EQ (f.flags (2), "10110");
    EXPECT_EQ (f.flags (1), "00000");
    EXPECT_TRUE (logHas (f.log, "saveCurrentLiveSwitchName 2"));

    // The exact opposite of the stored scene, so that each of the five modules has to change when
    // the scene comes back.
    f.setOn ("01001");
    f.controller.liveSwitches().igniteLiveSwitch (2);
    EXPECT_EQ (f.onStates(), "10110");
    for (auto* panel : f.panels())
        EXPECT_EQ (panel->loads, 1);
}

TEST (LiveSwitch, ASceneFromAnotherThreadReloadsThePanelsOnThePoll)
{
    SceneFloor f;
    f.setFlags (6, "01101");
    // The thread is joined before the checks, so they read the models without a race. The models
    // must have changed by then, while the panels wait for the poll.
    std::thread host ([&f] { f.controller.liveSwitches().igniteLiveSwitchAsyncUI (6); });
    host.join();
    EXPECT_EQ (f.onStates(), "01101");
    for (auto* panel : f.panels())
        EXPECT_EQ (panel->loads, 0);

    f.controller.views().handleAsyncRequests();
    for (auto* panel : f.panels())
        EXPECT_EQ (panel->loads, 1);
    // The first poll has used up the request, so a second one must not load the panels again.
    f.controller.views().handleAsyncRequests();
    EXPECT_EQ (f.panels()[0]->loads, 1);

    // With the editor closed the models still change.
    f.close();
    // Scene 0 was given no flags in this test, so recalling it switches every module off.
    f.controller.liveSwitches().igniteLiveSwitchAsyncUI (0);
    EXPECT_EQ (f.onStates(), "00000");
    f.controller.views().handleAsyncRequests();
}

TEST (LiveSwitch, CopyAndSwapMoveFlagsAndNames)
{
    SceneFloor f;
    f.setFlags (0, "11010");
    f.setFlags (1, "10011");
    f.setFlags (3, "01100");

    // A copy leaves its source as it was and takes the name along: scene 5 ends with the flags of
    // scene 0 and its name "S0".
    f.controller.liveSwitches().copyLiveSwitchCallback (
        "Tolvex2StateLiveButton copyLiveSetting sourceIndex:0 destinationIndex:5");
    EXPECT_EQ (f.flags (5), "11010");
    EXPECT_EQ (f.flags (0), "11010");
    EXPECT_EQ (f.editor.sceneNames[5], "S0");

    f.controller.liveSwitches().swapLiveSwitchCallback (
        "Tolvex2StateLiveButton swapLiveSetting sourceIndex:1 destinationIndex:3");
    EXPECT_EQ (f.flags (1), "01100");
    EXPECT_EQ (f.flags (3), "10011");
    EXPECT_EQ (f.editor.sceneNames[1], "S3");
    EXPECT_EQ (f.editor.sceneNames[3], "S1");

    // Swapping a scene with itself must lose nothing. Scene 3 still holds "10011" and "S1" from
    // the swap with scene 1 above.
    f.controller.liveSwitches().swapLiveSwitchSetting (2, 2);
    f.controller.liveSwitches().swapLiveSwitchSetting (3, 3);
    EXPECT_EQ (f.flags (3), "10011");
    EXPECT_EQ (f.editor.sceneNames[3], "S1");
}

TEST (LiveSwitch, ScenesOutsideTheEightAreIgnored)
{
    SceneFloor f;
    f.setFlags (0, "11111");
    f.setOn ("11111");
    const auto names = f.editor.sceneNames;
    // Valid scenes are 0 to 7, so 8 is the first one past the end. The copies and the swap pair a
    // bad index with the valid scene 0, whose flags and name would show a half-done operation.
    f.controller.liveSwitches().copyLiveSwitchSetting (0, 8);
    f.controller.liveSwitches().copyLiveSwitchSetting (-1, 0);
    f.controller.liveSwitches().swapLiveSwitchSetting (0, 9);
    f.controller.liveSwitches().saveCurrentLiveSwitchSetting (-3);
    f.controller.liveSwitches().igniteLiveSwitchAsyncUI (8);
    f.controller.liveSwitches().igniteLiveSwitch (-1);
    f.controller.liveSwitches().showLiveSwitchEditor (12);
    EXPECT_EQ (f.flags (0), "11111");
    EXPECT_EQ (f.onStates(), "11111");
    EXPECT_EQ (f.editor.sceneNames, names);
    EXPECT_FALSE (f.view.overlayShown);
}

TEST (LiveSwitch, EditorOverlaysShowEachModulesFlag)
{
    SceneFloor f;
    f.setFlags (4, "01011");
    f.controller.liveSwitches().showLiveSwitchEditor (4);
    EXPECT_TRUE (f.view.overlayShown);
    // Collects the flags in panel order, which equals chain order, so they can be compared with
    // the pattern set above.
    std::string shown;
    for (auto* panel : f.panels())
    {
        EXPECT_TRUE (panel->overlayShown);
        EXPECT_EQ (panel->overlayScene, 4);
        shown += panel->overlayFlag ? '1' : '0';
    }
    EXPECT_EQ (shown, "01011");
    // Panel 1 belongs to the container. Its two lines show an overlay of their own, besides those
    // of the modules in them.
    EXPECT_TRUE (f.view.panels[1]->lines[0]->overlayShown);
    EXPECT_TRUE (f.view.panels[1]->lines[1]->overlayShown);

    f.controller.liveSwitches().hideLiveSwitchEditor();
    EXPECT_FALSE (f.view.overlayShown);
    for (auto* panel : f.panels())
        EXPECT_FALSE (panel->overlayShown);
    EXPECT_FALSE (f.view.panels[1]->lines[1]->overlayShown);
}

TEST (Macro, AKnobReachesModulesInBothLinesOfAContainer)
{
    SceneFloor f;
    // OnBypass of the line modules and of the last module on macro knob 12.
    for (auto* m : { f.chain[2], f.chain[3], f.chain[4] })
        m->setMacroParameterIndex (0, 12);

    // Two changes arrive before any poll. Both values lie below the 0.5 limit, so the three
    // assigned modules go off, while amp and container, which are not on knob 12, stay on:
    // "11000".
    std::thread host ([&f] {
        f.controller.liveSwitches().setParameterAutomated (12, 0.2f);
        f.controller.liveSwitches().setParameterAutomated (12, 0.0f);
    });
    host.join();
    EXPECT_EQ (f.onStates(), "11000");
    EXPECT_TRUE (f.controller.liveSwitches().automationPending.load());
    EXPECT_EQ (f.controller.liveSwitches().getLastMacroIndex(), 12);
    EXPECT_EQ (f.controller.liveSwitches().getLastMacroValue(), 0.0f);

    // The editor's poll: the panels see the last change only.
    f.controller.liveSwitches().parameterAutomatedUiUpdate();
    for (auto* panel : f.panels())
        EXPECT_EQ (panel->automated, (std::vector<std::pair<int, float>> { { 12, 0.0f } }));

    // No module is assigned to knob 11, so the same value sent there changes nothing.
    f.controller.liveSwitches().setParameterAutomated (11, 0.0f);
    EXPECT_EQ (f.onStates(), "11000");
}

TEST (Macro, AContainerTypeChangedOffTheMessageThreadIsArrangedOnThePoll)
{
    ControllerFixture f ({ container });
    f.put (1, panner);
    f.put (2, drive);
    // The cast holds because the floor was built with the container as its first and only top
    // module.
    auto* box = static_cast<ModuleContainerModel*> (f.floor.getModule (0));
    box->setMacroParameterIndex (ModuleContainerModel::typeParameter, 10);
    f.controller.arrangeModelInputsOutputs();
    auto* second = f.floor.getModule (2, 0);
    // In series the second line takes the panner's two channels.
    ASSERT_EQ (second->getInputsUsed(), 2);

    // The value 0.5 selects the parallel type. The type changes on the calling thread, but the
    // input counts stay as they were for series until the poll arranges them, hence 2 before it
    // and 1 after.
    std::thread host ([&f] { f.controller.liveSwitches().setParameterAutomated (10, 0.5f); });
    host.join();
    EXPECT_EQ (box->getType(), ModuleContainerModel::parallel);
    EXPECT_EQ (second->getInputsUsed(), 2);

    // Cleared so that the entry found below can only come from the poll.
    f.log.clear();
    f.controller.views().handleAsyncRequests();
    EXPECT_EQ (second->getInputsUsed(), 1);
    EXPECT_TRUE (logHas (f.log, "makeAllInsertToBack 0"));
}

TEST (Macro, ScenesAndMacrosFromTheAudioThreadDoNotAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    SceneFloor f;
    f.chain[1]->setMacroParameterIndex (ModuleContainerModel::typeParameter, 10);
    for (auto* m : f.chain)
        m->setMacroParameterIndex (0, 12);

    // Starts at -1, so a thread body that never stored its count could not pass for zero
    // allocations.
    long allocations = -1;
    std::thread audio ([&] {
        // Created inside the thread, after it has started, so the cost of launching the thread is
        // not counted.
        ScopedAllocationCounter counter;
        for (int k = 0; k < 64; ++k)
        {
            // Over 64 rounds each of the eight scenes is recalled eight times, knob 10 steps
            // through 0, 0.5 and 1, and knob 12 alternates between 0 and 1.
            f.controller.liveSwitches().igniteLiveSwitchAsyncUI (k % 8);
            f.controller.liveSwitches().setParameterAutomated (10, (float) (k % 3) * 0.5f);
            f.controller.liveSwitches().setParameterAutomated (12, (float) (k % 2));
        }
        allocations = counter.count();
    });
    audio.join();
    EXPECT_EQ (allocations, 0);
    // No poll has run in this test, so the request for the panels must still be waiting.
    EXPECT_TRUE (f.controller.liveSwitches().liveSwitchUiPending.load());
}
