#pragma once

#include "modules/fx/utility/zennet/ZennetWorker.h"

#include <juce_core/juce_core.h>

// The player's transport as the panel and the documents drive it: the file
// played, play, pause, stop, the position and looping, and the rate the
// player was last prepared for. Message thread (a state restored on the
// host's thread may load). Every command wakes the worker, which opens and
// decodes; nothing here waits for it.
class ZennetTransport
{
public:
    explicit ZennetTransport (ZennetWorker& worker);

    // The panel: a file chosen while playing plays at once. A path that a
    // saved state could not hold (a control character) is refused: false,
    // nothing changed.
    bool setFile (const juce::File& file);
    // Documents, the host's state and undo: the text that can be a path is
    // kept as given; a playable path is loaded and playback pauses, so none
    // of them starts it.
    void restorePath (const juce::String& usableText);
    const juce::String& getPath() const { return path; }

    void play();
    void pause();
    // Pause, and back to 0.
    void stop();
    // Clamped to 0 .. length.
    void setPosition (double seconds);
    void setLooping (bool shouldLoop);
    double getCurrentPosition() const { return player.getCurrentPosition(); }
    double getLengthInSeconds() const { return player.getLengthInSeconds(); }
    bool isPlaying() const { return player.isPlaying(); }
    bool isLooping() const { return player.isLooping(); }
    ZennetPlayer::LoadState getLoadState() const { return player.getLoadState(); }

    // A preparation: the player's ring for the rate, the file playing on from
    // where it stood.
    void prepare (double rate);
    float getPreparedRate() const { return preparedRate; }

private:
    // Only an absolute path with a listed extension reaches the player.
    void load();

    ZennetWorker& worker;
    ZennetPlayer& player;
    juce::String path;
    float preparedRate = 0.0f;
};
