#pragma once

#include "editor/CustomSizeComponent.h"
#include "editor/EditorSettingsFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>


// The window's view scale and size: the four view sizes of the settings
// (the file menu's "View Size" items and the custom size window), the scale
// drawn on the large children, the size limits that follow the placements
// (the height is always the base height at the scale), and the host check
// the drag images follow. Message thread.
class WindowScale
{
public:
    // The window is sized; scaled are the children drawn at the scale; the
    // custom size window answers to answers.
    WindowScale (juce::AudioProcessorEditor& window, EditorSettingsFile& settingsFile, juce::ActionListener& answers,
                 std::vector<juce::Component*> scaled);
    ~WindowScale();

    // The stored view size's scale until another is chosen.
    double getViewScale() const { return viewScale; }
    // The scale last drawn on the children (1.0 at the base size).
    float getTransformSize() const { return currentTransform; }
    bool isAppleM1Host() const { return appleM1Host; }
    // The base height for the current placements.
    int baseHeight() const;

    // The stored width (held to the limits) and the base height at the
    // scale; the height is fixed.
    void openAtStoredSize();
    // Draws the children at the view scale.
    void applyTransform() { transformSize ((float) viewScale); }
    // Chooses view size 0..3; others are ignored.
    void chooseViewSize (int type);
    // Stores a new view scale and applies it: the height follows the base
    // height, the width keeps the layout width (unscaled), so a smaller size
    // narrows the window.
    void setViewScale (double scale);
    // The window follows a new module list or macro panel placement.
    void followPlacement();

    // "Customize...": a new custom size window over the window, showing the
    // four sizes.
    void openCustomSizeWindow();
    CustomSizeComponent* getCustomSizeWindow() { return customSizeComponent.get(); }
    // Takes the custom size window's answers; false for any other message.
    bool answer (const juce::String& message);

private:
    void transformSize (float scale);
    // Applies the stored view scale and adjusts the size and its limits; the
    // width becomes the layout width at the new scale.
    void resizeTransformSize (float scale, bool force, int layoutWidth);
    // APPLY: the one size of its row becomes the active size and the scale.
    void applyCustomSize (const juce::String& message);
    // CLOSE: all four sizes are stored and written, the size stays.
    void storeCustomSizes (const juce::String& message);

    juce::AudioProcessorEditor& window;
    EditorSettingsFile& settingsFile;
    EditorSettings& settings;
    juce::ActionListener& answers;
    std::vector<juce::Component*> scaled;
    std::unique_ptr<CustomSizeComponent> customSizeComponent;
    double viewScale = 1.0;
    float currentTransform = 1.0f;
    bool appleM1Host = false;
};
