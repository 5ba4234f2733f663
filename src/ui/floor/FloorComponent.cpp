/*
 * Shows the main floor in a horizontally scrolling viewport with a strip over each end that
 * scrolls it during a drag. A drag entering a strip starts its timer, and each tick moves the
 * viewport's scroll bar until it can go no further or the drag leaves or drops. The strips keep
 * plain pointers to the viewport and to each other, while FloorComponent owns them all and links
 * them once both exist.
 */
#include "ui/floor/FloorComponent.h"

#include "ui/floor/DragDescription.h"
#include "ui/resources/DisplayBinImg.h"

ViewportMoveView::ViewportMoveView (juce::Viewport* vp, bool isLeft, const juce::String& name)
    : juce::Component (name),
      left (isLeft),
      viewport (vp)
{
    // The viewport hands its step sizes to its scroll bars at every update.
    viewport->setSingleStepSizes (pixelsPerStep, pixelsPerStep);
    setSize (stripWidth, FloorView::floorHeight);
}

bool ViewportMoveView::shouldVisible()
{
    // A floor 1200 wide in a view 870 wide can scroll to x = 330. There 1200 - 330 equals 870, so
    // the right strip has nothing left to show.
    const int x = viewport->getViewPositionX();
    if (left)
        return x > 0;
    auto* viewed = viewport->getViewedComponent();
    return viewed != nullptr && viewed->getWidth() - x > viewport->getViewWidth();
}

bool ViewportMoveView::isInterestedInDragSource (const SourceDetails& details)
{
    const auto& d = details.description;
    return (DragDescription::isIcon (d) || DragDescription::isContainerIcon (d) || DragDescription::isPanel (d))
           && DragDescription::isFromSameWindow (details, *this);
}

void ViewportMoveView::itemDragEnter (const SourceDetails&)
{
    // Scrolling away from the other end opens up floor there, so the other strip is shown as soon
    // as this one is entered.
    if (pair != nullptr)
        pair->setVisible (true);
    if (! isTimerRunning())
        startTimer (scrollIntervalMs);
}

void ViewportMoveView::itemDragExit (const SourceDetails&)
{
    if (pair != nullptr)
        pair->setVisible (true);
    stopTimer();
}

void ViewportMoveView::itemDropped (const SourceDetails&)
{
    // A drop ends the drag without an exit call, so the timer has to be stopped here as well.
    stopTimer();
}

void ViewportMoveView::timerCallback()
{
    auto& bar = viewport->getHorizontalScrollBar();
    // The call returns false when the bar could not move, which is how the end of the floor is
    // noticed.
    if (! bar.moveScrollbarInSteps (left ? -stepsPerTick : stepsPerTick, juce::sendNotificationAsync))
    {
        if (pair != nullptr)
            pair->setVisible (true);
        setVisible (false);
        stopTimer();
    }
}

void ViewportMoveView::paint (juce::Graphics& g)
{
    g.drawImage (image, 0, 0, image.getWidth(), image.getHeight(), 0, 0, image.getWidth(), image.getHeight());
}

//==============================================================================
FloorComponent::FloorComponent (const juce::String& name)
    : juce::Component (name),
      viewport (std::make_unique<juce::Viewport>()),
      floorView (std::make_unique<FloorView>())
{
    addAndMakeVisible (*viewport);
    floorView->setName ("floorView_");
    floorView->setFloorId (0);
    // False leaves ownership with floorView; otherwise the viewport would delete the floor too.
    viewport->setViewedComponent (floorView.get(), false);
    viewport->setScrollBarThickness (scrollBarThickness);
    viewport->setScrollBarsShown (false, true);

    leftStrip = std::make_unique<ViewportMoveView> (viewport.get(), true, "");
    addChildComponent (*leftStrip);
    auto leftImage = juce::ImageCache::getFromMemory (DisplayBinImg::display_move_left_gold_48542_1_png,
                                                      DisplayBinImg::display_move_left_gold_48542_1_pngSize);
    leftStrip->setImage (leftImage);
    rightStrip = std::make_unique<ViewportMoveView> (viewport.get(), false, "");
    addChildComponent (*rightStrip);
    auto rightImage = juce::ImageCache::getFromMemory (DisplayBinImg::display_move_right_gold_48542_1_png,
                                                       DisplayBinImg::display_move_right_gold_48542_1_pngSize);
    rightStrip->setImage (rightImage);
    leftStrip->setViewportMoveViewPair (rightStrip.get());
    rightStrip->setViewportMoveViewPair (leftStrip.get());

    // Setting the size runs resized(), which uses the viewport, the floor and both strips, so it
    // has to come after they are made.
    setSize (870, FloorView::floorHeight);
}

FloorComponent::~FloorComponent()
{
    // The viewport lets go of the floor before the floor is deleted.
    viewport->setViewedComponent (nullptr, false);
    floorView.reset();
    viewport.reset();
    leftStrip.reset();
    rightStrip.reset();
}

void FloorComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (35, 35, 35));
    g.setColour (juce::Colour (27, 27, 27));
    g.fillRect (0, getHeight() - 3, getWidth(), 3);
}

void FloorComponent::resized()
{
    // The extra height holds the scroll bar below the floor, so the bar covers no part of it.
    // Sizing the floor next makes it arrange its panels, and it may then grow wider than the
    // viewport.
    viewport->setBounds (0, 0, getWidth(), FloorView::floorHeight + scrollBarThickness);
    floorView->setBounds (0, 0, viewport->getWidth(), viewport->getHeight() - scrollBarThickness);
    const int bottom = floorView->getBottom();
    leftStrip->setBounds (0, 0, ViewportMoveView::stripWidth, bottom);
    rightStrip->setBounds (getWidth() - ViewportMoveView::stripWidth, 0, ViewportMoveView::stripWidth, bottom);
}
