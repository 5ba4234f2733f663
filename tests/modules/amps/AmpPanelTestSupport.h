#pragma once

#include "AmpTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/EmbeddedImages.h"
#include "ui/widgets/FilmStrip.h"
#include "ui/widgets/MultiFrameButtons.h"

#include <typeindex>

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

// An embedded picture, as the panels load it.
inline juce::Image embeddedPicture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// An embedded picture by its name (unique across the namespaces); a null image when there is none.
inline juce::Image pictureNamed (const juce::String& name)
{
    for (const auto& image : qorbit::images::embeddedImages())
        if (name == image.name)
            return embeddedPicture (image.data, image.size);
    return {};
}

// A child of a panel: its name, bounds and class; an empty box is a hidden
// child (the live-switch overlay until a scene is edited), as is one made
// hidden (a settings pop-over).
struct TypedChild
{
    juce::String name;
    juce::Rectangle<int> bounds;
    std::type_index type;
    bool visible = true;
};

// A family's panel, made by the view factory for a model of the kind the
// test parameter names, in a window. A family says how to make the model on a
// curve folder, the kind's id and its name.
template <class Panel, class Param>
struct PanelFixture : ::testing::TestWithParam<Param>
{
    widgettest::TestWindow window { 500, 300 };
    widgettest::Mouse mouse { window };
    widgettest::MenuCapture menus;
    std::unique_ptr<ModuleFrame> model;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<widgettest::MessageLog> log;

    virtual std::unique_ptr<ModuleFrame> makeModelOn (const juce::File& folder) const = 0;
    virtual int kindId() const = 0;
    virtual std::string kindName() const = 0;
    // The size of the kind's background.
    virtual juce::Rectangle<int> panelBounds() const { return { 0, 0, 400, 244 }; }

    void SetUp() override
    {
        widgettest::useStandInDisplay();
        model = makeModelOn (library);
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
        return panelFor<Panel> (m, kindId(), editor != nullptr ? editor : &window);
    }

    std::unique_ptr<ModuleFrame> makeModelWithoutCurves() const { return makeModelOn (juce::File ("/nonexistent/curves")); }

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

    // The panel on its background: its name, its id, no warning, and its
    // children in order.
    void expectLayout (const std::vector<floorviewtest::ChildLayout>& children)
    {
        EXPECT_EQ (panel->getLocalBounds(), panelBounds());
        EXPECT_EQ (panel->getName(), juce::String (model->getName()));
        EXPECT_EQ (panel->getDataWarning(), nullptr);
        EXPECT_EQ (panel->getModuleId(), kindId());
        floorviewtest::expectChildLayout (*panel, children);
    }

    // expectLayout, and every child of its class.
    void expectTypedLayout (const std::vector<TypedChild>& children)
    {
        std::vector<floorviewtest::ChildLayout> layout;
        for (const auto& c : children)
            layout.push_back ({ c.name, c.bounds, c.visible && ! c.bounds.isEmpty() });
        expectLayout (layout);
        for (size_t i = 0; i < children.size() && i < (size_t) panel->getNumChildComponents(); ++i)
        {
            auto& child = *panel->getChildComponent ((int) i);
            EXPECT_EQ (std::type_index (typeid (child)), children[i].type) << children[i].name;
        }
    }

    // A press on the button opens the oversampling menu on it: four enabled
    // items, ids 1 to 4, the one at `ticked` ticked.
    void expectOversamplingMenu (Tolvex3StateButton& button, int ticked)
    {
        const int before = menus.count();
        mouse.click (button);
        ASSERT_EQ (menus.count(), before + 1);
        EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
        const char* texts[] { "No Oversampling", "2x Oversampling", "4x Oversampling", "8x Oversampling" };
        const auto items = menus.items();
        ASSERT_EQ (items.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (items[(size_t) i].id, i + 1);
            EXPECT_EQ (items[(size_t) i].text, texts[i]);
            EXPECT_TRUE (items[(size_t) i].enabled);
            EXPECT_EQ (items[(size_t) i].ticked, i == ticked) << "item " << i;
        }
        EXPECT_FALSE (button.getToggleState());
    }

    // Nothing that would become an undo entry went out.
    void expectNoHistorySent()
    {
        for (const auto& message : sent())
            EXPECT_FALSE (message.contains ("addHistory")) << message;
    }

    // The live-switch overlay of a scene, clicked off and on again: the
    // scene's value and OnBypass follow, the power switch shows them, and
    // nothing becomes an undo entry.
    void expectLiveSwitchTurnsTheModuleOffAndOn (juce::Button& power, int scene)
    {
        panel->showLiveSwitchEditor (scene, true);
        auto& overlaySwitch = *panel->getLiveSwitchEditor().getSwitch();
        for (const bool on : { false, true })
        {
            mouse.click (overlaySwitch);
            EXPECT_EQ (model->liveSwitches().get (scene), on);
            EXPECT_EQ (model->getParameter (0), on ? 1.0f : 0.0f);
            EXPECT_EQ (power.getToggleState(), on);
        }
        expectNoHistorySent();
    }

    // The panel's picture, also written beside the test binary for review.
    juce::Image snapshotForReview (const juce::String& family)
    {
        auto picture = widgettest::snapshot (*panel);
        juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT)
                                        .getChildFile (family + "-panel-" + juce::String (kindName()) + ".png"));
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
        const auto covered = panelFor<Panel> (*missing, kindId());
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

// The fixture for the three kinds a, b, c of a family: makeModel (kind,
// folder) and idOf (kind) say what the family builds.
template <class Panel, std::unique_ptr<ModuleFrame> (*makeModel) (Kind, const juce::File&), int (*idOf) (Kind)>
struct AmpPanelTest : PanelFixture<Panel, Kind>
{
    std::unique_ptr<ModuleFrame> makeModelOn (const juce::File& folder) const override { return makeModel (this->GetParam(), folder); }
    int kindId() const override { return idOf (this->GetParam()); }
    std::string kindName() const override { return nameOf (this->GetParam()); }
};

// The widget draws frame `frame` of the strip of `frames` frames, scaled to
// its bounds: the picture, its frame count and the frame shown.
inline void expectDrawsFrame (juce::Component& widget, const juce::Image& strip, int frames, int frame)
{
    ASSERT_TRUE (strip.isValid());
    juce::Image expected (juce::Image::ARGB, widget.getWidth(), widget.getHeight(), true);
    {
        juce::Graphics g (expected);
        FilmStrip::drawFrame (g, strip, frame, strip.getWidth(), strip.getHeight() / frames, widget.getLocalBounds(), 1.0f);
    }
    const auto drawn = widgettest::snapshot (widget);
    int differing = 0;
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            differing += drawn.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0) << widget.getName() << " frame " << frame << " of " << frames;
}
} // namespace amp_test
