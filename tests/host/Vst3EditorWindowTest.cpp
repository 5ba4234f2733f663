// The plug-in window in the VST3 bundle, opened on a real (virtual) display
// the way a host opens it: on the desktop, shown, then closed. (The host's
// side of the window embeds the plug-in's own X window, so pictures of the
// window are taken by the window tests, in-process.)
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <fstream>

namespace juce
{
// JUCE's own queue step (defined by its Linux message loop): also reads the X connection.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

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
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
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
