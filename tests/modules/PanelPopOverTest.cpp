// Every real kind's settings pop-over, as the view factory makes its panel:
// a press where its opener sits closes it again, while it is open nothing of
// the face's controls shows through it, and once closed the face is as it was
// before it opened.

#include "plugin/floor/ModuleFactory.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace panel_popover_test
{
using namespace widgettest;

PanelPopOver* popOverOf (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        if (auto* popOver = dynamic_cast<PanelPopOver*> (child); popOver != nullptr && child->getBounds() == panel.getLocalBounds())
            return popOver;
    return nullptr;
}

// The face's button that opens the pop-over, found by clicking the face's
// three-state buttons in turn (menus they open are dismissed).
juce::Button* openerOf (juce::Component& panel, PanelPopOver& popOver, Mouse& mouse, MenuCapture& menus)
{
    for (auto* child : panel.getChildren())
    {
        auto* button = dynamic_cast<Tolvex3StateButton*> (child);
        if (button == nullptr || ! button->isVisible())
            continue;
        const int shown = menus.count();
        mouse.click (*button);
        pumpMessages();
        if (menus.count() > shown)
            menus.choose (0);
        if (popOver.isVisible())
            return button;
    }
    return nullptr;
}

// Every knob and slider of the face to the far end of its range, every
// switch turned over, without notices: what the face would show differently.
void turnTheFace (juce::Component& panel, juce::Button& opener)
{
    for (auto* child : panel.getChildren())
    {
        if (child->getBounds() == panel.getLocalBounds() || child == &opener)
            continue;
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            slider->setValue (slider->getValue() < 0.5 * (slider->getMinimum() + slider->getMaximum()) ? slider->getMaximum()
                                                                                                       : slider->getMinimum(),
                              juce::dontSendNotification);
        else if (auto* button = dynamic_cast<juce::Button*> (child))
            button->setToggleState (! button->getToggleState(), juce::dontSendNotification);
    }
}

// How many pixels of two pictures of one size differ.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}

TEST (PanelPopOver, EveryPopOverClosesWhereItOpensHidesTheFaceAndLeavesItAsItWas)
{
    useStandInDisplay();
    TolvexOrbit_LookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    TestWindow window { 500, 300 };
    Mouse mouse { window };
    MenuCapture menus;
    std::set<int> withPopOver;
    for (const int id : getAllModuleIds())
    {
        if (id == ModuleIds::notAvailable)
            continue;
        auto model = createNewModuleModel (id);
        SCOPED_TRACE (juce::String (id) + " " + model->getName());
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, id, nullptr));
        ASSERT_NE (panel, nullptr);
        window.show (*panel, panel->getLocalBounds());
        auto* popOver = popOverOf (*panel);
        if (popOver == nullptr)
            continue;
        withPopOver.insert (id);
        // Modules whose curves are not installed here: their warning takes the presses.
        for (auto* child : panel->getChildren())
            if (dynamic_cast<TolvexAnchoredWarning*> (child) != nullptr)
                child->setVisible (false);
        ASSERT_FALSE (popOver->isVisible());
        const juce::Point<float> away { panel->getWidth() + 20.0f, panel->getHeight() + 20.0f };
        const auto before = snapshot (*panel);
        auto* opener = openerOf (*panel, *popOver, mouse, menus);
        ASSERT_NE (opener, nullptr) << "no button of the face opens the pop-over";

        // Pressed where the opener sits, through the window's own hit test,
        // and the mouse gone: nothing of the visit stays on the face.
        mouse.click (*panel, opener->getBounds().toFloat().getCentre());
        EXPECT_FALSE (popOver->isVisible()) << "the opener's spot does not close the pop-over";
        mouse.move (*panel, away);
        pumpMessages();
        const auto after = snapshot (*panel);
        EXPECT_EQ (differingPixels (before, after), 0) << "the face is not as it was before the pop-over opened";

        mouse.click (*panel, opener->getBounds().toFloat().getCentre());
        EXPECT_TRUE (popOver->isVisible()) << "the opener does not open it again";
        const auto open = snapshot (*panel);
        turnTheFace (*panel, *opener);
        EXPECT_TRUE (samePixels (open, snapshot (*panel))) << "the face shows through the pop-over";
        panel.reset();
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    // Whirlane, Sweepor, Chordiva, Tunavox, Pitchula, the neural model
    // loader, the power amp and the drive pedals at least.
    EXPECT_GE (withPopOver.size(), 10u);
    for (const int id : { 1602, 1604 })
        EXPECT_TRUE (withPopOver.count (id) == 1) << id;
}
} // namespace panel_popover_test
