// The rows of the three modulation families and their written order.
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What one family's table must hold. The table is held by reference and the entries as a function
// pointer, so a case copies neither and asks for the entries only when a check calls it.
struct FamilyCase
{
    const char* family;
    const ParameterTable& table;
    const std::vector<FrameModelState::Entry>& (*entries)();
    // In index order: row i is compared with index i of the table, so a moved row fails even if
    // its name and value are right.
    std::vector<std::pair<std::string, float>> rows;
    std::vector<std::string> written;
};

// Turns each entry's parameter index into its name and keeps the order of the entries, which is
// the order under test.
std::vector<std::string> namesOf (const ParameterTable& table, const std::vector<FrameModelState::Entry>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.emplace_back (table.name (e.parameter));
    return names;
}
} // namespace

TEST (ModulationParameters, FamiliesAsOneTable)
{
    // RateSync has 18 steps, so this is step 3: 3 / 18. The defaults are compared exactly, so the
    // literal spells out the float nearest to a sixth.
    const float sixth = 0.1666666716337204f;
    // Jet has Feedback before Delay in its rows, the other flangers Delay before Feedback, yet
    // both expect the same written order. Rows and written order are therefore listed apart.
    const FamilyCase families[] {
        { "choruses", ChorusParameters::table, ModulationParameters::stateEntries<ChorusParameters::table>,
          { { "OnBypass", 1.0f }, { "Rate", 0.2f }, { "RateSync", sixth }, { "Depth", 0.2f }, { "Mix", 0.5f },
            { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } },
          { "OnBypass", "StereoOn", "SyncOn", "Rate", "RateSync", "Depth", "Mix", "Level" } },
        { "Royal and Electro", FlangerParameters::table, ModulationParameters::stateEntries<FlangerParameters::table>,
          { { "OnBypass", 1.0f }, { "Rate", 0.2f }, { "RateSync", sixth }, { "Depth", 0.2f }, { "Delay", 0.0f },
            { "Feedback", 0.5f }, { "Mix", 0.5f }, { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } },
          { "OnBypass", "StereoOn", "SyncOn", "Rate", "RateSync", "Depth", "Delay", "Feedback", "Mix", "Level" } },
        { "Jet", JetFlangerParameters::table, ModulationParameters::stateEntries<JetFlangerParameters::table>,
          { { "OnBypass", 1.0f }, { "Rate", 0.2f }, { "RateSync", sixth }, { "Depth", 0.2f }, { "Feedback", 0.5f },
            { "Delay", 0.0f }, { "Mix", 0.5f }, { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } },
          { "OnBypass", "StereoOn", "SyncOn", "Rate", "RateSync", "Depth", "Delay", "Feedback", "Mix", "Level" } },
        { "phasers", PhaserParameters::table, ModulationParameters::stateEntries<PhaserParameters::table>,
          { { "OnBypass", 1.0f }, { "Rate", 0.5f }, { "RateSync", 0.5f }, { "Depth", 0.5f }, { "Feedback", 0.5f },
            { "Mix", 0.5f }, { "Level", 0.5f }, { "StereoOn", 0.0f }, { "SyncOn", 0.0f } },
          { "OnBypass", "StereoOn", "SyncOn", "Rate", "RateSync", "Depth", "Feedback", "Mix", "Level" } },
    };
    for (const auto& f : families)
    {
        SCOPED_TRACE (f.family);
        // Fatal, because the loop below indexes rows by the table's size and a longer table would
        // read past their end.
        ASSERT_EQ (f.table.size(), (int) f.rows.size());
        for (int i = 0; i < f.table.size(); ++i)
        {
            EXPECT_EQ (f.table.name (i), f.rows[(size_t) i].first);
            EXPECT_EQ (f.table.defaultValue (i), f.rows[(size_t) i].second) << i;
        }
        // Indices just outside the table, at either end, must answer with an empty name or 0.
        EXPECT_STREQ (f.table.name (f.table.size()), "");
        EXPECT_EQ (f.table.defaultValue (-1), 0.0f);
        EXPECT_EQ (namesOf (f.table, f.entries()), f.written);
        for (const auto& e : f.entries())
        {
            const std::string name = f.table.name (e.parameter);
            // Only StereoOn carries a type other than its kind's own.
            EXPECT_STREQ (e.type == nullptr ? "" : e.type, name == "StereoOn" ? "booelan" : "") << name;
            // A largest step of 18 marks RateSync as written in whole steps; 0 is expected of the
            // other rows.
            EXPECT_EQ (e.largestStep, name == "RateSync" ? 18 : 0) << name;
        }
    }
}

TEST (ModulationParameters, TheFreeRateLaw)
{
    // The points lie on 0.25 * (81^p - 1): p = 0.5 gives 0.25 * (9 - 1) = 2 Hz, p = 1 gives 0.25 *
    // 80 = 20 Hz, and p = 0.2 about 0.352 Hz.
    const std::pair<float, float> cases[] { { 0.0f, 0.0f }, { 0.2f, 0.352f }, { 0.5f, 2.0f }, { 1.0f, 20.0f } };
    for (auto [p, hz] : cases)
        EXPECT_NEAR (ModulationParameters::freeRateHz (p), hz, 1e-3f) << p;
    // The floor the oscillator runs at.
    EXPECT_EQ (TempoSync::withFloor (ModulationParameters::freeRateHz (0.0f)), 0.01f);
}
