// Cabinet settings for amplifiers, the nearest-amplifier search and the
// settings a replaced module hands to its successor.
#include "support/plugin/ControllerTestDoubles.h"

#include "CabinetDesigns.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace FloorKinds;

namespace
{
// Gives an element as one line without the XML header, so that a test can compare all of its
// content and order as one string.
juce::String singleLine (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// A module kind with named parameters, standing in for a kind whose real
// model is not built yet.
class NamedParameterModule : public BareTestModule
{
public:
    // The name list fixes the number of parameters, and it is moved into the member before the
    // body reads its size. Storage is allocated before the defaults are applied. This happens here
    // because virtual calls made from the base constructor would not reach the overrides below.
    NamedParameterModule (const char* displayName, std::vector<const char*> parameterNames)
        : BareTestModule (displayName), names (std::move (parameterNames))
    {
        allocateParameters ((int) names.size());
        applyDefaultParameters();
    }

    void setParameter (int index, float value) override { storeParameter (index, value); }
    // Parameter 0 is OnBypass in the lists used here and starts at 1. The others start at 0.5, a
    // value by which a test recognizes a parameter that received nothing.
    float getDefaultParameter (int index) override { return index == 0 ? 1.0f : 0.5f; }
    const char* getParameterName (int index) override
    {
        // An index outside the list gives an empty name instead of reading past the vector.
        return index >= 0 && index < (int) names.size() ? names[(size_t) index] : "";
    }
    // Writing and reading pass the same { 0 }, the index of OnBypass, so the two have to be
    // changed together.
    std::unique_ptr<juce::XmlElement> getModuleStateElement() override { return ModuleElements::standardState (*this, { 0 }); }
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override
    {
        ModuleElements::readStandardState (*this, first, calc, { 0 });
    }

private:
    // Holds pointers, not copies of the text. That works because the names are string literals,
    // which live as long as the program.
    std::vector<const char*> names;
};

// The three lists share one layout of nine: OnBypass, seven bands, Level. Equal positions belong
// together even where names differ, and equal names may stand at different positions: FreqLevel800
// is entry 4 here but entry 5 in the wide list.
std::vector<const char*> guitarBands { "OnBypass",      "FreqLevel100",  "FreqLevel200",  "FreqLevel400", "FreqLevel800",
                                       "FreqLevel1.6k", "FreqLevel3.2k", "FreqLevel6.4k", "Level" };
std::vector<const char*> bassBands { "OnBypass",    "FreqLevel62", "FreqLevel125", "FreqLevel250", "FreqLevel500",
                                     "FreqLevel1k", "FreqLevel2k", "FreqLevel4k",  "Level" };
std::vector<const char*> wideBands { "OnBypass",     "FreqLevel50",   "FreqLevel120",  "FreqLevel400", "FreqLevel500",
                                     "FreqLevel800", "FreqLevel4.5k", "FreqLevel10k", "Level" };
} // namespace

TEST (AmpCabinet, EveryAmplifierGetsItsCabinet)
{
    // Every amplifier of the catalogue names a cabinet and microphone that the
    // cabinet library holds, and its "Amp + Cabinet" pair builds that cabinet.
    const auto library = CabinetDesigns::catalogue();
    for (const auto& kind : ModuleCatalogue::rows())
    {
        if (! ModuleCatalogue::isAmp (kind.id))
            continue;
        SCOPED_TRACE (kind.id);
        // These two stop the test on null, because both pointers are used below to build the
        // expected text.
        ASSERT_NE (kind.cabinet, nullptr);
        ASSERT_NE (kind.microphone, nullptr);
        EXPECT_TRUE (std::any_of (library.begin(), library.end(), [&kind] (const auto& file)
                                  { return file.cabinet == kind.cabinet && file.microphone == kind.microphone; }))
            << kind.cabinet << " / " << kind.microphone;
        // The 4 is the column, which comes back as columnId. The settings switch on side A with
        // the cabinet and microphone of the amplifier's row, and leave side B off with empty
        // texts.
        auto preset = AmpCabinetEdits::getModulePlusPreset (kind.id, 4);
        ASSERT_NE (preset, nullptr);
        EXPECT_EQ (singleLine (*preset),
                   juce::String ("<FILTER columnId=\"4\"><MODULEDESC name=\"Cabinet Modeler\"/><MODULESTATE>"
                                 "<Value property=\"CabOnA\" type=\"boolean\">true</Value>"
                                 "<Text property=\"CabTypeA\" type=\"text\">")
                       + kind.cabinet + "</Text><Text property=\"MicTypeA\" type=\"text\">" + kind.microphone
                       + "</Text><Value property=\"CabOnB\" type=\"boolean\">false</Value>"
                         "<Text property=\"CabTypeB\" type=\"text\"></Text><Text property=\"MicTypeB\" type=\"text\"></Text>"
                         "</MODULESTATE></FILTER>");
    }
    // Ids that are no amplifier have no pair. 99 and 132 lie next to the ids 100 and 131, 200 is
    // the cabinet itself and 2201 the container.
    for (int other : { -1, 0, 99, 132, 200, 300, 2201, 9999 })
        EXPECT_EQ (AmpCabinetEdits::getModulePlusPreset (other, 0), nullptr) << other;
}

TEST (AmpCabinet, NearestAmplifierThroughContainerLines)
{
    // 0: Brisane Amp I, 1: container A (line 1: overdrive, Gravorn Amp A; line 2: cabinet),
    // 2: overdrive, 3: Columbra Power Amp, 4: container B (line 3 empty; line 4: delay),
    // 5: Draklow Bass Amp Valve, 6: container C (line 5 empty; line 6: Volmund Amp A, delay)
    ControllerFixture f ({ 100, container, drive, 130, container, 127, container });
    f.put (1, drive);
    f.put (1, 118);
    f.put (2, 200);
    f.put (4, delay);
    f.put (6, 124);
    f.put (6, delay);

    struct Case
    {
        int floorId, column, expected;
    };
    const Case cases[] = {
        { 0, 0, -1 },  { 0, 1, 100 },  { 1, 0, 100 },  { 1, 1, 100 },  { 1, 2, 118 },  { 1, 9, 118 },
        { 2, 0, 118 }, { 2, 1, 118 },  { 0, 2, 118 },  { 0, 3, 118 },  { 0, 4, 130 },  { 3, 0, 130 },
        { 4, 0, 130 }, { 4, 1, 130 },  { 0, 5, 130 },  { 0, 6, 127 },  { 5, 0, 127 },  { 6, 0, 127 },
        { 6, 1, 124 }, { 6, 2, 124 },  { 0, 7, 124 },  { 0, 50, 124 }, { 9, 0, 124 },  { 0, -1, 124 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (f.controller.ampCabinetEdits().getClosestAmpModuleId (c.floorId, c.column), c.expected)
            << "floor " << c.floorId << " column " << c.column;

    ControllerFixture noAmps ({ drive, container, delay });
    noAmps.put (1, drive);
    // Without an amplifier the walk through lines and main floor ends at -1, also from inside a
    // container.
    for (const auto& [floorId, column] : { std::pair { 0, 1 }, { 1, 1 }, { 2, 0 }, { 0, 3 } })
        EXPECT_EQ (noAmps.controller.ampCabinetEdits().getClosestAmpModuleId (floorId, column), -1);
}

TEST (AmpCabinet, SubCategories)
{
    // The pairs sit at the edges of the groups: 1002 is still 20 while 1003 is 21, and 404 is 15
    // while 405 has none. 0 stands for no group, both for unknown ids such as 9999 and for kinds
    // such as the container.
    const std::map<int, int> cases {
        { 100, 1 },   { 102, 1 },   { 103, 2 },   { 126, 9 },   { 127, 10 },  { 129, 10 },  { 130, 11 },  { 131, 12 },
        { 200, 13 },  { 300, 14 },  { 306, 14 },  { 400, 15 },  { 404, 15 },  { 405, 0 },   { 406, 0 },   { 500, 16 },
        { 504, 16 },  { 505, 0 },   { 600, 0 },   { 604, 0 },   { 700, 18 },  { 800, 19 },  { 802, 19 },  { 900, 0 },
        { 1000, 20 }, { 1002, 20 }, { 1003, 21 }, { 1100, 22 }, { 1103, 22 }, { 1104, 0 },  { 1200, 23 }, { 1202, 23 },
        { 1300, 24 }, { 1400, 25 }, { 1502, 26 }, { 1600, 0 },  { 1800, 0 },  { 1900, 29 }, { 1905, 29 }, { 2000, 30 },
        { 2005, 30 }, { 2100, 0 },  { 2107, 0 },  { 2201, 0 },  { 9999, 0 },  { -1, 0 },    { 99, 0 },    { 132, 0 },
    };
    for (const auto& [id, subCategory] : cases)
        EXPECT_EQ (AmpCabinetEdits::getSubCategoryId (id), subCategory) << id;
}

TEST (ReplaceSettings, GraphicEqualizerBandsPassByPosition)
{
    struct Case
    {
        const char* oldName;
        std::vector<const char*>* oldBands;
        int newId;
        const char* newName;
        std::vector<const char*>* newBands;
    };
    // The three cases form a ring, so each layout is once the source and once the target.
    for (const auto& c : { Case { "Guitar Graphic Equalizer", &guitarBands, 1001, "Bass Graphic Equalizer", &bassBands },
                           Case { "Bass Graphic Equalizer", &bassBands, 1002, "Wide Graphic Equalizer", &wideBands },
                           Case { "Wide Graphic Equalizer", &wideBands, 1000, "Guitar Graphic Equalizer", &guitarBands } })
    {
        NamedParameterModule old (c.oldName, *c.oldBands);
        // A different value at each position shows a band that lands in the wrong place. From wide
        // to guitar, FreqLevel800 holds 0.5 at entry 5, but the guitar's FreqLevel800 is entry 4
        // and must get 0.4. Matching by name would give it 0.5.
        for (int i = 0; i < 9; ++i)
            old.setParameter (i, 0.1f * (float) i);
        // Macro assignments and live switches travel with the settings, so one of each is set away
        // from the bands' values.
        old.setMacroParameterIndex (3, 11);
        old.liveSwitches().set (6, true);

        auto settings = AmpCabinetEdits::getReplaceSettings (old, c.newId);
        ASSERT_NE (settings, nullptr);
        NamedParameterModule successor (c.newName, *c.newBands);
        successor.setFilterState (settings.get(), nullptr);

        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR (successor.getParameter (i), 0.1f * (float) i, 1e-5f) << c.oldName << " " << i;
        EXPECT_EQ (successor.getMacroParameterIndex (3), 11);
        EXPECT_TRUE (successor.liveSwitches().get (6));
        // The module being replaced keeps its own state.
        EXPECT_EQ (juce::String (old.getFilterState()->getChildByName ("MODULESTATE")->getChildElement (1)->getStringAttribute (
                       "property")),
                   (*c.oldBands)[1]);
    }
}

TEST (ReplaceSettings, EqualizerEntriesPastTheNinthLoseTheirNames)
{
    // A copy, so that the shared guitar list keeps its nine names for the other tests.
    std::vector<const char*> tenBands = guitarBands;
    tenBands.push_back ("Extra");
    NamedParameterModule old ("Guitar Graphic Equalizer", tenBands);
    auto settings = AmpCabinetEdits::getReplaceSettings (old, 1001);
    ASSERT_NE (settings, nullptr);
    for (const char* tag : { "MODULESTATE", "MODULEMACROPARAMETERINDEX" })
    {
        auto* children = settings->getChildByName (tag);
        // The tenth entry is kept and not removed. Entry 5 gets the bass name, while entry 9 has
        // no partner in the new layout and ends with an empty name.
        ASSERT_EQ (children->getNumChildElements(), 10);
        EXPECT_EQ (children->getChildElement (5)->getStringAttribute ("property"), "FreqLevel1k");
        EXPECT_EQ (children->getChildElement (9)->getStringAttribute ("property"), "");
    }
}

TEST (ReplaceSettings, SameSubCategoryKeepsMatchingNamesOthersStartFromDefaults)
{
    NamedParameterModule old ("Blues Overdrive", { "OnBypass", "Drive", "Tone", "Level" });
    old.setParameter (0, 0.0f);
    old.setParameter (1, 0.9f);
    old.setParameter (2, 0.2f);
    old.setParameter (3, 0.7f);
    old.liveSwitches().set (1, true);

    auto settings = AmpCabinetEdits::getReplaceSettings (old, 302);
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getChildByName ("MODULEDESC")->getStringAttribute ("name"), "Mad Overdrive");
    NamedParameterModule successor ("Mad Overdrive", { "OnBypass", "Gain", "Tone", "Level" });
    successor.setFilterState (settings.get(), nullptr);
    // The default is 1, so a 0 here can only come from the old module. Tone and Level pass by name
    // as well. Gain has no partner in the old list and stays at 0.5, and the 0.9 of Drive is
    // dropped.
    EXPECT_EQ (successor.getParameter (0), 0.0f);
    EXPECT_EQ (successor.getParameter (1), 0.5f);
    EXPECT_NEAR (successor.getParameter (2), 0.2f, 1e-5f);
    EXPECT_NEAR (successor.getParameter (3), 0.7f, 1e-5f);
    EXPECT_TRUE (successor.liveSwitches().get (1));

    // Null means that nothing is handed over. The list mixes kinds of other groups with ids that
    // name no kind.
    for (int other : { 1900, 400, 200, 2201, 9999, -1 })
        EXPECT_EQ (AmpCabinetEdits::getReplaceSettings (old, other), nullptr) << other;

    // Kinds of sub-category 0 share nothing, even with their own kind.
    NamedParameterModule preamp ("Rovane HB Preamp", { "OnBypass", "Gain" });
    // Two zeros must not count as the same group. A plain comparison of the numbers would let 600
    // pass its settings to 601 and to itself.
    EXPECT_EQ (AmpCabinetEdits::getReplaceSettings (preamp, 601), nullptr);
    EXPECT_EQ (AmpCabinetEdits::getReplaceSettings (preamp, 600), nullptr);
}

TEST (AmpCabinet, PairReplaceUndoRestoresTheOverdriveAndDropsTheCabinet)
{
    ControllerFixture f ({ amp, drive, delay });
    // The switch is set before the snapshot, so undo has to bring back the module's settings and
    // not just its kind.
    f.floor.getModule (1)->liveSwitches().set (4, true);
    const auto before = f.snapshot();
    // With noWarning the pair is put in at once. One module becomes two, so undo has to drop the
    // cabinet as well as restore the overdrive.
    f.send ("ModuleViewController replacePlus noWarning floorId:0 column:1 moduleId:119 secondmoduleId:200");
    EXPECT_EQ (floorNames (f.floor), moduleName (amp) + ",Gravorn Amp B,Cabinet Modeler," + moduleName (delay));
    f.undo();
    EXPECT_EQ (f.snapshot(), before);
    EXPECT_TRUE (f.floor.getModule (1)->liveSwitches().get (4));
    expectViewsMatchModel (f.floor, f.view);
}
