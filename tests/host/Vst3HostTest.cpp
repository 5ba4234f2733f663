// Loads the built VST3 bundle through JUCE's VST3 hosting, headless, and
// drives it the way hosts and plug-in validators do.
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace
{
// Scans the bundle and instantiates the first description found. The result is null when the scan
// finds nothing or the creation fails, so callers assert on it before use. A creation error is
// also recorded here as a non-fatal failure, which puts JUCE's message beside the caller's
// assertion.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (double rate = 48000.0, int block = 512)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, QORBIT_TEST_BUNDLE);
    if (found.isEmpty())
        return nullptr;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], rate, block, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    // As hosts do: the plug-in's buses are not active until the host says so.
    if (instance != nullptr)
        instance->enableAllBuses();
    return instance;
}

// Linear search by the name the host sees, cut at 100 characters; the first match wins and null
// means no match. Callers that dereference the result at once rely on the name being one in
// parameterTable.
juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& p, const juce::String& name)
{
    for (auto* parameter : p.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

::testing::AssertionResult clean (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float v = buffer.getSample (ch, i);
            // 1.17549435e-38 is the smallest normal float. A nonzero value below it is a denormal,
            // which can slow arithmetic badly, so it fails just as NaN and infinity do. Exact zero
            // is allowed, so silence passes.
            if (! std::isfinite (v) || (v != 0.0f && std::abs (v) < 1.17549435e-38f))
                return ::testing::AssertionFailure() << "channel " << ch << " sample " << i << " is " << v;
        }
    return ::testing::AssertionSuccess();
}

// The same seed gives the same buffer again, so a failing block can be reproduced. One generator
// runs through the channels in turn, so they hold different samples and a swapped or copied
// channel shows up in a comparison.
juce::AudioBuffer<float> noise (int channels, int n, unsigned seed, float level = 0.5f)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> dist (-level, level);
    juce::AudioBuffer<float> buffer (channels, n);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < n; ++i)
            buffer.setSample (ch, i, dist (random));
    return buffer;
}

struct ParameterRow
{
    const char* id;
    const char* name;
    // On the host's 0 to 1 scale, not in the parameter's own units. The BPM row's 100 / 460 stands
    // for a tempo of 120, since heldValue maps a tempo back with (number - 20) / 460.
    float normalisedDefault;
};

// The order is part of the check: LoadsWithItsNameAndParameters compares row i with the plug-in's
// parameter i. Other tests here also treat indices 0 to 29 as the plug-in's own parameters, so
// adding a row means changing their literal 30 as well.
const ParameterRow parameterTable[30] = {
    { "QVOR_000000", "OnBypass", 1.0f },          { "QVOR_000100", "InputChannel", 0.0f },
    { "QVOR_000110", "InputVolume", 0.5f },       { "QVOR_000300", "OutputVolume", 0.5f },
    { "QVOR_000310", "LimiterOn", 0.0f },         { "QVOR_000500", "BPMSyncOn", 0.0f },
    { "QVOR_000510", "BPM", 100.0f / 460.0f },    { "QVOR_010000", "MacroSwitchType", 0.0f },
    { "QVOR_010100", "LiveSwitchController", 0.0f },
    { "QVOR_011001", "MacroToggle1", 0.0f },      { "QVOR_011002", "MacroToggle2", 0.0f },
    { "QVOR_011003", "MacroToggle3", 0.0f },      { "QVOR_011004", "MacroToggle4", 0.0f },
    { "QVOR_011005", "MacroToggle5", 0.0f },      { "QVOR_011006", "MacroToggle6", 0.0f },
    { "QVOR_011007", "MacroToggle7", 0.0f },      { "QVOR_011008", "MacroToggle8", 0.0f },
    { "QVOR_012001", "MacroParameter1", 0.0f },   { "QVOR_012002", "MacroParameter2", 0.0f },
    { "QVOR_012003", "MacroParameter3", 0.0f },   { "QVOR_012004", "MacroParameter4", 0.0f },
    { "QVOR_012005", "MacroParameter5", 0.0f },   { "QVOR_012006", "MacroParameter6", 0.0f },
    { "QVOR_012007", "MacroParameter7", 0.0f },   { "QVOR_012008", "MacroParameter8", 0.0f },
    { "QVOR_012009", "MacroParameter9", 0.0f },   { "QVOR_012010", "MacroParameter10", 0.0f },
    { "QVOR_012011", "MacroParameter11", 0.0f },  { "QVOR_012012", "MacroParameter12", 0.0f },
    { "QVOR_999999", "DummyParameter", 0.0f },
};

// The VST3 parameter id a JUCE plug-in derives from a string identifier.
juce::String vst3IdFor (const char* id)
{
    // hashCode gives a signed int. The cast and the mask clear the top bit, so the id prints as a
    // decimal from 0 to 2147483647 and never with a minus sign.
    return juce::String ((juce::uint32) juce::String (id).hashCode() & 0x7fffffff);
}
} // namespace

TEST (Vst3Host, LoadsWithItsNameAndParameters)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr) << "could not load " << QORBIT_TEST_BUNDLE;
    EXPECT_EQ (plugin->getName(), "Quorvel Orbit");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    // The loop below covers indices 0 to 29 only; whatever the wrapper appends after them is left
    // unchecked, which is why the size test is a lower bound rather than an equality.
    const auto& params = plugin->getParameters();
    // The wrapper adds its own bypass parameter after ours.
    ASSERT_GE (params.size(), 30);
    for (int i = 0; i < 30; ++i)
    {
        const auto& row = parameterTable[i];
        // getParameterID belongs to the hosted parameter class, not to the AudioProcessorParameter
        // base that getParameters returns, hence the cast. A null result ends the test before the
        // id is read.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]);
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->getParameterID(), vst3IdFor (row.id)) << row.id;
        EXPECT_EQ (hosted->getName (100), row.name);
        EXPECT_NEAR (hosted->getDefaultValue(), row.normalisedDefault, 1e-5) << row.name;
        EXPECT_NEAR (hosted->getValue(), row.normalisedDefault, 1e-5) << row.name;
    }
}

TEST (Vst3Host, EmptyFloorPassesAudioThrough)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    // Stereo in and out, and the stereo input choice: both channels pass as they are.
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (plugin->setBusesLayout (stereo));
    // InputChannel has four steps, so 1.0 is the last of them, the stereo choice. At its default
    // of 0.0 the plug-in would play the left input on both sides and the comparison of channel 1
    // would fail.
    parameterNamed (*plugin, "InputChannel")->setValueNotifyingHost (1.0f);
    plugin->prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < 4; ++b)
    {
        const auto input = noise (2, 512, (unsigned) b);
        // processBlock writes its output over its input, so the untouched original is kept for the
        // sample by sample comparison.
        auto buffer = input;
        plugin->processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_NEAR (buffer.getSample (ch, i), input.getSample (ch, i), 1e-6f);
    }
    plugin->releaseResources();
}

TEST (Vst3Host, StateRestoresIntoAFreshInstance)
{
    auto first = loadPlugin();
    ASSERT_NE (first, nullptr);
    // Values away from the defaults in parameterTable (0.5, 0 and 0), so a second instance that
    // ignored the chunk could not pass by chance.
    parameterNamed (*first, "InputVolume")->setValueNotifyingHost (0.8f);
    parameterNamed (*first, "LimiterOn")->setValueNotifyingHost (1.0f);
    parameterNamed (*first, "MacroParameter4")->setValueNotifyingHost (0.5f);
    juce::MemoryBlock saved;
    first->getStateInformation (saved);

    auto second = loadPlugin();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    second->getStateInformation (again);
    // Compares the chunks byte for byte. Beyond the values, this requires that writing the state
    // is deterministic: anything that changes from one save to the next, such as a time stamp or
    // an unordered list, would break it.
    EXPECT_EQ (again, saved);
    EXPECT_NEAR (parameterNamed (*second, "InputVolume")->getValue(), 0.8f, 1e-5f);
    EXPECT_NEAR (parameterNamed (*second, "LimiterOn")->getValue(), 1.0f, 1e-5f);
}

TEST (Vst3Host, NoNaNAtEveryRateAndBlockSize)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (5);
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        for (int block : { 1, 31, 512, 4096 })
        {
            // The same instance is prepared again for each of the twenty pairs of rate and block
            // size, so buffers sized for an earlier, larger block or another rate must not leak
            // into the next round.
            plugin->prepareToPlay (rate, block);
            for (int b = 0; b < 3; ++b)
            {
                // A level of 2.0 drives the input to twice full scale, so the check also covers
                // overloads.
                auto buffer = noise (2, block, random(), 2.0f);
                plugin->processBlock (buffer, midi);
                ASSERT_TRUE (clean (buffer)) << rate << " / " << block;
            }
            // Varying sizes up to the prepared one.
            for (int b = 0; b < 8; ++b)
            {
                // The remainder lies between 0 and block - 1, so the size runs from 1 to block:
                // never empty and never above what prepareToPlay announced. With a block of 31, a
                // remainder of 30 gives 31 samples.
                auto buffer = noise (2, 1 + (int) (random() % (unsigned) block), random());
                plugin->processBlock (buffer, midi);
                ASSERT_TRUE (clean (buffer)) << rate << " / varying";
            }
            plugin->releaseResources();
        }
    }
}

TEST (Vst3Host, ValidatorStyleAbuse)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    juce::MidiBuffer midi;
    std::mt19937 random (9);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    // Every mono and stereo layout.
    for (int ins : { 1, 2 })
        for (int outs : { 1, 2 })
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (ins));
            layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outs));
            ASSERT_TRUE (plugin->setBusesLayout (layout)) << ins << " in, " << outs << " out";
            plugin->prepareToPlay (44100.0, 256);
            juce::MemoryBlock state;
            for (int b = 0; b < 50; ++b)
            {
                // Random parameter values while processing.
                for (int k = 0; k < 4; ++k)
                {
                    // Draws from the plug-in's own 30 parameters only, which keeps the bypass
                    // parameter added by the wrapper out of the random changes.
                    auto* p = plugin->getParameters()[(int) (random() % 30)];
                    p->setValueNotifyingHost (unit (random));
                }
                // The state is saved at block 20 and restored at block 30. Forty random parameter
                // changes are made in between or just before the restore, so the restore lands on
                // a plug-in that has moved on.
                if (b == 20)
                    plugin->getStateInformation (state);
                if (b == 30)
                    plugin->setStateInformation (state.getData(), (int) state.getSize());
                // Input and output share one buffer, so it needs as many channels as the larger
                // side. One in and two out takes max (1, 2) = 2 channels, the second of which
                // exists only for the output.
                auto buffer = noise (std::max (ins, outs), 256, random(), 1.5f);
                plugin->processBlock (buffer, midi);
                ASSERT_TRUE (clean (buffer));
            }
            plugin->releaseResources();
        }

    // Rate and block size changed between prepares without a release.
    for (auto [rate, block] : { std::pair { 48000.0, 64 }, { 96000.0, 1024 }, { 44100.0, 17 }, { 192000.0, 4096 } })
    {
        plugin->prepareToPlay (rate, block);
        auto buffer = noise (2, block, random());
        plugin->processBlock (buffer, midi);
        ASSERT_TRUE (clean (buffer));
    }
}

TEST (Vst3Host, ProcessingWithoutPrepareLeavesAudioAlone)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    juce::MidiBuffer midi;
    auto buffer = noise (2, 128, 3);
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (clean (buffer));
}

TEST (Vst3Host, EditorOpensAndClosesRepeatedly)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    plugin->prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    for (int round = 0; round < 5; ++round)
    {
        // The editor is destroyed at the end of each round, before the next createEditor and
        // before the plug-in itself goes. JUCE requires an editor to be deleted while its
        // processor is still alive.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_GE (editor->getWidth(), 1080);
        auto buffer = noise (2, 256, (unsigned) round);
        // Audio is processed while the editor is open, so the two are exercised together and not
        // just one after the other.
        plugin->processBlock (buffer, midi);
        EXPECT_TRUE (clean (buffer));
    }
}

namespace
{
// The VST3 component under a JUCE host's plug-in instance.
Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
{
    // getExtensions calls back the visit method that matches the plug-in's format before it
    // returns. For a plug-in that is not a VST3 no override here runs, so component stays null;
    // callers assert on that.
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin.getExtensions (visitor);
    // A borrowed pointer: the plug-in instance keeps the component alive, so callers neither
    // release it nor use it after the instance is gone.
    return visitor.component;
}

juce::String toJuceString (const Steinberg::Vst::String128 text)
{
    // String128 is a fixed array of 16-bit units. The cast only changes the pointer's type to the
    // one JUCE wraps, and the text is read up to its terminating zero.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// The library inside the bundle.
std::string bundleLibrary()
{
    return juce::File (QORBIT_TEST_BUNDLE).getChildFile ("Contents/x86_64-linux/Quorvel Orbit.so").getFullPathName().toStdString();
}

// The kernel lists one line per mapped region with the file's path at its end, so a single
// remaining segment of the library is enough for true. LoadsUnloadsAndLoadsAgainInOneProcess uses
// it both as its precondition and as its proof of unloading.
bool isMapped (const std::string& path)
{
    std::ifstream maps ("/proc/self/maps");
    std::string line;
    while (std::getline (maps, line))
        if (line.find (path) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (Vst3Host, EveryProgramListEntryHasAName)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);
    Steinberg::Vst::IUnitInfo* units = nullptr;
    // A successful queryInterface adds a reference to the object, which the release at the end of
    // the test gives back.
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units)),
               Steinberg::kResultOk);
    ASSERT_NE (units, nullptr);
    int entries = 0;
    for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info {};
        ASSERT_EQ (units->getProgramListInfo (list, info), Steinberg::kResultOk);
        // The inner loop also advances entries, so the count runs on over all lists. The single
        // entry expected at the end is the total, not the size of one list.
        for (Steinberg::int32 k = 0; k < info.programCount; ++k, ++entries)
        {
            Steinberg::Vst::String128 name {};
            // Programs are addressed by the list's id from its info, not by its index in the outer
            // loop; the two need not be equal.
            ASSERT_EQ (units->getProgramName (info.id, k, name), Steinberg::kResultOk);
            EXPECT_FALSE (toJuceString (name).isEmpty()) << "list " << list << " program " << k;
        }
    }
    EXPECT_EQ (entries, 1);
    units->release();
}

TEST (Vst3Host, ParametersDeclareWhatTheyAre)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    // Steps a host sees (0: continuous) and whether it may automate.
    struct Expected
    {
        const char* name;
        int steps;
        bool automatable;
    };
    // The step counts fix the spacing of normalised values: InputChannel's 4 steps lie at 0, 1/3,
    // 2/3 and 1, and MacroSwitchType's 3 at 0, 0.5 and 1. heldValue divides by these counts less
    // one, so both places must change together.
    const Expected table[] = {
        { "OnBypass", 2, true },        { "InputChannel", 4, true },       { "InputVolume", 100001, true },
        { "OutputVolume", 100001, true }, { "LimiterOn", 2, true },        { "BPMSyncOn", 2, true },
        { "BPM", 0, true },             { "MacroSwitchType", 3, true },    { "LiveSwitchController", 8, true },
        { "MacroToggle1", 2, true },    { "MacroToggle8", 2, true },       { "MacroParameter1", 128, true },
        { "MacroParameter12", 128, true }, { "DummyParameter", 0, false },
    };
    for (const auto& row : table)
    {
        auto* p = parameterNamed (*plugin, row.name);
        ASSERT_NE (p, nullptr) << row.name;
        EXPECT_EQ (p->isAutomatable(), row.automatable) << row.name;
        EXPECT_EQ (p->isDiscrete(), row.steps != 0) << row.name;
        // A 0 in the table only marks a continuous parameter, which isDiscrete has just confirmed;
        // it is not a number that getNumSteps is expected to return.
        if (row.steps != 0)
        {
            EXPECT_EQ (p->getNumSteps(), row.steps) << row.name;
        }
    }
}

TEST (Vst3Host, EveryAutomatableParameterSurvivesAStateRoundTrip)
{
    auto first = loadPlugin();
    ASSERT_NE (first, nullptr);
    std::mt19937 random (21);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::vector<std::pair<juce::AudioProcessorParameter*, float>> set;
    for (int i = 0; i < 30; ++i)
    {
        auto* p = first->getParameters()[i];
        if (! p->isAutomatable())
            continue;
        // For a discrete parameter the draw is then moved to the nearest step. With 4 steps, 0.6 *
        // 3 = 1.8 rounds to 2 and the value sent is 2 / 3.
        float v = unit (random);
        // A host that knows the steps sends a value on one of them.
        if (p->isDiscrete())
            v = std::round (v * (float) (p->getNumSteps() - 1)) / (float) (p->getNumSteps() - 1);
        p->setValueNotifyingHost (v);
        // Keeps the value read back, not the one drawn, so the later comparisons measure the state
        // round trip alone and not any rounding done when the value was set.
        set.push_back ({ p, p->getValue() });
    }
    // Thirty parameters less DummyParameter, the one that may not be automated. The count guards
    // against the loop skipping more than that and the test passing on fewer values.
    ASSERT_EQ (set.size(), 29u);
    juce::MemoryBlock saved;
    first->getStateInformation (saved);

    // Into the same instance after other values, and into a fresh one.
    for (auto& [p, v] : set)
        p->setValueNotifyingHost (1.0f - v);
    // By now each parameter stands at 1 - v, so the old value can only come back through the
    // chunk. A value of exactly 0.5 would be its own mirror and prove nothing.
    first->setStateInformation (saved.getData(), (int) saved.getSize());
    auto second = loadPlugin();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    for (auto& [p, v] : set)
    {
        const auto name = p->getName (100);
        EXPECT_NEAR (p->getValue(), v, 1e-6) << name;
        EXPECT_NEAR (parameterNamed (*second, name)->getValue(), v, 1e-6) << name;
    }
}

TEST (Vst3Host, SurroundLayoutsProcessTheFirstTwoChannels)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    juce::AudioProcessor::BusesLayout surround;
    surround.inputBuses.add (juce::AudioChannelSet::create5point1());
    surround.outputBuses.add (juce::AudioChannelSet::create5point1());
    ASSERT_TRUE (plugin->setBusesLayout (surround));
    parameterNamed (*plugin, "InputChannel")->setValueNotifyingHost (1.0f);
    plugin->prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    for (int b = 0; b < 4; ++b)
    {
        const auto input = noise (6, 256, (unsigned) b);
        auto buffer = input;
        plugin->processBlock (buffer, midi);
        ASSERT_TRUE (clean (buffer));
        // Channels 0 and 1 must carry their own input, while channels 2 to 5 must carry channel
        // 0's input and not their own. The noise differs in each channel, so a surround channel
        // that merely passed through would fail.
        for (int ch = 0; ch < 6; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_NEAR (buffer.getSample (ch, i), input.getSample (ch < 2 ? ch : 0, i), 1e-6f) << "channel " << ch;
    }
    plugin->releaseResources();
}

TEST (Vst3Host, OnlyTheEntryPointsAreExported)
{
    // Lists the dynamic symbols the library defines, leaving out those it imports. The path is
    // quoted because the library's name contains a space.
    const auto command = "nm -D --defined-only \"" + bundleLibrary() + "\"";
    std::FILE* pipe = popen (command.c_str(), "r");
    ASSERT_NE (pipe, nullptr);
    std::set<std::string> names;
    int unique = 0;
    char line[4096];
    while (std::fgets (line, sizeof line, pipe) != nullptr)
    {
        // "address type name"
        std::string text (line);
        const auto last = text.find_last_of (' ');
        if (last == std::string::npos)
            continue;
        // The type letter stands just before the last space. A 'u' marks a GNU unique symbol, and
        // glibc keeps a library that provides one in memory after dlclose, which would break the
        // unloading test below.
        if (last >= 2 && text[last - 1] == 'u')
            ++unique;
        // The length stops before the newline that fgets keeps. In "0001 T ModuleExit" the last
        // space is at 6 and the last letter at 16, so the name starts at 7 and is 16 - 6 = 10
        // characters long.
        names.insert (text.substr (last + 1, text.find_last_not_of ("\n") - last));
    }
    // pclose returns the command's exit status, so a missing nm or an unreadable library is
    // reported as such, before the set of names is judged.
    ASSERT_EQ (pclose (pipe), 0) << command;
    EXPECT_EQ (names, (std::set<std::string> { "GetPluginFactory", "ModuleEntry", "ModuleExit" }));
    EXPECT_EQ (unique, 0);
}

TEST (Vst3Host, LoadsUnloadsAndLoadsAgainInOneProcess)
{
    using namespace Steinberg;
    const auto path = bundleLibrary();
    // ctest runs each test in a process of its own; a run of the whole
    // program has the library loaded by JUCE's host already.
    if (isMapped (path))
        GTEST_SKIP() << "the library is already loaded in this process";
    // The second round shows that the library starts up again from nothing, which tells something
    // only because the first round ends by checking that it was unmapped.
    for (int round = 0; round < 2; ++round)
    {
        // RTLD_NOW resolves every function at load, so a missing symbol fails here with dlerror's
        // text and not at some later call. RTLD_LOCAL keeps the library's symbols from serving
        // others loaded afterwards.
        void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << dlerror();
        auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
        auto exit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit"));
        auto factoryOf = reinterpret_cast<IPluginFactory* (*) ()> (dlsym (library, "GetPluginFactory"));
        ASSERT_TRUE (entry != nullptr && exit != nullptr && factoryOf != nullptr);
        // On Linux a VST3 host passes the dlopen handle to ModuleEntry before it asks for the
        // factory, and calls ModuleExit after everything is released. The test keeps that order in
        // both rounds.
        ASSERT_TRUE (entry (library));
        {
            IPluginFactory* factory = factoryOf();
            ASSERT_NE (factory, nullptr);
            int components = 0;
            for (int32 k = 0; k < factory->countClasses(); ++k)
            {
                PClassInfo info {};
                ASSERT_EQ (factory->getClassInfo (k, &info), kResultOk);
                // The factory also lists classes of other categories, such as edit controllers;
                // only the audio effect class is created and counted.
                if (std::string (info.category) != kVstAudioEffectClass)
                    continue;
                Vst::IComponent* component = nullptr;
                ASSERT_EQ (factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component)),
                           kResultOk);
                ASSERT_NE (component, nullptr);
                // A null host context is passed, so the component has to start without one.
                // terminate must follow initialize before the last reference is released.
                EXPECT_EQ (component->initialize (nullptr), kResultOk);
                EXPECT_EQ (component->terminate(), kResultOk);
                component->release();
                ++components;
            }
            EXPECT_EQ (components, 1);
            // Every object from the library has to be released before exit and dlclose, because
            // their code lies in the library and would be gone after it.
            factory->release();
        }
        ASSERT_TRUE (exit());
        ASSERT_EQ (dlclose (library), 0);
        EXPECT_FALSE (isMapped (path)) << "round " << round << ": the library stayed in memory";
    }
}

namespace
{
// A state chunk as JUCE writes it, the host's and the plug-in's alike: a
// magic number, the text length, the text.
std::unique_ptr<juce::XmlElement> stateDocument (const juce::MemoryBlock& chunk)
{
    if (chunk.getSize() < 8)
        return nullptr;
    const auto* bytes = static_cast<const char*> (chunk.getData());
    // The length is clamped to what follows the 8-byte header, so a chunk with a false length is
    // not read past its end: 20 bytes claiming 50 of text are parsed as 12. The magic number is
    // not checked, and text that is not XML gives null.
    const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    return juce::parseXML (juce::String::fromUTF8 (bytes + 8, (int) std::min (length, chunk.getSize() - 8)));
}

juce::MemoryBlock stateChunk (const juce::XmlElement& document)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    // Holds the place of the length, which is known only once the text has been written and is
    // copied over these four bytes below.
    out.writeInt (0);
    document.writeTo (out, juce::XmlElement::TextFormat().singleLine());
    out.writeByte (0);
    juce::MemoryBlock block (out.getData(), out.getDataSize());
    // The nine bytes taken off are the 8-byte header and the closing zero. A text of 100 bytes
    // makes a block of 109 and a stored length of 100. The copy uses the machine's byte order,
    // which on x86-64 is the little-endian one stateDocument reads.
    const auto length = (juce::uint32) (block.getSize() - 9);
    std::memcpy (static_cast<char*> (block.getData()) + 4, &length, 4);
    return block;
}

// Sum of squared first differences over the sum of squares: 2 for white
// noise, small for a signal without its top end.
double brightness (const juce::AudioBuffer<float>& buffer, int channel, int from)
{
    double energy = 0.0, differences = 0.0;
    // Starts one past from, so that each difference stays inside the range measured. A constant
    // signal gives 0, and one that flips its sign at every sample gives 4.
    for (int i = from + 1; i < buffer.getNumSamples(); ++i)
    {
        const double x = buffer.getSample (channel, i), d = x - (double) buffer.getSample (channel, i - 1);
        energy += x * x;
        differences += d * d;
    }
    // Silence gives 0 and not a division by zero. It would therefore pass as a very dark signal,
    // so the caller has to check the level as well.
    return energy > 0.0 ? differences / energy : 0.0;
}
} // namespace

TEST (Vst3Host, TheInstalledCabinetLibraryFiltersTheSignal)
{
    // The library installed into a data folder of its own, as `cmake --install` does.
    const auto dataHome = juce::File::createTempFile ("data");
    ASSERT_TRUE (dataHome.createDirectory());
    // Has to come before the installation and before the plug-in is loaded, so that the one writes
    // to and the other reads from this temporary folder.
    ScopedEnvironment environment ("XDG_DATA_HOME", dataHome.getFullPathName());
    ASSERT_EQ (installComponent (QORBIT_CMAKE_COMMAND, QORBIT_BINARY_DIR, "CabinetLibrary"), 0);

    auto plugin = loadPlugin (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    // The host keeps the plug-in's own chunk in its "IComponent" element.
    auto hostState = stateDocument (saved);
    ASSERT_NE (hostState, nullptr);
    auto* component = hostState->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr);
    juce::MemoryBlock pluginChunk;
    // MemoryBlock's text form is JUCE's own, with the size in front and a different alphabet from
    // standard base 64. It has to be undone and redone by the same pair of methods, not by
    // juce::Base64.
    ASSERT_TRUE (pluginChunk.fromBase64Encoding (component->getAllSubText()));
    auto document = stateDocument (pluginChunk);
    ASSERT_NE (document, nullptr);
    auto* properties = document->getChildByName ("Properties");
    ASSERT_NE (properties, nullptr);
    auto* floor = properties->getChildByName ("FLOOR");
    ASSERT_NE (floor, nullptr);
    // addChildElement takes ownership of the element, hence the release of the parsed pointer.
    floor->addChildElement (juce::parseXML (
        "<FILTER columnId=\"0\"><MODULEDESC name=\"Cabinet Modeler\"/><MODULESTATE>"
        "<Value property=\"CabOnA\" type=\"boolean\">true</Value>"
        "<Text property=\"CabTypeA\" type=\"text\">4x12 - Closed Back</Text>"
        "<Text property=\"MicTypeA\" type=\"text\">Dynamic 57</Text>"
        "</MODULESTATE></FILTER>").release());
    // The old text must go first: getAllSubText joins all the text inside an element, so a second
    // piece would be appended to the first and spoil the encoded chunk. The inner document is
    // packed before the outer one that carries it.
    component->deleteAllTextElements();
    component->addTextElement (stateChunk (*document).toBase64Encoding());
    const auto chunk = stateChunk (*hostState);
    plugin->setStateInformation (chunk.getData(), (int) chunk.getSize());
    plugin->prepareToPlay (48000.0, 256);

    juce::MidiBuffer midi;
    // 48128 samples, a little over one second at 48 kHz, in whole blocks of 256. The measurements
    // below use only the second half, 24064 samples, which leaves the first for start-up.
    constexpr int total = 188 * 256;
    juce::AudioBuffer<float> output (2, total);
    for (int start = 0; start < total; start += 256)
    {
        auto buffer = noise (2, 256, (unsigned) start, 0.3f);
        plugin->processBlock (buffer, midi);
        ASSERT_TRUE (clean (buffer));
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, buffer, ch, 0, 256);
    }
    plugin->releaseResources();
    // Destroys the plug-in before its data folder is deleted at the end of the test.
    plugin.reset();

    // Rules out silence, for which brightness returns 0 and the two checks below would pass. The
    // unfiltered noise would score about 2, so a value under 0.5 means that much of the top end is
    // gone.
    EXPECT_GT (output.getRMSLevel (0, total / 2, total / 2), 0.003f);
    EXPECT_LT (brightness (output, 0, total / 2), 0.5);
    EXPECT_LT (brightness (output, 1, total / 2), 0.5);
    dataHome.deleteRecursively();
}

namespace
{
// The plug-in's own document inside the host's state: what the processor holds.
std::unique_ptr<juce::XmlElement> pluginDocument (juce::AudioPluginInstance& plugin)
{
    // Goes through the host's chunk to the encoded one inside it. Null means that a layer was
    // missing or did not decode. This shows the processor's own values, which may differ from
    // those the host wrapper reports through getValue.
    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    auto hostState = stateDocument (saved);
    auto* component = hostState != nullptr ? hostState->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock chunk;
    if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()))
        return nullptr;
    return stateDocument (chunk);
}

// The normalised value the processor holds for a host parameter, read back
// from the form its document stores: a word, a position, a number or a tempo.
std::optional<double> heldValue (const juce::XmlElement& document, const juce::String& name)
{
    auto* properties = document.getChildByName ("Properties");
    if (properties == nullptr)
        return std::nullopt;
    for (auto* value : properties->getChildWithTagNameIterator ("Value"))
    {
        if (value->getStringAttribute ("property") != name)
            continue;
        const auto text = value->getAllSubText();
        // Switches are stored as words, which getDoubleValue would read as 0, so they are settled
        // before the text is taken as a number.
        if (text == "true" || text == "false")
            return text == "true" ? 1.0 : 0.0;
        const double number = text.getDoubleValue();
        // The choices and the tempo are stored in their own units and scaled back here. A tempo of
        // 120 gives 100 / 460, about 0.217, and InputChannel 2 gives 2 / 3. Other numbers are
        // returned as they stand, already normalised.
        if (name == "BPM")
            return (number - 20.0) / 460.0;
        if (name == "InputChannel")
            return number / 3.0;
        if (name == "MacroSwitchType")
            return number / 2.0;
        if (name == "LiveSwitchController")
            return number / 7.0;
        return number;
    }
    return std::nullopt;
}

// The step a host's value stands on: the nearest one (a switch is on from 0.5).
double stepOf (const juce::AudioProcessorParameter& p, float value)
{
    if (! p.isDiscrete())
        return value;
    // There is one interval fewer than there are steps. With InputChannel's 4 steps, 0.49 * 3 =
    // 1.47 goes to step 1 and gives 1/3, while 0.51 * 3 = 1.53 goes to step 2 and gives 2/3.
    const double steps = p.getNumSteps() - 1;
    return std::round ((double) value * steps) / steps;
}
} // namespace

TEST (Vst3Host, ValuesBetweenTheStepsComeBackAfterAStateRoundTripInAnyOrder)
{
    // A validator's tests in a random order: each writes one parameter,
    // saves, writes another value, restores and reads back.
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    // The order differs from run to run. The seed is put into the trace of each failure, and using
    // it in place of this draw repeats the order that failed.
    const auto seed = std::random_device{}();
    SCOPED_TRACE ("order seed " + std::to_string (seed));

    struct Case
    {
        int index;
        float value;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 30; ++i)
        if (plugin->getParameters()[i]->isAutomatable())
            for (float v : { 0.887f, 0.113f, 0.49f, 0.51f })
                cases.push_back ({ i, v });
    ASSERT_EQ (cases.size(), 29u * 4u);
    std::mt19937 random (seed);
    std::shuffle (cases.begin(), cases.end(), random);

    // What the host last wrote to each parameter, starting from the values found. Four cases per
    // parameter overwrite each other in shuffled order, so the final check needs this record and
    // cannot use the case list.
    std::vector<float> written (30);
    for (int i = 0; i < 30; ++i)
        written[(size_t) i] = plugin->getParameters()[i]->getValue();
    for (const auto& c : cases)
    {
        auto* p = plugin->getParameters()[c.index];
        const auto name = p->getName (100);
        p->setValueNotifyingHost (c.value);
        written[(size_t) c.index] = c.value;
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        // The mirrored value lies on the other side of 0.5, so a switch really changes: 0.49 is
        // held as off and 0.51 as on. The restore has to turn it back.
        p->setValueNotifyingHost (1.0f - c.value);
        plugin->setStateInformation (saved.getData(), (int) saved.getSize());

        // The host must get back the very number it wrote, even between two steps; the processor's
        // document below is held to the nearest step instead. For a switch written as 0.887, that
        // is 0.887 here and 1.0 there.
        EXPECT_NEAR (p->getValue(), c.value, 1e-6) << name << " written " << c.value;
        // The processor holds the step (the document keeps five decimals).
        const auto document = pluginDocument (*plugin);
        ASSERT_NE (document, nullptr);
        const auto held = heldValue (*document, name);
        ASSERT_TRUE (held.has_value()) << name;
        EXPECT_NEAR (*held, stepOf (*p, c.value), 1e-5) << name << " written " << c.value;
    }

    // The last state, into a fresh instance: every value as the host wrote it.
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto fresh = loadPlugin();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());
    for (int i = 0; i < 30; ++i)
    {
        if (fresh->getParameters()[i]->isAutomatable())
        {
            EXPECT_NEAR (fresh->getParameters()[i]->getValue(), written[(size_t) i], 1e-6)
                << fresh->getParameters()[i]->getName (100);
        }
    }
}

TEST (Vst3Host, ASwitchAndAChoiceBetweenTheirStepsPlayAsTheirStepAfterARestore)
{
    // Stereo input L 0.4, R -0.2; the output volume halves what the road plays.
    struct Case
    {
        float onBypass, inputChannel;
        float left, right; // expected output
    };
    // InputChannel values go to the nearest of the steps 0 to 3: 0.113 to 0 (left), 0.49 to 1
    // (right), 0.51 to 2 (the sum) and 0.887 to 3 (stereo). The sum plays (0.4 - 0.2) / 2 = 0.1,
    // and the output volume makes it 0.05. A bypassed plug-in leaves the volume out as well.
    const Case cases[] = {
        { 0.887f, 1.0f, 0.2f, -0.1f },  // on, stereo
        { 0.113f, 1.0f, 0.4f, -0.2f },  // bypassed: the input as it came
        { 0.49f, 1.0f, 0.4f, -0.2f },   // bypassed
        { 0.51f, 1.0f, 0.2f, -0.1f },   // on
        { 1.0f, 0.887f, 0.2f, -0.1f },  // stereo
        { 1.0f, 0.113f, 0.2f, 0.2f },   // left
        { 1.0f, 0.49f, -0.1f, -0.1f },  // right
        { 1.0f, 0.51f, 0.05f, 0.05f },  // the sum, halved
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.onBypass) + " / " + juce::String (c.inputChannel));
        auto plugin = loadPlugin (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        juce::AudioProcessor::BusesLayout stereo;
        stereo.inputBuses.add (juce::AudioChannelSet::stereo());
        stereo.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (plugin->setBusesLayout (stereo));
        auto* on = parameterNamed (*plugin, "OnBypass");
        auto* channel = parameterNamed (*plugin, "InputChannel");
        // Half the default of 0.5, at which EmptyFloorPassesAudioThrough sees the signal
        // unchanged, so the gain is 0.5. Without it, the first and second cases would sound alike.
        parameterNamed (*plugin, "OutputVolume")->setValueNotifyingHost (0.25f);
        on->setValueNotifyingHost (c.onBypass);
        channel->setValueNotifyingHost (c.inputChannel);
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        // Moves both values away after the save, so that the sound below depends on the restored
        // state. For an InputChannel of 1.0 this selects the left input, which would put 0.2 on
        // both sides.
        on->setValueNotifyingHost (1.0f - c.onBypass);
        channel->setValueNotifyingHost (1.0f - c.inputChannel);
        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_NEAR (on->getValue(), c.onBypass, 1e-6);
        EXPECT_NEAR (channel->getValue(), c.inputChannel, 1e-6);

        plugin->prepareToPlay (48000.0, 512);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, 512);
        // The input is written anew each time because processBlock overwrites it. Only the eighth
        // block is compared, after 3584 samples or about 75 ms, so a gradual change at the start
        // does not count.
        for (int b = 0; b < 8; ++b)
        {
            buffer.clear();
            for (int i = 0; i < 512; ++i)
            {
                buffer.setSample (0, i, 0.4f);
                buffer.setSample (1, i, -0.2f);
            }
            plugin->processBlock (buffer, midi);
        }
        for (int i = 0; i < 512; ++i)
        {
            ASSERT_NEAR (buffer.getSample (0, i), c.left, 1e-5f) << i;
            ASSERT_NEAR (buffer.getSample (1, i), c.right, 1e-5f) << i;
        }
        // Played through the host, the values are still the host's.
        EXPECT_NEAR (on->getValue(), c.onBypass, 1e-6);
        EXPECT_NEAR (channel->getValue(), c.inputChannel, 1e-6);
        plugin->releaseResources();
    }
}
