#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct KindRow
{
    int id;
    const char* name;
    const char* category;
    const char* version;
};

// The identifier table as listed for every module kind.
const KindRow kinds[] = {
    { 100, "Brisane Amp I", "Amp", "1.0.1" },
    { 101, "Brisane Amp II", "Amp", "1.0.1" },
    { 102, "Brisane Amp III", "Amp", "1.0.1" },
    { 103, "Saffrane Amp A", "Amp", "1.0.1" },
    { 104, "Saffrane Amp B", "Amp", "1.0.1" },
    { 105, "Saffrane Amp C", "Amp", "1.0.1" },
    { 106, "Tessary Amp A", "Amp", "1.0.0" },
    { 107, "Tessary Amp B", "Amp", "1.0.0" },
    { 108, "Tessary Amp C", "Amp", "1.0.0" },
    { 109, "Tarnhook Amp A", "Amp", "1.0.1" },
    { 110, "Tarnhook Amp B", "Amp", "1.0.1" },
    { 111, "Tarnhook Amp C", "Amp", "1.0.1" },
    { 112, "Pellion Amp A", "Amp", "1.0.0" },
    { 113, "Pellion Amp B", "Amp", "1.0.0" },
    { 114, "Pellion Amp C", "Amp", "1.0.0" },
    { 115, "Holtmere Amp A", "Amp", "1.0.0" },
    { 116, "Holtmere Amp B", "Amp", "1.0.0" },
    { 117, "Holtmere Amp C", "Amp", "1.0.0" },
    { 118, "Gravorn Amp A", "Amp", "1.0.0" },
    { 119, "Gravorn Amp B", "Amp", "1.0.0" },
    { 120, "Gravorn Amp C", "Amp", "1.0.0" },
    { 121, "NNT Amp A", "Amp", "1.0.0" },
    { 122, "NNT Amp B", "Amp", "1.0.0" },
    { 123, "NNT Amp C", "Amp", "1.0.0" },
    { 124, "Volmund Amp A", "Amp", "1.0.0" },
    { 125, "Volmund Amp B", "Amp", "1.0.0" },
    { 126, "Volmund Amp C", "Amp", "1.0.0" },
    { 127, "Draklow Bass Amp Valve", "Amp", "1.0.0" },
    { 128, "Draklow Bass Amp Fet", "Amp", "1.0.0" },
    { 129, "Draklow Bass Amp Drive", "Amp", "1.0.0" },
    { 130, "Columbra Power Amp", "Amp", "1.0.0" },
    { 131, "Lite Amp", "Amp", "1.0.0" },
    { 200, "Cabinet Modeler", "Cabinet", "1.0.0" },
    { 300, "Blues Overdrive", "Overdrive", "1.0.0" },
    { 301, "Boutique Overdrive", "Overdrive", "1.0.0" },
    { 302, "Mad Overdrive", "Overdrive", "1.0.0" },
    { 303, "Modern Overdrive", "Overdrive", "1.0.0" },
    { 304, "Pro Overdrive", "Overdrive", "1.0.0" },
    { 305, "Blues Delvane Overdrive", "Overdrive", "1.0.0" },
    { 306, "Blues Yowlen Overdrive", "Overdrive", "1.0.0" },
    { 400, "Classic Distortion", "Distortion", "1.0.0" },
    { 401, "Heavy Distortion", "Distortion", "1.0.0" },
    { 402, "Lead Distortion", "Distortion", "1.0.0" },
    { 403, "Metal Distortion", "Distortion", "1.0.0" },
    { 404, "Pro Distortion", "Distortion", "1.0.0" },
    { 405, "Magnarch Distortion", "Distortion", "1.0.0" },
    { 406, "Bass Clobrix Distortion", "Distortion", "1.0.0" },
    { 500, "Big Fuzz", "Fuzz", "1.0.0" },
    { 501, "Trans Fuzz", "Fuzz", "1.0.0" },
    { 502, "Vintage Fuzz", "Fuzz", "1.0.0" },
    { 503, "Sustainer Fuzz", "Fuzz", "1.0.0" },
    { 504, "Blimpo Fuzz", "Fuzz", "1.0.0" },
    { 505, "Luna Crumb Fuzz", "Fuzz", "1.0.0" },
    { 600, "Rovane HB Preamp", "Preamp", "1.0.0" },
    { 601, "Rovane TD Preamp", "Preamp", "1.0.0" },
    { 602, "Rovane XT Preamp", "Preamp", "1.0.0" },
    { 603, "Bass Gnarvel Preamp", "Preamp", "1.0.0" },
    { 604, "Bass Thudrin Preamp", "Preamp", "1.0.0" },
    { 700, "H-Treble Booster", "Booster", "1.0.0" },
    { 800, "VCA Compressor", "Compressor", "1.0.0" },
    { 801, "Fet Compressor", "Compressor", "1.0.0" },
    { 802, "Opto Compressor", "Compressor", "1.0.0" },
    { 900, "Silencer Noise Gate", "Gate", "1.0.0" },
    { 1000, "Guitar Graphic Equalizer", "Equalizer", "1.0.1" },
    { 1001, "Bass Graphic Equalizer", "Equalizer", "1.0.1" },
    { 1002, "Wide Graphic Equalizer", "Equalizer", "1.0.1" },
    { 1003, "Decaplex Graphic Equalizer", "Equalizer", "1.0.0" },
    { 1100, "CB Wah", "Filter", "1.0.0" },
    { 1101, "AX Wah", "Filter", "1.0.0" },
    { 1102, "VG Wah", "Filter", "1.0.0" },
    { 1103, "Mu Filter", "Filter", "1.0.0" },
    { 1104, "HPLP Filter", "Filter", "1.0.0" },
    { 1200, "Ensemble Chorus", "Chorus", "1.0.0" },
    { 1201, "Dimension Chorus", "Chorus", "1.0.1" },
    { 1202, "Chorvane Chorus", "Chorus", "1.0.0" },
    { 1300, "Royal Flanger", "Flanger", "1.0.0" },
    { 1301, "Jet Flanger", "Flanger", "1.0.0" },
    { 1302, "Electro Flanger", "Flanger", "1.0.0" },
    { 1400, "Phase One Phaser", "Phaser", "1.0.0" },
    { 1401, "Dual Phase Phaser", "Phaser", "1.0.0" },
    { 1402, "Multi Phase Phaser", "Phaser", "1.0.0" },
    { 1500, "Sine Tremolo", "Tremolo", "1.0.0" },
    { 1501, "Square Tremolo", "Tremolo", "1.0.0" },
    { 1502, "Triangle Tremolo", "Tremolo", "1.0.0" },
    { 1600, "Panswirl Optical Vibe", "Other Modulation", "1.0.0" },
    { 1601, "Belltwist Ring Modulator", "Other Modulation", "1.0.0" },
    { 1602, "Whirlane Rotary", "Other Modulation", "1.0.0" },
    { 1603, "Wobblesk Vibrato", "Other Modulation", "1.0.0" },
    { 1604, "Sweepor Modulated Filter", "Other Modulation", "1.0.1" },
    { 1800, "Pitchula Pitch Shifter", "Pitch", "1.1.0" },
    { 1801, "Chordiva Harmonizer", "Pitch", "1.0.0" },
    { 1802, "Tunavox Smart Harmony", "Pitch", "1.0.0" },
    { 1900, "Digital Delay", "Delay", "1.0.0" },
    { 1901, "Analog Delay", "Delay", "1.0.0" },
    { 1902, "Tape Delay", "Delay", "1.0.1" },
    { 1903, "Lo-Fi Delay", "Delay", "1.0.1" },
    { 1904, "Reverse Delay", "Delay", "1.0.0" },
    { 1905, "Repetra Delay", "Delay", "1.0.0" },
    { 2000, "Room Reverb", "Reverb", "1.0.0" },
    { 2001, "Hall Reverb", "Reverb", "1.0.0" },
    { 2002, "Plate Reverb", "Reverb", "1.0.0" },
    { 2003, "Spring Reverb", "Reverb", "1.0.0" },
    { 2004, "Shimmer Reverb", "Reverb", "1.0.0" },
    { 2005, "S-Spring Reverb", "Reverb", "1.0.0" },
    { 2100, "Volume", "Other", "1.0.0" },
    { 2101, "Stereo Panner", "Other", "1.0.0" },
    { 2102, "Kill Switch", "Other", "1.0.0" },
    { 2103, "Blank Panel", "Other", "1.0.0" },
    { 2104, "ZENNET", "Other", "1.0.0" },
    { 2105, "IRQuad", "Other", "1.0.1" },
    { 2106, "RaduVuDA", "Other", "1.0.0" },
    { 2107, "NAM Loader", "Other", "2.0.0" },
    { 2201, "Container", "Container", "1.0.0" },
};

const ModuleFxNotAvailableModel* asPlaceholder (const std::unique_ptr<ModuleModel>& m)
{
    return dynamic_cast<const ModuleFxNotAvailableModel*> (m.get());
}
} // namespace

TEST (ModuleFactory, EveryKindRoundTripsAndReportsItsIdentity)
{
    ASSERT_EQ (std::size (kinds), 113u);
    for (const auto& row : kinds)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (getModuleNameFromId (row.id), row.name);
        EXPECT_EQ (getModuleIdFromName (row.name), row.id);

        auto byId = createNewModuleModel (row.id);
        ASSERT_NE (byId, nullptr);
        EXPECT_EQ (juce::String (byId->getName()), row.name);
        EXPECT_EQ (byId->getDescription().category, row.category);
        EXPECT_EQ (byId->getDescription().version, row.version);
        EXPECT_EQ (byId->getDescription().format, row.id == 2201 ? "Container" : "Effect");
        EXPECT_EQ (byId->getDescription().availableInputs, 2);
        EXPECT_EQ (byId->getDescription().availableOutputs, 2);
        EXPECT_EQ (asPlaceholder (byId), nullptr);

        auto byName = createNewModuleModel (juce::String (row.name));
        EXPECT_EQ (juce::String (byName->getName()), row.name);

        // Parameter 0 is the on switch, on by default (the Kill Switch's mutes,
        // so it starts off; the ZENNET's acts on nothing and starts off);
        // every parameter has a 0 macro index.
        if (row.id != 2103)
        {
            ASSERT_GT (byId->getParameterNum(), 0);
            EXPECT_STREQ (byId->getParameterName (0), "OnBypass");
            EXPECT_FLOAT_EQ (byId->getParameter (0), row.id == 2102 || row.id == 2104 ? 0.0f : 1.0f);
            for (int i = 0; i < byId->getParameterNum(); ++i)
                EXPECT_EQ (byId->getMacroParameterIndex (i), 0);
        }
    }
}

TEST (ModuleFactory, BlankPanelHasNoParametersAndNoMacroTable)
{
    auto blank = createNewModuleModel (2103);
    EXPECT_EQ (blank->getParameterNum(), 0);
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
    EXPECT_EQ (ids.size(), 114u); // 113 kinds and 9999
    EXPECT_EQ (names.size(), 114u);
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
    EXPECT_EQ (asPlaceholder (m)->getNotAvailableModuleName(), "9999");
    EXPECT_EQ (getModuleNameFromId (2200), "");
}
