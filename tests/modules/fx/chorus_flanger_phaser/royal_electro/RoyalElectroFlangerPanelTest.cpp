// The Royal and Electro flangers' panels: the modulation panel in the
// flangers' look, the Royal with the dark gear, the Electro with the light.
#include "../../FxPanelTestSupport.h"
#include "../FlangerPanelChecks.h"

#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerViewController.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <string>

namespace royal_electro_flanger_panel_test
{
using namespace widgettest;
using P = FlangerParameters::Index;

// Prefix of the reports checked below. It ends in a space because the tests append
// "ParamChanged:..." straight to it.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:3 ";

// JUCE's image cache keys on the address of the embedded bytes, so asking again for the same
// resource can hand back the image already decoded.
juce::Image embedded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// Traits for the typed fixture, which needs all five members: Model and View to build the panel,
// and id, name and gear as expected values.
struct RoyalKind
{
    using Model = ModuleFxRoyalFlangerModel;
    using View = ModuleFxRoyalFlangerViewController;
    static constexpr int id = 1300;
    static constexpr const char* name = "Royal Flanger";
    static juce::Image gear()
    {
        return embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
    }
};

struct ElectroKind
{
    using Model = ModuleFxElectroFlangerModel;
    using View = ModuleFxElectroFlangerViewController;
    static constexpr int id = 1302;
    static constexpr const char* name = "Electro Flanger";
    static juce::Image gear()
    {
        return embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
    }
};

// Runs a test body once per Kind. Bodies reach the members through this-> because the base class
// depends on the template parameter.
template <class Kind>
struct RoyalElectroFlangerPanel : ::testing::Test
{
    // Must stay the first member: model and mouse below are references into it, and members
    // initialise in declaration order.
    fx_test::PanelFixture<typename Kind::Model, typename Kind::View> f { Kind::id };
    MenuCapture menus;
    typename Kind::Model& model = f.model;
    Mouse& mouse = f.mouse;

    // A fatal failure here stops the test body from running, so panel() can dereference f.panel.
    // One input is set so that the Stereo Mod test can see the outputs rise to 2.
    void SetUp() override
    {
        ASSERT_NE (f.panel, nullptr);
        model.setInputsUsed (1);
    }

    ModulationPanel& panel() { return *f.panel; }
};
using Kinds = ::testing::Types<RoyalKind, ElectroKind>;
// Supplies the suffix GoogleTest shows for the type. Any id other than 1300 reads "Electro", so a
// third kind would need its own branch.
struct KindNames
{
    template <class T>
    static std::string GetName (int)
    {
        return T::id == 1300 ? "Royal" : "Electro";
    }
};
TYPED_TEST_SUITE (RoyalElectroFlangerPanel, Kinds, KindNames);

TYPED_TEST (RoyalElectroFlangerPanel, ChildrenAsOneTable)
{
    auto& panel = this->panel();
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel.getName(), TypeParam::name);
    EXPECT_EQ (panel.getModuleId(), TypeParam::id);

    flanger_panel_checks::expectTheFlangersChildren (panel, TypeParam::gear());
    // Building and inspecting the panel must not report a parameter change.
    EXPECT_TRUE (this->f.sent().isEmpty());
}

// Delay is parameter 4, Feedback 5: each knob writes its own and reports it
// by name on release.
TYPED_TEST (RoyalElectroFlangerPanel, DelayAndFeedbackKnobsWriteTheirOwnParameters)
{
    // The two rows mirror each other: the parameter of one is the other of the next. The text in
    // was serves twice, as the exact oldValue in the report and, through std::stof, as the bound
    // the new value must exceed.
    const struct
    {
        int parameter, other;
        const char* name;
        const char* was;
    } knobs[] { { P::delay, P::feedback, "Delay", "0.00000" }, { P::feedback, P::delay, "Feedback", "0.50000" } };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.name);
        const float other = this->model.getParameter (k.other);
        auto& knob = *this->panel().getKnob (k.parameter);
        const auto centre = Mouse::centreOf (knob);
        this->mouse.press (knob, centre);
        // Y grows downwards in JUCE, so -40 drags upwards and raises the value.
        this->mouse.drag (knob, centre.translated (0.0f, -40.0f));
        this->mouse.release (knob, centre.translated (0.0f, -40.0f));
        EXPECT_GT (this->model.getParameter (k.parameter), std::stof (k.was));
        EXPECT_EQ (this->model.getParameter (k.other), other);
        // The second pass expects a single report again, so this relies on sent() giving just what
        // arrived since the last call.
        const auto reports = this->f.sent();
        ASSERT_EQ (reports.size(), 1);
        // Compared as a prefix: the value after curValue depends on how far the drag turns the
        // knob, so it stays open.
        EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:" + k.name + " oldValue:" + k.was
                                            + " curValue:"))
            << reports[0];
    }
    EXPECT_EQ (this->panel().getKnob (P::delay)->getTextFromValue (0.5), "5.00 ms");
}

TYPED_TEST (RoyalElectroFlangerPanel, ALoadedStateShowsOnItsKnobs)
{
    this->model.setParameter (P::feedback, 0.9f);
    this->model.setParameter (P::delay, 0.3f);
    this->model.setParameter (P::syncOn, 1.0f);
    // setParameter changes the model alone; this call carries the values to the knobs and swaps
    // the rate knob for the synced one.
    this->panel().loadParameterState();
    EXPECT_FLOAT_EQ ((float) this->panel().getKnob (P::feedback)->getValue(), 0.9f);
    EXPECT_FLOAT_EQ ((float) this->panel().getKnob (P::delay)->getValue(), 0.3f);
    EXPECT_TRUE (this->panel().getRateSyncKnob().isVisible());
    EXPECT_FALSE (this->panel().getRateKnob().isVisible());
}

TYPED_TEST (RoyalElectroFlangerPanel, TheOptionsAreRateSyncAndStereoMod)
{
    auto& button = this->panel().getOptionButton();
    this->mouse.press (button, Mouse::centreOf (button));
    this->mouse.release (button, Mouse::centreOf (button));
    const auto items = this->menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");
    // The choice is 2 although the item sits at index 1 in the list: choices count from one.
    this->menus.choose (2);
    EXPECT_EQ (this->f.sent(),
               juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    // The module has one input, so the second output comes from switching StereoOn.
    EXPECT_EQ (this->model.getOutputsUsed(), 2);
}

TYPED_TEST (RoyalElectroFlangerPanel, TheIconNamesTheKind)
{
    auto icon = ModuleIconView::create (TypeParam::id);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), TypeParam::name);
    // Compared with the model's own description, so the icon and the model cannot drift apart.
    EXPECT_EQ (icon->getModuleDescription(), this->model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), TypeParam::id);
    EXPECT_EQ (icon->getWidth(), 43);
    EXPECT_EQ (icon->getHeight(), 52);
}
} // namespace royal_electro_flanger_panel_test
