// The host prepares the plug-in again (a new block size, a restart): every
// module is reset and recomputed. A loader that has played before then plays
// exactly as a new one does, from the first sample.
#include "NAMLoaderTestSupport.h"
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "support/dsp/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

// This directory's tests compile as one unit: names of its own.
namespace loader_preparation_test {

namespace
{
constexpr float rate = 48000.0f;
constexpr int block = 256;

struct Loader
{
    const char* name;
    std::function<std::unique_ptr<ModuleModel>()> make;
};

StereoSignal play (ModuleModel& m, int blocks)
{
    const auto tone = sineBlock (blocks * block, 220.0, rate);
    return runBlocks (m, tone, tone, block);
}
} // namespace

TEST (LoaderPreparation, PreparedAgainAfterPlayingItPlaysAsANewOne)
{
    TemporaryFolder folder;
    std::vector<float> response (300);
    for (size_t i = 0; i < response.size(); ++i)
        response[i] = (float) (std::exp (-0.02 * (double) i) * std::cos (0.3 * (double) i));
    const auto path = folder.get().getChildFile ("ir.wav").getFullPathName();
    WavBytes::write (path.toStdString(), WavBytes::floatFile (response, 1, 48000));
    NAMTestFiles files;
    const auto model = files.gainModel ("gain.nam", 0.5f);

    const Loader loaders[] = {
        { "IRQuad", [] { return std::unique_ptr<ModuleModel> (std::make_unique<ModuleFxIRQuadModel>()); } },
        { "RaduVuDA",
          [path] {
              auto m = std::make_unique<ModuleFxRaduVuDAModel>();
              m->setTextParameter (0, path);
              return std::unique_ptr<ModuleModel> (std::move (m));
          } },
        { "NAM Loader",
          [model] {
              auto m = std::make_unique<ModuleFxNAMLoaderModel>();
              m->setTextParameter (0, model);
              return std::unique_ptr<ModuleModel> (std::move (m));
          } },
    };
    for (const auto& loader : loaders)
    {
        SCOPED_TRACE (loader.name);
        auto fresh = loader.make();
        prepareModule (*fresh, rate, block);
        const auto expected = play (*fresh, 16);

        auto used = loader.make();
        prepareModule (*used, rate, block);
        play (*used, 16);
        prepareModule (*used, rate, block);
        const auto again = play (*used, 16);
        EXPECT_EQ (again.left, expected.left);
        EXPECT_EQ (again.right, expected.right);
    }
}

} // namespace loader_preparation_test
