#pragma once

#include "support/ui/FactoryPanelHarness.h"
#include "ui/widgets/ComboBoxCustom.h"

#include <gtest/gtest.h>

#include <memory>

// A response loader's panel as the floor builds it, shown in a test window
// on floor 1, column 4, with what it reports recorded.
template <typename Panel>
struct LoaderPanelHarness : FactoryPanelHarness<Panel>
{
    LoaderPanelHarness() : FactoryPanelHarness<Panel> (500, 300) {}

    // Null (and a test failure) when the factory gives another panel.
    Panel* open (ModuleModel& model, int moduleId) { return FactoryPanelHarness<Panel>::open (model, moduleId, 1, 4); }

    static juce::String paramChanged (const juce::String& report)
    {
        return "ModuleViewController addHistory oldFloorId:1 oldColumnId:4 ParamChanged:" + report;
    }

    static juce::String macroChanged (const juce::String& report)
    {
        return "ModuleViewController addHistory oldFloorId:1 oldColumnId:4 MacroParamIndexChanged:" + report;
    }
};

inline juce::StringArray itemTexts (const ComboBoxCustom& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getItems().getNumItems(); ++i)
        texts.add (box.getItems().getItemText (i));
    return texts;
}

// Writes a snapshot beside the test binary, for review.
inline ::testing::AssertionResult writeReviewSnapshot (const juce::Image& image, const juce::String& fileName)
{
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile (fileName));
    out.setPosition (0);
    out.truncate();
    if (! juce::PNGImageFormat().writeImageToStream (image, out))
        return ::testing::AssertionFailure() << "cannot write " << fileName;
    return ::testing::AssertionSuccess();
}
