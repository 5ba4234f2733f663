#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/ModuleElements.h"
#include "plugin/documents/StateXml.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{
// A module kind with a switch, two knobs and two parameters sharing a name.
class TestModule : public ModuleModel
{
public:
    TestModule()
    {
        name = "Test Module";
        description.category = "Other";
        allocateParameters (5);
        applyDefaultParameters();
    }

    void setParameter (int index, float value) override { storeParameter (index, value); }
    void calcParameter (int index) override { calculated.push_back (index); }
    float getDefaultParameter (int index) override
    {
        static const float defaults[] = { 1.0f, 0.25f, 0.5f, 0.0f, 0.0f };
        return index >= 0 && index < 5 ? defaults[index] : 0.0f;
    }
    const char* getParameterName (int index) override
    {
        static const char* names[] = { "OnBypass", "Gain", "Tone", "Twin", "Twin" };
        return index >= 0 && index < 5 ? names[index] : "";
    }
    void setExpectedSampleFrame (int n, bool) override { expectedSampleFrame = n; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override { return ModuleElements::standardState (*this, { 0 }); }
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override
    {
        ModuleElements::readStandardState (*this, first, calc, { 0 });
    }

    // Doubles the signal so processing is visible.
    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
            block[i] *= 2.0f;
    }
    void process (float* left, float* right, int n) override
    {
        process (left, n);
        process (right, n);
    }

    std::vector<int> calculated;
};

std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    auto xml = juce::parseXML (juce::String (text));
    EXPECT_NE (xml, nullptr) << text;
    return xml;
}
} // namespace

TEST (ModuleModel, FilterElementHasTheFixedLayout)
{
    TestModule m;
    m.place().column = 3;
    m.setInputsUsed (2);
    m.setOutputsUsed (2);
    m.liveSwitches().set (1, true);
    m.setMacroParameterIndex (1, 9);
    auto filter = m.getFilterState();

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
    EXPECT_EQ (filter->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), expected);
}

TEST (ModuleModel, FilterRoundTripIntoAFreshModel)
{
    TestModule source;
    source.place().column = 4;
    source.setInputsUsed (2);
    source.setOutputsUsed (1);
    for (int k : { 0, 3, 7 })
        source.liveSwitches().set (k, true);
    source.setMacroParameterIndex (0, 1);
    source.setMacroParameterIndex (2, 20);
    source.setParameter (0, 0.0f);
    source.setParameter (1, 0.12345f);
    source.setParameter (2, 1.0f);

    TestModule copy;
    copy.setFilterState (source.getFilterState().get(), nullptr);

    EXPECT_EQ (copy.getInputsUsed(), 2);
    EXPECT_EQ (copy.getOutputsUsed(), 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (copy.liveSwitches().get (k), source.liveSwitches().get (k)) << k;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (copy.getMacroParameterIndex (i), source.getMacroParameterIndex (i)) << i;
        EXPECT_NEAR (copy.getParameter (i), source.getParameter (i), 1e-5) << i;
    }
    // Reading the state never recomputes: the floor calls forceCalcParams afterwards.
    EXPECT_TRUE (copy.calculated.empty());
}

TEST (ModuleModel, ReadingRules)
{
    struct Case
    {
        const char* what;
        const char* filter;
        int inputs, outputs;
        std::vector<bool> liveSwitches;
        std::vector<int> macroIndexes;
        std::vector<float> values;
    };
    const std::vector<bool> noSwitches (8, false);
    const std::vector<int> noMacros { 0, 0, 0, 0, 0 };
    const std::vector<float> defaults { 1.0f, 0.25f, 0.5f, 0.0f, 0.0f };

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
        TestModule m;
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

TEST (ModuleModel, ProcessBlockFollowsTheInputsUsed)
{
    struct Case
    {
        int inputs;
        float left, right;
    };
    for (auto c : { Case { 2, 2.0f, 6.0f }, Case { 1, 2.0f, 2.0f }, Case { 0, 1.0f, 3.0f }, Case { 3, 1.0f, 3.0f } })
    {
        TestModule m;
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
    TestModule m;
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
    EXPECT_EQ (m.calculated.size(), 2u);
}

TEST (ModuleModel, CoefficientsAreComputedOnlyByTheThreadThatProcesses)
{
    // Automation, scenes and presets from other threads only store and ask:
    // calcParameter runs where processBlock runs, at the start of a block.
    struct Recording : TestModule
    {
        void calcParameter (int index) override
        {
            TestModule::calcParameter (index);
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
    other.join();
    EXPECT_TRUE (m.calculated.empty());
    EXPECT_TRUE (m.hasCalcRequests());

    const auto reading = parse ("<FILTER><MODULESTATE><Value property=\"Gain\">0.6</Value></MODULESTATE></FILTER>");
    m.readPresetElement (reading->getFirstChildElement()->getFirstChildElement(), nullptr, true);
    EXPECT_TRUE (m.calculated.empty());

    float left[2] = {}, right[2] = {};
    m.processBlock (left, right, 2);
    EXPECT_EQ (m.calculated, (std::vector<int> { 0, 1, 2 }));
    for (auto id : m.threads)
        EXPECT_EQ (id, std::this_thread::get_id());
    EXPECT_FALSE (m.hasCalcRequests());
}

TEST (ModuleModel, ARequestOfAnyIndexFromAnotherThreadLandsAtTheNextBlock)
{
    // More parameters than one word of requests holds.
    struct Wide : TestModule
    {
        Wide()
        {
            allocateParameters (130);
        }
    } m;
    std::thread other ([&m] {
        for (int index : { 40, 127, 0, 64, 63, 40, 130 })
            m.requestCalcParameter (index);
    });
    other.join();
    EXPECT_TRUE (m.calculated.empty());
    EXPECT_TRUE (m.hasCalcRequests());

    float left[2] = {}, right[2] = {};
    m.processBlock (left, right, 2);
    EXPECT_EQ (m.calculated, (std::vector<int> { 0, 40, 63, 64, 127 }));
    EXPECT_FALSE (m.hasCalcRequests());
    m.processBlock (left, right, 2);
    EXPECT_EQ (m.calculated.size(), 5u) << "each request is carried out once";
}

TEST (ModuleModel, OutOfRangeAccessIsHarmless)
{
    TestModule m;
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
    TestModule m;
    EXPECT_EQ (m.getBpm(), 120.0f);
    EXPECT_EQ (m.getExpectedSampleFrame(), 0);
    EXPECT_EQ (m.getSampleRate(), 44100.0f);
    EXPECT_EQ (m.getInputsUsed(), 1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
}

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
    EXPECT_EQ (StateXml::formatNumber (0.123456), "0.12346");
    EXPECT_EQ (StateXml::formatNumber (0.0), "0.00000");
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("0.25", 0.9f), 0.25f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised (" 0.25 ", 0.9f), 0.25f);
    // Text that is not a number reads as 0; a non-finite number is refused.
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("", 0.9f), 0.0f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("loud", 0.9f), 0.0f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("inf", 0.9f), 0.9f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("1e400", 0.9f), 0.9f);
    EXPECT_FLOAT_EQ (StateXml::readNormalised ("-2", 0.9f), 0.0f);
    EXPECT_EQ (StateXml::readInt ("12abc", 0, 100), 12);
    EXPECT_EQ (StateXml::readInt ("", 0, 100), 0);
    EXPECT_EQ (StateXml::readInt ("-99999999999999999999", -5, 5), -5);
}

TEST (AllocationCounter, SeesNewAndMalloc)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    ScopedAllocationCounter counter;
    // Kept opaque to the optimiser, which may otherwise drop the pairs.
    auto* p = new int (3);
    asm volatile ("" : : "r"(p) : "memory");
    delete p;
    void* q = std::malloc (16);
    asm volatile ("" : : "r"(q) : "memory");
    std::free (q);
    EXPECT_EQ (counter.count(), 2);
    EXPECT_EQ (counter.frees(), 2);
}

TEST (AllocationCounter, SeesAlignedAllocationsFreesAndLocks)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    struct alignas (64) Wide
    {
        float lanes[16];
    };
    ScopedAllocationCounter counter;
    auto* w = new Wide();
    asm volatile ("" : : "r"(w) : "memory");
    delete w;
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
    EXPECT_EQ (counter.locks(), 2);

    // Other threads are not counted.
    std::thread other ([&mutex] { const std::lock_guard<std::mutex> lock (mutex); });
    other.join();
    EXPECT_EQ (counter.locks(), 2);
}
