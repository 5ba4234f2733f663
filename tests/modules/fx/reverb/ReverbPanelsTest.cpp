// The Room's, the Plate's and the Shimmer's panels: the reverb panel with
// each kind's face and gear (dark on the Room and the Plate, light on the
// Shimmer), as the view factory makes them.
#include "ReverbTestSupport.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbViewController.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbViewController.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbViewController.h"
#include "support/modules/FrameTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"

#include <gtest/gtest.h>

namespace reverb_panels_test
{
namespace
{
using namespace widgettest;
using P = ReverbParameters::Index;

// Floor 0 and column 1 are where SetUp opens the panel, so this text and that call change
// together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

juce::Image darkGear()
{
    return FxPanel::embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
}

// One kind's traits, read by the fixture and the tests as Kind or TypeParam. A further kind needs
// the same five names (Model, id, look, background, gear) and a place in Kinds.
struct Room
{
    using Model = ModuleFxRoomReverbModel;
    static constexpr int id = 2000;
    static ReverbPanel::Look look() { return ReverbPanel::roomLook(); }
    static juce::Image background()
    {
        return FxPanel::embedded (FxBackgroundBinImg::bg_fx_reverb_room_png, FxBackgroundBinImg::bg_fx_reverb_room_pngSize);
    }
    static juce::Image gear() { return darkGear(); }
};

struct Plate
{
    using Model = ModuleFxPlateReverbModel;
    static constexpr int id = 2002;
    static ReverbPanel::Look look() { return ReverbPanel::plateLook(); }
    static juce::Image background()
    {
        return FxPanel::embedded (FxBackgroundBinImg::bg_fx_reverb_plate_png,
                                  FxBackgroundBinImg::bg_fx_reverb_plate_pngSize);
    }
    static juce::Image gear() { return darkGear(); }
};

struct Shimmer
{
    using Model = ModuleFxShimmerReverbModel;
    static constexpr int id = 2004;
    static ReverbPanel::Look look() { return ReverbPanel::shimmerLook(); }
    static juce::Image background()
    {
        return FxPanel::embedded (FxBackgroundBinImg::bg_fx_reverb_shimmer_png,
                                  FxBackgroundBinImg::bg_fx_reverb_shimmer_pngSize);
    }
    static juce::Image gear()
    {
        return FxPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
    }
};

// A kind's panel on floor 0 at column 1, one input used.
template <class Kind>
struct ReverbPanelsTest : ::testing::Test, FactoryPanelHarness<ReverbPanel>
{
    // Members are destroyed before base classes, so TearDown calls close() while this model still
    // exists rather than leaving the panel to the harness's destructor.
    typename Kind::Model model;

    void SetUp() override
    {
        // Set before the panel opens, so that the stereo test starts from a mono input. If open
        // then gives null, the fatal failure makes GoogleTest skip the test body, which uses the
        // panel unchecked.
        model.setInputsUsed (1);
        ASSERT_NE (open (model, Kind::id, 0, 1), nullptr);
    }

    void TearDown() override { close(); }
};

using Kinds = ::testing::Types<Room, Plate, Shimmer>;
} // namespace

// Each test below runs once per kind, so two tests and three kinds make six runs.
TYPED_TEST_SUITE (ReverbPanelsTest, Kinds);

TYPED_TEST (ReverbPanelsTest, ChildrenAsOneTable)
{
    // The fixture's bases depend on the type parameter, so inherited names are found only through
    // this->.
    auto* view = this->panel.get();
    EXPECT_EQ (view->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (view->getModuleId(), TypeParam::id);
    EXPECT_EQ (TypeParam::background().getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    const auto look = TypeParam::look();
    // A null image would give a transparent pixel, which could pass for a different face in the
    // comparison with the Hall's below.
    EXPECT_TRUE (look.background.getPixelData() != nullptr);
    const auto hall = ReverbPanel::hallLook();
    // One pixel stands for the whole face, so the kind's image and the Hall's must differ at
    // exactly (50, 200).
    EXPECT_NE (look.background.getPixelAt (50, 200), hall.background.getPixelAt (50, 200)) << "its own face";

    reverb_test::expectReverbPanelChildren (*view, TypeParam::gear());
    EXPECT_TRUE (this->sent().isEmpty());
}

// Goes through the menu twice, because the item is a toggle: the first choice turns StereoOn on,
// the second starts from a ticked item and turns it off again.
TYPED_TEST (ReverbPanelsTest, StereoReportsAsTheHallsAndMakesAMonoInputStereo)
{
    auto& button = this->panel->optionButton;
    this->mouse.press (button, Mouse::centreOf (button));
    this->mouse.release (button, Mouse::centreOf (button));
    auto items = this->menus.items();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Stereo");
    EXPECT_FALSE (items[0].ticked);
    this->menus.choose (1);
    // Taking the reports also empties the list, so the check after the second choice sees that
    // choice's report alone.
    EXPECT_EQ (this->sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (this->model.getParameter (P::stereoOn), 1.0f);
    // The model still has one input here; the second output comes from StereoOn.
    EXPECT_EQ (this->model.getOutputsUsed(), 2);

    this->mouse.press (button, Mouse::centreOf (button));
    this->mouse.release (button, Mouse::centreOf (button));
    EXPECT_TRUE (this->menus.items()[0].ticked);
    this->menus.choose (1);
    EXPECT_EQ (this->sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:true curValue:false"));
}
} // namespace reverb_panels_test
