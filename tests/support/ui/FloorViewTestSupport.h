#pragma once

#include "plugin/floor/ModuleModel.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

#include <vector>

namespace floorviewtest
{
// A module with an on switch and two knobs; records what it calculated.
class KnobModule : public ModuleModel
{
public:
    explicit KnobModule (const char* displayName = "Knob Module")
    {
        name = displayName;
        description.category = "Other";
        allocateParameters (3);
        applyDefaultParameters();
    }

    void setParameter (int index, float value) override { storeParameter (index, value); }
    void calcParameter (int index) override { calculated.push_back (index); }
    float getDefaultParameter (int index) override { return index == 0 ? 1.0f : 0.5f; }
    const char* getParameterName (int index) override
    {
        static const char* names[] = { "OnBypass", "Gain", "Tone" };
        return index >= 0 && index < 3 ? names[index] : "";
    }
    void setExpectedSampleFrame (int n, bool) override { expectedSampleFrame = n; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

    std::vector<int> calculated;
};

// The object a lookup that may give null gave; the test stops on null.
template <typename T>
T& must (T* object)
{
    if (object == nullptr)
    {
        ADD_FAILURE() << "null where an object was expected";
        std::abort();
    }
    return *object;
}

// A panel's child as a layout table gives it: name, bounds, shown or not.
struct ChildLayout
{
    juce::String name;
    juce::Rectangle<int> bounds;
    bool visible = true;
};

// The parent's children, in order, are exactly the table's.
inline void expectChildLayout (juce::Component& parent, const std::vector<ChildLayout>& expected)
{
    ASSERT_EQ (parent.getNumChildComponents(), (int) expected.size());
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
    {
        auto* child = parent.getChildComponent (i);
        SCOPED_TRACE (i);
        EXPECT_EQ (child->getName(), expected[(size_t) i].name);
        EXPECT_EQ (child->getBounds(), expected[(size_t) i].bounds);
        EXPECT_EQ (child->isVisible(), expected[(size_t) i].visible);
    }
}

// The drag description a receiver sees for a source component.
inline juce::DragAndDropTarget::SourceDetails drag (const juce::String& description, juce::Component* source)
{
    return { description, source, {} };
}
} // namespace floorviewtest
