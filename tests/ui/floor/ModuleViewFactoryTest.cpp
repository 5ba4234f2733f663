/*
 * Runs module ids through the model factory and the view factory and checks which panel comes out:
 * the module's own, or the placeholder when the id is unknown or does not fit the model. In each
 * case the panel must keep the model it was given and take its name from it. Further tests check
 * that building panels opens no extra windows and that a container passes on the messages of its
 * two lines.
 */
#include "ui/floor/ModuleFxNotAvailableViewController.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleContainerViewController.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
std::unique_ptr<ModuleViewController> panelFor (ModuleModel* model, int id, juce::ActionListener* listener = nullptr)
{
    // The factory hands over a bare pointer that the caller owns. The panel keeps the model's
    // address, so the tests create the model first and let it outlive the panel.
    return std::unique_ptr<ModuleViewController> (createNewModuleViewController (model, nullptr, id, listener));
}

bool isPlaceholder (ModuleViewController& panel)
{
    // The pointer form of dynamic_cast gives null for another type, where the reference form would
    // throw.
    return dynamic_cast<ModuleFxNotAvailableViewController*> (&panel) != nullptr;
}
} // namespace

TEST (ModuleViewFactory, EveryKindGetsItsPanelNamedAfterItsModel)
{
    for (const int id : getAllModuleIds())
    {
        // This id is in the list too, but it stands for the placeholder itself, so the checks
        // below would not hold for it.
        if (id == ModuleIds::notAvailable)
            continue;
        const auto model = createNewModuleModel (id);
        const auto panel = panelFor (model.get(), id);
        ASSERT_NE (panel, nullptr) << id;
        EXPECT_FALSE (isPlaceholder (*panel)) << id;
        EXPECT_EQ (panel->getModuleModel(), model.get()) << id;
        EXPECT_EQ (panel->getName(), juce::String (model->getName())) << id;
        EXPECT_EQ (dynamic_cast<ModuleContainerViewController*> (panel.get()) != nullptr, id == ModuleIds::container) << id;
    }
}

TEST (ModuleViewFactory, NoPanelMakesAWindowOfItsOwnUntilADialogIsAskedFor)
{
    // Over a window on screen, as in the plug-in window.
    TestWindow editor { 1080, 748 };
    auto& desktop = juce::Desktop::getInstance();
    // Both counts are taken with the editor window already up, so any rise comes from a panel.
    const int windows = desktop.getNumComponents();
    const int peers = juce::ComponentPeer::getNumPeers();
    for (const int id : getAllModuleIds())
    {
        const auto model = createNewModuleModel (id);
        const auto panel = std::unique_ptr<ModuleViewController> (createNewModuleViewController (model.get(), &editor, id, nullptr));
        editor.show (*panel, panel->getBounds());
        EXPECT_EQ (desktop.getNumComponents(), windows) << id;
        EXPECT_EQ (juce::ComponentPeer::getNumPeers(), peers) << id;
    }
}

TEST (ModuleViewFactory, UnknownIdsGiveThePlaceholder)
{
    // Several of these sit right beside ids in use: 132 follows 131, 201 follows 200, 2108 follows
    // 2107 and 2200 comes before 2201. The model factory still returns a model for them, and its
    // name is what the placeholder shows.
    for (const int id : { 132, 199, 201, 307, 1700, 2108, 2200, 9999, -1 })
    {
        const auto model = createNewModuleModel (id);
        const auto panel = panelFor (model.get(), id);
        EXPECT_TRUE (isPlaceholder (*panel)) << id;
        EXPECT_EQ (panel->getModuleModel(), model.get()) << id;
        EXPECT_EQ (panel->getName(), juce::String (model->getName())) << id;
    }
}

TEST (ModuleViewFactory, AModelOfAnotherKindGivesThePlaceholderWithThatModel)
{
    // The id and the model disagree here. A panel for 300 or for the container could not work with
    // a reverb model, so the id alone must not decide the panel.
    const auto reverb = createNewModuleModel (2000);
    for (const int id : { 300, 2201 })
    {
        const auto panel = panelFor (reverb.get(), id);
        EXPECT_TRUE (isPlaceholder (*panel)) << id;
        EXPECT_EQ (panel->getModuleModel(), reverb.get());
        EXPECT_EQ (panel->getName(), "Room Reverb");
    }
}

TEST (ModuleViewFactory, ContainerLinesPassTheirFirstInsertPointsMessagesOn)
{
    const auto model = createNewModuleModel (ModuleIds::container);
    MessageLog log;
    const auto panel = panelFor (model.get(), ModuleIds::container, &log);
    ASSERT_TRUE (panel->isContainer());
    // A container has exactly two lines, 0 and 1; the numbers on either side, -1 and 2, give null.
    for (int line = 0; line < 2; ++line)
        panel->getFloor (line)->getInsertComponent (0)->sendActionMessage ("line " + juce::String (line));
    EXPECT_EQ (log.take(), juce::StringArray ("line 0", "line 1"));
    EXPECT_EQ (panel->getFloor (2), nullptr);
    EXPECT_EQ (panel->getFloor (-1), nullptr);
    EXPECT_EQ (DragDescription::make (panel->getDragTag(), panel->getModuleId()).toString(),
               "ModuleContainerViewController moduleId:2201");
}
