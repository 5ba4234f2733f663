// The Volume's panel as the view factory makes it: its children, the fader
// whose text follows the law and the maximum, the maximum buttons, the taper
// menu, the switches, the reports it records and a loaded state.
#include "../FxPanelTestSupport.h"

#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace VP = VolumeParameters;
using Panel = ModuleFxVolumeViewController;

// Opens the panel on a model, works its widgets with a simulated mouse and menu, and compares
// three results: the parameter written, the history message and the fader's text. Choices are
// stored as fractions, k / 2 for the maximum and k / 3 for the taper, while reports carry the
// plain index k. sent() empties the list as it returns it, so each check covers what happened
// since the previous call, and a step whose message is unwanted must be followed by a call that
// discards it. The fader's text depends on taper and maximum together, which is why it is asked
// again after either changes.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

struct VolumePanelTest : FactoryEffectPanelTest<Panel, ModuleFxVolumeModel, 2100>
{
    // Reads the three maximum buttons as one string in index order, so "010" means that the middle
    // one alone is lit. A comparison then catches two lit buttons as well as none.
    juce::String litMaximum()
    {
        juce::String row;
        for (int k = 0; k < 3; ++k)
            row << (panel->getMaxOutputButton (k).getToggleState() ? "1" : "0");
        return row;
    }

    // Opens the taper menu, which happens on the press; the release ends the gesture so that the
    // next press starts afresh. The caller still has to answer the menu with menus.choose().
    void pressTaper()
    {
        auto& button = panel->getTaperButton();
        mouse.press (button, Mouse::centreOf (button));
        mouse.release (button, Mouse::centreOf (button));
    }
};

using fx_test::picture;
} // namespace

TEST_F (VolumePanelTest, ChildrenAsOneTable)
{
    using namespace ButtonBinImg;
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 2100);
    EXPECT_EQ (panel->getName(), "Volume");
    EXPECT_EQ (picture (FxBackgroundBinImg::bg_fx_volume_png, FxBackgroundBinImg::bg_fx_volume_pngSize).getBounds(),
               juce::Rectangle<int> (0, 0, 100, 244));
    const auto round = picture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    ASSERT_EQ (panel->getNumChildComponents(), 8);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    // Both casts are needed: the first accepts a two-state button and the second rules out the MI
    // type, which the phase and on switches have.
    const auto plain = [&] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    // Each row gives the child, its type check, name and bounds, then its picture strip with the
    // number of frames and the frame shown. Child 3, the fader, has no such strip and is checked
    // separately below.
    fx_test::expectChildren ({
        { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "PhaseOn", { 38, 7, 28, 28 },
          picture (button_phase_black_2828_2_png, button_phase_black_2828_2_pngSize), 2, 0, true },
        { child (2), dynamic_cast<Tolvex2StateButtonMI*> (child (2)) != nullptr, "OnBypass", { 67, 7, 28, 28 },
          picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { child (4), plain (4), "MaxOutputType", { 45, 59, 20, 20 }, round, 2, 1, true },
        { child (5), plain (5), "MaxOutputType", { 45, 78, 20, 20 }, round, 2, 0, true },
        { child (6), plain (6), "MaxOutputType", { 45, 97, 20, 20 }, round, 2, 0, true },
        { child (7), dynamic_cast<Tolvex3StateButton*> (child (7)) != nullptr, "PotType", { 8, 8, 17, 17 },
          picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), 3, 0, true },
    });
    auto* fader = dynamic_cast<TolvexFaderSliderMI*> (child (3));
    ASSERT_NE (fader, nullptr);
    EXPECT_EQ (fader->getName(), "Level");
    EXPECT_EQ (fader->getBounds(), juce::Rectangle<int> (6, 48, 35, 181));
    EXPECT_DOUBLE_EQ (fader->getValue(), 1.0);
    EXPECT_DOUBLE_EQ (fader->getInterval(), 0.00001);
    // A shared radio group id makes JUCE switch the other buttons off when one is switched on, so
    // the three must agree on it.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel->getMaxOutputButton (k).getRadioGroupId(), 123);
    EXPECT_TRUE (sent().isEmpty());
}

// A maximum button writes its maximum and reports it once, and the fader's
// text follows; the lit one does nothing.
TEST_F (VolumePanelTest, MaximumButtons)
{
    auto& fader = panel->getFader();
    // The text is asked for a fixed value, so it changes with the law and maximum while the thumb
    // stays put. At the top of the travel the gain equals the maximum: x1 gives 0 dB, x4 gives 20
    // log10 (4) = 12.04 and x2 gives 6.02.
    EXPECT_EQ (fader.getTextFromValue (1.0), "0.00 dB");
    mouse.click (panel->getMaxOutputButton (2));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:MaxOutputType oldValue:0 curValue:2"));
    EXPECT_EQ (model.getParameter (VP::maxOutputType), 1.0f);
    EXPECT_EQ (litMaximum(), "001");
    EXPECT_EQ (fader.getTextFromValue (1.0), "12.04 dB");

    // Button 2 is already lit, so a second click must neither report nor switch it off.
    mouse.click (panel->getMaxOutputButton (2));
    EXPECT_TRUE (sent().isEmpty());
    mouse.click (panel->getMaxOutputButton (1));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:MaxOutputType oldValue:2 curValue:1"));
    EXPECT_EQ (model.getParameter (VP::maxOutputType), 0.5f);
    EXPECT_EQ (fader.getTextFromValue (1.0), "6.02 dB");
}

// The taper menu: the four laws, the current one ticked, opened on the
// press; a new choice writes and reports it and the fader's text follows; the
// ticked one or a dismissed menu does nothing.
TEST_F (VolumePanelTest, TheTaperMenu)
{
    auto& button = panel->getTaperButton();
    mouse.press (button, Mouse::centreOf (button));
    ASSERT_EQ (menus.count(), 1) << "open on the press";
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_FALSE (button.getToggleState()) << "never toggles";
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    const char* texts[] { "Linear", "Log", "AntiLog", "W-Taper" };
    for (int i = 0; i < 4; ++i)
    {
        // Ids start at 1 because a JUCE menu returns 0 when it is dismissed; the law is therefore
        // the id minus 1.
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, texts[i]);
        EXPECT_TRUE (items[(size_t) i].enabled);
        EXPECT_EQ (items[(size_t) i].ticked, i == 0);
    }
    // Id 4 is law 3, stored as 3 / 3 = 1.
    menus.choose (4);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:PotType oldValue:0 curValue:3"));
    EXPECT_EQ (model.getParameter (VP::potType), 1.0f);
    EXPECT_EQ (panel->getFader().getTextFromValue (0.0), "--");

    pressTaper();
    EXPECT_TRUE (menus.items()[3].ticked);
    // Choosing the ticked item and then dismissing the menu are both covered by the single empty
    // check that follows.
    menus.choose (4);
    pressTaper();
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model.getParameter (VP::potType), 1.0f);

    pressTaper();
    // Id 2 is law 1, stored as 1 / 3. At half travel the log law's gain is about 0.15022, and 20
    // log10 of that is -16.47 dB.
    menus.choose (2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:PotType oldValue:3 curValue:1"));
    EXPECT_FLOAT_EQ (model.getParameter (VP::potType), 1.0f / 3.0f);
    EXPECT_EQ (panel->getFader().getTextFromValue (0.5), "-16.47 dB");
    EXPECT_EQ (panel->getFader().getTextFromValue (0.0), "-Inf dB");
}

// The fader and the two switches write their parameters and report once.
TEST_F (VolumePanelTest, FaderAndSwitchesWriteAndReport)
{
    auto& fader = panel->getFader();
    const auto centre = Mouse::centreOf (fader);
    mouse.press (fader, centre);
    mouse.drag (fader, centre.translated (0.0f, 30.0f));
    mouse.release (fader, centre.translated (0.0f, 30.0f));
    // How far 30 pixels move the level depends on the fader's travel, so the value is read from
    // the model and reused in the expected message, printed with five decimals. Press, drag and
    // release together must give one message.
    const float dragged = model.getParameter (VP::level);
    EXPECT_LT (dragged, 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexVerticalSlider paramName:Level oldValue:1.00000 curValue:"
                                          + juce::String (dragged, 5)));
    // A double click returns the level to its default of 1.
    mouse.doubleClick (fader);
    EXPECT_EQ (model.getParameter (VP::level), 1.0f);
    // Discards the double click's messages so that the switch checks below start from an empty
    // list.
    sent();

    mouse.click (panel->getPhaseSwitch());
    EXPECT_EQ (model.getParameter (VP::phaseOn), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:PhaseOn oldValue:false curValue:true"));
    // This switch starts on, so the click writes 0 and reports true to false, the reverse of the
    // phase switch.
    mouse.click (panel->getOnSwitch());
    EXPECT_EQ (model.getParameter (VP::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_F (VolumePanelTest, RecordsItsOwnReportKindsOnly)
{
    // The first list must come back with the prefix and the second must leave nothing. The
    // rejected reports name parameters this panel does have, so the widget kind is what excludes
    // them.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "TolvexVerticalSlider paramName:Level oldValue:1.00000 curValue:0.50000",
                             "Tolvex2StateButton paramName:PhaseOn oldValue:false curValue:true",
                             "RadioButtons paramName:MaxOutputType oldValue:0 curValue:1",
                             "PopupMenuNumber paramName:PotType oldValue:0 curValue:2"},
                                { "TolvexKnob paramName:Level oldValue:0.50000 curValue:0.70000", "PopupMenuBool paramName:PhaseOn oldValue:false curValue:true" });
}

// A panel opened on a loaded state shows it, the fader's text with the
// stored law and maximum.
TEST_F (VolumePanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // Closing before the model is changed means the values can reach the widgets only through the
    // opening of the new panel.
    close();
    model.setParameter (VP::onBypass, 0.0f);
    model.setParameter (VP::potType, 2.0f / 3.0f);
    model.setParameter (VP::maxOutputType, 0.5f);
    model.setParameter (VP::level, 0.5f);
    model.setParameter (VP::phaseOn, 1.0f);
    // The last two arguments, 0 and 1, match the floor and column ids in the expected history
    // prefix.
    ASSERT_NE (open (model, 2100, 0, 1), nullptr);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    EXPECT_TRUE (panel->getPhaseSwitch().getToggleState());
    EXPECT_EQ (litMaximum(), "010");
    EXPECT_FLOAT_EQ ((float) panel->getFader().getValue(), 0.5f);
    EXPECT_EQ (panel->getFader().getTaper(), 2);
    EXPECT_EQ (panel->getFader().getMaxOutput(), 1);
    // 2 / 3 is law 2, the antilog, and 0.5 is maximum 1, or x2. Its gain at half travel is about
    // 0.84978 x 2 = 1.69956, which is 4.61 dB.
    EXPECT_EQ (panel->getFader().getTextFromValue (0.5), "4.61 dB");
    pressTaper();
    EXPECT_TRUE (menus.items()[2].ticked);
    // Dismisses the menu, so the empty check covers opening the panel and looking at the menu
    // without choosing.
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
}
