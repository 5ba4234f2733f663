#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drop zone that removes a module: while a panel is dragged the window
// shows it ("DROP HERE TO REMOVE MODULE!"); a panel dropped on it sends
// "IconTrashView remove floorId:<f> column:<c>". Browser icons are refused.
class IconTrashView : public juce::Component,
                      public juce::DragAndDropContainer,
                      public juce::DragAndDropTarget,
                      public juce::ActionBroadcaster
{
public:
    explicit IconTrashView (const juce::String& name);

    bool isHovered() const { return hovered; }

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    void paint (juce::Graphics& g) override;

private:
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconTrashView)
};
