#pragma once

#include "ui/floor/DragDescription.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The base of every module icon in the module browser: the tile the user
// drags onto the floor to insert that module. It draws the tile, starts the
// drag and tells the floor controller that a drag is under way ("IconView
// mouseDrag" once per gesture, "IconView mouseUp" on every release); it
// accepts no drops itself. A subclass only sets the data (setIconData).
class IconView : public juce::Component,
                 public juce::DragAndDropContainer,
                 public juce::DragAndDropTarget,
                 public juce::ActionBroadcaster,
                 public juce::SettableTooltipClient
{
public:
    static constexpr int defaultWidth = 30;
    static constexpr int defaultHeight = 40;

    explicit IconView (const juce::String& name);
    ~IconView() override;

    juce::String getModuleName() const { return moduleName; }
    const juce::String& getModuleDescription() const { return moduleDescription; }
    int getModuleId() const { return moduleId; }
    const juce::String& getDragTag() const { return dragTag; }
    const juce::Image& getIconImage() const { return iconImage; }
    bool isVertical() const { return vertical; }

    // No repaint or resize: the page that arranges the icons sets the bounds.
    void setVertical (bool shouldBeVertical) { vertical = shouldBeVertical; }
    void setPluginEditorComponent (juce::Component* editor) { pluginEditor = editor; }

    bool isInterestedInDragSource (const SourceDetails&) override { return false; }
    void itemDragMove (const SourceDetails&) override {}
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails&) override {}

    // The picture's size, 30 x 40 without one.
    virtual int getIconHeight();
    virtual int getIconWidth();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

protected:
    // The subclass's data: the picture (sizes the icon), name, description,
    // module id; the tooltip is the name.
    void setIconData (const char* pngData, int pngSize, const juce::String& name, const juce::String& description,
                      int id);
    // The label of the horizontal tile (the module name unless a subclass
    // gives a text that breaks better).
    virtual juce::String getHorizontalLabel() const { return moduleName; }

    juce::Component* pluginEditor = nullptr;
    juce::Image iconImage;
    bool vertical = false;
    int moduleId = -1;
    juce::String dragTag { DragDescription::iconTag };
    juce::String moduleName { "iconView" };
    juce::String moduleDescription;
    DragGesture dragGesture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconView)
};
