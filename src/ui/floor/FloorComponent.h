#pragma once

#include "plugin/controller/ControllerInterfaces.h"
#include "ui/floor/FloorView.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An edge strip of the floor panel: while a module or an icon is dragged
// over it, it scrolls the floor 25 pixels every 50 ms toward its edge; at
// the edge it hides itself and shows the other strip.
class ViewportMoveView : public juce::Component,
                         public juce::DragAndDropTarget,
                         public juce::Timer,
                         public ViewportMoveViewInterface
{
public:
    static constexpr int stripWidth = 48;
    static constexpr int scrollIntervalMs = 50;
    static constexpr int stepsPerTick = 5;
    static constexpr int pixelsPerStep = 5;

    ViewportMoveView (juce::Viewport* viewport, bool left, const juce::String& name);

    void setImage (juce::Image& picture) { image = picture; }
    void setViewportMoveViewPair (ViewportMoveView* other) { pair = other; }

    // There is floor to scroll to on this strip's side.
    bool shouldVisible() override;
    void setStripVisible (bool visible) override { setVisible (visible); }
    void stopScrolling() override { stopTimer(); }

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails&) override {}
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void timerCallback() override;

    void paint (juce::Graphics& g) override;

private:
    juce::Image image;
    bool left;
    juce::Viewport* viewport;
    ViewportMoveView* pair = nullptr;
};

// The editor's floor panel: a horizontally scrolling viewport showing the
// main floor view, and the two edge strips.
class FloorComponent : public juce::Component
{
public:
    static constexpr int scrollBarThickness = 6;

    explicit FloorComponent (const juce::String& name);
    ~FloorComponent() override;

    FloorView* getFloorView() { return floorView.get(); }
    ViewportMoveView* getViewportMoveViewL() { return leftStrip.get(); }
    ViewportMoveView* getViewportMoveViewR() { return rightStrip.get(); }
    juce::Viewport& getViewport() { return *viewport; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<ViewportMoveView> leftStrip;
    std::unique_ptr<ViewportMoveView> rightStrip;
    // The one owner of the floor view: the viewport does not delete it.
    std::unique_ptr<FloorView> floorView;
};
