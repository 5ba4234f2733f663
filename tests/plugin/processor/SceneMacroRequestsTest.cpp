// Scene and macro requests on their own: the hold time, the switch types,
// what a service carries out, and a restore.
#include "plugin/processor/SceneMacroRequests.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace HP = HostParameters;

namespace
{
// What one service call handed out, kept in the order served, so that a test can compare order and
// repeats as well as content.
struct ServedFloorWork
{
    std::vector<std::pair<int, float>> macros;
    std::vector<int> scenes;
};

// Serving uses the requests up, so a test that checks both macros and scenes must keep the result
// of one call: a second call finds nothing left.
ServedFloorWork serveRequests (SceneMacroRequests& requests)
{
    ServedFloorWork served;
    requests.service ([&served] (int macro, float value) { served.macros.emplace_back (macro, value); },
                      [&served] (int scene) { served.scenes.push_back (scene); });
    return served;
}
} // namespace

TEST (SceneMacroRequests, ASceneHoldsForItsTimeAndOnlyANewSceneCounts)
{
    SceneMacroRequests requests;
    HostParameterCache cache;
    // At 1000 Hz a sample lasts a millisecond, so the hold is 0.35 s.
    requests.prepare (1000.0); // a hold of 350 samples
    requests.applyLiveSwitch (3, cache);
    EXPECT_EQ (serveRequests (requests).scenes, std::vector<int> { 3 });
    // The cache is compared with the scene index itself, 3, not with its normalised value 3/7.
    EXPECT_TRUE (cache.isActedOn (HP::liveSwitchController, 3.0f));

    // One sample short of the hold: the request for scene 5 is dropped, and the cache goes on
    // recording 3 as the value acted on.
    requests.countBlock (349);
    requests.applyLiveSwitch (5, cache);
    EXPECT_EQ (requests.getLiveSwitchIndex(), 3) << "inside the hold";
    EXPECT_TRUE (cache.isActedOn (HP::liveSwitchController, 3.0f));

    // 349 + 1 = 350 samples end the hold. Asking again for scene 3 makes no request and starts no
    // new hold, as scene 5 is taken straight after it with no block counted in between.
    requests.countBlock (1);
    requests.applyLiveSwitch (3, cache);
    EXPECT_TRUE (serveRequests (requests).scenes.empty()) << "the scene applied again";
    requests.applyLiveSwitch (5, cache);
    EXPECT_EQ (requests.getLiveSwitchIndex(), 5);
    EXPECT_EQ (serveRequests (requests).scenes, std::vector<int> { 5 });

    // At once, even to the scene applied; and taken once.
    requests.allowImmediateSceneChange();
    // Scene 5 is already applied and no samples have passed since, so without the allowance this
    // call would ask for nothing.
    requests.applyLiveSwitch (5, cache);
    EXPECT_EQ (serveRequests (requests).scenes, std::vector<int> { 5 });
    EXPECT_TRUE (serveRequests (requests).scenes.empty());
}

TEST (SceneMacroRequests, TheMacroOnlySwitchTypeMovesTheIndexWithoutAScene)
{
    struct Case
    {
        int switchType;
        bool ignites;
    };
    for (auto c : { Case { 0, true }, Case { 1, false }, Case { 2, true } })
    {
        SceneMacroRequests requests;
        HostParameterCache cache;
        requests.prepare (48000.0);
        // The three switch types are stored normalised: 0, 1 and 2 become 0, 0.5 and 1.
        cache.setValue (HP::macroSwitchType, (float) c.switchType / 2.0f);
        requests.applyLiveSwitch (4, cache);
        // The index moves for every type; only type 1 leaves the scene list empty.
        EXPECT_EQ (requests.getLiveSwitchIndex(), 4) << c.switchType;
        EXPECT_EQ (serveRequests (requests).scenes.size(), c.ignites ? 1u : 0u) << c.switchType;
    }
}

TEST (SceneMacroRequests, MacrosAreServedLowestFirstWithTheirLastValueOnce)
{
    SceneMacroRequests requests;
    requests.requestMacro (17, 0.25f);
    requests.requestMacro (2, 1.0f);
    // Replaces the 0.25 still waiting for macro 17, so one entry with 0.75 is served.
    requests.requestMacro (17, 0.75f);
    // The upper bound is inclusive: maxMacro is itself a macro that can be requested.
    requests.requestMacro (SceneMacroRequests::maxMacro, 0.5f);
    const auto served = serveRequests (requests);
    const std::vector<std::pair<int, float>> expected { { 2, 1.0f }, { 17, 0.75f }, { SceneMacroRequests::maxMacro, 0.5f } };
    EXPECT_EQ (served.macros, expected);
    EXPECT_TRUE (served.scenes.empty());
    EXPECT_TRUE (serveRequests (requests).macros.empty());
}

TEST (SceneMacroRequests, OnlyAChangedToggleOrKnobCounts)
{
    SceneMacroRequests requests;
    EXPECT_FALSE (requests.changeToggle (0, false)) << "toggles start off";
    EXPECT_TRUE (requests.changeToggle (0, true));
    EXPECT_FALSE (requests.changeToggle (0, true));
    EXPECT_FALSE (requests.changeToggle (7, false)) << "each toggle on its own";
    EXPECT_FALSE (requests.changeKnob (11, 0.0f)) << "knobs start at 0";
    EXPECT_TRUE (requests.changeKnob (11, 0.4f));
    EXPECT_FALSE (requests.changeKnob (11, 0.4f));
    // The comparison is with the last value, 0.4, so going back to the starting value is a change
    // too.
    EXPECT_TRUE (requests.changeKnob (11, 0.0f));
}

TEST (SceneMacroRequests, ARestoreTakesWhatTheCacheHoldsAndAsksForNothing)
{
    SceneMacroRequests requests;
    HostParameterCache cache;
    // Eight scenes, 0 to 7, share the range 0 to 1, so 6/7 stands for index 6.
    cache.setValue (HP::liveSwitchController, 6.0f / 7.0f);
    // A toggle value between the ends is taken as on or off: 0.8 is acted on as 1.
    cache.setValue (HP::firstMacroToggle + 2, 0.8f);
    cache.setValue (HP::firstMacroParameter + 5, 0.3f);
    requests.takeFrom (cache);

    EXPECT_EQ (requests.getLiveSwitchIndex(), 6);
    EXPECT_TRUE (cache.isActedOn (HP::liveSwitchController, 6.0f));
    EXPECT_TRUE (cache.isActedOn (HP::firstMacroToggle + 2, 1.0f));
    // The test never set this toggle, yet the restore marks it as acted on too, with its off
    // state.
    EXPECT_TRUE (cache.isActedOn (HP::firstMacroToggle + 3, 0.0f));
    EXPECT_TRUE (cache.isActedOn (HP::firstMacroParameter + 5, 0.3f));
    // The restored values are now what later changes are compared with, so the same values
    // arriving again count as no change.
    EXPECT_FALSE (requests.changeToggle (2, true));
    EXPECT_FALSE (requests.changeKnob (5, 0.3f));
    const auto served = serveRequests (requests);
    EXPECT_TRUE (served.macros.empty());
    EXPECT_TRUE (served.scenes.empty());
}
