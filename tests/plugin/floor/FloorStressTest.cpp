// One thread processes blocks on a floor while another edits it. Built to run
// under the thread sanitizer: a module freed or an array changed under the
// audio thread shows up as a race or a use after free.
#include "support/plugin/ControllerTestDoubles.h"
#include "support/plugin/ProcessorTestSupport.h"

#include "plugin/floor/ModuleContainerModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace
{
// Keeps state that the audio thread writes, so a module freed under it is a race.
class BusyModule : public BareTestModule
{
public:
    BusyModule() : BareTestModule ("Busy") {}
    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
            block[i] = 0.5f * block[i] + 0.5f * memory;
        memory = block[n - 1];
        ++blocks;
    }
    void process (float* left, float* right, int n) override
    {
        process (left, n);
        process (right, n);
    }

private:
    float memory = 0.0f;
    long blocks = 0;
};

// True for at least `minimum`, then until `enough` holds (60 s at most): on a
// loaded machine the threads get through fewer steps in the same time.
template <class Enough>
auto runFor (std::chrono::seconds minimum, Enough enough)
{
    const auto start = std::chrono::steady_clock::now();
    return [start, minimum, enough]
    {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return elapsed < minimum || (elapsed < std::chrono::seconds (60) && ! enough());
    };
}
} // namespace

TEST (FloorStress, EditsWhileTheAudioThreadProcesses)
{
    FloorModel main;
    main.setSampleRate (48000.0f);
    main.setExpectedSampleFrame (64, true);
    for (int id : { FloorKinds::amp, FloorKinds::container, FloorKinds::drive, FloorKinds::container })
        main.addModule (0, id, nullptr);

    std::atomic<bool> running { true }, editing { true }, settled { false };
    std::atomic<long> blocksDone { 0 };

    // Once the edits end, every floor fades into its newest chain: no floor
    // waits for ever for a module another one plays.
    std::thread audio ([&] {
        float left[64], right[64];
        float bpm = 100.0f;
        while (running.load())
        {
            std::fill (left, left + 64, 0.25f);
            std::fill (right, right + 64, -0.25f);
            main.setBpm (bpm = bpm > 180.0f ? 100.0f : bpm + 0.5f);
            main.processBlock (left, right, 64);
            blocksDone.fetch_add (1);
            if (! editing.load() && ! settled.load())
            {
                bool all = true;
                for (int id = 0; id < main.getFloorNum(); ++id)
                    all = all && playsItsList (*main.getFloor (id));
                settled = all;
            }
        }
    });

    std::mt19937 random (1234);
    auto pick = [&random] (int n) { return n <= 0 ? 0 : (int) (random() % (unsigned) n); };
    const int kinds[] = { FloorKinds::amp, FloorKinds::drive, FloorKinds::delay, FloorKinds::panner, FloorKinds::reverb };

    long edits = 0;
    const auto keepGoing = runFor (std::chrono::seconds (3), [&] { return edits > 100 && blocksDone.load() > 100; });
    while (keepGoing())
    {
        const int floorId = pick (main.getFloorNum());
        auto* floor = main.getFloor (floorId);
        const int count = floor->getModuleNum();
        switch (pick (7))
        {
            case 0: main.addModule (floorId, kinds[pick (5)], nullptr); break;
            case 1: main.insertModule (floorId, pick (count + 1), kinds[pick (5)], nullptr); break;
            case 2:
            {
                std::unique_ptr<ModuleModel> busy = std::make_unique<BusyModule>();
                main.insertModule (floorId, pick (count + 1), busy);
                break;
            }
            case 3: main.replaceModule (floorId, pick (count), kinds[pick (5)], nullptr); break;
            case 4: main.moveModule (floorId, pick (count), pick (main.getFloorNum()), pick (count + 1)); break;
            case 5:
                if (count > 3)
                    main.removeModule (floorId, pick (count));
                break;
            case 6:
                if (pick (20) == 0)
                    main.clearModule (floorId);
                break;
        }
        main.arrangeModelInputsOutputs();
        // Stands in for the 300 ms deletion timer, ticking far faster.
        main.getSlots().timerCallback();
        for (int line = 1; line < main.getFloorNum(); ++line)
            main.getFloor (line)->getSlots().timerCallback();
        ++edits;
    }

    editing = false;
    for (int wait = 0; wait < 1000 && ! settled.load(); ++wait)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    running = false;
    audio.join();

    EXPECT_GT (edits, 100);
    EXPECT_GT (blocksDone.load(), 100);
    EXPECT_TRUE (settled.load());
}

// The controller's edits on the message thread while the audio thread
// processes blocks, applies scenes and moves macros, one of which switches a
// container's type (so arrange requests cross from the audio thread too).
TEST (FloorStress, ControllerEditsWhileScenesAndMacrosRunOnTheAudioThread)
{
    ControllerFixture f ({ FloorKinds::amp, FloorKinds::container, FloorKinds::drive, FloorKinds::container });
    f.floor.setInputsUsed (2);
    f.put (1, FloorKinds::panner);
    f.put (2, FloorKinds::delay);
    f.put (3, FloorKinds::reverb);
    for (int column : { 1, 3 })
        f.floor.getModule (column)->setMacroParameterIndex (1, 10);
    f.floor.getModule (0)->setMacroParameterIndex (0, 12);

    std::atomic<bool> running { true };
    std::atomic<long> blocksDone { 0 };
    std::thread audio ([&] {
        float left[64], right[64];
        long block = 0;
        while (running.load())
        {
            std::fill (left, left + 64, 0.25f);
            std::fill (right, right + 64, -0.25f);
            if (block % 7 == 0)
                f.controller.liveSwitches().igniteLiveSwitchAsyncUI ((int) (block % 8));
            if (block % 5 == 0)
                f.controller.liveSwitches().setParameterAutomated (10, (float) (block % 3) * 0.5f);
            if (block % 3 == 0)
                f.controller.liveSwitches().setParameterAutomated (12, (float) (block % 2));
            f.floor.processBlock (left, right, 64);
            ++block;
            blocksDone.fetch_add (1);
        }
    });

    std::mt19937 random (99);
    auto pick = [&random] (int n) { return n <= 0 ? 0 : (int) (random() % (unsigned) n); };
    const int kinds[] = { FloorKinds::amp, FloorKinds::drive, FloorKinds::delay, FloorKinds::panner, 119, 200 };

    long edits = 0;
    const auto keepGoing = runFor (std::chrono::seconds (3), [&] { return edits > 100 && blocksDone.load() > 100; });
    while (keepGoing())
    {
        const int floorId = pick (f.floor.getFloorNum());
        const int count = f.floor.getFloor (floorId)->getModuleNum();
        const auto at = " floorId:" + juce::String (floorId) + " column:" + juce::String (pick (count + 1));
        const auto kind = juce::String (kinds[pick (6)]);
        switch (pick (10))
        {
            case 0: f.send ("InsertView insert" + at + " moduleId:" + kind); break;
            case 1: f.send ("InsertView insertPlus" + at + " moduleId:119 secondmoduleId:200"); break;
            case 2:
                if (count > 2)
                    f.send ("IconTrashView remove" + at);
                break;
            case 3:
                f.send ("InsertView move" + at + " tofloorId:" + juce::String (pick (f.floor.getFloorNum()))
                        + " tocolumn:" + juce::String (pick (count + 2)));
                break;
            case 4: f.send ("ModuleViewController duplicate" + at); break;
            case 5: f.send ("ModuleViewController replace noWarning" + at + " moduleId:" + kind); break;
            case 6:
                if (auto* entry = f.editor.history.undo())
                    FloorUndoReplay::undo (f.controller, *entry);
                break;
            case 7:
                if (auto* entry = f.editor.history.redo())
                    FloorUndoReplay::redo (f.controller, *entry);
                break;
            case 8:
                f.controller.liveSwitches().copyLiveSwitchSetting (pick (8), pick (8));
                f.controller.liveSwitches().saveCurrentLiveSwitchSetting (pick (8));
                break;
            case 9:
                if (pick (10) == 0)
                    f.send ("ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 "
                            "load floorId:0 column:1 oldPresetPath:a newPresetPath:Init.tqorbcntr");
                break;
        }
        // Stands in for the controller's poll and the editor's timer.
        f.controller.views().handleAsyncRequests();
        if (f.controller.liveSwitches().automationPending.exchange (false))
            f.controller.liveSwitches().parameterAutomatedUiUpdate();
        // And for the 300 ms deletion timers, ticking far faster.
        f.floor.getSlots().timerCallback();
        for (int line = 1; line < f.floor.getFloorNum(); ++line)
            f.floor.getFloor (line)->getSlots().timerCallback();
        ++edits;
    }

    running = false;
    audio.join();

    EXPECT_GT (edits, 100);
    EXPECT_GT (blocksDone.load(), 100);
    expectViewsMatchModel (f.floor, f.view);
}

// Hosts restore and save states from threads of their own while the message
// thread runs the deletion timers and edits, and the audio thread processes:
// every writer of the floors' lists is serialised, and a saved state is read
// from a floor between edits.
TEST (FloorStress, StateCallsOnAHostThreadWhileTheMessageThreadTicks)
{
    ProcessorFixture f;
    auto& p = *f;
    p.prepareToPlay (48000.0, 64);
    for (int id : { FloorKinds::amp, FloorKinds::container, FloorKinds::drive })
        p.getMainFloor().addModule (0, id, &p.getFloorController());
    p.getMainFloor().addModule (1, FloorKinds::delay, nullptr);
    juce::MemoryBlock state;
    p.getStateInformation (state);

    std::atomic<bool> running { true };
    std::atomic<long> blocksDone { 0 }, restores { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        while (running.load())
        {
            buffer.clear();
            {
                const juce::ScopedLock hostLock (p.getCallbackLock());
                p.processBlock (buffer, midi);
            }
            blocksDone.fetch_add (1);
            std::this_thread::yield();
        }
    });
    std::thread host ([&] {
        while (running.load())
        {
            p.setStateInformation (state.getData(), (int) state.getSize());
            juce::MemoryBlock saved;
            p.getStateInformation (saved);
            restores.fetch_add (1);
        }
    });

    const auto keepGoing = runFor (std::chrono::seconds (2), [&] { return restores.load() > 10 && blocksDone.load() > 100; });
    for (int step = 0; keepGoing(); ++step)
    {
        auto& floor = p.getMainFloor();
        {
            const auto lock = RealtimeModuleList::lockWriters();
            if (step % 2 == 0)
                floor.addModule (0, FloorKinds::reverb, nullptr);
            else if (floor.getModuleNum() > 0)
                floor.removeModule (0, floor.getModuleNum() - 1);
            for (int id = 0; id < floor.getFloorNum(); ++id)
                floor.getFloor (id)->getSlots().timerCallback();
        }
        p.timerCallback();
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
    }

    running = false;
    host.join();
    audio.join();
    EXPECT_GT (restores.load(), 10);
    EXPECT_GT (blocksDone.load(), 100);
}
