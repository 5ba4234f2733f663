// Ardour loads the installed VST3 headless and renders a tone through it.
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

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
        const juce::File bundle (QORBIT_TEST_BUNDLE);
        installed = home.getChildFile (".vst3").getChildFile (bundle.getFileName());
        // Ardour takes a bundle only from its cache, which must be newer than
        // the binary: copy, date the copy back, then scan.
        ASSERT_TRUE (run ({ "cp", "-a", bundle.getFullPathName(), installed.getFullPathName() }));
        ASSERT_TRUE (run ({ "find", installed.getFullPathName(), "-exec", "touch", "-h", "-d", "-1 hour", "{}", "+" }));
        ASSERT_TRUE (run (withHome ({ "LD_LIBRARY_PATH=/usr/lib/ardour7", scanner.getFullPathName(), "-f",
                                      installed.getFullPathName() })));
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

    // Ardour 7's headless session tool sometimes dies of a heap error while
    // closing a session with any VST3 in it (a bare pass-through plug-in does
    // the same), so a render whose process did not exit cleanly is tried again.
    std::vector<double> render (const juce::String& outputVolume, int trackChannels = 2)
    {
        juce::String output;
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto session = home.getChildFile ("session-" + outputVolume + "-" + juce::String (trackChannels) + "-"
                                                    + juce::String (attempt));
            const auto command = "\"" + luaSession.getFullPathName() + "\" \"" + juce::String (QORBIT_ARDOUR_SCRIPT) + "\" \""
                                 + session.getFullPathName() + "\" " + outputVolume + " " + juce::String (trackChannels)
                                 + " 2>&1; echo \"exit status $?\"";
            EXPECT_TRUE (run (withHome ({ "sh", "-c", command }), &output));
            if (! output.contains ("exit status 0"))
                continue;
            auto levels = levelsOf (session.getChildFile ("render.wav"));
            EXPECT_EQ (levels.size(), 2u) << output;
            return levels;
        }
        ADD_FAILURE() << "Ardour did not finish a render:\n" << output;
        return {};
    }

    juce::File home, installed;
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
