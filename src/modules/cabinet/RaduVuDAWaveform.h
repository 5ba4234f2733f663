#pragma once

#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

// The long loader's picture of its staged response (after shift, trim and
// fades, before normalisation): one lane per channel of per-column peaks,
// linear or on a 60 dB scale, zoomed and scrolled by requests that the next
// paint carries out. Zoom, scroll position and scale live in the module, so
// every panel opened on it shares them. Message thread only; it reads the
// engine's staged buffers, which the message thread writes.
class Waveform : public juce::Component
{
public:
    static constexpr std::int64_t maxLength = RaduVuDA::maxLength;

    Waveform();

    // The panel's reload: the model's staged response, lengths and view settings.
    void load (ModuleFxRaduVuDAModel& model);
    // The same from plain arrays (right may be null); the view settings stay
    // the display's own until load names a model's.
    void setSamples (const float* left, const float* right, int channels, std::int64_t length);

    void requestZoomIn() { zoomInRequest = true; }
    void requestZoomOut() { zoomOutRequest = true; }
    void requestScrollLater() { scrollLaterRequest = true; }
    void requestScrollEarlier() { scrollEarlierRequest = true; }
    // Zoom 1, offset 0, requests dropped.
    void resetView();

    void paint (juce::Graphics& g) override;
    void resized() override { repaint(); }
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    float getZoom() const { return *zoom; }
    float getOffset() const { return *offset; }
    bool isDecibelView() const { return *decibel; }
    void setDecibelView (bool on) { *decibel = on; }
    float getPeak() const { return peak; }
    int getChannelCount() const { return channels; }
    std::int64_t getLength() const { return length; }
    // From the last paint: samples per column, the largest offset in widths,
    // and the column peaks of a channel (one per pixel column).
    double getSamplesPerColumn() const { return samplesPerColumn; }
    double getLargestOffset() const { return largestOffset; }
    const std::vector<float>& getColumnPeaks (int channel) const { return channel == 0 ? peaksLeft : peaksRight; }

    // The information overlay's text for an engine.
    static juce::String informationText (RaduVuDA& engine);
    // Draws it over bounds: dimmed background, white text fitted on its lines.
    static void paintInformation (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& text);

private:
    void updateView (int width);
    void columnPeaks (const float* samples, std::vector<float>& peaks, int width) const;

    const float* left = nullptr;
    const float* right = nullptr;
    int channels = 1;
    std::int64_t length = 0;
    float peak = 0.0f;

    float ownZoom = 1.0f, ownOffset = 0.0f;
    bool ownDecibel = true;
    float* zoom = &ownZoom;
    float* offset = &ownOffset;
    bool* decibel = &ownDecibel;

    bool zoomInRequest = false, zoomOutRequest = false, scrollLaterRequest = false, scrollEarlierRequest = false;
    double samplesPerColumn = 0.0, largestOffset = 0.0;
    std::vector<float> peaksLeft, peaksRight;
};
