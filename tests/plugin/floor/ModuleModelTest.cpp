/*
 * Checks the base behaviour of a module: channel handling, parameters driven by macros, and the
 * hand-over of coefficient work between threads. Other threads store values and leave requests;
 * processBlock picks the requests up at its start and runs calcParameter on its own thread.
 * StandardStateModule records the indices computed in its calculated list, which the tests read.
 * The remaining tests cover number text in StateXml and the allocation counter that other tests
 * rely on.
 */
#include "plugin/floor/ModuleModel.h"
#include "plugin/documents/StateXml.h"
#include "support/AllocationCounter.h"
#include "support/plugin/StandardStateModule.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

TEST (ModuleModel, ProcessBlockFollowsTheInputsUsed)
{
    struct Case
    {
        int inputs;
        float left, right;
    };
    // With two inputs each channel is processed by itself: 1 becomes 2 and 3 becomes 6. With one
    // input the left result goes to both sides, so the right one is 2 and not 6. Counts of 0 and 3
    // leave both channels as they came.
    for (auto c : { Case { 2, 2.0f, 6.0f }, Case { 1, 2.0f, 2.0f }, Case { 0, 1.0f, 3.0f }, Case { 3, 1.0f, 3.0f } })
    {
        StandardStateModule m;
        m.setInputsUsed (c.inputs);
        float left[4] = { 1, 1, 1, 1 }, right[4] = { 3, 3, 3, 3 };
        m.processBlock (left, right, 4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (left[i], c.left) << c.inputs;
            EXPECT_EQ (right[i], c.right) << c.inputs;
        }
    }
}

TEST (ModuleModel, MacroAutomationSetsAndRecomputesExactlyItsParameters)
{
    // Parameters 1 and 3 share macro 9 and parameter 2 hangs on macro 10, so automating 9 must
    // move two values and leave 2 at its 0.5.
    StandardStateModule m;
    m.setMacroParameterIndex (1, 9);
    m.setMacroParameterIndex (3, 9);
    m.setMacroParameterIndex (2, 10);
    m.setParameterAutomated (9, 0.75f);
    EXPECT_FLOAT_EQ (m.getParameter (1), 0.75f);
    EXPECT_FLOAT_EQ (m.getParameter (3), 0.75f);
    EXPECT_FLOAT_EQ (m.getParameter (2), 0.5f);
    EXPECT_FLOAT_EQ (m.getParameter (4), 0.0f);
    // The values are stored at once; the coefficients follow at the next block.
    EXPECT_TRUE (m.calculated.empty());
    float left[4] = {}, right[4] = {};
    m.processBlock (left, right, 4);
    EXPECT_EQ (m.calculated, (std::vector<int> { 1, 3 }));
    m.processBlock (left, right, 4);
    // Still two entries: the second block finds no request left and computes nothing.
    EXPECT_EQ (m.calculated.size(), 2u);
}

TEST (ModuleModel, CoefficientsAreComputedOnlyByTheThreadThatProcesses)
{
    // Automation, scenes and presets from other threads only store and ask:
    // calcParameter runs where processBlock runs, at the start of a block.
    struct Recording : StandardStateModule
    {
        // Calls the base first so the calculated list is filled as usual, then notes the thread it
        // ran on.
        void calcParameter (int index) override
        {
            StandardStateModule::calcParameter (index);
            threads.push_back (std::this_thread::get_id());
        }
        std::vector<std::thread::id> threads;
    } m;
    m.setMacroParameterIndex (2, 12);
    std::thread other ([&m] {
        m.setParameterAutomated (12, 0.3f);
        m.requestCalcParameter (0);
        m.requestCalcParameter (99); // outside the table: ignored
    });
    // Joining first makes the other thread's stores visible here, so the list can be read without
    // a race.
    other.join();
    EXPECT_TRUE (m.calculated.empty());
    EXPECT_TRUE (m.hasCalcRequests());

    const auto reading = juce::parseXML (juce::String ("<FILTER><MODULESTATE><Value property=\"Gain\">0.6</Value></MODULESTATE></FILTER>"));
    ASSERT_NE (reading, nullptr);
    // The element passed is the Value child itself, not the MODULESTATE around it.
    m.readPresetElement (reading->getFirstChildElement()->getFirstChildElement(), nullptr, true);
    EXPECT_TRUE (m.calculated.empty());

    float left[2] = {}, right[2] = {};
    m.processBlock (left, right, 2);
    // Three sources meet in one block: 0 was requested directly, 1 comes from the Gain read from
    // the element, and 2 from the automation of macro 12. The ignored 99 leaves no trace.
    EXPECT_EQ (m.calculated, (std::vector<int> { 0, 1, 2 }));
    for (auto id : m.threads)
        EXPECT_EQ (id, std::this_thread::get_id());
    EXPECT_FALSE (m.hasCalcRequests());
}

TEST (ModuleModel, ARequestOfAnyIndexFromAnotherThreadLandsAtTheNextBlock)
{
    // More parameters than one word of requests holds.
    struct Wide : StandardStateModule
    {
        Wide()
        {
            allocateParameters (130);
        }
    } m;
    std::thread other ([&m] {
        // Indices on both sides of 64 sit next to a word boundary, 40 is asked for twice, and 130
        // is one past the last parameter.
        for (int index : { 40, 127, 0, 64, 63, 40, 130 })
            m.requestCalcParameter (index);
    });
    other.join();
    EXPECT_TRUE (m.calculated.empty());
    EXPECT_TRUE (m.hasCalcRequests());

    float left[2] = {}, right[2] = {};
    m.processBlock (left, right, 2);
    // Computed in rising order, not in the order asked; the repeated 40 appears once and 130 is
    // dropped.
    EXPECT_EQ (m.calculated, (std::vector<int> { 0, 40, 63, 64, 127 }));
    EXPECT_FALSE (m.hasCalcRequests());
    m.processBlock (left, right, 2);
    EXPECT_EQ (m.calculated.size(), 5u) << "each request is carried out once";
}

// Reads outside the table answer with a neutral value, 0, -1, false or an empty name, and writes
// there are ignored.
TEST (ModuleModel, OutOfRangeAccessIsHarmless)
{
    StandardStateModule m;
    EXPECT_EQ (m.getParameter (-1), 0.0f);
    EXPECT_EQ (m.getParameter (5), 0.0f);
    EXPECT_EQ (m.getMacroParameterIndex (5), -1);
    EXPECT_FALSE (m.liveSwitches().get (8));
    m.liveSwitches().set (-1, true);
    m.setMacroParameterIndex (99, 3);
    EXPECT_STREQ (m.getParameterName (5), "");
}

TEST (ProcessingBase, FreshObjectsHaveTheDocumentedDefaults)
{
    StandardStateModule m;
    EXPECT_EQ (m.getBpm(), 120.0f);
    EXPECT_EQ (m.getExpectedSampleFrame(), 0);
    EXPECT_EQ (m.getSampleRate(), 44100.0f);
    EXPECT_EQ (m.getInputsUsed(), 1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
}

// The order matters to derived classes: the buffer is cleared (1) before the coefficients are
// reset (2).
TEST (ProcessingBase, ResetClearsBufferBeforeCoefficients)
{
    struct Recorder : DspBase
    {
        std::vector<int> calls;
        void resetBuffer() override { calls.push_back (1); }
        void resetCoeffs() override { calls.push_back (2); }
    } r;
    r.reset();
    EXPECT_EQ (r.calls, (std::vector<int> { 1, 2 }));
}

TEST (StateXml, NumberFormatsAndReaders)
{
    EXPECT_EQ (StateXml::formatNumber (0.5), "0.50000");
    EXPECT_EQ (StateXml::formatNumber (1.0), "1.00000");
    // Five decimals with rounding, not cutting: 0.123456 becomes 0.12346.
    EXPECT_EQ (StateXml::formatNumber (0.123456), "0.12346");
    EXPECT_EQ (StateXml::formatNumber (0.0), "0.00000");
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("0.25", 0.9f), 0.25f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised (" 0.25 ", 0.9f), 0.25f);
    // Text that is not a number reads as 0; a non-finite number is refused.
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("", 0.9f), 0.0f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("loud", 0.9f), 0.0f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("inf", 0.9f), 0.9f);
    // Too large for a double, so it parses as infinity and the fallback 0.9 is returned, as for
    // "inf".
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("1e400", 0.9f), 0.9f);
    // A finite number outside 0 to 1 is clamped, not replaced by the fallback.
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("-2", 0.9f), 0.0f);
    // The leading digits count and the rest is ignored; text without digits reads as 0.
    EXPECT_EQ (StateXml::readInt ("12abc", 0, 100), 12);
    EXPECT_EQ (StateXml::readInt ("", 0, 100), 0);
    // Far below what an int can hold, yet it ends at the lower bound -5 and does not wrap round to
    // some other value.
    EXPECT_EQ (StateXml::readInt ("-99999999999999999999", -5, 5), -5);
}

TEST (AllocationCounter, SeesNewAndMalloc)
{
    // Comes first so that a build without the counter does not go on to fail on counts it cannot
    // make.
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    ScopedAllocationCounter counter;
    // Kept opaque to the optimiser, which may otherwise drop the pairs.
    auto* p = new int (3);
    asm volatile ("" : : "r"(p) : "memory");
    delete p;
    void* q = std::malloc (16);
    asm volatile ("" : : "r"(q) : "memory");
    std::free (q);
    // One for new and one for malloc; the two frees match them.
    EXPECT_EQ (counter.count(), 2);
    EXPECT_EQ (counter.frees(), 2);
}

TEST (AllocationCounter, SeesAlignedAllocationsFreesAndLocks)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // Alignment above the default for new makes the compiler call the aligned operator new, a
    // separate path from the plain one.
    struct alignas (64) Wide
    {
        float lanes[16];
    };
    ScopedAllocationCounter counter;
    auto* w = new Wide();
    asm volatile ("" : : "r"(w) : "memory");
    delete w;
    // The size is a multiple of the alignment, as aligned_alloc asks.
    void* a = std::aligned_alloc (32, 64);
    asm volatile ("" : : "r"(a) : "memory");
    std::free (a);
    EXPECT_EQ (counter.count(), 2);
    EXPECT_EQ (counter.frees(), 2);

    juce::CriticalSection section;
    std::mutex mutex;
    {
        const juce::ScopedLock lock (section);
    }
    {
        const std::lock_guard<std::mutex> lock (mutex);
    }
    // One for the JUCE section and one for the standard mutex; unlocking is not counted.
    EXPECT_EQ (counter.locks(), 2);

    // Other threads are not counted.
    std::thread other ([&mutex] { const std::lock_guard<std::mutex> lock (mutex); });
    // The thread has taken its lock by the time join returns, so an unchanged count means it was
    // left out and not merely late.
    other.join();
    EXPECT_EQ (counter.locks(), 2);
}
