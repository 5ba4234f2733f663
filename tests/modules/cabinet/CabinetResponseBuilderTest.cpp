// The cabinet's response builder alone, on a copy of the fixtures' Mix Ready
// "Unit" file (1 at 0, -0.5 at 5, 0.25 at 100, gain 1): when it reads the
// library.
#include "modules/cabinet/CabinetResponseBuilder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

// This directory's tests compile as one unit: names of its own.
namespace cabinet_response_builder_test {

namespace
{
const juce::File fixtures (QORBIT_CABINET_FIXTURES);
} // namespace

TEST (CabinetResponseBuilder, ReadsAMicrophoneOnceUntilItsNamesOrItsFolderChange)
{
    TemporaryFolder root;
    const auto unit = root.get().getChildFile ("Mix Ready/Unit.dat");
    ASSERT_TRUE (unit.getParentDirectory().createDirectory());
    ASSERT_TRUE (fixtures.getChildFile ("Mix Ready/Unit.dat").copyFileTo (unit));

    CabinetResponseBuilder builder;
    builder.setLibraryFolder (root.get());
    CabinetResponseBuilder::Settings settings;
    settings.microphones[0].cabinet = "Mix Ready";
    settings.microphones[0].microphone = "Unit";
    settings.microphones[0].on = true;
    settings.volume = 0.5f; // the mono level 1; the host rate halves
    builder.build (settings, 96000.0f);
    ASSERT_DOUBLE_EQ (builder.getHostRateResponse (0)[0], 0.5);

    // A setting moves without the disk: the file is gone, the response is
    // rebuilt from what was read (half a millisecond later at 96 kHz).
    ASSERT_TRUE (unit.deleteFile());
    settings.microphones[0].delay = 0.5f;
    builder.build (settings, 96000.0f);
    EXPECT_EQ (builder.getHostRateResponse (0)[0], 0.0);
    EXPECT_DOUBLE_EQ (builder.getHostRateResponse (0)[48], 0.5);
    EXPECT_EQ (builder.getHostRateResponse (1), builder.getHostRateResponse (0)) << "mono: one response for both";

    // A folder set, even the same one, has every name looked up again.
    builder.setLibraryFolder (root.get());
    builder.build (settings, 96000.0f);
    const auto& silent = builder.getHostRateResponse (0);
    EXPECT_TRUE (std::all_of (silent.begin(), silent.end(), [] (double v) { return v == 0.0; }));
}

} // namespace cabinet_response_builder_test
