/*
 * Draws an impulse response as one vertical bar per pixel column, scaled to its peak, and composes
 * the text describing it. load borrows the samples and view settings from the model, and
 * setSamples finds the peak. Zoom and scroll requests wait as flags until paint, where updateView
 * applies them at the current width before columnPeaks reduces the samples to bars. The samples
 * are not copied, so load has to run again whenever the staged response is rebuilt.
 */
#include "modules/cabinet/RaduVuDAWaveform.h"

#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <cmath>

Waveform::Waveform()
{
    setOpaque (false);
}

void Waveform::setSamples (const float* newLeft, const float* newRight, int channelCount, std::int64_t newLength)
{
    length = std::clamp<std::int64_t> (newLength, 0, maxLength);
    if (newLeft == nullptr || length == 0)
    {
        left = right = nullptr;
        channels = 0;
        length = 0;
        peak = 0.0f;
    }
    else
    {
        left = newLeft;
        right = newRight;
        channels = channelCount;
        peak = 0.0f;
        for (std::int64_t i = 0; i < length; ++i)
        {
            // One peak serves both channels, which keeps their balance visible: with peaks of 0.5
            // and 0.25, the second lane reaches half its height in the linear view.
            peak = std::max (peak, std::abs (left[i]));
            if (channels > 1 && right != nullptr)
                peak = std::max (peak, std::abs (right[i]));
        }
    }
    repaint();
}

void Waveform::load (ModuleFxRaduVuDAModel& model)
{
    // Zoom, offset and the decibel switch stay in the model and are reached through pointers, so
    // load must come before resetView or any painting of samples.
    zoom = &model.viewZoom;
    offset = &model.viewOffset;
    decibel = &model.decibelView;
    const auto& facts = model.getFacts();
    // For a mono file both calls return the same samples; the channel count is what tells mono
    // from stereo. With no file the trimmed length is 0, which clears the display.
    setSamples (model.getStagedResponse (0), model.getStagedResponse (1), facts.fileChannels, facts.trimmedLength);
    if (auto* parent = getParentComponent())
        parent->repaint();
}

void Waveform::resetView()
{
    *zoom = 1.0f;
    *offset = 0.0f;
    // Drops requests still waiting, which would otherwise alter the fresh view at the next paint.
    zoomInRequest = zoomOutRequest = scrollLaterRequest = scrollEarlierRequest = false;
    repaint();
}

void Waveform::updateView (int width)
{
    // Samples per column with the whole response in view; zoom is the fraction of it shown, so
    // 48000 samples on 480 columns give 100, or 50 at zoom 0.5.
    const double spp = (double) length / (double) width;
    if (zoomInRequest)
    {
        if (spp * (double) *zoom > 0.25)
            *zoom /= 2.0f;
        zoomInRequest = false;
    }
    if (zoomOutRequest)
    {
        *zoom = std::min (1.0f, 2.0f * *zoom);
        zoomOutRequest = false;
    }
    // A halving may overshoot the limit of four columns per sample, hence the floor. This follows
    // the zoom requests because the scroll range depends on the new scale.
    samplesPerColumn = std::max (0.25, spp * (double) *zoom);
    // Offsets count display widths: 48000 samples at 50 per column fill 960 columns, two widths of
    // 480, so the largest offset is 1.
    largestOffset = (double) length / samplesPerColumn / (double) width - 1.0;
    if (*zoom < 1.0f)
    {
        // A scroll moves a quarter of the display; any overshoot is clamped below. At full view
        // the requests are discarded.
        if (scrollLaterRequest && (double) *offset < largestOffset)
            *offset += 0.25f;
        if (scrollEarlierRequest && *offset > 0.0f)
            *offset -= 0.25f;
    }
    scrollLaterRequest = scrollEarlierRequest = false;
    // Negative when the whole response is narrower than the display: it is
    // then drawn at the right end.
    *offset = (float) std::min (largestOffset, std::max (0.0, (double) *offset));
}

void Waveform::columnPeaks (const float* samples, std::vector<float>& peaks, int width) const
{
    // One entry per pixel column, whatever the width.
    peaks.assign ((size_t) width, 0.0f);
    const auto firstColumn = (std::int64_t) ((double) *offset * (double) width);
    // Below one sample per column the span is 0, and the column shows just its first sample, so
    // neighbouring columns repeat it.
    const auto span = (std::int64_t) samplesPerColumn;
    for (int i = 0; i < width; ++i)
    {
        const auto first = (std::int64_t) ((double) (i + firstColumn) * samplesPerColumn);
        // Columns outside the response stay at zero. A response of 100 samples on 800 columns
        // fills 400 at the 0.25 floor; its offset of -0.5 makes the first column -400, leaving the
        // left half empty.
        if (first < 0 || first >= length)
            continue;
        const auto last = std::min (first + span, length);
        float p = std::abs (samples[first]);
        for (auto k = first + 1; k < last; ++k)
            p = std::max (p, std::abs (samples[k]));
        peaks[(size_t) i] = p;
    }
}

void Waveform::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    const int width = getWidth();
    if (left == nullptr || width <= 0)
        return;

    updateView (width);
    columnPeaks (left, peaksLeft, width);
    // Tests the channel count as well as the pointer, since a mono file's right pointer is not
    // null.
    if (channels >= 2 && right != nullptr)
        columnPeaks (right, peaksRight, width);
    else
        peaksRight.clear();

    // A silent response has peak 0; a factor of 1 avoids dividing by it.
    const float u = peak > 0.0f ? 1.0f / peak : 1.0f;
    const float lane = channels >= 2 ? (float) getHeight() / 2.0f : (float) getHeight();
    g.setColour (juce::Colours::white);
    const auto drawLane = [&] (const std::vector<float>& peaks, float laneTop) {
        for (int i = 0; i < (int) peaks.size(); ++i)
        {
            const float p = peaks[(size_t) i] * u;
            float top;
            if (*decibel)
            {
                // The decibel lane spans 60 dB, and the floor also keeps log10 away from 0. Half
                // the peak is about -6 dB, so in a lane 120 pixels high its bar starts 12 pixels
                // down.
                const float d = p < 0.001f ? -60.0f : 20.0f * std::log10 (p);
                top = (float) StateXml::nearest ((double) (-(d * lane / 60.0f)));
            }
            else
            {
                top = (1.0f - p) * lane;
            }
            g.drawVerticalLine (i, laneTop + top, laneTop + lane);
        }
    };
    drawLane (peaksLeft, 0.0f);
    if (! peaksRight.empty())
        drawLane (peaksRight, lane);
}

// The mouse handlers pass events to the parent in its own coordinates, so it can treat presses on
// the waveform as its own.
void Waveform::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (e.getEventRelativeTo (parent));
}

void Waveform::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void Waveform::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

juce::String Waveform::informationText (RaduVuDA& engine)
{
    // A rate of 0, as when no file is loaded, gives 0 seconds instead of a division by zero.
    const auto seconds = [] (double samples, double rate) { return juce::String (rate > 0.0 ? samples / rate : 0.0, 3); };
    const auto& facts = engine.getFacts();
    const auto trimmed = (double) facts.trimmedLength;
    const double engineRate = facts.engineSampleRate;
    // Fade ratios are fractions of the trimmed length, so 0.25 of 48000 samples is 12000, timed at
    // the engine rate.
    const double fadeIn = (double) engine.getFadeInRatio() * trimmed;
    const double fadeOut = (double) engine.getFadeOutRatio() * trimmed;

    juce::String text = engine.getFilePath();
    text << "\nEngine SampleRate: " << juce::String (engine.getSampleRate());
    if (engine.getEngineType() > 0)
        text << ", Processed at: " << facts.engineSampleRate;
    text << "\nIR SampleRate: " << facts.fileSampleRate;
    if (engine.isResampleOn())
        text << ", Resampled to: " << facts.engineSampleRate;
    text << "\nIR Channel: " << facts.fileChannels;
    // The source length is timed at the file's rate and the trimmed length at the engine's, since
    // conversion changes the sample count.
    text << "\nIR Length: " << juce::String (facts.sourceLength) << " ("
         << seconds ((double) facts.sourceLength, facts.fileSampleRate) << " s)"
         << ", IR Resampled Length: " << juce::String (facts.trimmedLength) << " (" << seconds (trimmed, engineRate) << " s)";
    text << "\nIR Fade In: " << juce::String ((std::int64_t) std::floor (fadeIn)) << " (" << seconds (fadeIn, engineRate) << " s)"
         << ", IR Fade Out: " << juce::String ((std::int64_t) std::floor (fadeOut)) << " (" << seconds (fadeOut, engineRate) << " s)";
    text << "\nIR Processed: " << juce::String (facts.processedLength);
    return text;
}

void Waveform::paintInformation (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& text)
{
    // Half-transparent black keeps the drawing beneath visible while setting off the text.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (bounds);
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    g.setFont (10.0f);
    g.drawFittedText (text, bounds, juce::Justification::centred, 1, 0.0f);
}
