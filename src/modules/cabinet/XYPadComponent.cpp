/*
 * Turns mouse drags into two positions and reports them along two separate paths. Drags and double
 * clicks trigger an asynchronous update, in which listeners read the current values from the pad;
 * a finished gesture also sends a history text from the remembered to the new values. The owner's
 * setters move the handle without taking either path, so a listener may write values back without
 * causing a loop. Positions are what is stored, and parameter values are computed from them on
 * demand, so inversion matters only at that boundary.
 */
#include "modules/cabinet/XYPadComponent.h"

#include "ui/widgets/WidgetText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Positions are kept rounded up to five decimals, in single precision.
float roundUpToFiveDecimals (float q)
{
    // For example, 0.123451 becomes 12345.1, is raised to 12346 and ends as 0.12346.
    return std::ceil (q * 100000.0f) * 0.00001f;
}

// The position a drag puts the handle at along one axis; the current one when
// the axis has no travel.
float dragPosition (int distance, int travel, float current)
{
    if (travel <= 0)
        return current;
    // A distance of 50 over a travel of 200 gives 0.25. The clamp holds the handle at the edge
    // when the mouse goes beyond the travel area.
    return std::clamp (roundUpToFiveDecimals ((float) distance / (float) travel), 0.0f, 1.0f);
}
} // namespace

XYPadComponent::XYPadComponent (const juce::String& name) : juce::Component (name)
{
    setWantsKeyboardFocus (false);
}

XYPadComponent::~XYPadComponent()
{
    // A drag may have left an update pending, and an AsyncUpdater must not be destroyed with one
    // outstanding.
    cancelPendingUpdate();
}

float XYPadComponent::positionOf (float parameterValue, bool inverted)
{
    return roundUpToFiveDecimals (inverted ? 1.0f - parameterValue : parameterValue);
}

void XYPadComponent::setHandleImage (const juce::Image& image)
{
    if (! image.isValid())
        return;
    handleImage = image;
    handleWidth = image.getWidth();
    handleHeight = image.getHeight();
}

void XYPadComponent::setOverlayImage (const juce::Image& image, juce::Rectangle<int> bounds)
{
    if (! image.isValid())
        return;
    overlayImage = image;
    overlayBounds = bounds;
}

void XYPadComponent::setParamNames (const juce::String& x, const juce::String& y)
{
    paramName1 = x;
    paramName2 = y;
}

bool XYPadComponent::moveTo (float& position, float& painted, float parameterValue, bool inverted)
{
    position = positionOf (parameterValue, inverted);
    // Exact comparison works because painted holds an earlier result of the same rounding, so an
    // unchanged parameter value gives an identical float.
    if (position == painted)
        return false;
    painted = position;
    return true;
}

void XYPadComponent::setValueX (float parameterValue)
{
    if (moveTo (positionX, paintedX, parameterValue, invertedX))
        repaint();
}

void XYPadComponent::setValueY (float parameterValue)
{
    if (moveTo (positionY, paintedY, parameterValue, invertedY))
        repaint();
}

// The travel area bounds the top-left corner only, so at position 1 the handle reaches past it by
// its own size. A travel width of 5 at position 0.5 gives 2.5, which rounds to 2; a width of 7
// gives 3.5, which rounds to 4.
juce::Rectangle<int> XYPadComponent::getHandleBounds() const
{
    // Nearest integer, exact halves to the even one (the default rounding mode).
    const int x = (int) std::nearbyint ((float) travel.getWidth() * positionX) + travel.getX();
    const int y = (int) std::nearbyint ((float) travel.getHeight() * positionY) + travel.getY();
    return { x, y, handleWidth, handleHeight };
}

void XYPadComponent::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XYPadComponent::removeListener (Listener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

void XYPadComponent::paint (juce::Graphics& g)
{
    if (handleImage.isValid())
        g.drawImageAt (handleImage, getHandleBounds().getX(), getHandleBounds().getY());
    if (overlayImage.isValid())
        g.drawImage (overlayImage, overlayBounds.toFloat());
}

void XYPadComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto handle = getHandleBounds();
    const auto mouse = e.getPosition();
    // Half-open on both axes: the handle's right and bottom edges are outside.
    if (! handle.contains (mouse))
    {
        dragging = false;
        gestureStarted = false;
        return;
    }
    // Every gesture starts from where the handle is now, so its report never
    // names a position the owner has since replaced (an undo, a scene).
    rememberedX = positionX;
    rememberedY = positionY;
    gestureStarted = true;
    // Includes the travel origin, so that mouse minus dragOffset is directly the distance
    // travelled. With the travel starting at x 10 and the handle at 60, a press at 65 stores 15;
    // dragging to 85 gives a distance of 70 and puts the handle at 80, still 5 pixels left of the
    // mouse.
    dragOffset = { mouse.x - handle.getX() + travel.getX(), mouse.y - handle.getY() + travel.getY() };
    dragging = true;
}

void XYPadComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
    {
        const auto mouse = e.getPosition();
        positionX = dragPosition (mouse.x - dragOffset.x, travel.getWidth(), positionX);
        positionY = dragPosition (mouse.y - dragOffset.y, travel.getHeight(), positionY);
        // Several drags before the message loop gets to the update are merged into one callback,
        // which sees the latest position.
        triggerAsyncUpdate();
    }
    repaint();
}

void XYPadComponent::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    // Only a press on the handle starts a gesture: a release elsewhere reports nothing.
    if (! std::exchange (gestureStarted, false))
        return;
    // A press without movement, or a drag back to the start, leaves no history entry.
    if (rememberedX == positionX && rememberedY == positionY)
        return;
    sendHistory (getValueX(), getValueY());
    rememberedX = positionX;
    rememberedY = positionY;
}

void XYPadComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! getHandleBounds().contains (e.getPosition()))
        return;

    // The comparison is made in parameter values, so on an inverted axis the default 0 matches
    // position 1.
    if (valueOf (rememberedX, invertedX) != defaultX || valueOf (rememberedY, invertedY) != defaultY)
    {
        // Sent before the remembered position changes, because sendHistory takes its old values
        // from there.
        sendHistory (defaultX, defaultY);
        rememberedX = positionOf (defaultX, invertedX);
        rememberedY = positionOf (defaultY, invertedY);
    }
    moveTo (positionX, paintedX, defaultX, invertedX);
    moveTo (positionY, paintedY, defaultY, invertedY);
    repaint();
    triggerAsyncUpdate();
}

void XYPadComponent::sendHistory (float newValueX, float newValueY)
{
    using WidgetText::fixed;
    sendActionMessage ("XYPadComponent paramName1:" + paramName1 + " oldValueX:" + fixed (valueOf (rememberedX, invertedX), 5)
                       + " curValueX:" + fixed (newValueX, 5) + " paramName2:" + paramName2
                       + " oldValueY:" + fixed (valueOf (rememberedY, invertedY), 5) + " curValueY:" + fixed (newValueY, 5));
}

void XYPadComponent::handleAsyncUpdate()
{
    // Listeners are called from the last to the first, so one that removes itself does not shift
    // those still to come. If the callback at index 2 of three removes two listeners, index 1 is
    // past the end and is skipped, and index 0 is still called.
    juce::Component::SafePointer<XYPadComponent> alive (this);
    for (int i = listeners.size(); --i >= 0;)
    {
        if (i >= listeners.size())
            continue;
        listeners.getUnchecked (i)->xyPadValueChanged (this);
        // A listener may delete the pad.
        if (alive == nullptr)
            return;
    }
}
