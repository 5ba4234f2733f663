/*
 * Checks how factory presets reach the user's preset folder and that the generated ones load. The
 * fixture tests build small release trees in a temporary folder, run FactoryPresets::restore over
 * them and read the result back from the copied text and from one flag per release. The flags live
 * in the fixture, so a second restore in a test starts from what the first one left, and the order
 * of steps matters. The last test stands apart: it walks the generated folder, loads the main
 * presets into one processor and compares the file names with the catalogue.
 */
#include "FactoryPresetCatalogue.h"
#include "editor/FactoryPresets.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/ContainerPreset.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
void writeFile (const juce::File& f, const juce::String& text)
{
    // The release and category folders do not exist yet, and the text can only be written into an
    // existing folder.
    f.getParentDirectory().createDirectory();
    f.replaceWithText (text);
}

// root is declared first because source and product are built from it, in declaration order.
// Neither folder exists until a test writes into it, which lets the fallback test start without a
// user folder.
struct Installation : ::testing::Test
{
    TemporaryFolder root;
    juce::File source = root.get().getChildFile ("share/Tolvex/Default Presets/QuorvelOrbit");
    juce::File product = root.get().getChildFile ("Music/Tolvex/Presets/QuorvelOrbit");
    // All false at the start, in release order: in these tests Ver.1.0.0 is index 0, Ver.1.0.2
    // index 1 and Ver.1.3.6 index 22.
    std::array<bool, EditorSettings::numReleases> flags {};
};
} // namespace

TEST_F (Installation, CopiesReleasesInOrderAndKeepsUserFiles)
{
    writeFile (source.getChildFile ("Ver.1.0.0/Main/Clean.tqorbp"), "first");
    writeFile (source.getChildFile ("Ver.1.0.0/Container/Pair.tqorbcntr"), "pair");
    writeFile (source.getChildFile ("Ver.1.3.6/Main/Clean.tqorbp"), "later");
    writeFile (source.getChildFile ("Ver.1.3.6/Main/Live/Lead.tqorbp"), "lead");
    writeFile (product.getChildFile ("Main/Mine.tqorbp"), "edited by the user");

    auto outcome = FactoryPresets::restore (flags, source, product, false);
    EXPECT_FALSE (outcome.failed());
    EXPECT_TRUE (flags[0]);
    EXPECT_TRUE (flags[22]);
    EXPECT_FALSE (flags[1]); // no such release folder
    // The first release's file stays: a copy never replaces an existing file.
    EXPECT_EQ (product.getChildFile ("Main/Clean.tqorbp").loadFileAsString(), "first");
    EXPECT_EQ (product.getChildFile ("Main/Live/Lead.tqorbp").loadFileAsString(), "lead");
    EXPECT_EQ (product.getChildFile ("Container/Pair.tqorbcntr").loadFileAsString(), "pair");

    // A user's edit survives a lost flag; a deleted preset stays deleted while
    // its flag is set.
    writeFile (product.getChildFile ("Main/Clean.tqorbp"), "my edit");
    // Lead comes from release 1.3.6, whose flag 22 stays set, so the next restore skips it.
    // Clearing flag 0 makes release 1.0.0 run again over the edited Clean file.
    product.getChildFile ("Main/Live/Lead.tqorbp").deleteFile();
    flags[0] = false;
    outcome = FactoryPresets::restore (flags, source, product, false);
    EXPECT_FALSE (outcome.failed());
    EXPECT_EQ (product.getChildFile ("Main/Clean.tqorbp").loadFileAsString(), "my edit");
    EXPECT_FALSE (product.getChildFile ("Main/Live/Lead.tqorbp").exists());
    EXPECT_EQ (product.getChildFile ("Main/Mine.tqorbp").loadFileAsString(), "edited by the user");
}

TEST_F (Installation, AFailedCopyKeepsItsFlagAndIsRetried)
{
    writeFile (source.getChildFile ("Ver.1.0.0/Main/Clean.tqorbp"), "first");
    writeFile (source.getChildFile ("Ver.1.0.2/Container/Pair.tqorbcntr"), "pair");
    // "Main" cannot be made: a file stands in its place.
    writeFile (product.getChildFile ("Main"), "blocking");

    auto outcome = FactoryPresets::restore (flags, source, product, false);
    ASSERT_TRUE (outcome.failed());
    EXPECT_EQ (outcome.failures.size(), 1);
    EXPECT_TRUE (FactoryPresets::failureMessage (outcome).contains (product.getChildFile ("Main").getFullPathName()));
    // The failure stays within its release: flag 0 remains clear for the retry, while the later
    // release 1.0.2 is still copied and flagged.
    EXPECT_FALSE (flags[0]);
    EXPECT_TRUE (flags[1]);

    product.getChildFile ("Main").deleteFile();
    outcome = FactoryPresets::restore (flags, source, product, false);
    EXPECT_FALSE (outcome.failed());
    EXPECT_TRUE (flags[0]);
    EXPECT_EQ (product.getChildFile ("Main/Clean.tqorbp").loadFileAsString(), "first");
}

TEST_F (Installation, FallbackFoldersOnlyWithoutReleasesAndUserFolder)
{
    writeFile (source.getChildFile ("Main/Init.tqorbp"), "init");
    writeFile (source.getChildFile ("Container/Pair.tqorbcntr"), "pair");
    EXPECT_FALSE (FactoryPresets::restore (flags, source, product, false).failed());
    EXPECT_EQ (product.getChildFile ("Main/Init.tqorbp").loadFileAsString(), "init");
    EXPECT_EQ (product.getChildFile ("Container/Pair.tqorbcntr").loadFileAsString(), "pair");
    // Fallback files belong to no release, so it is the existing user folder, not a flag, that
    // stops the next copy.
    EXPECT_EQ (std::count (flags.begin(), flags.end(), true), 0);

    // The user folder exists now: nothing is copied again unless forced.
    product.getChildFile ("Main/Init.tqorbp").deleteFile();
    FactoryPresets::restore (flags, source, product, false);
    EXPECT_FALSE (product.getChildFile ("Main/Init.tqorbp").exists());
    FactoryPresets::restore (flags, source, product, true);
    EXPECT_TRUE (product.getChildFile ("Main/Init.tqorbp").exists());

    // No shared folder at all: nothing happens, the main folder is created.
    TemporaryFolder empty;
    const auto other = empty.get().getChildFile ("QuorvelOrbit");
    EXPECT_FALSE (FactoryPresets::restore (flags, {}, other, false).failed());
    EXPECT_TRUE (FactoryPresets::createPresetFolder (other));
    EXPECT_TRUE (other.getChildFile ("Main").isDirectory());
    // A plain file stands where the preset folder would be, so Main cannot be created below it.
    writeFile (empty.get().getChildFile ("Blocked/QuorvelOrbit"), "x");
    EXPECT_FALSE (FactoryPresets::createPresetFolder (empty.get().getChildFile ("Blocked/QuorvelOrbit")));
}

TEST (FactoryPresetFiles, TheGeneratedSetLoadsIntoThePlugIn)
{
    const juce::File shipped (QORBIT_FACTORY_PRESETS);
    ProcessorFixture fixture;
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (shipped, true, "*.tqorbp;*.tqorbcntr"))
    {
        const auto file = entry.getFile();
        names.add (file.getRelativePathFrom (shipped));
        if (file.hasFileExtension ("tqorbcntr"))
        {
            EXPECT_NE (ContainerPreset::readFile (file), nullptr) << file.getFullPathName();
            continue;
        }
        auto document = SafeXml::readFile (file, SafeXml::documentLimits).root;
        // Stops the test here, because the calls below work on the parsed document.
        ASSERT_NE (document, nullptr) << file.getFullPathName();
        EXPECT_EQ (fixture->getPresetSession().checkDocument (document.get()), PresetSession::DocumentCheck::applicable);
        EXPECT_TRUE (fixture->getPresetSession().readPreset (document.get(), true));
    }
    // Exactly the generator's table, whose first release keeps its names.
    juce::StringArray expected;
    for (const auto& preset : FactoryPresetCatalogue::presets())
        expected.add (preset.fileIn (shipped).getRelativePathFrom (shipped));
    // The directory walk promises no order, so both lists are sorted before the comparison; a
    // missing, extra or repeated name then makes them differ.
    names.sort (false);
    expected.sort (false);
    EXPECT_EQ (names, expected);
    for (const char* first : { "Ver.1.0.0/Main/Init.tqorbp", "Ver.1.0.0/Main/Cabinet Only.tqorbp",
                               "Ver.1.0.0/Main/Parallel/Two Lines.tqorbp", "Ver.1.0.0/Container/Split.tqorbcntr" })
        EXPECT_TRUE (names.contains (first)) << first;
}
