// The plug-in window on an X server with no window manager: opening it makes
// one top-level window, whatever panels the floor holds; a dialog's window is
// made when the dialog is shown.
#include "RunLoop.h"
#include "XServer.h"
#include "editor/PluginEditor.h"
#include "ui/floor/QOV2PresetMenuAndSave.h"
#include "modules/cabinet/ModuleFxNAMLoaderViewController.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "ui/floor/ModuleContainerViewController.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::AudioProcessorEditor> openWindow (QuorvelOneV2PluginAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    return editor;
}

template <typename Panel>
Panel* firstPanel (FloorView& floor)
{
    for (int i = 0; i < floor.getModuleNum(); ++i)
        if (auto* panel = dynamic_cast<Panel*> (floor.getModule (i)))
            return panel;
    return nullptr;
}
} // namespace

TEST (DialogWindows, FiftyOpeningsWithEveryLoaderAContainerAndAnAmpMakeOneWindowEachAndNoXError)
{
    ProcessorFixture fixture;
    auto& controller = fixture->getFloorController();
    // An amplifier, the neural, four-slot and long-response loaders, a
    // container with a loader in its upper line, put there through a window.
    // The toolkit's own windows (made once per connection) come with it.
    auto first = openWindow (*fixture);
    for (const char* message : { "InsertView insert floorId:0 column:0 moduleId:106",
                                 "InsertView insert floorId:0 column:1 moduleId:2107",
                                 "InsertView insert floorId:0 column:2 moduleId:2105",
                                 "InsertView insert floorId:0 column:3 moduleId:2106",
                                 "InsertView insert floorId:0 column:4 moduleId:2201",
                                 "InsertView insert floorId:1 column:0 moduleId:2107" })
        controller.actionListenerCallback (message);
    ASSERT_EQ (controller.getFloorModel()->getModuleNum(), 5);
    runLoop (100);
    first.reset();
    runLoop (100);
    const int before = xserver::topLevelWindows();
    ASSERT_GE (before, 0);
    auto& desktop = juce::Desktop::getInstance();
    ASSERT_EQ (desktop.getNumComponents(), 0);

    for (int round = 0; round < 50; ++round)
    {
        SCOPED_TRACE (round);
        auto editor = openWindow (*fixture);
        runLoop (round == 0 ? 300 : 20);
        auto* window = dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor*> (editor.get());
        ASSERT_NE (window, nullptr);
        ASSERT_EQ (window->getFloorComponent().getFloorView()->getModuleNum(), 5);
        EXPECT_EQ (desktop.getNumComponents(), 1);
        EXPECT_EQ (xserver::topLevelWindows(), before + 1);
        editor.reset();
        runLoop (5);
    }
    runLoop (200);
    EXPECT_EQ (xserver::topLevelWindows(), before);

    // A dialog asked for gets its window, the next one too; and they go with the window.
    auto editor = openWindow (*fixture);
    runLoop (100);
    auto* window = dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);
    auto& floor = floorviewtest::must (window->getFloorComponent().getFloorView());
    auto* loader = firstPanel<ModuleFxNAMLoaderViewController> (floor);
    auto* container = firstPanel<ModuleContainerViewController> (floor);
    ASSERT_NE (loader, nullptr);
    ASSERT_NE (container, nullptr);
    loader->buttonClicked (&loader->getLoadButton());
    runLoop (100);
    EXPECT_TRUE (loader->getFileBrowser().isShowing());
    EXPECT_EQ (desktop.getNumComponents(), 2);
    EXPECT_EQ (xserver::topLevelWindows(), before + 2);
    loader->getFileBrowser().hide();
    container->getPresetMenu().pickItem (QOV2PresetMenuAndSave::saveContainerAs);
    runLoop (100);
    EXPECT_TRUE (container->getPresetFiles().getSaveBrowser().isShowing());
    EXPECT_EQ (xserver::topLevelWindows(), before + 3);
    container->getPresetFiles().getSaveBrowser().hide();
    editor.reset();
    runLoop (200);
    EXPECT_EQ (xserver::topLevelWindows(), before);

    EXPECT_EQ (xserver::errorCount(), 0) << xserver::firstError();
}
