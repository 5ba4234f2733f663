/*
 * Checks the pictures built into the program against three sources: the generator's catalogue, a
 * table of the sizes the widgets rely on, and the list of module kinds. A picture is looked up by
 * namespace and name, decoded and measured. Its frames are stacked from top to bottom, so the
 * width is that of one frame and the height is the frame height times the number of frames. The
 * icon test also ties each module kind to one icon, with its name and width.
 */
#include "ui/resources/BinaryImages.h"

#include "ImageCatalogue.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{
// One picture as the widgets cut it up. The strip is frameWidth wide and frameHeight times frames
// high: 40 by 40 with 101 frames makes 40 by 4040. The digits in a name are no substitute, as they
// do not follow one scheme: 1751_3 gives the whole strip, 17 by 51, for three frames of 17 by 17,
// and 9515 belongs to a picture 96 wide.
struct Expected
{
    const char* nameSpace;
    const char* name;
    int frameWidth, frameHeight, frames;
};

// The frame tables of the interface: frame size and count as the widgets use
// them (where a name's digits say otherwise, these numbers hold).
const Expected interfaceImages[] = {
    { "KnobBinImg", "knob_main_4040_101_png", 40, 40, 101 },
    { "KnobBinImg", "knob_fxsetting_4040_101_png", 40, 40, 101 },
    { "KnobBinImg", "knob_gold_4048_101_png", 40, 48, 101 },
    { "KnobBinImg", "knob_silver_4048_101_png", 40, 48, 101 },
    { "KnobBinImg", "knob_regularblack_2025_101_png", 20, 25, 101 },
    { "ButtonBinImg", "button_round_whitered_2020_2_png", 20, 20, 2 },
    { "ButtonBinImg", "button_darkprefs_1751_3_png", 17, 17, 3 },
    { "ButtonBinImg", "button_on_amp_led_2836_2_png", 28, 36, 2 },
    { "FxBackgroundBinImg", "bg_amp_tessary_a_png", 400, 244, 1 },
    { "FxBackgroundBinImg", "bg_amp_tessary_b_png", 400, 244, 1 },
    { "FxBackgroundBinImg", "bg_amp_tessary_c_png", 400, 244, 1 },
    { "SliderBinImg", "slider_rect_steelgrey_3422_1_png", 34, 22, 1 },
    { "ButtonBinImg", "button_cross_gold_2424_2_png", 24, 24, 2 },
    { "ButtonBinImg", "button_container_bypass_1818_5_png", 18, 18, 5 },
    { "ButtonBinImg", "button_container_serial_1818_3_png", 18, 18, 3 },
    { "ButtonBinImg", "button_container_parallel_1818_3_png", 18, 18, 3 },
    { "ButtonBinImg", "button_container_crossover_1818_3_png", 18, 18, 3 },
    { "ButtonBinImg", "button_up_arrow_gold_0604_2_png", 6, 4, 2 },
    { "ButtonBinImg", "button_speaker_main_2626_6_png", 26, 26, 6 },
    { "DisplayBinImg", "display_bg_tunertext_9515_1_png", 96, 15, 1 },
    { "DisplayBinImg", "display_bg_tuner_10412_2_png", 104, 12, 2 },
    { "PointerBinImg", "pointer_tunerneedle_0408_1_png", 4, 8, 1 },
    { "ButtonBinImg", "button_down_arrow_gold_0604_2_png", 6, 4, 2 },
    { "ButtonBinImg", "button_fxsetting_1818_2_png", 18, 18, 2 },
    { "ButtonBinImg", "button_live_5020_2_png", 50, 20, 2 },
    { "ButtonBinImg", "button_prefs_1751_3_png", 17, 17, 3 },
    { "ButtonBinImg", "button_round_blackred_2020_2_png", 20, 20, 2 },
    { "ButtonBinImg", "button_on_globalblackgold_2626_5_png", 26, 26, 5 },
    { "ButtonBinImg", "button_file_main_5226_3_png", 52, 26, 3 },
    { "ButtonBinImg", "button_undo_main_4226_3_png", 42, 26, 3 },
    { "ButtonBinImg", "button_redo_main_4226_3_png", 42, 26, 3 },
    { "ButtonBinImg", "button_taptempo_main_4426_3_png", 44, 26, 3 },
    { "ButtonBinImg", "button_sync_main_3226_5_png", 32, 26, 5 },
    { "ButtonBinImg", "button_limiter_main_1810_5_png", 18, 10, 5 },
    { "ButtonBinImg", "button_tuner_main_2626_5_png", 26, 26, 5 },
    { "DisplayBinImg", "display_about_710430_1_png", 710, 430, 1 },
    { "DisplayBinImg", "display_bg_preset_left_0426_1_png", 4, 26, 1 },
    { "DisplayBinImg", "display_bg_preset_mid_0326_1_png", 3, 26, 1 },
    { "DisplayBinImg", "display_bg_preset_right_0326_1_png", 3, 26, 1 },
    { "DisplayBinImg", "display_move_left_gold_48542_1_png", 48, 542, 1 },
    { "DisplayBinImg", "display_move_right_gold_48542_1_png", 48, 542, 1 },
    { "DisplayBinImg", "display_peakled_red_1305_2_png", 13, 5, 2 },
    { "DisplayBinImg", "display_bg_container_side_50488_1_png", 50, 488, 1 },
    { "DisplayBinImg", "display_bg_container_serial_in_50488_1_png", 50, 488, 1 },
    { "DisplayBinImg", "display_bg_container_serial_out_50488_1_png", 50, 488, 1 },
    { "DisplayBinImg", "display_bg_container_mix_50488_1_png", 50, 488, 1 },
    { "DisplayBinImg", "display_bg_container_parallel_in_50488_1_png", 50, 488, 1 },
    { "DisplayBinImg", "display_bg_container_freq_50488_1_png", 50, 488, 1 },
    { "DisplayBinImg", "display_input_meter_7610_11_png", 76, 10, 11 },
    { "DisplayBinImg", "display_logo_qvor_18026_1_png", 180, 26, 1 },
    { "DisplayBinImg", "display_bg_tempo_3216_1_png", 32, 16, 1 },
    { "DisplayBinImg", "display_meter_main_4911_11_png", 49, 4, 11 },
    { "dialogbrowser", "smileicon_png", 50, 50, 1 },
    { "dialogbrowser", "frownicon_png", 50, 50, 1 },
    { "dialogbrowser", "exclamationicon_png", 50, 50, 1 },
};

// The browser's icon widths by module identifier; every other icon is 21 wide.
const std::set<int> icons43 { 130, 305, 306, 405, 406, 505, 600, 601, 602, 603, 604, 1000, 1001, 1002, 1100, 1101,
                              1102, 1103, 1300, 1301, 1302, 1400, 1401, 1402, 1800, 1802, 1900, 1901, 1902, 1903,
                              1904, 1905, 2104 };
// An id found in neither set counts as 21 wide, so a new module with a wider icon has to be added
// to one of them. This set is asked first and would win if an id stood in both.
const std::set<int> icons85 { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                              117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 131, 200, 1003, 1600,
                              1601, 1602, 1603, 1604, 1801, 2105, 2106, 2107, 2201 };

// Both parts of the name must match. The result is null when there is no such picture, so callers
// check it before they load.
const qorbit::images::EmbeddedImage* findEmbedded (const std::string& nameSpace, const std::string& name)
{
    const auto all = qorbit::images::embeddedImages();
    const auto it = std::find_if (all.begin(), all.end(), [&] (const auto& e) { return nameSpace == e.nameSpace && name == e.name; });
    return it != all.end() ? &*it : nullptr;
}

juce::Image load (const qorbit::images::EmbeddedImage& image)
{
    // Data that cannot be decoded gives an invalid image, not an error. The cache can hand back an
    // image it has already decoded, so loading the same picture in several tests costs little.
    return juce::ImageCache::getFromMemory (image.data, image.size);
}
} // namespace

TEST (EmbeddedImages, EveryTableEntryIsEmbeddedAsAStripOfItsFrames)
{
    const auto& catalogue = imagegen::imageCatalogue();
    // Equal counts, together with the look-up of each entry below, also show that nothing is
    // embedded beyond the catalogue, provided its names are unique.
    ASSERT_EQ (qorbit::images::embeddedImages().size(), catalogue.size());
    for (const auto& picture : catalogue)
    {
        SCOPED_TRACE (picture.nameSpace + "::" + picture.name);
        const auto* embedded = findEmbedded (picture.nameSpace, picture.name);
        // A failed ASSERT leaves the whole test, not just this turn of the loop; the trace set
        // above tells which picture it was.
        ASSERT_NE (embedded, nullptr);
        const auto image = load (*embedded);
        ASSERT_TRUE (image.isValid());
        // The remainder is checked because the division below rounds down: a strip 4041 high with
        // 101 frames would still give 40 and hide the extra row.
        EXPECT_EQ (image.getHeight() % picture.frameCount, 0);
        EXPECT_EQ (image.getWidth(), picture.frameWidth);
        EXPECT_EQ (image.getHeight() / picture.frameCount, picture.frameHeight);
    }
}

TEST (EmbeddedImages, InterfacePicturesHaveTheFrameSizesTheWidgetsUse)
{
    for (const auto& expected : interfaceImages)
    {
        SCOPED_TRACE (std::string (expected.nameSpace) + "::" + expected.name);
        const auto* embedded = findEmbedded (expected.nameSpace, expected.name);
        ASSERT_NE (embedded, nullptr);
        const auto image = load (*embedded);
        EXPECT_EQ (image.getWidth(), expected.frameWidth);
        EXPECT_EQ (image.getHeight(), expected.frameHeight * expected.frames);
        // The search goes by name alone, without the namespace. Its iterators come from separate
        // calls, so it relies on imageCatalogue() returning the same container each time.
        const auto picture = std::find_if (imagegen::imageCatalogue().begin(), imagegen::imageCatalogue().end(),
                                        [&] (const auto& s) { return s.name == expected.name; });
        ASSERT_NE (picture, imagegen::imageCatalogue().end());
        // The height alone does not settle the frame count, since 4040 is 101 frames of 40 but
        // also 202 of 20. The count is therefore compared with the one the generator used.
        EXPECT_EQ (picture->frameCount, expected.frames);
    }
}

TEST (EmbeddedImages, WidgetsReachThePicturesByNamespaceAndName)
{
    // Here the pictures are reached through their own symbols, as widgets do, so a renamed or
    // dropped one already stops the build.
    const auto knob = juce::ImageCache::getFromMemory (KnobBinImg::knob_main_4040_101_png, KnobBinImg::knob_main_4040_101_pngSize);
    EXPECT_EQ (knob.getWidth(), 40);
    EXPECT_EQ (knob.getHeight(), 40 * 101);
    const auto led = juce::ImageCache::getFromMemory (DisplayBinImg::display_peakled_red_1305_2_png,
                                                      DisplayBinImg::display_peakled_red_1305_2_pngSize);
    // Two frames of 5 rows each.
    EXPECT_EQ (led.getHeight(), 10);
    const auto alert = juce::ImageCache::getFromMemory (dialogbrowser::exclamationicon_png, dialogbrowser::exclamationicon_pngSize);
    EXPECT_EQ (alert.getWidth(), 50);
    const auto icon = juce::ImageCache::getFromMemory (FxIconBinImg::icon_container_png, FxIconBinImg::icon_container_pngSize);
    // The container is module 2201, one of those with a wide icon.
    EXPECT_EQ (icon.getWidth(), 85);
}

TEST (EmbeddedImages, OneIconPerModuleKindWithTheBrowserWidthAndTheFactoryName)
{
    std::map<int, const imagegen::IconEntry*> byId;
    for (const auto& icon : imagegen::iconCatalogue())
    {
        // emplace keeps the first entry and reports false when the id is already there, which is
        // how a second icon for one module shows up.
        EXPECT_TRUE (byId.emplace (icon.moduleId, &icon).second) << "two icons for " << icon.moduleId;
        // This catches icons without a module kind; the loop over the rows below catches the
        // opposite, kinds without an icon. Together they make the two lists match.
        EXPECT_NE (ModuleCatalogue::find (icon.moduleId), nullptr) << "an icon for no module kind: " << icon.moduleId;
    }

    // Every kind with a class has its icon; the placeholder has none.
    for (const auto& kind : ModuleCatalogue::rows())
        EXPECT_EQ (byId.count (kind.id), kind.makeModel != nullptr ? 1u : 0u) << "module " << kind.id;

    // Goes through the icons by id and compares each with what the rest of the program expects:
    // the name the factory gives, an embedded picture, and the size the browser lays out.
    for (const auto& [id, icon] : byId)
    {
        SCOPED_TRACE (icon->image);
        EXPECT_EQ (juce::String (icon->displayName), getModuleNameFromId (id));
        const auto* embedded = findEmbedded ("FxIconBinImg", icon->image);
        ASSERT_NE (embedded, nullptr);
        const auto image = load (*embedded);
        // For example, 2201 is in the first set and gives 85, 130 is in the second and gives 43,
        // and 300 is in neither and gives 21.
        const int width = icons85.count (id) != 0 ? 85 : (icons43.count (id) != 0 ? 43 : 21);
        EXPECT_EQ (image.getWidth(), width);
        EXPECT_EQ (image.getHeight(), 52);
    }
}
