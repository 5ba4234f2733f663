// The plug-in window in the VST3 bundle, opened on a real (virtual) display
// the way a host opens it: on the desktop, shown, then closed.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <fstream>

namespace
{
// Resident memory in kB (Linux).
long residentKb()
{
    std::ifstream status ("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore (256, '\n');
    }
    return 0;
}

void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
} // namespace

TEST (Vst3Window, OpensAndClosesAHundredTimesOnADisplay)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, QORBIT_TEST_BUNDLE);
    ASSERT_FALSE (found.isEmpty());
    juce::String error;
    auto plugin = format.createInstanceFromDescription (*found[0], 48000.0, 256, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 256);

    long afterWarmUp = 0;
    for (int round = 0; round < 100; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditor());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pump (round == 0 ? 400 : 10);
        if (round == 0)
        {
            EXPECT_EQ (editor->getWidth(), 1080);
            EXPECT_EQ (editor->getHeight(), 748);
            auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            juce::File out (QORBIT_WINDOW_TEST_OUTPUT "/plugin-window.png");
            out.deleteFile();
            juce::FileOutputStream stream (out);
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
            // The floor background and the bar are drawn.
            EXPECT_EQ (image.getPixelAt (540, 300), juce::Colour (18, 16, 17));
            EXPECT_EQ (image.getPixelAt (540, 1), juce::Colour (56, 56, 56));
        }
        editor.reset();
        pump (5);
        if (round == 9)
            afterWarmUp = residentKb();
    }
    pump (200);
    // Ninety more windows keep no memory of their own.
    EXPECT_LT (residentKb() - afterWarmUp, 30000) << "kB grown over 90 windows";
}
