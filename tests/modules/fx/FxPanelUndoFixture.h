#pragma once

#include "plugin/controller/FloorUndoReplay.h"
#include "support/ui/EditorWindowFixture.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/ValueTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <initializer_list>

// An effect of the kind at the head of the main floor of a processor with its
// window, its panel found in the floor view, and the undo history replayed
// through the floor controller.
template <class Panel, int moduleId>
struct FxPanelUndo : EditorWindowTest
{
    FloorController* controller = nullptr;
    ModuleModel* model = nullptr;
    Panel* panel = nullptr;

    void SetUp() override
    {
        EditorWindowTest::SetUp();
        open();
        controller = &processor().getFloorController();
        controller->actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:" + juce::String (moduleId));
        widgettest::pumpMessages();
        model = floorviewtest::must (controller->getFloorModel()).getModule (0);
        findPanel();
    }

    // The panel is made anew when the floor view rebuilds.
    void findPanel()
    {
        panel = dynamic_cast<Panel*> (floorviewtest::must (editor->getFloorComponent().getFloorView()).getModule (0, 0));
        ASSERT_NE (panel, nullptr);
    }

    // One edit of a parameter on the panel and what the panel shows of it
    // (none: only the model is checked).
    struct EditCase
    {
        const char* kind;
        int parameter;
        std::function<void (Panel&)> edit;
        std::function<float (Panel&)> shown;
        float before, after;
    };

    // Each edit makes one entry, whose undo and redo restore the model and the panel.
    void expectEachUndoesAndRedoes (std::initializer_list<EditCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.kind);
            const int entries = historySize();
            c.edit (*panel);
            widgettest::pumpMessages();
            EXPECT_EQ (historySize(), entries + 1) << "one entry";
            ASSERT_EQ (model->getParameter (c.parameter), c.after);
            replay (false);
            EXPECT_EQ (model->getParameter (c.parameter), c.before);
            if (c.shown)
            {
                EXPECT_EQ (c.shown (*panel), c.before);
            }
            replay (true);
            EXPECT_EQ (model->getParameter (c.parameter), c.after);
            if (c.shown)
            {
                EXPECT_EQ (c.shown (*panel), c.after);
            }
        }
    }

    void replay (bool forward)
    {
        auto* entry = forward ? processor().getHistory().redoXmlHistory() : processor().getHistory().undoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (forward ? FloorUndoReplay::redo (*controller, *entry) : FloorUndoReplay::undo (*controller, *entry));
        widgettest::pumpMessages();
        findPanel();
    }

    // The synced-rate knob (shown while `syncOn` is on) dragged from step
    // `from` to step `to` of its 18, as the knob reports the drag on release;
    // the undo brings the note back, model and knob, and the redo the drag.
    void expectRateSyncDragUndoneAndRedone (int syncOn, int rateSync, int from, int to)
    {
        model->setParameter (syncOn, 1.0f);
        panel->loadParameterState();
        auto& synced = panel->getRateSyncKnob();
        ASSERT_TRUE (synced.isVisible());
        synced.setValue ((double) to / 18.0, juce::sendNotificationSync);
        panel->actionListenerCallback ("TolvexKnob paramName:RateSync oldValue:" + juce::String ((double) from, 5)
                                       + " curValue:" + juce::String ((double) to, 5));
        widgettest::pumpMessages();
        const float dragged = model->getParameter (rateSync);
        ASSERT_NEAR (18.0f * dragged, (float) to, 1e-3f);

        replay (false);
        EXPECT_NEAR (18.0f * model->getParameter (rateSync), (float) from, 1e-4f);
        EXPECT_NEAR (18.0f * (float) panel->getRateSyncKnob().getValue(), (float) from, 1e-4f);
        replay (true);
        EXPECT_NEAR (model->getParameter (rateSync), dragged, 1e-6f);
    }

    // The note-value slider (shown while `syncOn` is on) at the note its
    // parameter holds, dragged up with the mouse in a window of its own (so
    // that the mouse reaches it): one entry, as the slider reports the drag in
    // steps; the undo brings the note back, model and slider, and the redo
    // the drag.
    template <class Slider>
    void expectRateSyncSliderDragUndoneAndRedone (int syncOn, int rateSync, Slider& (*sliderOf) (Panel&),
                                                  const juce::String& note)
    {
        const auto noteOf = [] (double v) { return ValueTexts::modulationNote (v); };
        model->setParameter (syncOn, 1.0f);
        panel->loadParameterState();
        ASSERT_TRUE (sliderOf (*panel).isVisible());
        ASSERT_EQ (noteOf (sliderOf (*panel).getValue()), note);

        widgettest::TestWindow window { panel->getWidth(), panel->getHeight() };
        widgettest::Mouse mouse { window };
        window.show (*panel, panel->getLocalBounds());
        auto& slider = sliderOf (*panel);
        const auto centre = widgettest::Mouse::centreOf (slider);
        const int entries = historySize();
        mouse.press (slider, centre);
        mouse.drag (slider, centre.translated (0.0f, -30.0f));
        mouse.release (slider, centre.translated (0.0f, -45.0f));
        widgettest::pumpMessages();
        EXPECT_EQ (historySize(), entries + 1) << "one entry";
        const float dragged = model->getParameter (rateSync);
        const auto draggedNote = noteOf (dragged);
        ASSERT_NE (draggedNote, note);

        replay (false);
        EXPECT_EQ (noteOf (model->getParameter (rateSync)), note);
        EXPECT_EQ (noteOf (sliderOf (*panel).getValue()), note);
        replay (true);
        EXPECT_NEAR (model->getParameter (rateSync), dragged, 1e-6f);
        EXPECT_EQ (noteOf (sliderOf (*panel).getValue()), draggedNote);
    }
};

// The same, with the panel shown in a window of its own while a gesture edits
// it (so that the mouse reaches it) and the menus it opens captured.
template <class Panel, int moduleId, int width, int height>
struct FxPanelUndoInWindow : FxPanelUndo<Panel, moduleId>
{
    widgettest::MenuCapture menus;
    widgettest::TestWindow panelWindow { width, height };
    widgettest::Mouse mouse { panelWindow };

    void edit (const std::function<void (Panel&, widgettest::Mouse&)>& gesture)
    {
        panelWindow.show (*this->panel, { 0, 0, width, height });
        gesture (*this->panel, mouse);
        widgettest::pumpMessages();
    }

    // A vertical drag of so many pixels up.
    static void dragUp (widgettest::Mouse& m, juce::Component& knob, float pixels)
    {
        const auto start = widgettest::Mouse::centreOf (knob);
        m.press (knob, start);
        m.drag (knob, start.translated (0.0f, -pixels / 2.0f));
        m.drag (knob, start.translated (0.0f, -pixels));
        m.release (knob, start.translated (0.0f, -pixels));
    }
};
