/*
 * Drives a Waveform by the cycle its callers use: give it samples, request a change of view,
 * paint, then read the result back. Zoom and scroll requests are checked after a paint, so the
 * tests paint between requests. Views are measured in getters, peaks per pixel column, and drawn
 * pixels in a snapshot. The last test fills the waveform from a model loaded from a real WAV file,
 * and also checks the zoom handed back to that model and the information text.
 */
#include "modules/cabinet/RaduVuDAWaveform.h"

#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Paints into a throwaway image, because only the state the paint leaves in the waveform matters
// here. The size is kept to at least 1 by 1, since JUCE cannot draw into an image without pixels.
void paintOnce (Waveform& waveform)
{
    juce::Image image (juce::Image::ARGB, std::max (1, waveform.getWidth()), std::max (1, waveform.getHeight()), true);
    juce::Graphics g (image);
    waveform.paint (g);
}
} // namespace

TEST (Waveform, ZoomAndScrollOverALongResponse)
{
    // 286000 samples over 286 columns give a round 1000 samples per column at zoom 1.
    std::vector<float> samples (286000, 0.5f);
    Waveform waveform;
    waveform.setSize (286, 118);
    waveform.setSamples (samples.data(), nullptr, 1, (std::int64_t) samples.size());
    paintOnce (waveform);
    EXPECT_DOUBLE_EQ (waveform.getSamplesPerColumn(), 1000.0);
    // Scrolling does nothing at zoom 1.
    waveform.requestScrollLater();
    paintOnce (waveform);
    EXPECT_EQ (waveform.getOffset(), 0.0f);
    // Each zoom-in doubles the zoom: 1000 samples per column become 500, 250 and then 125. The
    // offset counts in view widths, so at zoom 8 the response is eight views long and the last one
    // starts at 7.
    for (int i = 0; i < 3; ++i)
    {
        waveform.requestZoomIn();
        paintOnce (waveform);
    }
    EXPECT_DOUBLE_EQ (waveform.getSamplesPerColumn(), 125.0);
    EXPECT_DOUBLE_EQ (waveform.getLargestOffset(), 7.0);
    // A scroll step is a quarter of a view, so the 28th step reaches 7 and the last two must stay
    // there. Quarters are exact in binary, which allows the comparison without a tolerance.
    for (int i = 0; i < 30; ++i)
    {
        waveform.requestScrollLater();
        paintOnce (waveform);
        EXPECT_EQ (waveform.getOffset(), std::min (7.0f, 0.25f * (float) (i + 1))) << i;
    }
    // One step back gives 6.75 at once, so the two steps past the end were dropped rather than
    // saved up.
    waveform.requestScrollEarlier();
    paintOnce (waveform);
    EXPECT_EQ (waveform.getOffset(), 6.75f);
    waveform.resetView();
    paintOnce (waveform);
    EXPECT_EQ (waveform.getZoom(), 1.0f);
    EXPECT_EQ (waveform.getOffset(), 0.0f);
}

// At 0.25 samples per column, 50 samples cover only 200 of the 286 columns. The largest offset is
// then 200 / 286 - 1, about -0.3, which is negative and moves the response right, leaving 86
// columns empty before it. The zoom-in request has no effect at this length.
TEST (Waveform, AShortResponseSitsAtTheRightEnd)
{
    std::vector<float> samples (50);
    // A rising ramp gives each sample its own value, so a column's peak tells which sample it
    // shows.
    for (int i = 0; i < 50; ++i)
        samples[(size_t) i] = (float) (i + 1) / 50.0f;
    Waveform waveform;
    waveform.setSize (286, 118);
    waveform.setSamples (samples.data(), nullptr, 1, 50);
    waveform.requestZoomIn();
    paintOnce (waveform);
    EXPECT_EQ (waveform.getZoom(), 1.0f);
    EXPECT_DOUBLE_EQ (waveform.getSamplesPerColumn(), 0.25);
    EXPECT_NEAR (waveform.getLargestOffset(), 200.0 / 286.0 - 1.0, 1.0e-12);
    EXPECT_NEAR (waveform.getOffset(), 200.0 / 286.0 - 1.0, 1.0e-6);
    // The columns before the response are empty; each sample spans about
    // four columns up to the right end.
    const auto& peaks = waveform.getColumnPeaks (0);
    ASSERT_EQ (peaks.size(), 286u);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ (peaks[(size_t) i], 0.0f) << i;
    // Column 88 is two columns past the 86 empty ones, at sample position 0.5, so it shows sample
    // 0. Column 90 is at 1.0 and column 283 at 49.25, which give samples 1 and 49.
    EXPECT_NEAR (peaks[88], samples[0], 1.0e-6f);
    EXPECT_NEAR (peaks[90], samples[1], 1.0e-6f);
    EXPECT_NEAR (peaks[283], samples[49], 1.0e-6f);
}

TEST (Waveform, LanesAndTheDecibelScale)
{
    // Left: a full-scale column then one at half the peak; right lane below.
    std::vector<float> left (286, 0.0f), right (286, 0.0f);
    // With 286 samples in 286 columns, sample i is column i. The right value is negative because a
    // bar shows the size of a sample, not its sign.
    left[0] = 1.0f;
    left[1] = 0.5f;
    right[0] = -0.25f;
    Waveform waveform;
    waveform.setSize (286, 120);
    waveform.setSamples (left.data(), right.data(), 2, 286);
    const auto image = widgettest::snapshot (waveform);
    // Two channels share the height of 120, so each lane is 60 rows. The decibel scale spans 60
    // dB, one row per dB: half the peak is 6.02 dB down and its bar starts near row 6. The checks
    // stay a row or two off the edge to allow for rounding.
    const int v = 60;
    const auto top = (int) std::lround (6.0206 * v / 60.0);
    EXPECT_TRUE (image.getPixelAt (0, 0).getAlpha() > 0);
    EXPECT_FALSE (image.getPixelAt (1, top - 2).getAlpha() > 0);
    EXPECT_TRUE (image.getPixelAt (1, top + 1).getAlpha() > 0);
    // A silent column draws nothing above its lane's bottom.
    EXPECT_FALSE (image.getPixelAt (5, v - 3).getAlpha() > 0);
    // -12 dB in the right lane.
    EXPECT_TRUE (image.getPixelAt (0, v + 13).getAlpha() > 0);
    EXPECT_FALSE (image.getPixelAt (0, v + 10).getAlpha() > 0);

    // On the linear scale half the peak fills half the lane, so the bar in column 1 now starts at
    // row 30 instead of row 6.
    waveform.setDecibelView (false);
    const auto linear = widgettest::snapshot (waveform);
    EXPECT_FALSE (linear.getPixelAt (1, v / 2 - 2).getAlpha() > 0);
    EXPECT_TRUE (linear.getPixelAt (1, v / 2 + 1).getAlpha() > 0);
}

TEST (Waveform, WiderThan1024PixelsAndEmpty)
{
    // 100000 samples over 3000 columns is about 33.3 per column, not a whole number, so the last
    // column is checked to be filled too.
    std::vector<float> samples (100000, 0.25f);
    Waveform waveform;
    waveform.setSize (3000, 50);
    waveform.setSamples (samples.data(), samples.data(), 2, 100000);
    paintOnce (waveform);
    EXPECT_EQ (waveform.getColumnPeaks (0).size(), 3000u);
    EXPECT_EQ (waveform.getColumnPeaks (1)[2999], 0.25f);

    // A length of 0 clears the waveform even though one channel is passed: the channel count and
    // peak drop to 0, and painting must still work.
    waveform.setSamples (nullptr, nullptr, 1, 0);
    EXPECT_EQ (waveform.getChannelCount(), 0);
    EXPECT_EQ (waveform.getPeak(), 0.0f);
    paintOnce (waveform);
}

TEST (Waveform, LoadsTheModelAndWritesTheInformation)
{
    TemporaryFolder folder;
    // 2 * 96000 interleaved values are 96000 frames of two channels, 2.000 s at 48 kHz. The length
    // checked below counts frames.
    std::vector<float> interleaved (2 * 96000);
    for (size_t i = 0; i < interleaved.size(); ++i)
        interleaved[i] = 0.5f * std::sin (0.001f * (float) i);
    const auto path = folder.get().getChildFile ("hall.wav").getFullPathName();
    WavBytes::write (path.toStdString(), WavBytes::floatFile (interleaved, 2, 48000));
    ModuleFxRaduVuDAModel model;
    model.setTextParameter (0, path);
    prepareModule (model, 48000.0f, 128);

    // Declared after the model so that it is destroyed first, since its zoom is written back to
    // that model.
    Waveform waveform;
    waveform.setSize (286, 118);
    waveform.load (model);
    EXPECT_EQ (waveform.getChannelCount(), 2);
    EXPECT_EQ (waveform.getLength(), 96000);
    EXPECT_TRUE (waveform.isDecibelView());
    waveform.requestZoomIn();
    paintOnce (waveform);
    EXPECT_EQ (model.viewZoom, 0.5f);

    const auto text = Waveform::informationText (model);
    // The leading newlines tie each part to the start of a line, and the first part also requires
    // the engine rate to follow the file name directly.
    for (const auto* part : { "hall.wav\nEngine SampleRate: 48000", "\nIR SampleRate: 48000, Resampled to: 48000",
                              "\nIR Channel: 2", "\nIR Length: 96000 (2.000 s), IR Resampled Length: 96000 (2.000 s)",
                              "\nIR Fade In: 0 (0.000 s), IR Fade Out: 0 (0.000 s)", "\nIR Processed: 96256" })
        EXPECT_TRUE (text.contains (part)) << part << "\n in \n" << text;
    EXPECT_FALSE (text.contains ("Processed at"));
}
