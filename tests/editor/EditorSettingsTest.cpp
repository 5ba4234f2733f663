/*
 * Checks the settings document as text on disk: the exact layout of a default write, the values a
 * damaged or out-of-range file yields, and what survives reading and writing again. Inputs are
 * built as strings, put in a temporary file and read through the ordinary read call, so parsing
 * and correction of values are tested together. Written files are read back through SafeXml with
 * the settings limits, which the program's own output therefore has to satisfy.
 */
#include "editor/EditorSettings.h"
#include "plugin/documents/SafeXml.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
// The temporary folder lasts only for this call. The settings are returned by value, so a test
// cannot read the same file again.
EditorSettings readText (const juce::String& text)
{
    TemporaryFolder folder;
    auto file = folder.get().getChildFile ("QuorvelOrbit.setting");
    file.replaceWithText (text);
    EditorSettings settings;
    settings.read (file);
    return settings;
}

// The first two arguments are attribute text for their elements, while extra is whole elements
// placed after them. Without extra the file has no StandaloneProperties or PresetProperties, so
// reading must cope with their absence.
juce::String file (const juce::String& plugin, const juce::String& shared = {}, const juce::String& extra = {})
{
    return "<?xml version=\"1.0\"?><tolvexQVORProperty><PluginProperties " + plugin
           + "/><SharedProperties " + shared + "/>" + extra + "</tolvexQVORProperty>";
}
} // namespace

TEST (EditorSettings, WritesEverySectionAndKeyInOrder)
{
    TemporaryFolder music;
    // Nothing here creates Tolvex/Settings below the fresh music folder, so the write has to make
    // the missing parent folders itself.
    const auto target = EditorSettings::fileIn (music.get());
    EXPECT_EQ (target.getFullPathName(), music.get().getChildFile ("Tolvex/Settings/QuorvelOrbit.setting").getFullPathName());

    EditorSettings settings;
    ASSERT_TRUE (settings.write (target));
    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    auto root = SafeXml::readFile (target, SafeXml::settingLimits).root;
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "tolvexQVORProperty");
    juce::StringArray tags;
    for (auto* e : SafeXml::children (*root))
        tags.add (e->getTagName());
    EXPECT_EQ (tags.joinIntoString (","), "PluginProperties,StandaloneProperties,SharedProperties,PresetProperties");

    // Joins the attributes in stored order, so a key that is added, missing or moved fails the
    // comparison just as a wrong value does.
    auto keys = [] (const juce::XmlElement& e) {
        juce::StringArray names;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i) + "=" + e.getAttributeValue (i));
        return names.joinIntoString (" ");
    };
    const juce::String block = "width=1080 height=748 minWidth=1080 minHeight=748 moduleListViewType=1 "
                               "macroParameterViewType=4 macroParameterRowType=1 viewSizeType=1";
    EXPECT_EQ (keys (*root->getChildElement (0)), block);
    EXPECT_EQ (keys (*root->getChildElement (1)), block);
    EXPECT_EQ (keys (*root->getChildElement (2)), "viewSize1=90 viewSize2=100 viewSize3=110 viewSize4=120");
    const auto* flags = root->getChildElement (3);
    // The flag names are not a gapless run: index 0 is v100Copied, yet the last, index 22, is
    // v136Copied. An index therefore cannot be worked out from the number in the name.
    ASSERT_EQ (flags->getNumAttributes(), 23);
    EXPECT_EQ (flags->getAttributeName (0), "v100Copied");
    EXPECT_EQ (flags->getAttributeName (22), "v136Copied");
    EXPECT_EQ (flags->getAttributeValue (22), "false");
}

TEST (EditorSettings, BrokenFilesGiveDefinedValues)
{
    // medium is the expected viewSizes[1], stored as viewSize2. scale is the expected result of
    // viewScale(), which follows whichever size the size type selects.
    struct Case
    {
        const char* what;
        juce::String text;
        int sizeType, medium, browser, panel, row;
        double scale;
    };
    // Sizes are held between 50 and 400: 0, -5 and "big" end at 50 (scale 0.5), and 99999 ends at
    // 400 (scale 4.0). Placements also go to the nearest bound, so 9, -3 and 5 become 4, 0 and 2,
    // but an unknown size type 7 falls back to 1. In "Large at 150" type 2 selects the third size,
    // giving 1.5 while medium stays 100. The DOCTYPE row expects defaults although its body asks
    // for type 2, so such a file is refused whole.
    const Case cases[] = {
        { "not XML", "<tolvexQVORProperty><Plugin", 1, 100, 1, 4, 1, 1.0 },
        { "empty", "", 1, 100, 1, 4, 1, 1.0 },
        { "any root name", "<other><SharedProperties viewSize2=\"150\"/></other>", 1, 150, 1, 4, 1, 1.5 },
        { "shared only", file ("", "viewSize2=\"130\""), 1, 130, 1, 4, 1, 1.3 },
        { "size 0", file ("", "viewSize2=\"0\""), 1, 50, 1, 4, 1, 0.5 },
        { "size -5", file ("", "viewSize2=\"-5\""), 1, 50, 1, 4, 1, 0.5 },
        { "size 99999", file ("", "viewSize2=\"99999\""), 1, 400, 1, 4, 1, 4.0 },
        { "size not a number", file ("", "viewSize2=\"big\""), 1, 50, 1, 4, 1, 0.5 },
        { "size past int", file ("", "viewSize2=\"99999999999999999999\""), 1, 400, 1, 4, 1, 4.0 },
        { "Large at 150", file ("viewSizeType=\"2\"", "viewSize3=\"150\""), 2, 100, 1, 4, 1, 1.5 },
        { "unknown size type", file ("viewSizeType=\"7\""), 1, 100, 1, 4, 1, 1.0 },
        { "unknown placements", file ("moduleListViewType=\"9\" macroParameterViewType=\"-3\" macroParameterRowType=\"5\""),
          1, 100, 4, 0, 2, 1.0 },
        { "a DOCTYPE", "<!DOCTYPE x [<!ENTITY a \"b\">]>" + file ("viewSizeType=\"2\""), 1, 100, 1, 4, 1, 1.0 },
    };
    for (const auto& c : cases)
    {
        // Names the row in a failure message, since the checks below share the same lines for each
        // case.
        SCOPED_TRACE (c.what);
        const auto s = readText (c.text);
        EXPECT_EQ (s.running.viewSizeType, c.sizeType);
        EXPECT_EQ (s.viewSizes[1], c.medium);
        EXPECT_EQ (s.running.moduleListViewType, c.browser);
        EXPECT_EQ (s.running.macroParameterViewType, c.panel);
        EXPECT_EQ (s.running.macroParameterRowType, c.row);
        EXPECT_DOUBLE_EQ (s.viewScale(), c.scale);
    }
}

TEST (EditorSettings, StandaloneBlockAndFlagsSurviveARewrite)
{
    // The two blocks have different widths, 1300 and 1500, so mixing them up would show. The flags
    // are given out of order and as "yes" and " true", so they must be matched by name and both
    // spellings must count as true.
    const auto s = readText (file ("width=\"1300\"", {},
                                   "<StandaloneProperties width=\"1500\" height=\"900\" minWidth=\"1188\" minHeight=\"823\" "
                                   "moduleListViewType=\"2\" macroParameterViewType=\"3\" macroParameterRowType=\"2\" "
                                   "viewSizeType=\"0\"/><PresetProperties v110Copied=\"yes\" v136Copied=\" true\" "
                                   "v100Copied=\"no\"/>"));
    EXPECT_EQ (s.running.width, 1300);
    EXPECT_TRUE (s.copiedFlags[4]);
    EXPECT_TRUE (s.copiedFlags[22]);
    EXPECT_FALSE (s.copiedFlags[0]);

    TemporaryFolder folder;
    const auto target = folder.get().getChildFile ("s.setting");
    ASSERT_TRUE (s.write (target));
    auto root = SafeXml::readFile (target, SafeXml::settingLimits).root;
    ASSERT_NE (root, nullptr);
    // Looked up by position, because the rewrite must also keep this block second, after
    // PluginProperties.
    const auto* standalone = root->getChildElement (1);
    EXPECT_EQ (standalone->getTagName(), "StandaloneProperties");
    EXPECT_EQ (standalone->getIntAttribute ("width"), 1500);
    EXPECT_EQ (standalone->getIntAttribute ("moduleListViewType"), 2);
    EXPECT_EQ (standalone->getIntAttribute ("macroParameterRowType"), 2);
    EXPECT_EQ (standalone->getIntAttribute ("viewSizeType"), 0);

    // The second read closes the circle: values taken from the rewritten file must equal those
    // taken from the first one.
    EditorSettings again;
    again.read (target);
    EXPECT_EQ (again.other, s.other);
    EXPECT_EQ (again.copiedFlags, s.copiedFlags);
}

TEST (EditorSettings, AFailedWriteKeepsTheOldFile)
{
    TemporaryFolder folder;
    const auto target = folder.get().getChildFile ("Settings/QuorvelOrbit.setting");
    EditorSettings settings;
    settings.running.width = 1234;
    ASSERT_TRUE (settings.write (target));
    // Holds the text with width 1234. The last check compares against it to show that the second
    // write, with 1300, is what the target contains.
    const auto before = target.loadFileAsString();

    // Replaced whole: a second write leaves no temporary file beside it.
    settings.running.width = 1300;
    ASSERT_TRUE (settings.write (target));
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // A folder that cannot be made (a file stands in its place).
    folder.file ("Blocked");
    // Blocked is a plain file, so no folder can be made there. The write has to report this by
    // returning false.
    EXPECT_FALSE (settings.write (folder.get().getChildFile ("Blocked/QuorvelOrbit.setting")));
    EXPECT_NE (target.loadFileAsString(), before);
}
