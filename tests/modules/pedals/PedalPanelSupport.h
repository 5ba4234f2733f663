#pragma once

#include "modules/pedals/frame/PedalPanel.h"
#include "support/modules/FrameTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

namespace pedal_test
{
// Lets the panel's meter timer run until its pop-over's meter shows `frame`,
// for a second at most.
inline void waitForMeterFrame (PedalPanel& panel, int frame)
{
    auto& meter = *panel.getSettings().getInputMeter();
    for (int i = 0; i < 200 && meter.getFrame() != frame; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        widgettest::pumpMessages();
    }
}

// The panel the view factory makes for a pedal of kind `id`; null when it
// makes no pedal panel.
inline std::unique_ptr<PedalPanel> panelFor (PedalFrame& model, int id, juce::Component* editor)
{
    auto* panel = createNewModuleViewController (&model, editor, id, nullptr);
    auto* typed = dynamic_cast<PedalPanel*> (panel);
    if (typed == nullptr)
        delete panel;
    return std::unique_ptr<PedalPanel> (typed);
}

// A kind's panel from the view factory, on the model made from `folder`,
// shown in a window at floor 0, column 2, its reports logged.
template <class Model, int id>
struct PedalPanelFixture : ::testing::Test
{
    explicit PedalPanelFixture (const juce::File& folder) : model (std::make_unique<Model> (folder)) {}

    widgettest::TestWindow window { 300, 300 };
    widgettest::Mouse mouse { window };
    std::unique_ptr<Model> model;
    std::unique_ptr<PedalPanel> panel;
    std::unique_ptr<widgettest::MessageLog> log;

    void SetUp() override
    {
        widgettest::useStandInDisplay();
        panel = panelFor (*model, id, &window);
        ASSERT_NE (panel, nullptr);
        panel->setFloorId (0);
        panel->setColumn (2);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        log = std::make_unique<widgettest::MessageLog> (*panel);
    }

    void TearDown() override
    {
        log.reset();
        panel.reset();
    }

    juce::StringArray sent() { return log->takeReports(); }
};

// A pedal with channels (ChannelPedal): its panel as above, the model
// prepared at 44.1 kHz; its channel buttons; the floor's wrap of a report.
template <class Model, int id>
struct ChannelPedalPanelFixture : PedalPanelFixture<Model, id>
{
    explicit ChannelPedalPanelFixture (const juce::File& folder) : PedalPanelFixture<Model, id> (folder)
    {
        frame_test::prepare (*this->model, 44100.0f, 64);
    }

    Tolvex2StateButton& channelButton (int k) { return this->panel->getChannelButton (k); }

    // A row with the wide pop-over on InputVolume and DryWet: a `Panel` of
    // 200 x 244 with no warning, its children in order (the pop-over the
    // eleventh), every knob back to the middle on a double-click, nothing sent.
    template <class Panel>
    void expectWideRow (const std::vector<floorviewtest::ChildLayout>& children)
    {
        auto& shown = *this->panel;
        EXPECT_NE (dynamic_cast<Panel*> (&shown), nullptr);
        EXPECT_EQ (shown.getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
        EXPECT_EQ (shown.getDataWarning(), nullptr);
        floorviewtest::expectChildLayout (shown, children);
        EXPECT_EQ (typeid (*shown.getChildComponent (10)), typeid (DistortionModuleSettingComponentWide));
        EXPECT_EQ (shown.getSettings().getKnob (0)->getName(), "InputVolume");
        EXPECT_EQ (shown.getSettings().getKnob (1)->getName(), "DryWet");
        for (int k = 0; k < shown.getNumKnobs(); ++k)
            EXPECT_EQ (shown.getKnob (k).getDoubleClickReturnValue(), 0.5) << k;
        EXPECT_TRUE (this->sent().isEmpty());
    }

    static inline const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";
};

// A model that failed to read its curves: its panel's warning lies above
// every control and the open pop-over, over the whole panel.
inline void expectTheWarningCovers (PedalFrame& failed, int id, juce::Component& editor, juce::Rectangle<int> panelBounds)
{
    ASSERT_FALSE (failed.areTablesLoaded());
    const auto covered = panelFor (failed, id, &editor);
    ASSERT_NE (covered, nullptr);
    covered->getSettings().setVisible (true);
    auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
    EXPECT_EQ (top, covered->getDataWarning());
    EXPECT_EQ (top->getBounds(), panelBounds);
}

// Each of `files` of the family's curve fixtures, made faulty in each of
// `faults` ("missing", "malformed"): the warning covers the whole panel.
template <class Model>
void expectEachFaultyFileCovers (const char* family, std::initializer_list<const char*> faults,
                                 std::initializer_list<const char*> files, int id, juce::Component& editor)
{
    const auto fixtures = frame_test::curveFixtures (family);
    for (const char* fault : faults)
        for (const char* file : files)
        {
            SCOPED_TRACE (juce::String (fault) + " " + file);
            Model failed (fixtures.without (fault, file));
            expectTheWarningCovers (failed, id, editor, { 0, 0, 200, 244 });
        }
}

// The same for a table of kinds: the row (with `id` and `make (folder)`) gives
// the kind and its model.
template <class Row>
struct PedalPanelRowFixture : ::testing::TestWithParam<Row>
{
    explicit PedalPanelRowFixture (const juce::File& folder) : model (this->GetParam().make (folder)) {}

    widgettest::TestWindow window { 300, 300 };
    widgettest::Mouse mouse { window };
    std::unique_ptr<PedalFrame> model;
    std::unique_ptr<PedalPanel> panel;
    std::unique_ptr<widgettest::MessageLog> log;

    void SetUp() override
    {
        widgettest::useStandInDisplay();
        panel = panelFor (*model, this->GetParam().id, &window);
        ASSERT_NE (panel, nullptr);
        panel->setFloorId (0);
        panel->setColumn (2);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        log = std::make_unique<widgettest::MessageLog> (*panel);
    }

    void TearDown() override
    {
        log.reset();
        panel.reset();
    }

    juce::StringArray sent() { return log->takeReports(); }
};
} // namespace pedal_test
