/*
 * Checks the module catalogue, its name and identifier lookups and the factory against a separate
 * table of identifier ranges kept here. One test goes from the catalogue rows to the ranges and
 * another from the ranges to the identifiers, so a kind missing on either side is noticed. The
 * remaining tests cover a panel without parameters and the identifiers and names that stand for no
 * real kind, for which the factory returns a ModuleFxNotAvailableModel that keeps the requested
 * text.
 */
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// The identifier table by family: a family's identifiers run from its first
// to its last without a gap, and its kinds report its category. A new kind
// is its catalogue row; a new family adds its range here.
struct IdRange
{
    // Both ends are included: 100 to 131 holds 32 identifiers, and a family of one repeats its
    // number, as 200 does.
    int first, last;
    const char* category;
};
// Rows must not overlap, because TableHasNoGapsOrDuplicates adds up their sizes and compares the
// sum with a set. They must also stay clear of 1700 to 1799 and of 2200, which that test expects
// to be unused.
const IdRange idRanges[] = {
    { 100, 131, "Amp" },
    { 200, 200, "Cabinet" },
    { 300, 306, "Overdrive" },
    { 400, 406, "Distortion" },
    { 500, 505, "Fuzz" },
    { 600, 604, "Preamp" },
    { 700, 700, "Booster" },
    { 800, 802, "Compressor" },
    { 900, 900, "Gate" },
    { 1000, 1003, "Equalizer" },
    { 1100, 1104, "Filter" },
    { 1200, 1202, "Chorus" },
    { 1300, 1302, "Flanger" },
    { 1400, 1402, "Phaser" },
    { 1500, 1502, "Tremolo" },
    { 1600, 1604, "Other Modulation" },
    { 1800, 1802, "Pitch" },
    { 1900, 1905, "Delay" },
    { 2000, 2005, "Reverb" },
    { 2100, 2107, "Other" },
    { 2201, 2201, "Container" },
};

// Returns null for an identifier between families, such as 150, which lies above 131 and below
// 200.
const IdRange* rangeOf (int id)
{
    for (const auto& r : idRanges)
        if (id >= r.first && id <= r.last)
            return &r;
    return nullptr;
}

// "1.0.0": three whole numbers.
bool isDottedVersion (const juce::String& version)
{
    // "1..0" also splits into three fields. The middle one is empty and would pass containsOnly,
    // so the check for a non-empty field is what rejects it.
    const auto fields = juce::StringArray::fromTokens (version, ".", "");
    return fields.size() == 3
           && std::all_of (fields.begin(), fields.end(),
                           [] (const juce::String& f) { return f.isNotEmpty() && f.containsOnly ("0123456789"); });
}

// Null means that the factory built some other kind. The result does not own the model and is
// valid only as long as m holds it.
const ModuleFxNotAvailableModel* asPlaceholder (const std::unique_ptr<ModuleModel>& m)
{
    return dynamic_cast<const ModuleFxNotAvailableModel*> (m.get());
}
} // namespace

TEST (ModuleFactory, EveryKindRoundTripsAndReportsItsIdentity)
{
    for (const auto& kind : ModuleCatalogue::rows())
    {
        // 9999 belongs to no family and is built as a placeholder, so the checks below would fail
        // for it.
        if (kind.id == ModuleIds::notAvailable)
            continue;
        const ModuleIdentity& row = kind.identity;
        SCOPED_TRACE (juce::String (kind.id) + " " + row.displayName);
        const auto* range = rangeOf (kind.id);
        // Has to be an ASSERT because the next line reads through the pointer. A failure ends the
        // test, leaving later kinds unchecked.
        ASSERT_NE (range, nullptr) << "no family holds the identifier";
        EXPECT_STREQ (row.category, range->category);
        EXPECT_TRUE (isDottedVersion (row.version)) << row.version;
        EXPECT_EQ (getModuleNameFromId (kind.id), row.displayName);
        // The way back from the name works for every row only if no two kinds share a display
        // name.
        EXPECT_EQ (getModuleIdFromName (row.displayName), kind.id);

        auto byId = createNewModuleModel (kind.id);
        ASSERT_NE (byId, nullptr);
        EXPECT_EQ (juce::String (byId->getName()), row.displayName);
        EXPECT_EQ (byId->getDescription().category, row.category);
        EXPECT_EQ (byId->getDescription().version, row.version);
        EXPECT_EQ (byId->getDescription().format, kind.id == 2201 ? "Container" : "Effect");
        EXPECT_EQ (byId->getDescription().availableInputs, 2);
        EXPECT_EQ (byId->getDescription().availableOutputs, 2);
        EXPECT_EQ (asPlaceholder (byId), nullptr);

        auto byName = createNewModuleModel (juce::String (row.displayName));
        EXPECT_EQ (juce::String (byName->getName()), row.displayName);

        // Parameter 0 is the on switch, on by default (the Kill Switch's mutes,
        // so it starts off; the ZENNET's acts on nothing and starts off);
        // every parameter has a 0 macro index.
        if (kind.id != 2103)
        {
            // Guards the reads of parameter 0 below. 2103 is left out because it has no
            // parameters; BlankPanelHasNoParametersAndNoMacroTable covers it.
            ASSERT_GT (byId->getParameterNum(), 0);
            EXPECT_STREQ (byId->getParameterName (0), "OnBypass");
            EXPECT_FLOAT_EQ (byId->getParameter (0), kind.id == 2102 || kind.id == 2104 ? 0.0f : 1.0f);
            for (int i = 0; i < byId->getParameterNum(); ++i)
                EXPECT_EQ (byId->getMacroParameterIndex (i), 0);
        }
    }
}

TEST (ModuleFactory, BlankPanelHasNoParametersAndNoMacroTable)
{
    auto blank = createNewModuleModel (2103);
    EXPECT_EQ (blank->getParameterNum(), 0);
    // -1 says that there is no such entry, unlike 0, which the parameters of a new module report.
    EXPECT_EQ (blank->getMacroParameterIndex (0), -1);
}

TEST (ModuleFactory, TableHasNoGapsOrDuplicates)
{
    std::set<int> ids;
    std::set<juce::String> names;
    for (int id : getAllModuleIds())
    {
        ids.insert (id);
        names.insert (getModuleNameFromId (id));
    }
    // Every identifier of every family, and 9999.
    size_t expected = 1;
    for (const auto& r : idRanges)
    {
        // The 1 is needed since both ends count: 300 to 306 adds 7.
        expected += (size_t) (r.last - r.first + 1);
        for (int id = r.first; id <= r.last; ++id)
            EXPECT_EQ (ids.count (id), 1u) << id;
    }
    EXPECT_EQ (ids.count (ModuleIds::notAvailable), 1u);
    // Every expected identifier has been found by now, so an equal size proves that none lies
    // outside the ranges.
    EXPECT_EQ (ids.size(), expected);
    // Names collapse in the set when two identifiers share one, which would leave it smaller than
    // expected.
    EXPECT_EQ (names.size(), expected);
    for (int id = 1700; id < 1800; ++id)
        EXPECT_EQ (ids.count (id), 0u);
    EXPECT_EQ (ids.count (2200), 0u);
}

TEST (ModuleFactory, UnknownIdsBecomePlaceholdersKeepingTheIdAsText)
{
    struct Case
    {
        int id;
        const char* kept;
    };
    // -1 is also what getModuleIdFromName returns for an unknown name, so passing that result on
    // yields a placeholder and not a null pointer.
    for (auto c : { Case { 150, "150" }, Case { 9999, "9999" }, Case { -1, "-1" }, Case { 2200, "2200" } })
    {
        auto m = createNewModuleModel (c.id);
        auto* placeholder = asPlaceholder (m);
        ASSERT_NE (placeholder, nullptr) << c.id;
        EXPECT_EQ (placeholder->getNotAvailableModuleName(), c.kept);
        EXPECT_STREQ (m->getName(), "Not Available");
        EXPECT_EQ (m->getDescription().category, "Not Available");
        EXPECT_EQ (m->getDescription().format, "Not Available");
        EXPECT_EQ (m->getDescription().descriptiveName, "--");
        EXPECT_EQ (m->getParameterNum(), 0);
    }
}

TEST (ModuleFactory, UnknownNamesBecomePlaceholdersKeepingTheName)
{
    for (const char* name : { "tessary amp a", "Tessary Amp A ", "", "Fuzz Factory 9000", "<FILTER/>" })
    {
        auto m = createNewModuleModel (juce::String (name));
        auto* placeholder = asPlaceholder (m);
        ASSERT_NE (placeholder, nullptr) << name;
        // The name is kept character for character, including the trailing space of the second
        // one.
        EXPECT_EQ (placeholder->getNotAvailableModuleName(), juce::String (name));
        EXPECT_EQ (getModuleIdFromName (name), -1);
    }
}

TEST (ModuleFactory, NotAvailableMapsTo9999)
{
    EXPECT_EQ (getModuleIdFromName ("Not Available"), 9999);
    EXPECT_EQ (getModuleNameFromId (9999), "Not Available");
    auto m = createNewModuleModel (juce::String ("Not Available"));
    ASSERT_NE (asPlaceholder (m), nullptr);
    // This name is in the table, so the placeholder keeps the identifier as text, whereas an
    // unknown name is kept as it was given.
    EXPECT_EQ (asPlaceholder (m)->getNotAvailableModuleName(), "9999");
    EXPECT_EQ (getModuleNameFromId (2200), "");
}
