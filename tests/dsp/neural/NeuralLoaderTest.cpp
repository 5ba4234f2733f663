#include "NeuralTestSupport.h"
#include "support/TemporaryFolder.h"

#include <atomic>
#include <functional>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace
{
using neuralgen::Json;

struct HostileCase
{
    const char* name;
    std::string text;
    const char* errorPart; // a piece of the expected message
};

std::string withWeights (Json object, std::vector<float> weights)
{
    object["weights"] = std::move (weights);
    return object.dump();
}

std::string edited (Json object, const std::function<void (Json&)>& change)
{
    change (object);
    return object.dump();
}

std::vector<HostileCase> hostileCases()
{
    const auto wave = neuralgen::waveNetExample();
    const auto text = wave.dump();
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
    EXPECT_NE (result.error.find (c.errorPart), std::string::npos) << c.name << ": " << result.error;
}

INSTANTIATE_TEST_SUITE_P (Neural, HostileModel, ::testing::ValuesIn (hostileCases()),
                          [] (const testing::TestParamInfo<HostileCase>& p) { return std::string (p.param.name); });

TEST (NeuralLoader, AcceptsEveryFileVersionOfTheFormat)
{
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

    object.erase ("metadata");
    const auto bare = neural::loadModelText (object.dump());
    ASSERT_TRUE (bare);
    EXPECT_FALSE (bare.model->levels().hasLoudness);
}

TEST (NeuralLoader, ReportsChannelCounts)
{
    auto object = neuralgen::linearExample();
    object["config"]["in_channels"] = 2;
    const auto result = neural::loadModelText (object.dump());
    ASSERT_TRUE (result) << result.error;
    EXPECT_EQ (result.model->numInputChannels(), 2);
    EXPECT_EQ (result.model->numOutputChannels(), 1);
}

TEST (NeuralLoader, ReadsOnlyRegularFilesUnderTheCap)
{
    TemporaryFolder folder;
    const auto path = folder.get().getChildFile ("model.nam").getFullPathName().toStdString();
    {
        std::ofstream file (path);
        file << neuralgen::waveNetExample().dump();
    }
    EXPECT_TRUE (neural::loadModelFile (path));

    EXPECT_FALSE (neural::loadModelFile (folder.path().toStdString()));
    EXPECT_FALSE (neural::loadModelFile (path + ".missing"));
    EXPECT_FALSE (neural::loadModelFile (""));

    const auto fifo = folder.get().getChildFile ("pipe.nam").getFullPathName().toStdString();
    ASSERT_EQ (::mkfifo (fifo.c_str(), 0600), 0);
    const auto fifoResult = neural::loadModelFile (fifo); // must not block
    EXPECT_FALSE (fifoResult);
    EXPECT_NE (fifoResult.error.find ("regular"), std::string::npos);

    const auto big = folder.get().getChildFile ("big.nam").getFullPathName().toStdString();
    {
        std::ofstream file (big);
    }
    ASSERT_EQ (::truncate (big.c_str(), neural::maxFileBytes + 1), 0);
    const auto bigResult = neural::loadModelFile (big);
    EXPECT_FALSE (bigResult);
    EXPECT_NE (bigResult.error.find ("too large"), std::string::npos);
}

// Several plug-in instances load at once: the registry and the fast-tanh
// switch are shared (this runs under the thread sanitizer's stress label).
TEST (NeuralLoader, LoadsOnSeveralThreadsAtOnce)
{
    const auto text = neuralgen::standardLstm().dump();
    std::vector<std::thread> threads;
    std::atomic<int> loaded { 0 };
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&] {
            for (int i = 0; i < 3; ++i)
            {
                neural::setFastTanh (true);
                neural::registerBuiltInParsers();
                if (neural::ParserRegistry::instance().has ("LSTM") && neural::loadModelText (text))
                    ++loaded;
            }
        });
    for (auto& t : threads)
        t.join();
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
    object["architecture"] = "LinearAlias";
    EXPECT_TRUE (neural::loadModelText (object.dump()));
}
} // namespace
