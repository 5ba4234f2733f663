// Response changes on one thread while another processes: run under the
// thread sanitizer, a staged response read while it is written, or a fade
// state with two writers, shows up as a race.
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Runs processBlock on a second thread while the calling thread makes 60 changes to the same
// model, with no lock of its own. The model has to be prepared for 128 samples before the call.
template <typename Model, typename Change>
void stress (Model& m, Change change)
{
    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&] {
        std::vector<float> left (128), right (128);
        // Touched by the processing thread alone and checked there after the loop, so the test
        // adds no shared state beyond its two atomics.
        bool finite = true;
        while (running.load())
        {
            // Refilled before each call because processBlock writes its output over the input.
            std::fill (left.begin(), left.end(), 0.25f);
            std::fill (right.begin(), right.end(), -0.25f);
            m.processBlock (left.data(), right.data(), 128);
            // Host automation of a macro reaches the module on this thread.
            if (blocks.load() % 16 == 0)
                m.setParameterAutomated (1, (float) ((blocks.load() / 16) % 2));
            for (float v : left)
                finite = finite && std::isfinite (v);
            ++blocks;
        }
        EXPECT_TRUE (finite);
    });
    for (int i = 0; i < 60; ++i)
        change (i);
    // The 60 changes may be over before the thread has played much. Fifty finished blocks cover
    // automation at blocks 0, 16, 32 and 48, with the values 0, 1, 0, 1.
    while (blocks.load() < 50)
        std::this_thread::yield();
    running = false;
    // Joined before returning, since the caller's model is destroyed soon after.
    audio.join();
}
} // namespace

TEST (ResponseLoaderStress, FourSlotChangesWhileProcessing)
{
    ModuleFxIRQuadModel m;
    m.setTextParameter (1, "dry signal");
    // Macro 1 is the one the processing thread automates, so both of its targets are written there
    // while the other thread changes the switches below.
    m.setMacroParameterIndex (ModuleFxIRQuadModel::slotParameter (0, ModuleFxIRQuadModel::slotPhase), 1);
    m.setMacroParameterIndex (ModuleFxIRQuadModel::outputLevel, 1);
    prepareModule (m, 48000.0f, 128);
    m.setInputsUsed (2);
    stress (m, [&m] (int i) {
        const int index = i % 4 == 0 ? ModuleFxIRQuadModel::onBypass
                        : i % 4 == 1 ? ModuleFxIRQuadModel::slotParameter (1, ModuleFxIRQuadModel::slotOn)
                        : i % 4 == 2 ? ModuleFxIRQuadModel::irType
                                     : ModuleFxIRQuadModel::stereoOn;
        // i / 4 keeps one value for a round of four switches: 0 for i = 0 to 3, 1 for i = 4 to 7,
        // so each switch gets both values.
        m.setParameter (index, (float) ((i / 4) % 2));
        m.calcParameter (index);
    });
}

TEST (ResponseLoaderStress, LongLoaderChangesWhileProcessing)
{
    ModuleFxRaduVuDAModel m;
    m.setMacroParameterIndex (ModuleFxRaduVuDAModel::wetLevel, 1);
    m.setMacroParameterIndex (ModuleFxRaduVuDAModel::shift, 1);
    prepareModule (m, 96000.0f, 128);
    m.setInputsUsed (2);
    stress (m, [&m] (int i) {
        const int index = i % 3 == 0 ? ModuleFxRaduVuDAModel::onBypass
                        : i % 3 == 1 ? ModuleFxRaduVuDAModel::engineTypeParameter
                                     : ModuleFxRaduVuDAModel::length;
        // Rounds of three here: i = 0 to 2 write 0, i = 3 to 5 write 1.
        m.setParameter (index, (float) ((i / 3) % 2));
        m.calcParameter (index);
        // Called after each change, so releasing also runs against blocks in progress.
        m.releaseRetired();
    });
}
