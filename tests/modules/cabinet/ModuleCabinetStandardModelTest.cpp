// The cabinet module with the generator's fixtures: "Index Cab/Impulses",
// whose response n is a unit impulse at index n, and the Mix Ready files
// "Unit" and "Half" (the same samples stored with gain 1 and 0.5).
#include "modules/cabinet/CabinetImpulse.h"
#include "modules/cabinet/ModuleCabinetStandardModel.h"
#include "plugin/documents/SafeXml.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace module_cabinet_standard_model_test {

namespace
{
using Model = ModuleCabinetStandardModel;
// Number of taps compared in a host-rate response; each response the tests index up to this must
// be at least this long.
constexpr int length = Model::responseLength;

const juce::File fixtures (QORBIT_CABINET_FIXTURES);

// A module set up as a floor sets it up, then given its parameters.
struct Cabinet
{
    // The library folder is set before anything can build a response, and forceCalcParams comes
    // last, so the first build already sees the rate, the block size and both inputs.
    explicit Cabinet (float fs = 96000.0f, int block = 512, const juce::File& library = fixtures)
    {
        m.getResponseBuilder().setLibraryFolder (library);
        m.reset();
        m.setSampleRate (fs);
        m.setExpectedSampleFrame (block, true);
        // Two inputs keep two outputs whatever StereoOn says, so run() can always hand over a left
        // and a right buffer.
        m.setInputsUsed (2);
        m.forceCalcParams();
    }

    // setParameter stores the value and calcParameter makes it take effect. On the message thread
    // the response is rebuilt on return; from another thread the rebuild waits for
    // serviceRequests().
    void set (int index, float value)
    {
        m.setParameter (index, value);
        m.calcParameter (index);
    }

    // The two names together pick one file, "cabinet/microphone.dat" under the library folder, so
    // both are stored before calc() builds from the pair.
    void choose (int mic, const juce::String& cabinet, const juce::String& microphone)
    {
        m.setTextParameter (mic == 0 ? Model::cabTypeA : Model::cabTypeB, cabinet);
        m.setTextParameter (mic == 0 ? Model::micTypeA : Model::micTypeB, microphone);
        m.calc();
    }

    // Refers to the builder's own vector, which a later rebuild may change. A test that compares
    // across a rebuild must copy it first, as `const auto before` does.
    const std::vector<double>& response (int channel = 0) const { return m.getResponseBuilder().getHostRateResponse (channel); }

    // Runs the signal through in blocks of `block` samples, stereo.
    std::pair<std::vector<float>, std::vector<float>> run (std::vector<float> left, std::vector<float> right, int block)
    {
        // The vectors came in by value, so processing in place leaves the caller's input intact
        // for comparison. The last block may be short: 20000 samples in blocks of 512 make 39 full
        // blocks and one of 32.
        for (size_t start = 0; start < left.size(); start += (size_t) block)
        {
            const int n = (int) std::min ((size_t) block, left.size() - start);
            m.processBlock (left.data() + start, right.data() + start, n);
        }
        return { left, right };
    }

    Model m;
};

// The length must be at least 1, since the first sample is written unconditionally.
std::vector<float> impulse (size_t n)
{
    std::vector<float> v (n, 0.0f);
    v[0] = 1.0f;
    return v;
}

// Samples within half of full scale, the same on each call with the same seed. The distribution's
// exact values may differ between standard libraries, so tests compare with the input and not with
// literal samples.
std::vector<float> noise (size_t n, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> v (n);
    for (auto& x : v)
        x = dist (random);
    return v;
}

// Silence means exactly zero, not merely small; an empty vector also counts as silent.
bool silent (const std::vector<double>& response)
{
    return std::all_of (response.begin(), response.end(), [] (double v) { return v == 0.0; });
}

// "tag property type text" per child.
std::vector<juce::String> childLines (const juce::XmlElement& state)
{
    // An empty text still leaves the separator before it, which is why the expected lines for
    // unset names end in a space.
    std::vector<juce::String> lines;
    for (auto* child : SafeXml::children (state))
        lines.push_back (child->getTagName() + " " + child->getStringAttribute ("property") + " "
                         + child->getStringAttribute ("type") + " " + child->getAllSubText());
    return lines;
}

// Action messages are delivered later through the message loop, so a test must pump messages
// before it reads this list.
struct MessageCounter : juce::ActionListener
{
    void actionListenerCallback (const juce::String& message) override { messages.add (message); }
    juce::StringArray messages;
};
} // namespace

TEST (CabinetModel, IdentityParametersAndDefaults)
{
    Model m;
    EXPECT_STREQ (m.getName(), "Cabinet Modeler");
    EXPECT_EQ (m.getDescription().descriptiveName, "Various cabinet and mic models.");
    EXPECT_EQ (m.getDescription().category, "Cabinet");
    EXPECT_EQ (m.getParameterNum(), 20);
    EXPECT_EQ (m.getTextParameterNum(), 4);
    const char* names[] = { "OnBypass",  "StereoOn",    "CabOnA",      "MicPhaseOnA", "MicAngleA",
                            "MicAxisA",  "MicDistanceA", "MicDelayA",  "MicPanningA", "MicVolumeA",
                            "CabOnB",    "MicPhaseOnB", "MicAngleB",   "MicAxisB",    "MicDistanceB",
                            "MicDelayB", "MicPanningB", "MicVolumeB",  "MicMixAB",    "MicVolumeAB" };
    // In parameter order. OnBypass at 1 means the module processes and 0 means it passes the dry
    // signal; both microphones start off, while panning, volumes and mix start at the middle of
    // their range.
    const float defaults[] = { 1, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f };
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_STREQ (m.getParameterName (i), names[i]);
        EXPECT_EQ (m.getParameter (i), defaults[i]) << names[i];
    }
    // One past the end and below the start must be answered with an empty name or zero rather than
    // read outside the tables.
    EXPECT_STREQ (m.getParameterName (20), "");
    EXPECT_EQ (m.getDefaultParameter (-1), 0.0f);
    EXPECT_STREQ (m.getTextParameterName (3), "MicTypeB");
    EXPECT_STREQ (m.getTextParameterName (4), "");
    EXPECT_EQ (m.getTextParameter (0), "");
}

TEST (CabinetModel, DefaultStateListsItsChildrenInTableOrder)
{
    Model m;
    // The Text children stand among the Value children, right after their microphone's switch, so
    // the order here is not that of the parameter indices. MicAngle is a switch too, and numbers
    // carry five decimals.
    const auto state = m.getModuleStateElement();
    const std::vector<juce::String> expected {
        "Value OnBypass boolean true",       "Value StereoOn boolean false",     "Value CabOnA boolean false",
        "Text CabTypeA text ",               "Text MicTypeA text ",              "Value MicPhaseOnA boolean false",
        "Value MicAngleA boolean false",     "Value MicAxisA number 0.00000",    "Value MicDistanceA number 0.00000",
        "Value MicDelayA number 0.00000",    "Value MicPanningA number 0.50000", "Value MicVolumeA number 0.50000",
        "Value CabOnB boolean false",        "Text CabTypeB text ",              "Text MicTypeB text ",
        "Value MicPhaseOnB boolean false",   "Value MicAngleB boolean false",    "Value MicAxisB number 0.00000",
        "Value MicDistanceB number 0.00000", "Value MicDelayB number 0.00000",   "Value MicPanningB number 0.50000",
        "Value MicVolumeB number 0.50000",   "Value MicMixAB number 0.50000",    "Value MicVolumeAB number 0.50000",
    };
    EXPECT_EQ (state->getTagName(), "MODULESTATE");
    EXPECT_EQ (childLines (*state), expected);
}

TEST (CabinetModel, StateRoundTripsThroughAPreset)
{
    Model first;
    // Every third parameter becomes 1 and the rest a value of their own, such as 0.05 for index 1
    // and 0.95 for index 19, so a mix-up between neighbours shows. Switches get fractions too,
    // which a boolean text cannot carry; hence the written states are compared below, not the raw
    // values.
    for (int i = 0; i < 20; ++i)
        first.setParameter (i, i % 3 == 0 ? 1.0f : 0.05f * (float) i);
    first.setCabTypeA ("4x12 - Closed Back");
    first.setMicTypeA ("Dynamic 57");
    first.setCabTypeB ("Mix Ready");
    first.setMicTypeB ("Columbra 4x12");
    const auto state = first.getModuleStateElement();

    Model second;
    // The reader is handed the first child and goes on through its siblings, so one call restores
    // the whole state.
    second.readPresetElement (state->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (childLines (*second.getModuleStateElement()), childLines (*state));
    EXPECT_EQ (second.getTextParameter (Model::micTypeB), "Columbra 4x12");
}

TEST (CabinetModel, PresetValuesAreReadAsTheirKindAndClamped)
{
    struct Case
    {
        const char* tag;
        const char* property;
        const char* text;
        int index;
        float expected;
    };
    const Case cases[] = {
        { "Value", "MicAngleA", "1", Model::micAngleA, 0.0f },        // only "true" is on
        { "Value", "MicAngleA", "true", Model::micAngleA, 1.0f },
        { "Value", "CabOnB", "True", Model::cabOnB, 0.0f },
        { "Value", "MicAxisA", "0.25", Model::micAxisA, 0.25f },
        { "Value", "MicAxisA", "7", Model::micAxisA, 1.0f },
        { "Value", "MicDelayB", "-3", Model::micDelayB, 0.0f },
        { "Value", "MicPanningA", "nan", Model::micPanningA, 0.5f },  // refused: keeps its value
        { "Value", "MicPanningA", "inf", Model::micPanningA, 0.5f },
        { "Text", "MicAxisA", "0.75", Model::micAxisA, 0.0f },        // a Text child sets no number
        { "Value", "NoSuchName", "1", Model::micAxisA, 0.0f },
    };
    for (const auto& c : cases)
    {
        // A new module for each case, so a refused or unmatched child must leave the default: 0.5
        // for panning, 0 for the axis.
        Model m;
        juce::XmlElement state ("MODULESTATE");
        auto* child = state.createNewChildElement (c.tag);
        child->setAttribute ("property", c.property);
        // The type says "number" even for switches and Text children: the parameter itself decides
        // how its text is read, not this attribute.
        child->setAttribute ("type", "number");
        child->addTextElement (c.text);
        m.readPresetElement (state.getFirstChildElement(), nullptr, false);
        EXPECT_EQ (m.getParameter (c.index), c.expected) << c.tag << " " << c.property << " " << c.text;
    }
}

// Both microphones are off by default, so the output must equal the input bit for bit even though
// OnBypass is on and a file is loaded.
TEST (CabinetModel, DefaultModuleIsTransparentEvenWithACabinetChosen)
{
    Cabinet c;
    c.choose (0, "Index Cab", "Impulses");
    const auto in = noise (2048, 1);
    auto [left, right] = c.run (in, in, 256);
    EXPECT_EQ (left, in);
    EXPECT_EQ (right, in);
    // Switching a microphone on makes it sound.
    c.set (Model::cabOnA, 1.0f);
    auto [l2, r2] = c.run (in, in, 256);
    EXPECT_NE (l2, in);
}

TEST (CabinetModel, EveryPositionSelectsAndBlendsItsResponses)
{
    // Mono, one microphone, volume 0.5: the host-rate response at 96 kHz is
    // 0.5 times the blended file responses.
    struct Case
    {
        bool angled;
        float axis, distance;
        std::vector<std::pair<int, double>> weights; // response index, weight
    };
    std::vector<Case> cases;
    // The twelve corners, where one file response carries the full weight: the axis has stops at
    // 0, 0.5 and 1, the distance at 0 and 1, and the angle is a switch that is never blended.
    for (int angle = 0; angle < 2; ++angle)
        for (int distance = 0; distance < 2; ++distance)
            for (int axis = 0; axis < 3; ++axis)
                cases.push_back ({ angle == 1, 0.5f * (float) axis, (float) distance,
                                   { { CabinetFiles::responseIndex (angle, distance, axis), 1.0 } } });
    // Axis 0.25 is halfway between the first two stops and distance 0.5 halfway between near and
    // far, so four responses share the weight equally. The indices follow 6 x angle + 3 x distance
    // + axis.
    cases.push_back ({ false, 0.25f, 0.5f, { { 0, 0.25 }, { 1, 0.25 }, { 3, 0.25 }, { 4, 0.25 } } });
    // Axis 0.75 splits evenly between stops 1 and 2, and distance 0.25 gives 0.75 to near and 0.25
    // to far: 0.5 x 0.75 = 0.375 for 7 and 8, 0.5 x 0.25 = 0.125 for 10 and 11.
    cases.push_back ({ true, 0.75f, 0.25f, { { 7, 0.375 }, { 8, 0.375 }, { 10, 0.125 }, { 11, 0.125 } } });

    Cabinet c;
    c.choose (0, "Index Cab", "Impulses");
    c.set (Model::cabOnA, 1.0f);
    for (const auto& test : cases)
    {
        // The position is stored in three steps and built once by calc(), so no half-changed
        // position is built in between.
        c.m.setParameter (Model::micAngleA, test.angled ? 1.0f : 0.0f);
        c.m.setParameter (Model::micAxisA, test.axis);
        c.m.setParameter (Model::micDistanceA, test.distance);
        c.m.calc();
        std::vector<double> expected ((size_t) length, 0.0);
        // File response n is an impulse at n, so the tap where a value appears tells which
        // response contributed and its height tells the weight: 0.375 for response 7 gives 0.1875
        // at tap 7.
        for (auto [index, weight] : test.weights)
            expected[(size_t) index] = 0.5 * weight;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_NEAR (c.response (ch)[(size_t) i], expected[(size_t) i], 1e-7)
                    << test.angled << " " << test.axis << " " << test.distance << " at " << i;
    }
}

TEST (CabinetModel, AnImpulseComesOutAsTheOutputFactorTimesTheResponseFromSampleZero)
{
    for (float fs : { 96000.0f, 44100.0f })
    {
        Cabinet c (fs, 256);
        c.choose (0, "Mix Ready", "Unit");
        c.choose (1, "Index Cab", "Impulses");
        c.set (Model::cabOnA, 1.0f);
        // Two microphones, a delay, stereo and an off-centre pan give the two channels different
        // responses; without that, swapped channels would go unnoticed. The last check of the loop
        // confirms they differ.
        c.set (Model::cabOnB, 1.0f);
        c.set (Model::micDelayB, 0.37f);
        c.set (Model::stereoOn, 1.0f);
        c.set (Model::micPanningA, 0.2f);
        // Two more blocks than the response length, so there is output left to check after the
        // last tap.
        const auto in = impulse ((size_t) length + 512);
        auto [left, right] = c.run (in, in, 256);
        // The convolver for low rates keeps half as many taps. Up to that count the output is 0.2
        // times the response with no latency; beyond it the output must be exactly zero, so a
        // leftover rounding error also fails.
        const int taps = c.m.getConvolvers().isLowRate() ? 4096 : 8192;
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto& out = ch == 0 ? left : right;
            const auto& h = c.response (ch);
            for (int t = 0; t < taps; ++t)
                ASSERT_NEAR (out[(size_t) t], (float) (0.2 * h[(size_t) t]), 1e-6) << fs << " channel " << ch << " at " << t;
            for (size_t t = (size_t) taps; t < out.size(); ++t)
                ASSERT_EQ (out[t], 0.0f) << fs << " at " << t;
        }
        EXPECT_NE (c.response (0), c.response (1));
    }
}

TEST (CabinetModel, MixReadyAppliesItsGainAndIgnoresThePosition)
{
    Cabinet unit, half;
    unit.choose (0, "Mix Ready", "Unit");
    half.choose (0, "Mix Ready", "Half");
    for (auto* c : { &unit, &half })
        c->set (Model::cabOnA, 1.0f);
    // The file holds 1 at sample 0 and -0.5 at sample 5; the default volume of a microphone heard
    // alone halves both.
    EXPECT_DOUBLE_EQ (unit.response()[0], 0.5);
    EXPECT_DOUBLE_EQ (unit.response()[5], -0.25);
    for (int i = 0; i < length; ++i)
        ASSERT_DOUBLE_EQ (half.response()[(size_t) i], 0.5 * unit.response()[(size_t) i]) << i;

    // A copy, because the sets below may rebuild the response. Axis, distance and angle must leave
    // it identical, while the phase switch still applies and flips the sign.
    const auto before = half.response();
    half.set (Model::micAxisA, 0.8f);
    half.set (Model::micDistanceA, 0.6f);
    half.set (Model::micAngleA, 1.0f);
    EXPECT_EQ (half.response(), before);
    half.set (Model::micPhaseOnA, 1.0f);
    EXPECT_DOUBLE_EQ (half.response()[0], -before[0]);
}

TEST (CabinetModel, MicrophoneDelayGivesLeadingZerosAtTheFileRate)
{
    Cabinet c;
    c.choose (0, "Mix Ready", "Unit");
    c.set (Model::cabOnA, 1.0f);
    // Full delay is 96 samples, which is 1 ms at 96 kHz, and half gives 48. The zeros are exact
    // and the response follows unchanged: its first sample lands at the delay and its sample 5
    // five later.
    for (auto [delay, zeros] : { std::pair { 1.0f, 96 }, { 0.5f, 48 }, { 0.0f, 0 } })
    {
        c.set (Model::micDelayA, delay);
        const auto& h = c.response();
        for (int i = 0; i < zeros; ++i)
            ASSERT_EQ (h[(size_t) i], 0.0) << delay;
        EXPECT_DOUBLE_EQ (h[(size_t) zeros], 0.5) << delay;
        EXPECT_DOUBLE_EQ (h[(size_t) zeros + 5], -0.25) << delay;
    }
}

TEST (CabinetModel, MonoAndStereoDefaultsBothGiveAQuarterOfTheSum)
{
    Cabinet c;
    c.choose (0, "Index Cab", "Impulses"); // impulse at 0
    c.choose (1, "Mix Ready", "Unit");     // 1 at 0, -0.5 at 5, 0.25 at 100
    c.set (Model::cabOnA, 1.0f);
    c.set (Model::cabOnB, 1.0f);
    for (float stereo : { 0.0f, 1.0f })
    {
        c.set (Model::stereoOn, stereo);
        for (int ch = 0; ch < 2; ++ch)
        {
            // Both files have 1 at tap 0, so the sum there is 2 and the result 0.5; at taps 5 and
            // 100 the second file is alone, giving -0.125 and 0.0625. Each microphone counts a
            // quarter here, half of what one heard alone gives.
            EXPECT_DOUBLE_EQ (c.response (ch)[0], 0.25 * 2.0) << stereo;
            EXPECT_DOUBLE_EQ (c.response (ch)[5], 0.25 * -0.5) << stereo;
            EXPECT_DOUBLE_EQ (c.response (ch)[100], 0.25 * 0.25) << stereo;
        }
    }
}

TEST (CabinetModel, OnlyTheHeardMicrophoneShapesTheResponse)
{
    Cabinet c;
    c.choose (1, "Mix Ready", "Unit");
    c.set (Model::cabOnB, 1.0f);
    // Taken while A has no cabinet at all. A then gets a file, an axis, a delay and a phase flip
    // but stays switched off, so the response must not move by a single bit.
    const auto onlyB = c.response();
    c.choose (0, "Index Cab", "Impulses");
    c.set (Model::micAxisA, 0.7f);
    c.set (Model::micDelayA, 0.3f);
    c.set (Model::micPhaseOnA, 1.0f);
    EXPECT_EQ (c.response(), onlyB);
    // The mix control stands at 0.5, yet a microphone heard alone is not halved by it: 1 x 0.5
    // from the volume is all that applies.
    EXPECT_DOUBLE_EQ (onlyB[0], 0.5);
}

TEST (CabinetModel, RefusedNamesAndFilesOfAnotherSizeLeaveTheMicrophoneSilent)
{
    // root/lib is the library; root/x.dat, root/x/Impulses.dat, root/lib/x.dat
    // and root/lib/Index Cab/..x.dat are valid files that no accepted name reaches.
    TemporaryFolder root;
    const auto library = root.get().getChildFile ("lib");
    const auto good = fixtures.getChildFile ("Index Cab/Impulses.dat");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (good.loadFileAsData (bytes));
    // ASSERT_TRUE returns from the lambda and not from the test: a failed write is reported, but
    // the lines after the call still run.
    auto write = [] (const juce::File& file, const void* data, size_t size) {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (data, size));
    };
    write (library.getChildFile ("Index Cab/Impulses.dat"), bytes.getData(), bytes.getSize());
    // One byte short here and one byte long below: the size must match exactly, so neither a
    // truncated file nor one with extra data is read.
    write (library.getChildFile ("Index Cab/Short.dat"), bytes.getData(), bytes.getSize() - 1);
    juce::MemoryBlock longer (bytes);
    longer.append ("\0", 1);
    write (library.getChildFile ("Index Cab/Long.dat"), longer.getData(), longer.getSize());
    write (library.getChildFile ("Index Cab/Empty.dat"), "", 0);
    // A directory whose name ends like a response file: it exists, but has no contents to load.
    library.getChildFile ("Index Cab/Folder.dat").createDirectory();
    write (root.get().getChildFile ("x.dat"), bytes.getData(), bytes.getSize());
    write (root.get().getChildFile ("x/Impulses.dat"), bytes.getData(), bytes.getSize());
    write (library.getChildFile ("x.dat"), bytes.getData(), bytes.getSize());
    write (library.getChildFile ("Index Cab/..x.dat"), bytes.getData(), bytes.getSize());

    Cabinet c (96000.0f, 512, library);
    c.set (Model::cabOnA, 1.0f);
    c.choose (0, "Index Cab", "Impulses");
    // Proves that this library plays with an accepted name, so silence further down comes from the
    // refusal and not from the setup.
    ASSERT_FALSE (silent (c.response()));

    // The first names would lead to the valid files if simply joined to the folder: ".." with "x"
    // reaches root/x.dat, and "Index Cab" with "../x" reaches root/lib/x.dat. The later ones are
    // inside the library but have the wrong size, are a folder or do not exist.
    const std::pair<const char*, const char*> refused[] = {
        { "..", "x" },
        { "Index Cab", "../x" },
        { "../x", "Impulses" },
        { "Index Cab", "../../x" },
        { "Index Cab/..", "x" },
        { "", "x" },
        { "Index Cab", "" },
        { "a/b", "x" },
        { "Index Cab", "..x" },
        { "Index Cab", "Impulses\\..\\x" },
        { "Index Cab", "Short" },
        { "Index Cab", "Long" },
        { "Index Cab", "Empty" },
        { "Index Cab", "Folder" },
        { "Index Cab", "Missing" },
        { "No Cab", "Impulses" },
    };
    for (auto [cabinet, microphone] : refused)
    {
        // Loading a good response first makes each case start from sound, so a refusal that merely
        // kept the old response would fail.
        c.choose (0, "Index Cab", "Impulses");
        c.choose (0, cabinet, microphone);
        EXPECT_TRUE (silent (c.response())) << cabinet << " / " << microphone;
        // The refused name is still held as the parameter's text; the refusal affects the sound
        // alone.
        EXPECT_EQ (c.m.getTextParameter (Model::cabTypeA), cabinet);
    }
}

TEST (CabinetModel, AMonoInputSwitchedToStereoAnnouncesItOnce)
{
    Model m;
    MessageCounter counter;
    m.addActionListener (&counter);
    m.setInputsUsed (1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
    m.setParameter (Model::stereoOn, 1.0f);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    // Setting the value it already has must not announce again: one message is expected for the
    // two calls.
    m.setParameter (Model::stereoOn, 1.0f);
    widgettest::pumpMessages();
    EXPECT_EQ (counter.messages, juce::StringArray ({ "ModuleViewController arrangeModelInputsOutputs" }));

    // From another thread the message waits for the service on the message thread.
    std::thread ([&m] { m.setParameter (Model::stereoOn, 0.0f); }).join();
    EXPECT_EQ (counter.messages.size(), 1);
    // Servicing sends the message and pumping delivers it, so both are needed, in this order.
    m.serviceRequests();
    widgettest::pumpMessages();
    EXPECT_EQ (counter.messages.size(), 2);
    // The counter is destroyed before the module, since it was declared after it, so the module
    // must not keep a pointer to it.
    m.removeActionListener (&counter);

    // StereoOn is off again by now: the output count follows the inputs, two for two and one for
    // one.
    m.setInputsUsed (2);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    m.setInputsUsed (1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
}

TEST (CabinetModel, ARebuildAskedForOffTheMessageThreadWaitsForIt)
{
    Cabinet c;
    c.choose (0, "Mix Ready", "Unit");
    c.set (Model::cabOnA, 1.0f);
    const auto before = c.response();
    // Joined before anything is read, so the test itself has no race. The new delay is stored, but
    // the response stays as it was until serviceRequests() runs here.
    std::thread ([&c] { c.set (Model::micDelayA, 1.0f); }).join();
    EXPECT_EQ (c.response(), before);
    c.m.serviceRequests();
    EXPECT_EQ (c.response()[0], 0.0);
    EXPECT_DOUBLE_EQ (c.response()[96], 0.5);
}

TEST (CabinetModel, BypassFadesLastAboutFourAndAHalfMilliseconds)
{
    // Close to 0.0045 times the rate: 44100 gives 198.45 and so 198. At 48000 the exact product is
    // 216 but 215 is expected, so a change in how the length is rounded shows up here.
    const std::pair<float, int> lengths[] = { { 8000.0f, 36 },    { 44100.0f, 198 },  { 48000.0f, 215 },
                                              { 96000.0f, 431 },  { 192000.0f, 863 } };
    for (auto [fs, samples] : lengths)
    {
        Cabinet c (fs, 4096);
        EXPECT_EQ (c.m.getFadeLength(), samples) << fs;

        // Switching off: processed to dry over the fade, then dry exactly.
        c.choose (0, "Mix Ready", "Half");
        c.set (Model::cabOnA, 1.0f);
        const auto in = noise (4096, 3);
        // This run takes the waiting response into the convolvers, so the fade that follows starts
        // from processed sound.
        c.run (in, in, 4096);
        c.set (Model::onBypass, 0.0f);
        auto [left, right] = c.run (in, in, 4096);
        // Halfway through the fade the output is still a blend. The exact comparison starts two
        // samples after its nominal end, and from there the dry signal must come back bit for bit.
        EXPECT_NE (left[(size_t) samples / 2], in[(size_t) samples / 2]) << fs;
        for (size_t i = (size_t) samples + 2; i < in.size(); ++i)
            ASSERT_EQ (left[i], in[i]) << fs << " at " << i;
        // And on again: dry to processed.
        c.set (Model::onBypass, 1.0f);
        auto [l2, r2] = c.run (in, in, 4096);
        // The fade in starts fully dry, so its first sample equals the input; five samples past
        // its end the cabinet is heard.
        EXPECT_EQ (l2[0], in[0]);
        EXPECT_NE (l2[(size_t) samples + 5], in[(size_t) samples + 5]);
    }
}

TEST (CabinetModel, ASwitchRequestedForTheNextBlockIsCarriedOut)
{
    // Scenes and the live-switch overlay only ask: the audio road must carry it out.
    Cabinet c (44100.0f, 4096);
    c.choose (0, "Mix Ready", "Half");
    c.set (Model::cabOnA, 1.0f);
    const auto in = noise (4096, 5);
    c.run (in, in, 4096);
    // Stores the value without calcParameter; the request on the next line is picked up by
    // processBlock.
    c.m.setParameter (Model::onBypass, 0.0f);
    c.m.requestCalcParameter (Model::onBypass);
    auto [left, right] = c.run (in, in, 4096);
    // At 44.1 kHz the fade lasts 198 samples, so sample 10 is still partly processed and sample
    // 4000 is long since dry.
    EXPECT_NE (left[10], in[10]);
    EXPECT_EQ (left[4000], in[4000]);
}

TEST (CabinetModel, SilenceInGivesSilenceOutAndNoiseStaysFiniteAtEveryRate)
{
    const float rates[] = { 8000.0f, 11025.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };
    const int blocks[] = { 1, 7, 64, 512, 4096 };
    int round = 0;
    for (float fs : rates)
    {
        // Block sizes rotate through the rates: 8000 runs with 1, 48000 with 4096 and 88200 with 1
        // again. The increment happens here, so the stereo choice below sees the next value and
        // the first rate runs in stereo.
        const int block = blocks[round++ % 5];
        Cabinet c (fs, block, juce::File (QORBIT_CABINET_LIBRARY));
        c.choose (0, "4x12 - Closed Back", "Dynamic 57");
        c.choose (1, "DI Box", "Direct");
        c.set (Model::cabOnA, 1.0f);
        c.set (Model::cabOnB, 1.0f);
        c.set (Model::stereoOn, (round % 2) ? 1.0f : 0.0f);
        ASSERT_FALSE (silent (c.response())) << fs;

        const std::vector<float> zeros (12000, 0.0f);
        auto [left, right] = c.run (zeros, zeros, block);
        EXPECT_EQ (left, zeros) << fs;
        EXPECT_EQ (right, zeros) << fs;

        const auto in = noise (20000, 11);
        auto [l2, r2] = c.run (in, in, block);
        float peak = 0.0f;
        for (float v : l2)
        {
            ASSERT_TRUE (std::isfinite (v)) << fs;
            // A sample is either exactly zero or of a usable size: vanishingly small values, which
            // can slow arithmetic down badly, must not come out.
            ASSERT_TRUE (v == 0.0f || std::abs (v) >= 1.0e-30f) << fs;
            peak = std::max (peak, std::abs (v));
        }
        EXPECT_GT (peak, 0.01f) << fs;
        EXPECT_LT (peak, 4.0f) << fs;

        // The tail dies away to exact silence once the last input block has
        // left the largest stage (8192 taps and one block of 1024 either side).
        auto [l3, r3] = c.run (zeros, zeros, block);
        // The checked part starts at sample 10240 of 12000, so 1760 samples must be exactly zero.
        EXPECT_TRUE (std::all_of (l3.begin() + 8192 + 2048, l3.end(), [] (float v) { return v == 0.0f; })) << fs;
    }
}

TEST (CabinetModel, ABlockLongerThanExpectedIsProcessedInSlicesWithoutAllocating)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // Two modules with the same settings and different expected block sizes: the one told 64 must
    // give the same samples as the one told 4096, bit for bit.
    Cabinet sliced (48000.0f, 64), whole (48000.0f, 4096);
    for (auto* c : { &sliced, &whole })
    {
        c->choose (0, "Index Cab", "Impulses");
        c->set (Model::cabOnA, 1.0f);
        c->set (Model::micDelayA, 0.6f);
    }
    auto in = noise (4096, 5);
    auto expectedLeft = in, expectedRight = in;
    whole.m.processBlock (expectedLeft.data(), expectedRight.data(), 4096);

    auto left = in, right = in;
    // A new response waits, and the block is 64 times the expected size.
    sliced.set (Model::micDelayA, 0.5f);
    sliced.set (Model::micDelayA, 0.6f);
    ASSERT_TRUE (sliced.m.getConvolvers().isReady());
    // Off and on again with no block in between: the requests are left for the audio side, but no
    // fade may be heard in the output.
    sliced.set (Model::onBypass, 0.0f);
    sliced.set (Model::onBypass, 1.0f);
    {
        // Counts from here to the end of the scope, so the allocations made while preparing are
        // left out.
        ScopedAllocationCounter counter;
        sliced.m.processBlock (left.data(), right.data(), 4096);
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (left, expectedLeft);
    EXPECT_EQ (right, expectedRight);
}

TEST (CabinetModel, ProcessingAndHandOverNeverAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (float fs : { 44100.0f, 96000.0f })
    {
        Cabinet c (fs, 128);
        c.choose (0, "Index Cab", "Impulses");
        c.choose (1, "Mix Ready", "Unit");
        auto in = noise (128, 9);
        auto right = in;
        for (int step = 0; step < 6; ++step)
        {
            // Each step changes something on the message thread, then the
            // audio thread takes it.
            c.set (step % 2 == 0 ? Model::cabOnA : Model::cabOnB, 1.0f);
            // Steps 0 and 3 are stereo and the others not, the input count rises at step 3, and
            // the bypass goes off at step 4 and back on at step 5, so route changes and both fades
            // fall under the counter.
            c.set (Model::stereoOn, step % 3 == 0 ? 1.0f : 0.0f);
            c.m.setInputsUsed (step < 3 ? 1 : 2);
            c.set (Model::onBypass, step == 4 ? 0.0f : 1.0f);
            // Created after the changes, because building on the message thread may allocate. Ten
            // blocks are 1280 samples, longer than the fade at either rate (198 and 431), so
            // hand-over and fade finish while counting.
            ScopedAllocationCounter counter;
            for (int k = 0; k < 10; ++k)
                c.m.processBlock (in.data(), right.data(), 128);
            EXPECT_EQ (counter.count(), 0) << fs << " step " << step;
        }
    }
}

TEST (CabinetModel, ValuesOutsideTheirRangeStillGiveAFiniteResponse)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float stereo : { 0.0f, 1.0f })
    {
        Cabinet c;
        c.choose (0, "Index Cab", "Impulses");
        c.choose (1, "Mix Ready", "Unit");
        c.set (Model::cabOnA, 1.0f);
        c.set (Model::cabOnB, 1.0f);
        c.set (Model::stereoOn, stereo);
        // Set one at a time, each with its own recomputation, so the response is built with bad
        // values arriving in turn and checked after the last.
        const std::pair<int, float> values[] = { { Model::micAxisA, nan },     { Model::micDistanceA, 5.0f },
                                                 { Model::micDelayA, -inf },   { Model::micPanningA, inf },
                                                 { Model::micVolumeA, nan },   { Model::micDelayB, nan },
                                                 { Model::micMixAB, -2.0f },   { Model::micVolumeAB, inf } };
        for (auto [index, v] : values)
            c.set (index, v);
        for (int ch = 0; ch < 2; ++ch)
            for (double v : c.response (ch))
                ASSERT_TRUE (std::isfinite (v)) << stereo;
        const auto in = noise (4096, 2);
        auto [left, right] = c.run (in, in, 512);
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << stereo << " at " << i;
    }
}

TEST (CabinetModel, HoldsOnlyValuesInRangeAndKeepsItsValueForNonFiniteOnes)
{
    // What it holds is what a saved state writes: never outside 0..1, never NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = { { 2.0f, 1.0f },  { -1.0f, 0.0f }, { 1.0e30f, 1.0f },
                                              { -inf, 0.25f }, { inf, 0.25f },  { nan, 0.25f } };
    Model m;
    for (int i = 0; i < m.getParameterNum(); ++i)
        for (auto [given, held] : cases)
        {
            // 0.25 is neither end of the range, so a refused value (still 0.25) can be told from a
            // clamped one (0 or 1). Infinity is refused like NaN and not clamped to 1, and
            // switches follow the same rule.
            m.setParameter (i, 0.25f);
            m.setParameter (i, given);
            EXPECT_EQ (m.getParameter (i), held) << m.getParameterName (i) << " given " << given;
        }
}

TEST (CabinetModel, ARebuildThatChangesNothingPublishesNothing)
{
    Cabinet c;
    c.choose (0, "Index Cab", "Impulses");
    c.set (Model::cabOnA, 1.0f);
    // Ready means that a published response is waiting for the audio side; the single block
    // processed next takes it and clears the state.
    EXPECT_TRUE (c.m.getConvolvers().isReady());
    c.run (std::vector<float> (64, 0.0f), std::vector<float> (64, 0.0f), 64);
    EXPECT_FALSE (c.m.getConvolvers().isReady());
    c.set (Model::micAxisB, 0.3f); // microphone B is not heard
    // A complete recomputation asked for directly: its result equals the one in use, so nothing
    // may be published. The change to the heard microphone below shows that publishing still
    // works.
    c.m.calc();
    EXPECT_FALSE (c.m.getConvolvers().isReady());
    c.set (Model::micAxisA, 0.3f);
    EXPECT_TRUE (c.m.getConvolvers().isReady());
}

} // namespace module_cabinet_standard_model_test
