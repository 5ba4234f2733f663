// Ardour loads the installed VST3 headless and renders a tone through it.
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <iostream>

namespace
{
const juce::File luaSession ("/usr/bin/ardour7-lua");
const juce::File scanner ("/usr/lib/ardour7/ardour-vst3-scanner");

// PBD::FPU's flags as ARDOUR_FPU_FLAGS overrides them: flush-to-zero (1),
// denormals-are-zero (2), SSE (4), SSE2 (8); no AVX (16), FMA (64) or
// AVX-512F (128).
constexpr int ardourSseFpuFlags = 1 | 2 | 4 | 8;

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

juce::AudioBuffer<float> samplesOf (const juce::File& wav)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
    if (reader == nullptr)
        return {};
    const int n = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> buffer ((int) reader->numChannels, n);
    reader->read (&buffer, 0, n, 0, true, true);
    return buffer;
}

// RMS in dB of each channel over the second half of a render.
std::vector<double> levelsOf (const juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    std::vector<double> levels;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        levels.push_back (juce::Decibels::gainToDecibels ((double) buffer.getRMSLevel (ch, n / 2, n - n / 2), -200.0));
    return levels;
}

// The share of a channel's energy (second half) that is not the 1 kHz tone
// of the render script: near 0 for the tone itself, large for an amplifier.
double shareBesideTheTone (const juce::AudioBuffer<float>& buffer, int ch, double fs)
{
    const int n = buffer.getNumSamples(), from = n / 2;
    double c = 0.0, s = 0.0, energy = 0.0;
    for (int i = from; i < n; ++i)
    {
        const double x = buffer.getSample (ch, i), w = 2.0 * M_PI * 1000.0 * i / fs;
        c += x * std::cos (w);
        s += x * std::sin (w);
        energy += x * x;
    }
    const double tone = 2.0 * (c * c + s * s) / (n - from);
    return energy > 0.0 ? 1.0 - tone / energy : 0.0;
}

// The modules of a rig: a Volmund amplifier, the cabinet, and a container
// whose first line holds a Tessary amplifier.
const char* const rigFilters[] {
    "<FILTER columnId=\"0\"><MODULEDESC name=\"Volmund Amp C\"/><MODULESTATE>"
    "<Value property=\"Channel\" type=\"number\">1</Value>"
    "<Value property=\"EQOn\" type=\"boolean\">true</Value></MODULESTATE></FILTER>",
    "<FILTER columnId=\"1\"><MODULEDESC name=\"Cabinet Modeler\"/><MODULESTATE>"
    "<Value property=\"CabOnA\" type=\"boolean\">true</Value>"
    "<Text property=\"CabTypeA\" type=\"text\">4x12 - Closed Back</Text>"
    "<Text property=\"MicTypeA\" type=\"text\">Dynamic 57</Text></MODULESTATE></FILTER>",
    "<FILTER columnId=\"2\"><MODULEDESC name=\"Container\"/><MODULESTATE>"
    "<FLOOR lineId=\"0\"><FILTER columnId=\"0\"><MODULEDESC name=\"Tessary Amp A\"/></FILTER></FLOOR>"
    "<FLOOR lineId=\"1\"/></MODULESTATE></FILTER>",
};

// Ardour keeps a VST3 plug-in's state in its session as a VST3 preset file
// in base 64: a 48-byte header (magic, version, class id, offset of the
// chunk list), the chunks, and the list of (id, offset, size). This puts the
// rig on the floor of the component's state ("Comp"), which is the plug-in's
// own XML state, and drops the other chunks.
::testing::AssertionResult putRigIntoSession (const juce::File& session)
{
    auto text = session.loadFileAsString();
    const int start = text.indexOf ("<chunk>"), end = text.indexOf (start, "</chunk>");
    if (start < 0 || end < 0)
        return ::testing::AssertionFailure() << "no plug-in state in " << session.getFullPathName();
    juce::MemoryOutputStream decoded;
    const bool standardBase64 = juce::Base64::convertFromBase64 (decoded, text.substring (start + 7, end).trim());
    const auto blob = decoded.getMemoryBlock();
    if (! standardBase64 || blob.getSize() < 48
        || std::memcmp (blob.getData(), "VST3", 4) != 0)
        return ::testing::AssertionFailure() << "the plug-in state is not a VST3 preset";
    const auto* bytes = static_cast<const char*> (blob.getData());
    const auto list = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + 40);
    if (list + 8 > blob.getSize() || std::memcmp (bytes + list, "List", 4) != 0)
        return ::testing::AssertionFailure() << "no chunk list";
    std::unique_ptr<juce::XmlElement> document;
    const int entries = (int) juce::ByteOrder::littleEndianInt (bytes + list + 4);
    for (int i = 0; i < entries && list + 8 + 20 * (size_t) (i + 1) <= blob.getSize(); ++i)
    {
        const auto* entry = bytes + list + 8 + 20 * i;
        const auto offset = (size_t) juce::ByteOrder::littleEndianInt64 (entry + 4);
        const auto size = (size_t) juce::ByteOrder::littleEndianInt64 (entry + 12);
        if (std::memcmp (entry, "Comp", 4) == 0 && offset + size <= blob.getSize())
            document = juce::AudioProcessor::getXmlFromBinary (bytes + offset, (int) size);
    }
    auto* properties = document != nullptr ? document->getChildByName ("Properties") : nullptr;
    auto* floor = properties != nullptr ? properties->getChildByName ("FLOOR") : nullptr;
    if (floor == nullptr)
        return ::testing::AssertionFailure() << "no floor in the plug-in's state";
    for (const char* filter : rigFilters)
        floor->addChildElement (juce::parseXML (juce::String (filter)).release());

    juce::MemoryBlock component;
    juce::AudioProcessor::copyXmlToBinary (*document, component);
    juce::MemoryOutputStream preset;
    preset.write (bytes, 40); // magic, version, class id
    preset.writeInt64 (48 + (juce::int64) component.getSize());
    preset.write (component.getData(), component.getSize());
    preset.write ("List", 4);
    preset.writeInt (1);
    preset.write ("Comp", 4);
    preset.writeInt64 (48);
    preset.writeInt64 ((juce::int64) component.getSize());
    text = text.replaceSection (start + 7, end - start - 7, juce::Base64::toBase64 (preset.getData(), preset.getDataSize()));
    if (! session.replaceWithText (text))
        return ::testing::AssertionFailure() << "could not write " << session.getFullPathName();
    return ::testing::AssertionSuccess();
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
        command.insert (0, "XDG_DATA_HOME=" + dataFolder().getFullPathName());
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
        return runScript (session, outputVolume, trackChannels, plugin, {});
    }

    Run runScript (const juce::File& session, const juce::String& outputVolume, int trackChannels,
                   const juce::String& plugin, const juce::String& stage)
    {
        const auto command = "\"" + luaSession.getFullPathName() + "\" \"" + juce::String (QORBIT_ARDOUR_SCRIPT) + "\" \""
                             + session.getFullPathName() + "\" " + outputVolume + " " + juce::String (trackChannels) + " \""
                             + plugin + "\" \"" + stage + "\" 2>&1; echo \"exit status $?\"";
        // Ardour 7.3's AVX-512 mixing routines write up to seven floats past
        // the destination for some alignments of the two buffers (measured
        // on its own functions; with glibc's 16-byte blocks, 2 of 16 pairs
        // write four). Its export channels mix into such blocks, so about a
        // quarter of the renders corrupted the tool's heap, with any plug-in
        // or none. The flags give Ardour the SSE routines every x86-64 has;
        // the plug-in runs the same.
        Run result;
        EXPECT_TRUE (run (withHome ({ "ARDOUR_FPU_FLAGS=" + juce::String (ardourSseFpuFlags), "sh", "-c", command }),
                          &result.output));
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

    // Should Ardour's session tool still die for a cause of its own (one is
    // avoided in runScript), every such end is printed, and a render is
    // tried again only when the bare pass-through plug-in shows the same
    // end: one that only ours shows fails the test.
    juce::AudioBuffer<float> renderSamples (const juce::String& outputVolume, int trackChannels = 2)
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto ours = renderOnce (outputVolume, trackChannels, "Quorvel Orbit", attempt);
            if (ours.status == 0)
            {
                auto samples = samplesOf (lastSession.getChildFile ("render.wav"));
                EXPECT_EQ (samples.getNumChannels(), 2) << ours.output;
                return samples;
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

    std::vector<double> render (const juce::String& outputVolume, int trackChannels = 2)
    {
        return levelsOf (renderSamples (outputVolume, trackChannels));
    }

    // Installs the generated curve and cabinet libraries where the plug-in
    // run by Ardour looks for them.
    void installLibraries()
    {
        ScopedEnvironment dataHome ("XDG_DATA_HOME", dataFolder().getFullPathName());
        ASSERT_EQ (installComponent (QORBIT_CMAKE_COMMAND, QORBIT_BINARY_DIR, "CurveLibrary"), 0);
        ASSERT_EQ (installComponent (QORBIT_CMAKE_COMMAND, QORBIT_BINARY_DIR, "CabinetLibrary"), 0);
    }

    juce::File dataFolder() const { return home.getChildFile (".local/share"); }

    // A session with the plug-in is saved, the rig put into the plug-in
    // state it holds, and the session opened again and rendered: Ardour
    // restores the plug-in from its session as it does for a user.
    juce::AudioBuffer<float> renderRig()
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto session = home.getChildFile ("rig-" + juce::String (attempt));
            const auto created = runScript (session, "0.5", 2, "Quorvel Orbit", "create");
            if (created.status == 0)
            {
                const auto put = putRigIntoSession (session.getChildFile ("render.ardour"));
                if (! put)
                {
                    ADD_FAILURE() << put.message();
                    return {};
                }
                const auto rendered = runScript (session, "0.5", 2, "Quorvel Orbit", "export");
                if (rendered.status == 0)
                    return samplesOf (session.getChildFile ("render.wav"));
                std::cout << "The rig's render ended with status " << rendered.status << ":\n" << rendered.output << std::endl;
            }
            else
            {
                std::cout << "Creating the rig's session ended with status " << created.status << ":\n"
                          << created.output << std::endl;
            }
        }
        ADD_FAILURE() << "Ardour did not render the rig in four attempts";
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

// A whole rig through the real plug-in: Ardour restores a session whose
// plug-in holds an amplifier, the cabinet and a container; the render is
// finite, at a plausible level, and no longer the bare tone.
TEST_F (ArdourRender, AWholeRigRendersThroughTheInstalledPlugin)
{
    installLibraries();
    const auto tone = renderSamples ("off");
    const auto rig = renderRig();
    ASSERT_EQ (tone.getNumChannels(), 2);
    ASSERT_EQ (rig.getNumChannels(), 2);
    const auto levels = levelsOf (rig);
    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch);
        const auto* x = rig.getReadPointer (ch);
        EXPECT_TRUE (std::all_of (x, x + rig.getNumSamples(), [] (float v) { return std::isfinite (v); }));
        EXPECT_LT (rig.getMagnitude (ch, 0, rig.getNumSamples()), 0.999f) << "not clipped";
        EXPECT_GT (levels[(size_t) ch], -50.0);
        EXPECT_LT (levels[(size_t) ch], -3.0);
        EXPECT_LT (shareBesideTheTone (tone, ch, 48000.0), 0.01) << "the bare tone";
        EXPECT_GT (shareBesideTheTone (rig, ch, 48000.0), 0.05) << "the amplifiers' harmonics and the cabinet's colour";
        std::cout << "rig channel " << ch << ": " << levels[(size_t) ch] << " dB RMS, "
                  << 100.0 * shareBesideTheTone (rig, ch, 48000.0) << " % of its energy beside the tone" << std::endl;
    }
}
