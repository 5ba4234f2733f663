/*
 * Feeds model texts to the loader and checks what it accepts, what it refuses and with which
 * message. Two parameterized suites cover bad input: small edits of valid example models, and
 * large or deeply nested shapes that must be handled within a time limit. Most texts start as a
 * generated example that is changed as a JSON tree, or spliced as raw text where the tree could
 * not hold the fault. The remaining tests cover metadata levels, sample rates, containers, channel
 * counts, loading on several threads and the parser registry, which is shared by the whole
 * process.
 */
#include "NeuralTestSupport.h"
#include "dsp/neural/NeuralMath.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
using neuralgen::Json;

// The text is stored ready made, so the whole list is built when the suite is instantiated. An
// empty `errorPart` means that the wording is left open.
struct HostileCase
{
    const char* name;
    std::string text;
    const char* errorPart; // a piece of the expected message
};

// Replaces the whole weight list and leaves the configuration alone, so the count can disagree
// with what the layers need. An empty vector is written as [].
std::string withWeights (Json object, std::vector<float> weights)
{
    object["weights"] = std::move (weights);
    return object.dump();
}

// Works on its own copy of the object, so the example shared by the cases stays intact from one
// case to the next.
std::string edited (Json object, const std::function<void (Json&)>& change)
{
    change (object);
    return object.dump();
}

std::vector<HostileCase> hostileCases()
{
    const auto wave = neuralgen::waveNetExample();
    const auto text = wave.dump();
    // The searched key with its colon and bracket is 11 characters long, so adding 11 inserts
    // right behind the bracket; this relies on `dump` writing no spaces. NaN and 1e999 go in as
    // raw text because a float weight list could not carry them into the text. The number 1e300
    // fits a double but not a float, hence "not finite" and not a parse error. The WaveNet example
    // needs 16 weights, so 15 and 17 test both sides of the count.
    std::vector<HostileCase> cases {
        { "Empty", "", "not valid JSON" },
        { "Truncated", text.substr (0, text.size() / 2), "not valid JSON" },
        { "NotAnObject", "[1, 2, 3]", "JSON object" },
        { "NaNLiteral", std::string (text).replace (text.find ("\"weights\":[") + 11, 0, "NaN,"), "not valid JSON" },
        { "Overflow", std::string (text).replace (text.find ("\"weights\":[") + 11, 0, "1e999,"), "" },
        { "FloatOverflow", withWeights (wave, {}).replace (withWeights (wave, {}).find ("[]"), 2, "[1e300]"), "not finite" },
        { "StringWeight", edited (wave, [] (Json& j) { j["weights"][0] = "1"; }), "list of numbers" },
        { "TooFewWeights", withWeights (wave, std::vector<float> (15, 0.1f)), "needs 16 weights" },
        { "TooManyWeights", withWeights (wave, std::vector<float> (17, 0.1f)), "needs 16 weights" },
        { "NoWeights", edited (wave, [] (Json& j) { j.erase ("weights"); }), "missing \"weights\"" },
        { "HugeChannels", edited (wave, [] (Json& j) { j["config"]["layers"][0]["channels"] = 4000; }), "" },
        { "OverLimitChannels", edited (wave, [] (Json& j) { j["config"]["layers"][0]["channels"] = 1 << 30; }), "out of range" },
        { "DilationOverLimit", edited (wave, [] (Json& j) { j["config"]["layers"][0]["dilations"] = { 65537, 1 }; }), "out of range" },
        { "NegativeKernel", edited (wave, [] (Json& j) { j["config"]["layers"][0]["kernel_size"] = -2; }), "out of range" },
        { "FractionalChannels", edited (wave, [] (Json& j) { j["config"]["layers"][0]["channels"] = 1.5; }), "whole number" },
        { "NoHeadScaleKey", edited (wave, [] (Json& j) { j["config"].erase ("head_scale"); }), "head_scale" },
        { "UnknownArchitecture", edited (wave, [] (Json& j) { j["architecture"] = "Transformer"; }), "unknown architecture" },
        { "LowerCaseArchitecture", edited (wave, [] (Json& j) { j["architecture"] = "wavenet"; }), "unknown architecture" },
        { "UnknownActivation", edited (wave, [] (Json& j) { j["config"]["layers"][0]["activation"] = "Softsigmoid"; }), "unknown activation" },
        { "OldVersion", edited (wave, [] (Json& j) { j["version"] = "0.4.9"; }), "version" },
        { "NewerVersion", edited (wave, [] (Json& j) { j["version"] = "0.8.0"; }), "version" },
        { "MajorVersion", edited (wave, [] (Json& j) { j["version"] = "1.0.0"; }), "version" },
        { "TwoPartVersion", edited (wave, [] (Json& j) { j["version"] = "0.7"; }), "version" },
        { "NumberVersion", edited (wave, [] (Json& j) { j["version"] = 0.5; }), "version" },
        { "NullSampleRate", edited (wave, [] (Json& j) { j["sample_rate"] = nullptr; }), "sample_rate" },
        { "HugeSampleRate", edited (wave, [] (Json& j) { j["sample_rate"] = 1e12; }), "sample_rate" },
        { "TwoKernelSpellings", edited (wave, [] (Json& j) { j["config"]["layers"][0]["kernel_sizes"] = { 2, 2 }; }), "kernel" },
        { "GroupsNotDividing", edited (wave, [] (Json& j) { j["config"]["layers"][0]["groups_input"] = 3; }), "groups" },
        { "BatchnormZeroVariance",
          withWeights (neuralgen::convNetExample(), { 0.5f, 1.0f, 0.25f, -1.0f, 2.0f, 0.5f, 1.0f, 2.0f, 0.1f }),
          "variance" },
        { "LstmHuge", edited (neuralgen::lstmExample(), [] (Json& j) { j["config"]["hidden_size"] = 4096; j["config"]["num_layers"] = 64; }), "" },
        { "LinearHuge", edited (neuralgen::linearExample(), [] (Json& j) { j["config"]["receptive_field"] = 1 << 20; }), "out of range" },
        { "ContainerWithWeights",
          neuralgen::modelObject ("SlimmableContainer", { { "submodels", { { { "max_value", 1.0 }, { "model", neuralgen::linearExample() } } } } }, { 1.0f }).dump(),
          "no weights" },
        { "ContainerBelowOne",
          neuralgen::modelObject ("SlimmableContainer", { { "submodels", { { { "max_value", 0.5 }, { "model", neuralgen::linearExample() } } } } }, {}).dump(),
          "at least 1" },
        { "ContainerRateMismatch",
          neuralgen::modelObject ("SlimmableContainer", { { "submodels", { { { "max_value", 1.0 }, { "model", neuralgen::linearExample() } } } } }, {}, 44100.0).dump(),
          "sample rate" },
    };

    // Nesting: JSON depth, and containers inside containers.
    cases.push_back ({ "DeepJson", std::string (100000, '[') + std::string (100000, ']'), "nested too deeply" });
    Json nested = neuralgen::linearExample();
    // Six containers around one leaf make models nested seven deep. Each has a single submodel
    // with `max_value` 1.0, so the depth is the reason for the refusal and not the list of sizes.
    for (int i = 0; i < 6; ++i)
        nested = neuralgen::modelObject ("SlimmableContainer", { { "submodels", { { { "max_value", 1.0 }, { "model", nested } } } } }, {});
    cases.push_back ({ "DeepModels", nested.dump(), "nested too deeply" });
    return cases;
}

class HostileModel : public ::testing::TestWithParam<HostileCase>
{
};

// Refused with a message, never a crash (this suite also runs under the
// address sanitizer).
TEST_P (HostileModel, IsRefusedWithAMessage)
{
    const auto& c = GetParam();
    const auto result = neural::loadModelText (c.text);
    EXPECT_FALSE (result) << c.name;
    EXPECT_EQ (result.model, nullptr);
    EXPECT_FALSE (result.error.empty());
    // An empty `errorPart` is found at position 0 of any string, so such a case passes with any
    // message, but the check above still demands that there is one.
    EXPECT_NE (result.error.find (c.errorPart), std::string::npos) << c.name << ": " << result.error;
}

// The case name becomes part of the test name, so it must be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Neural, HostileModel, ::testing::ValuesIn (hostileCases()),
                          [] (const testing::TestParamInfo<HostileCase>& p) { return std::string (p.param.name); });

// Texts shaped to make a parser work hard, each refused (or read) in time
// proportional to its size and memory bounded by the kit's limits.
struct ShapeCase
{
    // Holds a function and not the text, so a text of a megabyte or more exists only while its own
    // test runs.
    const char* name;
    std::function<std::string()> make;
    const char* errorPart; // empty: the file loads
};

// A legal model whose metadata holds `filler`.
std::string withMetadata (const std::string& filler)
{
    // Cuts off the closing brace of the dumped object and writes it again after the new member:
    // {"a":1} with filler 0 becomes {"a":1,"metadata":0}. The filler is pasted as raw text, so no
    // JSON tree of that size is built for the test.
    auto text = neuralgen::linearExample().dump();
    return text.substr (0, text.size() - 1) + ",\"metadata\":" + filler + "}";
}

std::string repeated (const std::string& open, const std::string& item, size_t count, const std::string& close)
{
    // Joins `count` copies with commas: "[", "{}", 3 and "]" give [{},{},{}]. Space for the whole
    // text is reserved first, counting one comma per item, so appending the items does not move
    // the string again and again.
    std::string text = open;
    text.reserve (open.size() + count * (item.size() + 1) + close.size());
    for (size_t i = 0; i < count; ++i)
        (text += i == 0 ? "" : ",") += item;
    return text + close;
}

// One channel over 8 layers of dilation 32768: 52 weights, a long history.
Json longHistoryLeaf()
{
    // A kernel of 2 at dilation 32768 reaches 32768 samples back, and eight such layers in a row
    // reach 262144. The text stays tiny while the memory for the history is large, so the size of
    // a file says little about what its model costs.
    Json layer = { { "input_size", 1 }, { "condition_size", 1 }, { "head_size", 1 }, { "channels", 1 },
                   { "kernel_size", 2 }, { "dilations", std::vector<int> (8, 32768) }, { "activation", "Tanh" },
                   { "gated", false }, { "head_bias", true } };
    return neuralgen::modelObject ("WaveNet", { { "layers", { layer } }, { "head", nullptr }, { "head_scale", 0.02 } },
                                   neuralgen::randomWeights (52, 3, 0.3f));
}

// Containers of 8 around containers of 8 around containers of 8 leaves.
Json nestedContainers (const Json& leaf, int levels)
{
    if (levels == 0)
        return leaf;
    // Three levels give 8 * 8 * 8 = 512 leaves inside 1 + 8 + 64 = 73 containers. The limits run
    // from 0.125 to 1.0 in steps of 0.125; the last one has to reach 1, or the container would be
    // refused for that and not for its total size.
    Json list = Json::array();
    const auto inner = nestedContainers (leaf, levels - 1);
    for (int i = 0; i < 8; ++i)
        list.push_back ({ { "max_value", 0.125 * (i + 1) }, { "model", inner } });
    return neuralgen::modelObject ("SlimmableContainer", { { "submodels", list } }, {});
}

std::vector<ShapeCase> shapeCases()
{
    using neural::maxJsonContainers, neural::maxJsonMembers, neural::maxJsonStrings;
    // The counts lie just past a limit where a refusal is expected. The case under the limit stays
    // 100 below it, which leaves room for the lists and objects of the model around the filler.
    // The megabyte case is a bare list of 350000 objects at 3 characters each; it must be refused
    // for its count, before anyone notices that the top level is not an object.
    return {
        { "EmptyObjectsInOneList", [] { return withMetadata (repeated ("{\"x\":[", "{}", maxJsonContainers + 1, "]}")); },
          "more than a model can" },
        { "AMegabyteOfEmptyObjects", [] { return repeated ("[", "{}", 350000, "]"); }, "more than a model can" },
        { "EmptyObjectsUnderTheLimit", [] { return withMetadata (repeated ("{\"x\":[", "{}", maxJsonContainers - 100, "]}")); },
          "" },
        { "ManyMembers",
          [] {
              // The keys k0, k1, k2 and so on all differ, so members cannot collapse into one by
              // sharing a name. The loop includes its end value and so writes one member more than
              // the limit.
              std::string members = "{";
              for (long long i = 0; i <= maxJsonMembers; ++i)
                  members += (i == 0 ? "\"k" : ",\"k") + std::to_string (i) + "\":0";
              return withMetadata (members + "}");
          },
          "more than a model can" },
        { "ManyStrings", [] { return withMetadata (repeated ("{\"x\":[", "\"s\"", maxJsonStrings + 1, "]}")); },
          "more than a model can" },
        { "ManyNumbers",
          [] { return withMetadata (repeated ("{\"x\":[", "0", neural::detail::limits::maxWeights + 300000, "]}")); },
          "more than a model can" },
        // 512 leaves, each within the limits, far beyond them together.
        { "NestedContainersOfLongHistories", [] { return nestedContainers (longHistoryLeaf(), 3).dump(); },
          "too large together" },
    };
}

class NeuralHostileShape : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P (NeuralHostileShape, IsReadInBoundedTimeAndMemory)
{
    const auto& c = GetParam();
    const auto text = c.make();
    // The clock starts after the text has been built, so the time to generate it is not charged to
    // the loader.
    const auto start = std::chrono::steady_clock::now();
    const auto result = neural::loadModelText (text);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // True for the empty string, the mark of a shape that must load.
    if (*c.errorPart == 0)
        EXPECT_TRUE (result) << c.name << ": " << result.error;
    else
    {
        EXPECT_FALSE (result) << c.name;
        EXPECT_NE (result.error.find (c.errorPart), std::string::npos) << c.name << ": " << result.error;
    }
    // Linear in the text: a quadratic pass over these takes tens of seconds.
    EXPECT_LT (elapsed.count(), 1.0) << c.name << " (" << text.size() << " bytes)";
}

INSTANTIATE_TEST_SUITE_P (Neural, NeuralHostileShape, ::testing::ValuesIn (shapeCases()),
                          [] (const testing::TestParamInfo<ShapeCase>& p) { return std::string (p.param.name); });

TEST (NeuralLoader, AcceptsEveryFileVersionOfTheFormat)
{
    // The ends of the accepted range: 0.4.9 and 0.8.0 are refused in `hostileCases`, while any of
    // these patch numbers within 0.5 to 0.7 must load.
    for (const char* version : { "0.5.0", "0.5.4", "0.6.0", "0.7.0", "0.7.3" })
    {
        auto object = neuralgen::linearExample();
        object["version"] = version;
        EXPECT_TRUE (neural::loadModelText (object.dump())) << version;
    }
}

TEST (NeuralLoader, ReadsLevelsAndRateFromTheFile)
{
    auto object = neuralgen::lstmExample();
    // A null level counts as absent and does not stop the load, unlike a null `sample_rate`, which
    // is refused in `hostileCases`. The members `gain` and `name` are there to show that other
    // metadata does no harm.
    object["metadata"] = { { "loudness", -12.5 }, { "input_level_dbu", 18.0 }, { "output_level_dbu", nullptr },
                           { "gain", 0.4 }, { "name", "x" } };
    const auto result = neural::loadModelText (object.dump());
    ASSERT_TRUE (result) << result.error;
    const auto& l = result.model->levels();
    EXPECT_TRUE (l.hasLoudness);
    EXPECT_DOUBLE_EQ (l.loudness, -12.5);
    EXPECT_TRUE (l.hasInputLevel);
    EXPECT_DOUBLE_EQ (l.inputLevel, 18.0);
    EXPECT_FALSE (l.hasOutputLevel);
    EXPECT_EQ (result.model->expectedSampleRate(), 48000.0);

    // Without any metadata the model still loads, and the flag tells a missing loudness from one
    // of 0.
    object.erase ("metadata");
    const auto bare = neural::loadModelText (object.dump());
    ASSERT_TRUE (bare);
    EXPECT_FALSE (bare.model->levels().hasLoudness);
}

// Whatever a file says, a level stays within what real captures carry: no
// correction by it can leap; text is not a level.
TEST (NeuralLoader, ClampsLevelsToTheirRealRanges)
{
    struct Case
    {
        // Kept as JSON values so that one table can hold numbers, strings and a boolean.
        Json loudness, input, output;
        bool present;
        double expectedLoudness, expectedInput, expectedOutput;
    };
    using L = neural::ModelLevels;
    // The first three rows drive each level past both of its ends, with 1.0e308 as a value that is
    // still a finite double. The fourth lies inside the ranges and must come back unchanged. In
    // the last row the levels have the wrong type and must be reported as absent, so its expected
    // numbers are not compared.
    const Case cases[] = {
        { -300.0, 300.0, -300.0, true, L::minLoudness, L::maxLevel, L::minLevel },
        { 300.0, -300.0, 300.0, true, L::maxLoudness, L::minLevel, L::maxLevel },
        { 1.0e308, -1.0e308, 1.0e308, true, L::maxLoudness, L::minLevel, L::maxLevel },
        { -20.0, 12.0, 18.0, true, -20.0, 12.0, 18.0 },
        { "-20", "12", true, false, 0.0, 0.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        auto object = neuralgen::linearExample();
        object["metadata"] = { { "loudness", c.loudness }, { "input_level_dbu", c.input }, { "output_level_dbu", c.output } };
        const auto result = neural::loadModelText (object.dump());
        ASSERT_TRUE (result) << result.error;
        const auto& l = result.model->levels();
        EXPECT_EQ (l.hasLoudness, c.present);
        EXPECT_EQ (l.hasInputLevel, c.present);
        EXPECT_EQ (l.hasOutputLevel, c.present);
        if (c.present)
        {
            EXPECT_DOUBLE_EQ (l.loudness, c.expectedLoudness);
            EXPECT_DOUBLE_EQ (l.inputLevel, c.expectedInput);
            EXPECT_DOUBLE_EQ (l.outputLevel, c.expectedOutput);
        }
    }
}

// 0 and -1 are what other writers of the format put for an unknown rate:
// read as a missing rate (the LSTM then pre-warms one block), not refused.
TEST (NeuralLoader, ZeroAndMinusOneSampleRatesMeanUnknown)
{
    // Both spellings are reported as -1. No reset has been made here, so no block size is known
    // yet and the pre-warm length reads 1; with the example's own 48000 Hz it would be half a
    // second, 24000 samples.
    for (const double rate : { 0.0, -1.0 })
    {
        auto object = neuralgen::lstmExample();
        object["sample_rate"] = rate;
        const auto result = neural::loadModelText (object.dump());
        ASSERT_TRUE (result) << rate << ": " << result.error;
        EXPECT_EQ (result.model->expectedSampleRate(), -1.0);
        EXPECT_EQ (result.model->prewarmSamples(), 1);
    }
    // The two values above are exact exceptions: other negative or very low rates are refused and
    // not read as unknown.
    for (const double rate : { -2.0, 0.5, 999.0 })
    {
        auto object = neuralgen::lstmExample();
        object["sample_rate"] = rate;
        EXPECT_FALSE (neural::loadModelText (object.dump())) << rate;
    }
}

// A container set not to pre-warm leaves its submodel cold too: the
// example WaveNet's first outputs are then those of zero histories.
TEST (NeuralContainer, PassesPrewarmOffToItsSubmodels)
{
    // The linear submodel serves sizes up to 0.5 and the WaveNet those up to 1. Their first
    // outputs for an input of 1 differ, 0.6 against 1.35 or 1.25, so the result also shows which
    // of them is running.
    const auto container = neuralgen::modelObject (
        "SlimmableContainer",
        { { "submodels", { { { "max_value", 0.5 }, { "model", neuralgen::linearExample() } },
                           { { "max_value", 1.0 }, { "model", neuralgen::waveNetExample() } } } } },
        {});
    for (const bool prewarm : { true, false })
    {
        auto model = loadOrFail (container);
        ASSERT_NE (model, nullptr);
        model->setPrewarmOnReset (prewarm);
        model->reset (48000.0, 4);
        const auto y = runMono (*model, { 1.0f, 0.0f }, 4);
        // No size has been set yet, so these values show that the container starts on its largest
        // submodel. The pre-warm leaves a past value of 0.1, which enters the output as 0.5 * 2 *
        // 0.1 = 0.1, the gap between 1.35 and 1.25. The flag has to be set before the reset, as
        // that is when the pre-warm runs.
        EXPECT_NEAR (y[0], prewarm ? 1.35f : 1.25f, 2e-6f) << prewarm;
        EXPECT_NEAR (y[1], prewarm ? 0.6f : 0.5f, 2e-6f) << prewarm;

        // The same for the submodel a size change switches to.
        model->slimmable()->setSlimmableSize (0.2);
        model->slimmable()->setSlimmableSize (0.9);
        // Switching away and back must start the WaveNet afresh. With the earlier 1 still in its
        // history two samples back, the first output would be 0.5 * (1.6 + 9.05 + 0.05) = 5.35.
        const auto again = runMono (*model, { 1.0f, 0.0f }, 4);
        EXPECT_NEAR (again[0], prewarm ? 1.35f : 1.25f, 2e-6f) << prewarm;
    }
}

TEST (NeuralLoader, ReportsChannelCounts)
{
    auto object = neuralgen::linearExample();
    // The weight list is left as it was, so the model must load with two inputs on the weights of
    // the one-input example.
    object["config"]["in_channels"] = 2;
    const auto result = neural::loadModelText (object.dump());
    ASSERT_TRUE (result) << result.error;
    EXPECT_EQ (result.model->numInputChannels(), 2);
    EXPECT_EQ (result.model->numOutputChannels(), 1);
}

// Several plug-in instances load at once: the registry and the fast-tanh
// switch are shared (this runs under the thread sanitizer's stress label).
TEST (NeuralLoader, LoadsOnSeveralThreadsAtOnce)
{
    const auto text = neuralgen::standardLstm().dump();
    std::vector<std::thread> threads;
    // The threads count their successes and the main thread checks the total after joining: 4
    // threads with 3 rounds each make 12.
    std::atomic<int> loaded { 0 };
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&] {
            for (int i = 0; i < 3; ++i)
            {
                // All threads write the same value and register the same parsers again, so
                // repeated registration has to leave the existing entries usable while other
                // threads are loading.
                neural::setFastTanh (true);
                neural::registerBuiltInParsers();
                if (neural::ParserRegistry::instance().has ("LSTM") && neural::loadModelText (text))
                    ++loaded;
            }
        });
    for (auto& t : threads)
        t.join();
    // The switch affects the whole process. Left on, it would make later tests use the
    // approximation, whose error of up to 4.5e-4 is far above the 2e-6 allowed for the
    // hand-computed LSTM outputs. It is turned off after the joins, since a running thread could
    // turn it on again.
    neural::setFastTanh (false);
    EXPECT_EQ (loaded.load(), 12);
}

TEST (NeuralLoader, RegistryKeepsWhatIsRegistered)
{
    auto& registry = neural::ParserRegistry::instance();
    for (const char* name : { "Linear", "LSTM", "ConvNet", "WaveNet", "SlimmableContainer" })
        EXPECT_TRUE (registry.has (name)) << name;
    // A taken name is not replaced; a new one is added for the process's life.
    EXPECT_FALSE (registry.add ("Linear", neural::parseLstm));
    EXPECT_TRUE (registry.add ("LinearAlias", neural::parseLinear));
    auto object = neuralgen::linearExample();
    // The architecture string selects the parser, so the unchanged linear configuration and
    // weights load under the new name.
    object["architecture"] = "LinearAlias";
    EXPECT_TRUE (neural::loadModelText (object.dump()));
}
} // namespace
