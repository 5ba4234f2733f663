// The Tunavox panel's edits through the floor controller of a processor with
// its window: a note button, a drag, a list choice and an arrow each become
// one undo entry in index units whose undo and redo bring back the index;
// the pop-over's pan and delay knobs bring back their values.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace widgettest;

namespace
{
using Panel = ModuleFxTunavoxSmartHarmonyViewController;
using P = TunavoxParameters::Index;
using Knob = TunavoxModuleSettingComponent::Knob;

// A Tunavox at the head of the main floor.
using TunavoxUndo = FxPanelUndoInWindow<Panel, 1802, 200, 244>;
constexpr auto dragUp = &TunavoxUndo::dragUp;
} // namespace

TEST_F (TunavoxUndo, TheIndexEditsUndoAndRedoByIndex)
{
    const struct
    {
        const char* kind;
        int parameter, steps;
        std::function<void (Panel&, Mouse&)> gesture;
        std::function<TolvexIndexKnob& (Panel&)> knob;
        int before, after;
    } cases[] {
        { "note button", P::key, 11, [] (Panel& p, Mouse& m) { m.click (*p.noteButtons[5]); },
          [] (Panel& p) -> TolvexIndexKnob& { return p.keyKnob; }, 0, 5 },
        // From the key's 5, which its single-precision steps write as 4.99999.
        { "drag", P::key, 11, [] (Panel& p, Mouse& m) { dragUp (m, p.keyKnob, 2.0f * 250.0f / 11.0f); },
          [] (Panel& p) -> TolvexIndexKnob& { return p.keyKnob; }, 5, 7 },
        { "list choice", P::scale, 17,
          [this] (Panel& p, Mouse& m) {
              m.click (p.scaleKnob);
              menus.choose (12);
          },
          [] (Panel& p) -> TolvexIndexKnob& { return p.scaleKnob; }, 0, 11 },
        { "arrow", P::harmony1Note, 16, [] (Panel& p, Mouse& m) { m.click (p.harmony1Down); },
          [] (Panel& p) -> TolvexIndexKnob& { return p.harmony1NoteKnob; }, 8, 7 },
    };
    const auto index = [] (float value, int steps) { return (int) std::round ((float) steps * value); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        const int entries = historySize();
        ASSERT_EQ (index (model->getParameter (c.parameter), c.steps), c.before);
        edit (c.gesture);
        ASSERT_EQ (historySize(), entries + 1) << "one entry";
        ASSERT_EQ (index (model->getParameter (c.parameter), c.steps), c.after);
        replay (false);
        EXPECT_EQ (index (model->getParameter (c.parameter), c.steps), c.before);
        EXPECT_EQ (c.knob (*panel).currentIndex(), c.before);
        replay (true);
        EXPECT_EQ (index (model->getParameter (c.parameter), c.steps), c.after);
        EXPECT_EQ (c.knob (*panel).currentIndex(), c.after);
    }
    EXPECT_TRUE (panel->noteButtons[7]->getToggleState()) << "the key after the last redo";
}

TEST_F (TunavoxUndo, ThePopOversPanAndDelayUndoAndRedo)
{
    for (const auto& [knob, parameter, before, after] :
         { std::tuple { Knob::harmony2Panning, (int) P::harmony2Panning, 0.5f, 0.7f },
           std::tuple { Knob::harmony1Delay, (int) P::harmony1Delay, 0.0f, 0.1f } })
    {
        SCOPED_TRACE (parameter);
        const int entries = historySize();
        edit ([knob = knob] (Panel& p, Mouse& m) {
            // A replay may keep the panel, its pop-over still open.
            if (! p.settings.isVisible())
                m.click (p.prefButton);
            dragUp (m, p.settings.getKnob (knob), knob == Knob::harmony2Panning ? 50.0f : 25.0f);
        });
        ASSERT_NEAR (model->getParameter (parameter), after, 1.0e-6f);
        ASSERT_EQ (historySize(), entries + 1) << "one entry";
        replay (false);
        EXPECT_NEAR (model->getParameter (parameter), before, 1.0e-6f);
        EXPECT_NEAR (panel->settings.getKnob (knob).getValue(), before, 1.0e-6);
        replay (true);
        EXPECT_NEAR (model->getParameter (parameter), after, 1.0e-6f);
        EXPECT_NEAR (panel->settings.getKnob (knob).getValue(), after, 1.0e-6);
    }
}
