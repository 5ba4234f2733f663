#pragma once

#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewController.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <memory>

// A module's panel as the view factory builds it, shown in a test window on
// a floor and column, with what it reports to the floor controller
// recorded. A fixture whose model is a member closes it in its TearDown,
// while the model still lives.
template <typename Panel>
struct FactoryPanelHarness
{
    widgettest::TestWindow window;
    widgettest::Mouse mouse { window };
    widgettest::MenuCapture menus;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<widgettest::MessageLog> log;

    FactoryPanelHarness (int width = 300, int height = 300) : window (width, height) { widgettest::useStandInDisplay(); }
    ~FactoryPanelHarness() { close(); }

    // Null (and a test failure) when the factory gives another panel.
    Panel* open (ModuleModel& model, int moduleId, int floor, int column)
    {
        close();
        auto* made = createNewModuleViewController (&model, &window, moduleId, nullptr);
        panel.reset (dynamic_cast<Panel*> (made));
        EXPECT_NE (panel, nullptr);
        if (panel == nullptr)
        {
            delete made;
            return nullptr;
        }
        panel->setFloorId (floor);
        panel->setColumn (column);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        log = std::make_unique<widgettest::MessageLog> (*panel);
        return panel.get();
    }

    void close()
    {
        log.reset();
        panel.reset();
    }

    // What the panel reported, without its notices of its own releases.
    juce::StringArray sent() { return log->takeReports(); }
};

// The fixture of an effect's panel: its model with both inputs used, its
// panel from the factory on floor 0 at column 1, closed while the model lives.
template <typename Panel, typename Model, int moduleId>
struct FactoryEffectPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    Model model;

    void SetUp() override
    {
        model.setInputsUsed (2);
        ASSERT_NE (this->open (model, moduleId, 0, 1), nullptr);
    }

    void TearDown() override { this->close(); }
};
