// A slider of each equalizer panel through the floor controller of a
// processor with its window: the report becomes one undo entry whose undo
// and redo restore the parameter and the slider.
#include "../FxPanelUndoFixture.h"

#include "modules/fx/equalizers/EqualizerPanels.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
template <class Panel, int id>
struct EqualizerUndo : FxPanelUndo<Panel, id>
{
    // The slider of the parameter moved to value as a drag does: the report
    // on release.
    void drag (ReportingSlider& slider, int parameter, float value)
    {
        slider.setCurrentHistoryValue();
        slider.setValue (value, juce::sendNotificationSync);
        this->panel->actionListenerCallback ("TolvexVerticalSlider paramName:"
                                             + juce::String (this->model->getParameterName (parameter))
                                             + " oldValue:0.50000 curValue:" + juce::String (value, 5));
        pumpMessages();
    }

    void expectUndoAndRedo (const std::function<ReportingSlider&()>& slider, int parameter, float value)
    {
        const int entries = this->historySize();
        drag (slider(), parameter, value);
        EXPECT_EQ (this->historySize(), entries + 1) << "one entry";
        EXPECT_EQ (this->model->getParameter (parameter), value);
        this->replay (false);
        EXPECT_EQ (this->model->getParameter (parameter), 0.5f);
        EXPECT_EQ ((float) slider().getValue(), 0.5f);
        this->replay (true);
        EXPECT_EQ (this->model->getParameter (parameter), value);
        EXPECT_EQ ((float) slider().getValue(), value);
    }
};

using GuitarUndo = EqualizerUndo<SevenBandEqPanel, 1000>;
using DecaplexUndo = EqualizerUndo<DecaplexEqPanel, 1003>;
} // namespace

TEST_F (GuitarUndo, ABandSlidersDragUndoesAndRedoes)
{
    expectUndoAndRedo ([this] () -> ReportingSlider& { return panel->getBandSlider (5); }, 6, 0.8125f);
}

TEST_F (DecaplexUndo, ABandSlidersDragUndoesAndRedoes)
{
    expectUndoAndRedo ([this] () -> ReportingSlider& { return panel->getSlider (3); }, 4, 0.25f);
}
