#pragma once

#include "modules/frame/ModulePanel.h"
#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexAlertComponent.h"
#include "ui/widgets/TolvexFileBrowser.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <functional>
#include <memory>

// The player's position display (178 x 83): the position and the length,
// the marker, a seek strip along the bottom, "RECORDING" swelling while the
// module records (with the frames a full ring dropped), and the end of a
// file that does not loop noticed 40 times a second ("AudioCursor
// stopButton clicked").
class AudioCursor : public juce::Component, public juce::ActionBroadcaster, public juce::Timer
{
public:
    static constexpr int trackStart = 13, trackPixels = 151, stripTop = 68;

    AudioCursor (ModuleFxZennetModel* model, juce::Image cursorImage);
    ~AudioCursor() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    // "mm:ss", the minutes at least two digits.
    static juce::String secondsToText (double seconds);

    bool isDragging() const { return dragging; }
    int getBlinkLevel() const { return blinkLevel; }
    void setBlinkLevel (int level) { blinkLevel = juce::jlimit (0, 31, level); }
    // Called at every tick, after the end check (the panel's refresh).
    std::function<void()> onTick;

private:
    ModuleFxZennetModel* model;
    juce::Image image;
    bool dragging = false;
    int blinkLevel = 0;
    bool rising = true;
};

// The ZENNET panel: the position display, load, play, loop, stop and record
// buttons, the file's name, the output level knob, and the browsers through
// which a file is chosen and a finished recording saved.
class ModuleFxZennetViewController final : public ModulePanel
{
public:
    static constexpr const char* temporaryName = "TemporaryQuorvelOrbitAudioRecording";
    static inline const juce::String copyFailedText { "The file is currently in used please try different name!" };
    static inline const juce::String cannotReadSuffix { " cannot be read" };

    ModuleFxZennetViewController (ModuleFxZennetModel* model, juce::Component* editor, const juce::String& name);
    ~ModuleFxZennetViewController() override;

    bool isNeedControllerFilesArray() override { return true; }
    void setNeededControllerFilesArray (juce::Array<juce::File*>* files) override;
    void loadParameterState() override;
    void buttonClicked (juce::Button* button) override;
    void actionListenerCallback (const juce::String& message) override;

    AudioCursor& getCursor() { return cursor; }
    Tolvex2StateKickButton& getLoadButton() { return loadButton; }
    juce::Label& getFileLabel() { return fileLabel; }
    Tolvex2StateButton& getPlayButton() { return playButton; }
    Tolvex2StateButton& getLoopButton() { return loopButton; }
    Tolvex2StateKickButton& getStopButton() { return stopButton; }
    TolvexKnob10& getLevelKnob() { return levelKnob; }
    Tolvex2StateButton& getRecordButton() { return recordButton; }
    TolvexFileBrowser& getLoadBrowser() { return *loadBrowser; }
    TolvexFileBrowser& getSaveBrowser() { return *saveBrowser; }
    // The panel's own alert window: a recording that could not start or whose
    // take was lost, a file name a session could not keep.
    TolvexAlertComponent& getAlertWindow() { return *alertWindow; }
    // The shared last WAV folder (the music folder's "Tolvex" until the floor gives its own).
    juce::File lastWavFolder() const;

private:
    void showFileName();
    void openBrowser (TolvexFileBrowser& browser, const juce::File& root);
    void startRecording();
    // Recording over (record off, stop, the take stopped by itself): the take
    // is ended, and offered once the worker has finished it.
    void endRecording();
    // The take ended, once finished: offers to save it, saying first what
    // went wrong if anything did (a failure, frames the disk dropped).
    void offerTake();
    void saveRecording (const juce::File& destination);
    void showAlert (const juce::String& text);
    void showSaveAlert (const juce::String& text);
    void refresh();

    ModuleFxZennetModel* zennet;
    AudioCursor cursor;
    Tolvex2StateKickButton loadButton { "loadFileButton_" };
    juce::Label fileLabel;
    Tolvex2StateButton playButton { "playButton_" };
    Tolvex2StateButton loopButton { "loopButton_" };
    Tolvex2StateKickButton stopButton { "stopButton_" };
    TolvexKnob10 levelKnob;
    Tolvex2StateButton recordButton { "recordingButton_" };
    std::unique_ptr<TolvexFileBrowser> loadBrowser, saveBrowser;
    std::unique_ptr<TolvexAlertComponent> alertWindow;
    juce::File* sharedWavFolder = nullptr;
    ZennetPlayer::LoadState shownLoadState = ZennetPlayer::LoadState::none;
    int seenEndedByHost = 0;
    bool awaitingTake = false;
};
