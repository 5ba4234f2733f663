// The Sweepor's panel as the view factory makes it: its children, the click
// zones of the stepped knobs, the settings pop-over's radio buttons and
// switches, the value texts, a loaded state and the data warning.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"

#include "../../../pedals/PedalTestSupport.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterViewController.h"
#include "ui/floor/ModuleIcons.h"

#include <gtest/gtest.h>

namespace sweepor_panel_test
{
using namespace widgettest;
namespace P = SweeporParameters;
using Panel = ModuleFxSweeporModulatedFilterViewController;

// The start of each report from a panel opened at floor 0, column 4, the place SetUp gives it; a
// change to those numbers in open() has to be made here too.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

struct SweeporPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    // The panel works on this model. As a member of the fixture it is destroyed before the harness
    // base class, so the panel has to be closed in TearDown, while the model still exists.
    ModuleFxSweeporModulatedFilterModel model { pedal_test::library };

    SweeporPanelTest() : FactoryPanelHarness<Panel> (420, 260) {}

    void SetUp() override
    {
        frame_test::prepare (model, 48000.0f, 256, 1);
        // A fatal failure here keeps the test body from running, so the tests can use panel
        // without checking it for null.
        ASSERT_NE (open (model, 1604, 0, 4), nullptr);
    }

    void TearDown() override { close(); }
};

// Names matter as much as places: a report carries the widget's parameter name, and the click
// zones bear the name of the knob they set. The free and the synced rate slider have the same
// bounds, so just one of them may show at a time.
TEST_F (SweeporPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 1604);
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    const struct
    {
        juce::Component* widget;
        const char* name;
        juce::Rectangle<int> bounds;
    } rows[] {
        { &panel->powerButton, "OnBypass", { 348, 8, 28, 28 } },
        { &panel->rateSlider, "LFORate", { 59, 18, 24, 141 } },
        { &panel->depthSlider, "LFODepth", { 102, 18, 24, 141 } },
        { &panel->rateSyncSlider, "LFORateSync", { 59, 18, 24, 141 } },
        { &panel->startSlider, "FilStartFreq", { 145, 18, 24, 141 } },
        { &panel->endSlider, "FilEndFreq", { 188, 18, 24, 141 } },
        { &panel->qSlider, "FilQ", { 231, 18, 24, 141 } },
        { &panel->lfoModeKnob, "LFOMode", { 78, 174, 32, 34 } },
        { &panel->filterTypeKnob, "FilType", { 184, 174, 32, 34 } },
        { &panel->mixKnob, "Mix", { 271, 30, 32, 34 } },
        { &panel->levelKnob, "Level", { 314, 30, 32, 34 } },
        { &panel->gainKnob, "DistGain", { 271, 107, 32, 34 } },
        { &panel->toneKnob, "DistTone", { 314, 107, 32, 34 } },
        { &panel->distSwitch, "DistOn", { 334, 88, 20, 20 } },
        { &panel->prePostSwitch, "DistPrePost", { 300, 157, 18, 9 } },
        { &panel->prefButton, "prefButton_", { 28, 8, 17, 17 } },
        { &panel->settings, "settingComponent_", { 0, 0, 400, 244 } },
        { panel->lfoModeZones[0].get(), "LFOMode", { 60, 178, 12, 12 } },
        { panel->lfoModeZones[4].get(), "LFOMode", { 116, 179, 12, 12 } },
        { panel->filterTypeZones[0].get(), "FilType", { 165, 176, 13, 13 } },
        { panel->filterTypeZones[3].get(), "FilType", { 222, 176, 13, 13 } },
        { &panel->settings.stereoModes[2], "StereoModeType", { 338, 60, 20, 20 } },
        { &panel->settings.oversampling[3], "Oversampling", { 245, 195, 20, 20 } },
        { &panel->settings.widthKnob, "StereoWidth", { 301, 105, 20, 20 } },
        { &panel->settings.syncSwitch, "SyncOn", { 42, 60, 20, 20 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (row.widget->getName(), row.name);
        EXPECT_EQ (row.widget->getBounds(), row.bounds);
    }
    // The state of a fresh panel: pop-over closed, sync off and therefore the free rate slider in
    // view, the zone of shape 0 lit. Building the panel must not report anything, or opening it
    // would leave entries in the undo history.
    EXPECT_FALSE (panel->settings.isVisible());
    EXPECT_FALSE (panel->rateSyncSlider.isVisible());
    EXPECT_TRUE (panel->rateSlider.isVisible());
    EXPECT_TRUE (panel->lfoModeZones[0]->getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

// A stepped knob's value runs from 0 to 1 over its steps: five shapes lie 0.25 apart, so 0.75 is
// step 3, and four filter types lie 1/3 apart, so 1/3 is step 1. A value of 2.0 lies past the last
// step and gives an empty text instead of a wrong name.
TEST_F (SweeporPanelTest, ValueTextsAsOneTable)
{
    const struct
    {
        juce::Slider* slider;
        double value;
        const char* text;
    } cases[] {
        { &panel->rateSlider, 0.0, "0.01 Hz" },        { &panel->rateSlider, 0.5, "2.01 Hz" },
        { &panel->rateSlider, 1.0, "20.00 Hz" },       { &panel->startSlider, 0.0, "100.00 Hz" },
        { &panel->startSlider, 0.5, "1000.00 Hz" },    { &panel->endSlider, 1.0, "10000.00 Hz" },
        { &panel->lfoModeKnob, 0.0, "SINE" },          { &panel->lfoModeKnob, 0.75, "RAMP UP" },
        { &panel->lfoModeKnob, 1.0, "RAMP DOWN" },     { &panel->filterTypeKnob, 1.0 / 3.0, "HIGHPASS" },
        { &panel->filterTypeKnob, 1.0, "NOTCH" },      { &panel->filterTypeKnob, 2.0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.slider->getTextFromValue (c.value), c.text) << c.value;
}

// A zone writes its step at once and reports it in the knob's steps; the
// current step's zone does nothing.
TEST_F (SweeporPanelTest, ZonesSelectAStep)
{
    // The handler is called directly, as a click on the zone that is already lit would do. It must
    // stay silent, or each repeated click would add an undo entry that changes nothing.
    panel->buttonClicked (panel->lfoModeZones[0].get());
    EXPECT_TRUE (sent().isEmpty()) << "the current step";
    // A real press and release, so the path from the mouse to the handler is covered as well as
    // the handler itself.
    mouse.press (*panel->lfoModeZones[3], Mouse::centreOf (*panel->lfoModeZones[3]));
    mouse.release (*panel->lfoModeZones[3], Mouse::centreOf (*panel->lfoModeZones[3]));
    EXPECT_EQ (model.getParameter (P::lfoMode), 0.75f);
    // The model holds 3 / 4 = 0.75 while the report says step 3. Reading sent() also empties it,
    // so each later check sees just the reports made since the last one.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:LFOMode oldValue:0 curValue:3"));
    EXPECT_EQ (panel->lfoModeKnob.currentIndex(), 3);
    EXPECT_TRUE (panel->lfoModeZones[3]->getToggleState());
    EXPECT_FALSE (panel->lfoModeZones[0]->getToggleState());

    panel->buttonClicked (panel->filterTypeZones[2].get());
    // Zone 2 of four types writes 2 / 3, a value with no exact float, hence the comparison within
    // float rounding.
    EXPECT_FLOAT_EQ (model.getParameter (P::filType), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:FilType oldValue:0 curValue:2"));
}

// The pop-over's radio buttons report once per change as menu numbers; a
// new factor starts the oversampling change.
TEST_F (SweeporPanelTest, SettingsChoicesAndSwitches)
{
    mouse.click (panel->prefButton);
    EXPECT_TRUE (panel->settings.isVisible());
    // Button 2 of three modes writes 2 / 2 = 1.0 but reports its number, 2. Setting the toggle
    // state with a synchronous notification runs the handler before the next line reads the model.
    panel->settings.stereoModes[2].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (model.getParameter (P::stereoModeType), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:StereoModeType oldValue:0 curValue:2"));

    panel->settings.oversampling[2].setToggleState (true, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model.getParameter (P::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));
    // The service passes the request on and the next block takes it up, so both are needed before
    // the state can change; a block of one sample is enough to start the fade.
    model.serviceRequests();
    float l = 0.1f, r = 0.1f;
    model.processBlock (&l, &r, 1);
    EXPECT_EQ (model.getProcessState(), ModuleFrame::fadeOutToSilence) << "the change started";

    // The sync switch changes which of the two rate sliders is shown. Its report carries false and
    // true, where the radio buttons carry numbers.
    mouse.click (panel->settings.syncSwitch);
    EXPECT_EQ (model.getParameter (P::syncOn), 1.0f);
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:SyncOn oldValue:false curValue:true"));
    mouse.click (panel->settings.closeSwitch);
    EXPECT_FALSE (panel->settings.isVisible());
}

TEST_F (SweeporPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // The values are written to the model before the panel is opened again, so the widgets can
    // have them just from reading the state, not from a click. 0.5 of three modes is button 1, and
    // 1.0 of four oversampling factors is button 3.
    model.setParameter (P::stereoModeType, 0.5f);
    model.setParameter (P::oversampling, 1.0f);
    model.setParameter (P::filType, 1.0f);
    model.setParameter (P::syncOn, 1.0f);
    model.setParameter (P::stereoWidth, 0.2f);
    ASSERT_NE (open (model, 1604, 0, 4), nullptr);
    EXPECT_TRUE (panel->settings.stereoModes[1].getToggleState()) << "PAN";
    EXPECT_FALSE (panel->settings.stereoModes[0].getToggleState());
    EXPECT_TRUE (panel->settings.oversampling[3].getToggleState()) << "8x";
    // The zones and the knob show the same parameter, so a loaded state has to reach both: zone 3
    // lit and the knob's text on the last type.
    EXPECT_TRUE (panel->filterTypeZones[3]->getToggleState());
    EXPECT_EQ (panel->filterTypeKnob.getTextFromValue (panel->filterTypeKnob.getValue()), "NOTCH");
    EXPECT_TRUE (panel->settings.syncSwitch.getToggleState());
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FLOAT_EQ ((float) panel->settings.widthKnob.getValue(), 0.2f);
}

TEST (SweeporPanel, MissingCurvesShowTheDataWarning)
{
    // A copy of the curve folder with one file taken away. The table test above expects no warning
    // with the complete library, so the two together tie the warning to the missing file.
    const auto fixtures = frame_test::curveFixtures ("distortion");
    ModuleFxSweeporModulatedFilterModel missing (fixtures.without ("missing", "HDSD1.dat"));
    Panel panel (&missing, nullptr, "Sweepor Modulated Filter");
    EXPECT_NE (panel.getDataWarning(), nullptr);
}

TEST (SweeporPanel, TheIconNamesTheKind)
{
    auto icon = ModuleIconView::create (1604);
    // The two texts read next need an icon, so a null result ends the test here. They are the same
    // name and description the model gives for id 1604.
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Sweepor Modulated Filter");
    EXPECT_EQ (icon->getModuleDescription(), "Modulated LFO Filter with Distortion.");
}
} // namespace sweepor_panel_test
