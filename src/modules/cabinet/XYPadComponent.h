#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A handle dragged over a travel area; its horizontal and vertical positions
// (0..1, 0 at the left and top) are two parameter values, each direct or
// inverted (value = 1 - position). Listeners hear of moves asynchronously;
// each finished gesture that moved the handle broadcasts one history text
// "XYPadComponent paramName1:... oldValueX:... curValueX:... paramName2:...
// oldValueY:... curValueY:..." (parameter values, five decimals); a double
// click on the handle returns both values to their defaults.
class XYPadComponent : public juce::Component, public juce::ActionBroadcaster, private juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void xyPadValueChanged (XYPadComponent* pad) = 0;
    };

    explicit XYPadComponent (const juce::String& name);
    ~XYPadComponent() override;

    // An invalid image is ignored; the image's size becomes the handle's.
    void setHandleImage (const juce::Image& image);
    void setOverlayImage (const juce::Image& image, juce::Rectangle<int> bounds);
    void setParamNames (const juce::String& x, const juce::String& y);
    void setInvertedX (bool inverted) { invertedX = inverted; }
    void setInvertedY (bool inverted) { invertedY = inverted; }
    // The handle's top-left corner moves over this rectangle (pad pixels).
    void setTravelArea (juce::Rectangle<int> area) { travel = area; }
    juce::Rectangle<int> getTravelArea() const { return travel; }

    // From parameter values; repaints when the position changes, never notifies.
    void setValueX (float parameterValue);
    void setValueY (float parameterValue);
    float getPositionX() const { return positionX; }
    float getPositionY() const { return positionY; }
    // The parameter values of the positions.
    float getValueX() const { return valueOf (positionX, invertedX); }
    float getValueY() const { return valueOf (positionY, invertedY); }

    // Where the handle is drawn, and where a press hits it.
    juce::Rectangle<int> getHandleBounds() const;
    int getHandleWidth() const { return handleWidth; }
    int getHandleHeight() const { return handleHeight; }

    // A listener already registered is not added twice; the last added hears first.
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // Single precision, as the stored values: ceil (q x 100000) x 0.00001,
    // q the value (or 1 - value on an inverted axis).
    static float positionOf (float parameterValue, bool inverted);
    static float valueOf (float position, bool inverted) { return inverted ? 1.0f - position : position; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    void handleAsyncUpdate() override;
    // Broadcasts the history text from the remembered to the given values.
    void sendHistory (float newValueX, float newValueY);
    // Sets one axis from a parameter value; true when it moved since the last repaint.
    static bool moveTo (float& position, float& painted, float parameterValue, bool inverted);

    bool invertedX = false, invertedY = false;
    juce::Image handleImage;
    int handleWidth = 0, handleHeight = 0;
    // Parameter values a double click returns to.
    const float defaultX = 0.0f, defaultY = 0.0f;
    float positionX = 0.0f, positionY = 0.0f;
    float paintedX = 0.0f, paintedY = 0.0f;
    juce::Rectangle<int> travel;
    juce::Point<int> dragOffset;
    bool dragging = false;
    // Whether the press that the next release ends hit the handle.
    bool gestureStarted = false;
    juce::String paramName1, paramName2;
    float rememberedX = 0.0f, rememberedY = 0.0f;
    juce::Image overlayImage;
    juce::Rectangle<int> overlayBounds;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPadComponent)
};
