// Ardour loads the installed VST3 headless and renders a tone through it.
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

namespace
{
const juce::File luaSession ("/usr/bin/ardour7-lua");
const juce::File scanner ("/usr/lib/ardour7/ardour-vst3-scanner");

// Runs a command to its end; the output, or a failure with it.
::testing::AssertionResult run (const juce::StringArray& command, juce::String* output = nullptr)
{
    juce::ChildProcess process;
    if (! process.start (command))
        return ::testing::AssertionFailure() << "could not start " << command.joinIntoString (" ");
    auto text = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (120000))
        return ::testing::AssertionFailure() << "timed out: " << command.joinIntoString (" ");
    if (output != nullptr)
        *output = text;
    if (process.getExitCode() != 0)
        return ::testing::AssertionFailure() << command.joinIntoString (" ") << " failed:\n" << text;
    return ::testing::AssertionSuccess();
}

// RMS in dB of each channel over the second half of a WAV file.
std::vector<double> levelsOf (const juce::File& wav)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
    if (reader == nullptr)
        return {};
    const int n = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> buffer ((int) reader->numChannels, n);
    reader->read (&buffer, 0, n, 0, true, true);
    std::vector<double> levels;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        levels.push_back (juce::Decibels::gainToDecibels ((double) buffer.getRMSLevel (ch, n / 2, n - n / 2), -200.0));
    return levels;
}

class ArdourRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! luaSession.existsAsFile() || ! scanner.existsAsFile())
            GTEST_SKIP() << "Ardour 7 is not installed";

        home = juce::File::createTempFile ("home");
        home.getChildFile (".vst3").createDirectory();
        for (const auto* path : { QORBIT_TEST_BUNDLE, QORBIT_CONTROL_BUNDLE })
        {
            const juce::File bundle (path);
            const auto installed = home.getChildFile (".vst3").getChildFile (bundle.getFileName());
            // Ardour takes a bundle only from its cache, which must be newer
            // than the binary: copy, date the copy back, then scan.
            ASSERT_TRUE (run ({ "cp", "-a", bundle.getFullPathName(), installed.getFullPathName() }));
            ASSERT_TRUE (run ({ "find", installed.getFullPathName(), "-exec", "touch", "-h", "-d", "-1 hour", "{}", "+" }));
            ASSERT_TRUE (run (withHome ({ "LD_LIBRARY_PATH=/usr/lib/ardour7", scanner.getFullPathName(), "-f",
                                          installed.getFullPathName() })));
        }
    }

    void TearDown() override
    {
        if (home != juce::File())
            home.deleteRecursively();
    }

    juce::StringArray withHome (juce::StringArray command) const
    {
        command.insert (0, "HOME=" + home.getFullPathName());
        command.insert (0, "env");
        return command;
    }

    // One run of Ardour's headless session tool: its exit status and output.
    struct Run
    {
        int status = -1;
        juce::String output;
    };

    Run renderOnce (const juce::String& outputVolume, int trackChannels, const juce::String& plugin, int attempt)
    {
        const auto session = home.getChildFile ("session-" + outputVolume + "-" + juce::String (trackChannels) + "-"
                                                + juce::String (plugin.hashCode()) + "-" + juce::String (attempt));
        const auto command = "\"" + luaSession.getFullPathName() + "\" \"" + juce::String (QORBIT_ARDOUR_SCRIPT) + "\" \""
                             + session.getFullPathName() + "\" " + outputVolume + " " + juce::String (trackChannels) + " \""
                             + plugin + "\" 2>&1; echo \"exit status $?\"";
        Run result;
        EXPECT_TRUE (run (withHome ({ "sh", "-c", command }), &result.output));
        const auto status = result.output.fromLastOccurrenceOf ("exit status ", false, false).trim();
        if (status.containsOnly ("0123456789") && status.isNotEmpty())
            result.status = status.getIntValue();
        lastSession = session;
        return result;
    }

    // Whether the bare pass-through plug-in makes the session tool end with
    // the same status, in up to six runs of the same render.
    bool controlShows (int status, const juce::String& outputVolume, int trackChannels)
    {
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            const auto control = renderOnce (outputVolume, trackChannels, "Tolvex Pass Through", attempt);
            if (control.status == status)
            {
                std::cout << "The pass-through plug-in ends the same way (status " << status << "):\n"
                          << control.output << std::endl;
                return true;
            }
        }
        return false;
    }

    // Ardour 7's headless session tool can die while closing a session with
    // a VST3 in it. Every such end is printed, and a render is tried again
    // only when the bare pass-through plug-in shows the same end: one that
    // only ours shows fails the test.
    std::vector<double> render (const juce::String& outputVolume, int trackChannels = 2)
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto ours = renderOnce (outputVolume, trackChannels, "Quorvel Orbit", attempt);
            if (ours.status == 0)
            {
                auto levels = levelsOf (lastSession.getChildFile ("render.wav"));
                EXPECT_EQ (levels.size(), 2u) << ours.output;
                return levels;
            }
            std::cout << "Ardour's session tool ended with status " << ours.status << " (render " << outputVolume
                      << ", " << trackChannels << " channels, attempt " << attempt + 1 << "):\n"
                      << ours.output << std::endl;
            if (outputVolume != "off" && ! controlShows (ours.status, outputVolume, trackChannels))
            {
                ADD_FAILURE() << "only with Quorvel Orbit the session tool ended with status " << ours.status << ":\n"
                              << ours.output;
                return {};
            }
        }
        ADD_FAILURE() << "Ardour did not finish a render in four attempts";
        return {};
    }

    juce::File home, lastSession;
};
} // namespace

TEST_F (ArdourRender, LevelFollowsTheOutputVolume)
{
    const auto reference = render ("off");
    const auto unity = render ("0.5");
    const auto half = render ("0.25");
    ASSERT_EQ (reference.size(), 2u);
    ASSERT_EQ (unity.size(), 2u);
    ASSERT_EQ (half.size(), 2u);
    for (size_t ch = 0; ch < 2; ++ch)
    {
        // The tone really comes through: -18 dB peak is -21 dB RMS, less the pan law.
        EXPECT_GT (reference[ch], -30.0);
        EXPECT_NEAR (unity[ch], reference[ch], 0.05) << "channel " << ch;
        EXPECT_NEAR (half[ch] - unity[ch], 20.0 * std::log10 (0.5), 0.05) << "channel " << ch;
    }
}

TEST_F (ArdourRender, AMonoTrackFeedsThePlugin)
{
    // The plug-in turns the mono track into two full channels: the level of
    // the stereo track's render, not silence.
    const auto stereo = render ("0.5");
    const auto mono = render ("0.5", 1);
    ASSERT_EQ (stereo.size(), 2u);
    ASSERT_EQ (mono.size(), 2u);
    for (size_t ch = 0; ch < 2; ++ch)
        EXPECT_NEAR (mono[ch], stereo[ch], 0.05) << "channel " << ch;
}
