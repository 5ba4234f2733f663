#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/SharedCurveData.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace shared_curve_data_test {

namespace
{
const juce::File fixtures (QORBIT_CURVE_FIXTURES);

// A folder of copies of the fixture files a kind reads.
struct CopiedFixtures
{
    explicit CopiedFixtures (const std::vector<juce::String>& files)
    {
        folder.getFile().createDirectory();
        for (const auto& f : files)
            fixtures.getChildFile (f).copyFileTo (folder.getFile().getChildFile (f));
    }
    ~CopiedFixtures() { folder.getFile().deleteRecursively(); }
    const juce::File& get() const { return folder.getFile(); }

    const juce::TemporaryFile folder;
};

// One row per kind of curve data: its stem, its files and the address of
// the first of its decoded values.
struct KindRow
{
    const char* name;
    const char* stem;
    std::vector<juce::String> files;
    // Loads hold from folder: true and the first value's address.
    std::function<std::pair<bool, const float*> (const juce::File&)> load;
};

template <class Data, class First>
std::function<std::pair<bool, const float*> (const juce::File&)> loader (const char* stem, First first)
{
    return [stem, first] (const juce::File& folder)
    {
        SharedCurve<Data> hold;
        const bool loaded = hold.load (folder, stem);
        return std::pair { loaded, loaded ? first (hold.get()) : nullptr };
    };
}

const std::vector<KindRow>& kinds()
{
    static const std::vector<KindRow> rows {
        { "one-dimensional", "Ramp", { "RampOutput.dat" },
          loader<Tube1TableData> ("Ramp", [] (const Tube1TableData& d) { return d.samples.data(); }) },
        { "two outputs", "SmallPca", { "SmallPca.meta", "SmallPca.dat" },
          loader<Tube2TableDataPCA> ("SmallPca", [] (const Tube2TableDataPCA& d) { return d.grid1.data(); }) },
        { "four components", "SmallPca4", { "SmallPca4.meta", "SmallPca4.dat" },
          loader<Diode2TableDataPCA4> ("SmallPca4", [] (const Diode2TableDataPCA4& d) { return d.grid.data(); }) },
    };
    return rows;
}
} // namespace

TEST (SharedCurveData, EveryLoadOfTheSameFilesReadsOneDecodedCopy)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        const auto [firstLoaded, first] = kind.load (fixtures);
        const auto [againLoaded, again] = kind.load (fixtures);
        ASSERT_TRUE (firstLoaded && againLoaded);
        EXPECT_EQ (first, again);

        // The same bytes elsewhere are other files: decoded apart, equal.
        const CopiedFixtures copy (kind.files);
        const auto [copyLoaded, copied] = kind.load (copy.get());
        ASSERT_TRUE (copyLoaded);
        EXPECT_NE (copied, first);
        EXPECT_EQ (*copied, *first);
    }
}

TEST (SharedCurveData, AReplacedFileIsReadAnew)
{
    const CopiedFixtures copy ({ "RampOutput.dat" });
    SharedTube1Curve before;
    ASSERT_TRUE (before.load (copy.get(), "Ramp"));
    const float firstValue = before->samples[0];

    // Another curve of the same size under the same name.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (copy.get().getChildFile ("RampOutput.dat").loadFileAsData (bytes));
    const size_t firstSample = CurveTableFormat::tube1HeaderSize;
    const float changed = firstValue + 1.0f;
    std::memcpy (static_cast<char*> (bytes.getData()) + firstSample, &changed, 4);
    ASSERT_TRUE (copy.get().getChildFile ("RampOutput.dat").replaceWithData (bytes.getData(), bytes.getSize()));

    SharedTube1Curve after;
    ASSERT_TRUE (after.load (copy.get(), "Ramp"));
    EXPECT_EQ (after->samples[0], changed);
    EXPECT_EQ (before->samples[0], firstValue) << "a hold keeps the data it took";
}

TEST (SharedCurveData, AMissingOrRefusedFileIsNeverKept)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE (kind.name);
        const CopiedFixtures copy (kind.files);
        const auto last = copy.get().getChildFile (kind.files.back());
        juce::MemoryBlock good;
        ASSERT_TRUE (last.loadFileAsData (good));

        ASSERT_TRUE (last.deleteFile());
        EXPECT_FALSE (kind.load (copy.get()).first) << "missing";
        ASSERT_TRUE (last.replaceWithData (good.getData(), good.getSize() / 2));
        EXPECT_FALSE (kind.load (copy.get()).first) << "cut short";
        // Mended: read now.
        ASSERT_TRUE (last.replaceWithData (good.getData(), good.getSize()));
        EXPECT_TRUE (kind.load (copy.get()).first);
    }

    // A hold keeps what it had when a later load fails.
    SharedTube1Curve hold;
    ASSERT_TRUE (hold.load (fixtures, "Ramp"));
    const float* had = hold->samples.data();
    EXPECT_FALSE (hold.load (fixtures, "NoSuchCurve"));
    EXPECT_TRUE (hold.isLoaded());
    EXPECT_EQ (hold->samples.data(), had);

    // Never loaded: empty data.
    const SharedTube2Curve none;
    EXPECT_FALSE (none.isLoaded());
    EXPECT_FALSE (none->isLoaded());
}

// First loads from several threads at once decode one copy, and readers of
// that copy on several threads at once get its surfaces made once, equal to
// those of data decoded alone.
TEST (SharedCurveData, ThreadsLoadingAtOnceShareOneCopyAndItsSurfaces)
{
    const CopiedFixtures copy ({ "SmallPca.meta", "SmallPca.dat" });
    constexpr int threads = 8;
    std::vector<const Tube2TableDataPCA*> seen (threads);
    std::vector<const float*> surfaces (threads);
    {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back (
                [&, t]
                {
                    SharedTube2Curve hold;
                    if (hold.load (copy.get(), "SmallPca"))
                    {
                        seen[(size_t) t] = &hold.get();
                        surfaces[(size_t) t] = hold->surfacePairs (t % 2);
                    }
                });
        for (auto& t : pool)
            t.join();
    }
    Tube2TableDataPCA alone;
    ASSERT_TRUE (alone.load (copy.get(), "SmallPca"));
    const int values = 2 * alone.rows * alone.cols;
    for (int t = 0; t < threads; ++t)
    {
        ASSERT_NE (seen[(size_t) t], nullptr) << t;
        EXPECT_EQ (seen[(size_t) t], seen[0]) << t;
        EXPECT_EQ (surfaces[(size_t) t], seen[0]->surfacePairs (t % 2)) << t;
        const float* own = alone.surfacePairs (t % 2);
        for (int i = 0; i < values; ++i)
            ASSERT_EQ (surfaces[(size_t) t][i], own[i]) << t << " " << i;
    }
}

// A copy of loaded data makes its own surfaces from its own values.
TEST (SharedCurveData, ACopyOfDataMakesItsOwnSurfaces)
{
    Tube2TableDataPCA loaded;
    ASSERT_TRUE (loaded.load (fixtures, "SmallPca"));
    const float* kept = loaded.surfacePairs (0);
    auto copy = loaded;
    for (auto& b : copy.bias1)
        b += 1.0f;
    const float* own = copy.surfacePairs (0);
    EXPECT_NE (own, kept);
    EXPECT_FLOAT_EQ (own[0], kept[0] + 1.0f);
    EXPECT_EQ (loaded.surfacePairs (0), kept);
}
} // namespace shared_curve_data_test
