// The Chordiva panel's semitone edits through the floor controller of a
// processor with its window: a drag, a list choice and a step button each
// become one undo entry in index units whose undo and redo bring back the
// interval.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace chordiva_panel_undo_test
{
using namespace widgettest;

using Panel = ModuleFxChordivaHarmonizerViewController;
using P = ChordivaParameters::Index;

// A Chordiva at the head of the main floor.
using ChordivaUndo = FxPanelUndoInWindow<Panel, 1801, 400, 244>;
constexpr auto dragUp = &ChordivaUndo::dragUp;

TEST_F (ChordivaUndo, SemiToneEditsUndoAndRedoByIndex)
{
    const struct
    {
        const char* kind;
        int voice;
        std::function<void (Panel&, Mouse&)> gesture;
        int before, after;
    } cases[] {
        { "drag", 0, [] (Panel& p, Mouse& m) { dragUp (m, p.semiToneKnobs[0], 3.0f * 250.0f / 48.0f); }, 0, 3 },
        { "list choice", 2,
          [this] (Panel& p, Mouse& m) {
              m.click (p.semiToneKnobs[2]);
              menus.choose (30);
          },
          36, 29 },
        { "step button", 3, [] (Panel& p, Mouse& m) { m.click (p.downButtons[3]); }, 48, 47 },
    };
    const auto index = [] (float value) { return (int) std::nearbyint (48.0f * value); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        const int parameter = ChordivaParameters::semiToneOf (c.voice);
        const int entries = historySize();
        ASSERT_EQ (index (model->getParameter (parameter)), c.before);
        edit (c.gesture);
        ASSERT_EQ (historySize(), entries + 1) << "one entry";
        ASSERT_EQ (index (model->getParameter (parameter)), c.after);
        replay (false);
        EXPECT_EQ (index (model->getParameter (parameter)), c.before);
        EXPECT_EQ (panel->semiToneKnobs[(size_t) c.voice].currentIndex(), c.before);
        replay (true);
        EXPECT_EQ (index (model->getParameter (parameter)), c.after);
        EXPECT_EQ (panel->semiToneKnobs[(size_t) c.voice].currentIndex(), c.after);
    }
}
} // namespace chordiva_panel_undo_test
