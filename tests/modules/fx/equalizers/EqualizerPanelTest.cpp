// The equalizers' panels as the view factory makes them: the children as
// one table per panel, the layout, the reports, and the Decaplex handles
// that follow the module's on switch.
#include "../FxPanelTestSupport.h"

#include "modules/fx/equalizers/EqualizerPanels.h"
#include "support/modules/FrameTestSupport.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

#include <set>

using namespace widgettest;
using fx_test::showsFrame;
using fx_test::showsHandle;

namespace
{
// The prefix of an undo report from a panel at floor 0, column 2. These are the numbers openKind
// passes to open, so the two must change together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

// The layout check: every child inside the panel, no two interactive
// children overlapping but for the pairs allowed (by name).
void expectLayout (ModuleViewController& panel, std::set<std::pair<juce::String, juce::String>> allowed = {})
{
    // The live switch editor has to fit the panel like the rest, but it is left out of the overlap
    // check because it is laid over the other children. Hidden children are left out as well.
    std::vector<juce::Component*> widgets;
    for (auto* child : panel.getChildren())
    {
        EXPECT_TRUE (panel.getLocalBounds().contains (child->getBounds())) << child->getName();
        if (child != &panel.getLiveSwitchEditor() && child->isVisible())
            widgets.push_back (child);
    }
    // Rectangles that merely share an edge do not intersect: the seven-band switch ends at y 32,
    // exactly where the sliders begin, and passes.
    for (size_t i = 0; i < widgets.size(); ++i)
        for (size_t j = i + 1; j < widgets.size(); ++j)
            if (widgets[i]->getBounds().intersects (widgets[j]->getBounds()))
            {
                // The pair is looked up with the earlier child first, so an allowed pair must be
                // entered in child order. With the default empty set, an overlap fails.
                EXPECT_EQ (allowed.count ({ widgets[i]->getName(), widgets[j]->getName() }), 1u)
                    << widgets[i]->getName() << " and " << widgets[j]->getName();
            }
}

// Joins the panel harness to a real model of the kind under test. The base depends on the template
// parameter, which is why its open is reached through this.
template <class Panel>
struct EqualizerPanel : FactoryPanelHarness<Panel>
{
    // The panel is opened on this model by reference. As a member of the derived struct it is
    // destroyed before the harness base, so the fixtures call close in TearDown, while the model
    // still exists.
    std::unique_ptr<ModuleModel> model;

    // A window wide enough for the widest panel (400).
    EqualizerPanel() : FactoryPanelHarness<Panel> (420, 260) {}

    // The model is prepared before the panel is opened on it. A failed ASSERT only leaves this
    // function, but as it is the last step of SetUp, GoogleTest then skips the test body.
    void openKind (int id)
    {
        model = createNewModuleModel (id);
        frame_test::prepare (*model, 48000.0f, 256, 1);
        ASSERT_NE (this->open (*model, id, 0, 2), nullptr);
    }
};

// The parameter is the module id, so the tests below run once for each of the three seven-band
// kinds against the same panel class.
struct SevenBandPanelTest : ::testing::TestWithParam<int>, EqualizerPanel<SevenBandEqPanel>
{
    void SetUp() override { openKind (GetParam()); }
    void TearDown() override { close(); }
};

struct DecaplexPanelTest : ::testing::Test, EqualizerPanel<DecaplexEqPanel>
{
    // The two handle pictures that the tests compare with. Members are built after the bases, so
    // the harness already exists when they are loaded.
    const juce::Image lit = ModulePanel::embedded (SliderBinImg::slider_rect_decaplex_on_1226_1_png,
                                                   SliderBinImg::slider_rect_decaplex_on_1226_1_pngSize);
    const juce::Image dark = ModulePanel::embedded (SliderBinImg::slider_rect_decaplex_off_1226_1_png,
                                                    SliderBinImg::slider_rect_decaplex_off_1226_1_pngSize);

    void SetUp() override { openKind (1003); }
    void TearDown() override { close(); }

    // Every handle shows the picture.
    ::testing::AssertionResult handlesShow (const juce::Image& handle)
    {
        // Ten bands and the output level. The first mismatch is returned as it is, which keeps its
        // message for the failing expectation.
        for (int k = 0; k < 11; ++k)
            if (auto result = showsHandle (panel->getSlider (k), handle); ! result)
                return result;
        return ::testing::AssertionSuccess();
    }
};
} // namespace

TEST_P (SevenBandPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getName(), juce::String (model->getName()));
    EXPECT_EQ (panel->getModuleId(), GetParam());
    // All three looks are checked in every run, whatever the id: a background of another size
    // would not fit the fixed panel bounds.
    for (const auto& look : { SevenBandEqPanel::guitarLook(), SevenBandEqPanel::bassLook(), SevenBandEqPanel::wideLook() })
        EXPECT_EQ (look.background.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));

    const auto onStrip = ModulePanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto knob = ModulePanel::embedded (KnobBinImg::knob_blackwalrus_4048_101_png, KnobBinImg::knob_blackwalrus_4048_101_pngSize);
    const auto handle = ModulePanel::embedded (SliderBinImg::slider_round_white_1919_1_png, SliderBinImg::slider_round_white_1919_1_pngSize);
    // The live switch editor, the on switch, seven sliders and the level knob, in that order:
    // indices 0, 1, 2 to 8 and 9. The lookups below rely on it.
    ASSERT_EQ (panel->getNumChildComponents(), 10);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    // The two numbers after the picture are the strip's frames and the one shown: frame 50 of 101
    // is the knob's middle, as its default of 0.5 requires.
    fx_test::expectChildren ({
        { panel->getChildComponent (1), dynamic_cast<Tolvex2StateButtonMI*> (panel->getChildComponent (1)) != nullptr,
          "OnBypass", { 167, 4, 28, 28 }, onStrip, 2, 1, true },
        { panel->getChildComponent (9), dynamic_cast<TolvexKnobGEQMI*> (panel->getChildComponent (9)) != nullptr, "Level",
          { 147, 182, 40, 48 }, knob, 101, 50, true },
    });
    for (int band = 0; band < 7; ++band)
    {
        auto* child = panel->getChildComponent (2 + band);
        SCOPED_TRACE (band);
        ASSERT_EQ (child, &panel->getBandSlider (band));
        // Parameter 0 is the switch, so slider 0 belongs to parameter 1 and slider 6 to parameter
        // 7. The level follows as 8.
        EXPECT_EQ (child->getName(), juce::String (model->getParameterName (1 + band)));
        // A step of 20 with a width of 19 leaves one pixel between neighbours. The last slider
        // runs from x 159 to 178.
        EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (39 + 20 * band, 32, 19, 98));
        EXPECT_TRUE (showsHandle (panel->getBandSlider (band), handle));
    }
    // Both show 30 v - 15 dB.
    EXPECT_EQ (panel->getBandSlider (0).getTextFromValue (1.0), "15 dB");
    // 30 * 0.25 - 15 is -7.5. Only the start is compared, which leaves the rest of the text open.
    EXPECT_TRUE (panel->getLevelKnob().getTextFromValue (0.25).startsWith ("-7.5"));
    // The on switch sits above the seventh slider's top.
    expectLayout (*panel);
    // Building the panel and setting its widgets to the model's values must not look like an edit.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (SevenBandPanelTest, ASliderDragReportsOnceAndADoubleClickReturnsFlat)
{
    auto& slider = panel->getBandSlider (2);
    const auto centre = Mouse::centreOf (slider);
    mouse.press (slider, centre);
    // Upwards is negative y, so the value rises. Two moves are made to show that the model follows
    // during the drag while the report waits for the release.
    mouse.drag (slider, centre.translated (0.0f, -15.0f));
    mouse.drag (slider, centre.translated (0.0f, -30.0f));
    EXPECT_TRUE (sent().isEmpty()) << "nothing while dragging";
    EXPECT_GT (model->getParameter (3), 0.5f);
    mouse.release (slider, centre.translated (0.0f, -30.0f));
    const juce::String name (model->getParameterName (3));
    // The new value is taken from the model and printed with five decimals, so the test does not
    // depend on how many pixels make up the slider's range.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexVerticalSlider paramName:" + name
                                          + " oldValue:0.50000 curValue:" + juce::String (model->getParameter (3), 5)));

    mouse.doubleClick (slider);
    EXPECT_EQ (model->getParameter (3), 0.5f);
    // sent() gives only what arrived since it was last called. The drag's report was taken above,
    // so this one belongs to the double click.
    EXPECT_EQ (sent().size(), 1);

    auto& level = panel->getLevelKnob();
    mouse.press (level, Mouse::centreOf (level));
    mouse.drag (level, Mouse::centreOf (level).translated (0.0f, 20.0f));
    mouse.release (level, Mouse::centreOf (level).translated (0.0f, 20.0f));
    const auto reports = sent();
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:Level oldValue:0.50000")) << reports[0];
    // Downwards lowers the knob. The report was compared only up to its old value, so the
    // direction is checked on the model.
    EXPECT_LT (model->getParameter (8), 0.5f);
}

TEST_P (SevenBandPanelTest, LoadingAStateAndAutomationShowTheModel)
{
    model->setParameter (0, 0.0f);
    model->setParameter (5, 0.8f);
    model->setParameter (8, 0.2f);
    // The macro index is set on the model alone. The slider must pick it up from
    // loadParameterState, or the automation below would not find it.
    model->setMacroParameterIndex (5, 10);
    panel->loadParameterState();
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getBandSlider (4).getValue(), 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->getLevelKnob().getValue(), 0.2f);
    EXPECT_EQ (panel->getBandSlider (4).macroParameterIndex, 10);

    model->setParameterAutomated (10, 0.1f);
    // Changed behind the panel's back: the knob should go on showing 0.2, because automation of
    // macro 10 refreshes only what is assigned to that macro.
    model->setParameter (8, 0.9f);
    // The model and the panel are told separately. The first call changes the parameter, this one
    // moves the widget, and neither may send a report.
    panel->setParameterAutomated (10, 0.1f);
    EXPECT_FLOAT_EQ ((float) panel->getBandSlider (4).getValue(), 0.1f);
    EXPECT_FLOAT_EQ ((float) panel->getLevelKnob().getValue(), 0.2f) << "not on a macro";
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (SevenBandPanelTest, TheIconNamesAndSizesTheKind)
{
    // The icon is made from the id alone, so its name and description are compared with those of
    // the model of the same id.
    auto icon = ModuleIconView::create (GetParam());
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), juce::String (model->getName()));
    EXPECT_EQ (icon->getModuleDescription(), model->getDescription().descriptiveName);
    EXPECT_EQ (icon->getWidth(), 43);
}

// The id becomes the end of the test name, as in ChildrenAsOneTable/1000. GoogleTest needs these
// endings to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P (Kinds, SevenBandPanelTest, ::testing::Values (1000, 1001, 1002),
                          [] (const auto& kind) { return std::to_string (kind.param); });

TEST_F (DecaplexPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 1003);
    const auto onStrip = ModulePanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    // The live switch editor, the on switch and eleven sliders, so slider k is child 2 + k and
    // shows parameter 1 + k.
    ASSERT_EQ (panel->getNumChildComponents(), 13);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    fx_test::expectChildren ({ { panel->getChildComponent (1), panel->getChildComponent (1) == &panel->getOnSwitch(),
                                 "OnBypass", { 367, 7, 28, 28 }, onStrip, 2, 1, true } });
    for (int k = 0; k < 11; ++k)
    {
        auto* child = panel->getChildComponent (2 + k);
        SCOPED_TRACE (k);
        ASSERT_EQ (child, &panel->getSlider (k));
        EXPECT_EQ (child->getName(), juce::String (model->getParameterName (1 + k)));
        // The output slider's 354 continues the bands' step of 32, as 34 + 32 * 10. It ends at x
        // 366, one pixel left of the switch.
        EXPECT_EQ (child->getBounds(), k < 10 ? juce::Rectangle<int> (34 + 32 * k, 74, 12, 97) : juce::Rectangle<int> (354, 74, 12, 97));
    }
    EXPECT_TRUE (handlesShow (lit));
    // 24 v - 12 dB.
    EXPECT_TRUE (panel->getSlider (10).getTextFromValue (0.0).startsWith ("-12")) << panel->getSlider (10).getTextFromValue (0.0);
    expectLayout (*panel);
    EXPECT_TRUE (sent().isEmpty());
}

// The handles are lit exactly while the module is on: after the on switch,
// the live switch, automation of a macro (0.7 is on, 0.3 off) and a loaded
// state, with no undo entry of their own.
TEST_F (DecaplexPanelTest, TheHandlesFollowTheOnSwitch)
{
    // The module starts switched on, so this click turns it off and the handles have to change
    // with it.
    mouse.click (panel->getOnSwitch());
    EXPECT_EQ (model->getParameter (0), 0.0f);
    EXPECT_TRUE (handlesShow (dark));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));

    // The editor is shown first so that its own switch can be clicked. The click turns the module
    // back on by a route other than the panel's switch.
    panel->showLiveSwitchEditor (4, false);
    mouse.click (*panel->getLiveSwitchEditor().getSwitch());
    EXPECT_EQ (model->getParameter (0), 1.0f);
    EXPECT_TRUE (handlesShow (lit));
    panel->hideLiveSwitchEditor();

    model->setMacroParameterIndex (0, 3);
    // Off comes first because the module is on at this point, so both steps change the picture.
    // The pairs hold pointers to the fixture's images.
    for (auto [value, handle] : { std::pair { 0.3f, &dark }, std::pair { 0.7f, &lit } })
    {
        model->setParameterAutomated (3, value);
        panel->setParameterAutomated (3, value);
        // The model keeps the automated value as it is, 0.3 or 0.7. Only the switch and the
        // handles reduce it to on or off, at 0.5.
        EXPECT_EQ (model->getParameter (0), value);
        EXPECT_EQ (panel->getOnSwitch().getToggleState(), value > 0.5f);
        EXPECT_TRUE (handlesShow (*handle)) << value;
    }

    model->setParameter (0, 0.0f);
    panel->loadParameterState();
    EXPECT_TRUE (handlesShow (dark));
    // The click's own report was taken above, so these are the messages of the later steps. Others
    // may be among them, but none that would add an undo entry.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

TEST_F (DecaplexPanelTest, ASliderDragReportsOnce)
{
    // Slider 10 is the output level, parameter 11. The drag goes down, so the value must fall
    // below its default.
    auto& slider = panel->getSlider (10);
    const auto centre = Mouse::centreOf (slider);
    mouse.press (slider, centre);
    mouse.drag (slider, centre.translated (0.0f, 25.0f));
    mouse.release (slider, centre.translated (0.0f, 25.0f));
    EXPECT_LT (model->getParameter (11), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexVerticalSlider paramName:OutputLevel oldValue:0.50000 curValue:"
                                          + juce::String (model->getParameter (11), 5)));
    // Moving a slider must not disturb the lit handles, which depend on the switch alone.
    EXPECT_TRUE (handlesShow (lit));
}

TEST_F (DecaplexPanelTest, TheIconIsTheRackUnit)
{
    auto icon = ModuleIconView::create (1003);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), juce::String ("Decaplex Graphic Equalizer"));
    // About twice the 43 pixels of the seven-band icons.
    EXPECT_EQ (icon->getWidth(), 85);
}
