/*
 * Exercises reading a container preset from a file, loading it into a container and resetting the
 * container. A preset goes through readFile, which gives null for one it can't use, then load,
 * which returns whether it was taken. The checks then look at the two lines and at text parameter
 * 0, which holds the preset's name.
 */
#include "support/plugin/FloorTestSupport.h"

#include "plugin/floor/ContainerPreset.h"
#include "plugin/floor/ModuleContainerModel.h"

#include <gtest/gtest.h>

TEST (ContainerPreset, ForeignOrUnreadablePresetsLeaveTheLinesAlone)
{
    juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto garbage = folder.getFile().getChildFile ("broken.tqorbcntr");
    // This text stops inside the element, so it is not well-formed XML; the foreign one below
    // parses but describes another module.
    garbage.replaceWithText ("<FILTER><MODULEDESC name=\"Container\"");
    const auto foreign = folder.getFile().getChildFile ("foreign.tqorbcntr");
    foreign.replaceWithText ("<FILTER><MODULEDESC name=\"Tessary Amp A\"/></FILTER>");
    EXPECT_EQ (ContainerPreset::readFile (garbage), nullptr);
    EXPECT_EQ (ContainerPreset::readFile (foreign), nullptr);
    EXPECT_EQ (ContainerPreset::readFile (folder.getFile().getChildFile ("missing.tqorbcntr")), nullptr);

    FloorModel main;
    auto* box = static_cast<ModuleContainerModel*> (main.addModule (0, FloorKinds::container, nullptr));
    main.addModule (1, FloorKinds::drive, nullptr);
    // Parsed here without readFile, which has just refused this file, so that load's own refusal
    // is tested.
    auto foreignRoot = juce::parseXML (foreign);
    EXPECT_FALSE (ContainerPreset::load (*box, foreignRoot.get(), nullptr, "foreign.tqorbcntr"));
    EXPECT_EQ (floorNames (*box->getFloor (0)), moduleName (FloorKinds::drive));
    EXPECT_EQ (box->getTextParameter (0), "Init.tqorbcntr");

    // A real container preset replaces both lines and names the container.
    FloorModel other;
    auto* source = static_cast<ModuleContainerModel*> (other.addModule (0, FloorKinds::container, nullptr));
    other.addModule (2, FloorKinds::reverb, nullptr);
    source->setParameter (ModuleContainerModel::typeParameter, 0.5f);
    const auto file = folder.getFile().getChildFile ("mine.tqorbcntr");
    file.replaceWithText (source->getFilterState()->toString());
    auto root = ContainerPreset::readFile (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (ContainerPreset::load (*box, root.get(), nullptr, "mine.tqorbcntr"));
    EXPECT_EQ (box->getFloor (0)->getModuleNum(), 0);
    EXPECT_EQ (floorNames (*box->getFloor (1)), moduleName (FloorKinds::reverb));
    EXPECT_EQ (box->getType(), ModuleContainerModel::parallel);
    EXPECT_EQ (box->getTextParameter (0), "mine.tqorbcntr");
    // A container left suspended after the load would play silence.
    EXPECT_FALSE (box->isSuspended());
    folder.getFile().deleteRecursively();
}

TEST (ContainerPreset, ResetRestoresDefaultsButKeepsTheLines)
{
    FloorModel main;
    auto* box = static_cast<ModuleContainerModel*> (main.addModule (0, FloorKinds::container, nullptr));
    main.addModule (1, FloorKinds::drive, nullptr);
    box->setParameter (ModuleContainerModel::outputVolumeParameter, 0.9f);
    box->setTextParameter (0, "Other.tqorbcntr");
    ContainerPreset::reset (*box);
    EXPECT_EQ (box->getParameter (ModuleContainerModel::outputVolumeParameter), 0.5f);
    EXPECT_EQ (box->getTextParameter (0), "Init.tqorbcntr");
    EXPECT_EQ (box->getFloor (0)->getModuleNum(), 1);
}
