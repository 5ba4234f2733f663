#pragma once

#include "ui/floor/FloorView.h"
#include "ui/floor/ModuleViewController.h"

class ModuleContainerModel;

// The container's panel: its two lines of modules one above the other, each
// a floor of its own that the main floor view numbers, between a top and a
// bottom bar. It is as wide as its wider line.
class ModuleContainerViewController : public ModuleViewController
{
public:
    static constexpr int panelHeight = 542;
    static constexpr int firstLineTop = 27;
    static constexpr int secondLineTop = 271;

    ModuleContainerViewController (ModuleContainerModel* model, juce::Component* pluginEditor, const juce::String& name);
    ~ModuleContainerViewController() override;

    bool isContainer() const override { return true; }
    ContainerFloorView* getFloor (int line) override;
    int getFloorNum() const { return lineViews.size(); }

    bool isNeedControllerFilesArray() override { return true; }
    void setNeededControllerFilesArray (juce::Array<juce::File*>* files) override;
    void setFxListMenu (FxListMenu* menu) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void showLiveSwitchEditor (int index, bool state) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void actionListenerCallback (const juce::String& message) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    ModuleContainerModel* containerModel;
    juce::OwnedArray<ContainerFloorView> lineViews;
};
