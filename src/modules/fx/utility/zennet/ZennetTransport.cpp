/*
 * Passes each command to the worker's player first and wakes the worker second. In the other order
 * the thread could spend the wake on the old state and go back to sleep.
 */
#include "modules/fx/utility/zennet/ZennetTransport.h"

#include "plugin/documents/PresetBrowsing.h"

ZennetTransport::ZennetTransport (ZennetWorker& w) : worker (w), player (w.player())
{
}

bool ZennetTransport::setFile (const juce::File& file)
{
    const auto full = file.getFullPathName();
    if (! PresetPaths::isUsableText (full))
        return false;
    path = full;
    load();
    return true;
}

void ZennetTransport::restorePath (const juce::String& usableText)
{
    // Pausing has to come before the load, because a load on its own leaves a playing transport
    // playing.
    pause();
    path = usableText;
    load();
}

void ZennetTransport::load()
{
    const bool playable = path.isNotEmpty() && juce::File::isAbsolutePath (path) && ZennetAudioFile::hasListedExtension (path);
    // A relative path such as "take.wav" stays in path, but the player gets an empty string.
    player.load (playable ? path : juce::String());
    worker.wake();
}

void ZennetTransport::play()
{
    player.play();
    worker.wake();
}

void ZennetTransport::pause()
{
    player.pause();
    worker.wake();
}

void ZennetTransport::stop()
{
    player.stop();
    worker.wake();
}

void ZennetTransport::setPosition (double seconds)
{
    player.seek (seconds);
    worker.wake();
}

void ZennetTransport::setLooping (bool shouldLoop)
{
    player.setLooping (shouldLoop);
    worker.wake();
}

void ZennetTransport::prepare (double rate)
{
    player.prepare (rate);
    preparedRate = (float) rate;
    worker.wake();
}
