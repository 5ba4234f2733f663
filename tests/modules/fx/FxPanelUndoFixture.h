#pragma once

#include "plugin/controller/FloorUndoReplay.h"
#include "support/ui/EditorWindowFixture.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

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

    void replay (bool forward)
    {
        auto* entry = forward ? processor().redoXmlHistory() : processor().undoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (forward ? FloorUndoReplay::redo (*controller, *entry) : FloorUndoReplay::undo (*controller, *entry));
        widgettest::pumpMessages();
        findPanel();
    }
};
