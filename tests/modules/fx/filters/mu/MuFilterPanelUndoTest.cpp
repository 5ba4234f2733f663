// The Mu Filter panel's type click and knob drag through the floor
// controller of a processor with its window: each one undo entry; the undo
// of a type click fades back to the engine played before.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/filters/mu/ModuleFxMuFilterViewController.h"

#include <gtest/gtest.h>

#include <vector>

namespace mu_filter_panel_undo_test
{
using namespace widgettest;
namespace MF = MuFilterParameters;
using Panel = ModuleFxMuFilterViewController;
using MuFilterUndo = FxPanelUndo<Panel, 1103>;

float litType (Panel& p)
{
    for (int k = 0; k < 3; ++k)
        if (p.getTypeButton (k).getToggleState())
            return 0.5f * (float) k;
    return -1.0f;
}

TEST_F (MuFilterUndo, ATypeClickAndAKnobUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "type", MF::filterType, [] (Panel& p) { p.getTypeButton (2).setToggleState (true, juce::sendNotificationSync); },
          litType, 0.0f, 1.0f },
        { "knob", MF::ofWah (WahParameters::range),
          [] (Panel& p) {
              auto& knob = p.getKnob (1);
              knob.setCurrentHistoryValue();
              knob.setValue (0.8, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Range oldValue:0.50000 curValue:0.80000");
          },
          [] (Panel& p) { return (float) p.getKnob (1).getValue(); }, 0.5f, 0.8f },
    });
}

TEST_F (MuFilterUndo, UndoingATypeClickFadesBack)
{
    auto* mu = dynamic_cast<MuFilter*> (model);
    ASSERT_NE (mu, nullptr);
    // Played here, as a prepared floor plays it.
    mu->setSampleRate (48000.0f);
    mu->setExpectedSampleFrame (512, true);
    mu->forceCalcParams();
    std::vector<float> l (4096, 0.0f), r (4096, 0.0f);
    const auto play = [&] (int n) { mu->processBlock (l.data(), r.data(), n); };
    panel->getTypeButton (1).setToggleState (true, juce::sendNotificationSync);
    pumpMessages();
    play (4096);
    play (4096);
    ASSERT_EQ (mu->getRunningEngine(), 1);
    replay (false);
    play (64);
    EXPECT_TRUE (mu->isCrossfading());
    EXPECT_EQ (mu->getRunningEngine(), 1);
    EXPECT_EQ (mu->getTargetEngine(), 0);
    play (4096);
    play (4096);
    EXPECT_FALSE (mu->isCrossfading());
    EXPECT_EQ (mu->getRunningEngine(), 0);
}
} // namespace mu_filter_panel_undo_test
