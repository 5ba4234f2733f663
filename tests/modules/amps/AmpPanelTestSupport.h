#pragma once

#include "AmpTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

// An amplifier panel made by the view factory for a model of a kind, in a
// window, its messages to the floor controller recorded.
namespace amp_test
{
inline const juce::String historyWrap = "ModuleViewController addHistory oldFloorId:2 oldColumnId:3 ";

template <class Panel>
std::unique_ptr<Panel> panelFor (ModuleFrame& model, int id, juce::Component* editor = nullptr)
{
    auto* panel = createNewModuleViewController (&model, editor, id, nullptr);
    auto* typed = dynamic_cast<Panel*> (panel);
    if (typed == nullptr)
        delete panel;
    return std::unique_ptr<Panel> (typed);
}

// makeModel (kind, folder) and idOf (kind) say what the family builds.
template <class Panel, std::unique_ptr<ModuleFrame> (*makeModel) (Kind, const juce::File&), int (*idOf) (Kind)>
struct AmpPanelTest : ::testing::TestWithParam<Kind>
{
    widgettest::TestWindow window { 500, 300 };
    widgettest::Mouse mouse { window };
    widgettest::MenuCapture menus;
    std::unique_ptr<ModuleFrame> model = makeModel (GetParam(), library);
    std::unique_ptr<Panel> panel;
    std::unique_ptr<widgettest::MessageLog> log;

    void SetUp() override
    {
        widgettest::useStandInDisplay();
        panel = makePanel (*model);
        ASSERT_NE (panel, nullptr);
        panel->setFloorId (2);
        panel->setColumn (3);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        log = std::make_unique<widgettest::MessageLog> (*panel);
    }

    void TearDown() override
    {
        log.reset();
        panel.reset();
    }

    std::unique_ptr<Panel> makePanel (ModuleFrame& m, juce::Component* editor = nullptr)
    {
        return panelFor<Panel> (m, idOf (GetParam()), editor != nullptr ? editor : &window);
    }

    std::unique_ptr<ModuleFrame> makeModelWithoutCurves() { return makeModel (GetParam(), juce::File ("/nonexistent/curves")); }

    // What the panel sent to the floor controller, without the release notices of its own mouse handling.
    juce::StringArray sent()
    {
        auto messages = log->take();
        messages.removeString ("ModuleViewController mouseUp");
        return messages;
    }

    std::vector<float> parameters() const
    {
        std::vector<float> values;
        for (int i = 0; i < model->getParameterNum(); ++i)
            values.push_back (model->getParameter (i));
        return values;
    }

    // The panel on its 400 x 244 background: its name, its id, no warning, and
    // its children in order.
    void expectLayout (const std::vector<floorviewtest::ChildLayout>& children)
    {
        EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
        EXPECT_EQ (panel->getName(), juce::String (model->getName()));
        EXPECT_EQ (panel->getDataWarning(), nullptr);
        EXPECT_EQ (panel->getModuleId(), idOf (GetParam()));
        floorviewtest::expectChildLayout (*panel, children);
    }

    // Nothing that would become an undo entry went out.
    void expectNoHistorySent()
    {
        for (const auto& message : sent())
            EXPECT_FALSE (message.contains ("addHistory")) << message;
    }

    // The panel's picture, also written beside the test binary for review.
    juce::Image snapshotForReview (const juce::String& family)
    {
        auto picture = widgettest::snapshot (*panel);
        juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT)
                                        .getChildFile (family + "-panel-" + juce::String (nameOf (GetParam())) + ".png"));
        out.setPosition (0);
        out.truncate();
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
        return picture;
    }

    // The warning tops the panel, covers it whole and darkens the picture at a point.
    void expectWarningCovers (juce::Point<int> darkened)
    {
        const auto missing = makeModelWithoutCurves();
        ASSERT_FALSE (missing->areTablesLoaded());
        const auto covered = panelFor<Panel> (*missing, idOf (GetParam()));
        ASSERT_NE (covered, nullptr);
        auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
        EXPECT_EQ (top, covered->getDataWarning());
        EXPECT_EQ (top->getName(), "anchoredWarning_");
        EXPECT_EQ (top->getBounds(), covered->getLocalBounds());
        EXPECT_EQ (covered->getNumChildComponents(), panel->getNumChildComponents() + 1);
        const auto plain = widgettest::snapshot (*panel), dark = widgettest::snapshot (*covered);
        EXPECT_LT (dark.getPixelAt (darkened.x, darkened.y).getBrightness(),
                   plain.getPixelAt (darkened.x, darkened.y).getBrightness());
    }
};
} // namespace amp_test
