/*
 * Runs the panel of the file player and recorder: buttons and browser messages become commands to
 * the model's transport and recording. The cursor's timer also drives the panel, as each tick
 * calls refresh, which picks up load results and takes that ended without a click. A take passes
 * from startRecording through endRecording to offerTake, which waits for the worker and then opens
 * the save browser or tells what went wrong. saveRecording finally copies the temporary file to
 * the chosen name and removes it. All of this relies on the panel's members outliving the timer.
 */
#include "modules/fx/utility/zennet/ModuleFxZennetViewController.h"

#include "plugin/documents/AppFolders.h"
#include "plugin/documents/PresetBrowsing.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"
#include "ui/widgets/DialogSupport.h"

#include <cmath>

namespace
{
constexpr int ticksPerSecond = 40;
const juce::Colour textColour { 100, 100, 100 };
const juce::Colour recordingColour { 255, 128, 128 };
// The knob's reports are the panel's undo entries.
constexpr const char* zennetHistoryPrefixes[] { "TolvexKnob" };
const juce::String alertTag { "zennetAlert_" };

juce::File musicTolvexFolder()
{
    return AppFolders::userMusicFolder().getChildFile ("Tolvex");
}

juce::String afterPath (const juce::String& message)
{
    // Cuts at the first marker, so a path that itself contains " path:" stays whole. A message
    // without the marker gives an empty string, which the callers then turn away as not absolute.
    return message.fromFirstOccurrenceOf (" path:", false, false);
}

// A name as an alert can show it: control characters as "?".
juce::String visible (const juce::String& text)
{
    juce::String shown;
    // Steps through characters, not bytes, so names outside ASCII come through unchanged.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        shown += *p < 0x20 || *p == 0x7f ? (juce::juce_wchar) '?' : *p;
    return shown;
}

juce::String unkeptNameText (const juce::String& path)
{
    return "The file name \"" + visible (juce::File (path).getFileName())
           + "\" holds a character (a tab or a line break, for instance) that a saved session cannot keep: "
             "please rename the file.";
}

juce::String clockText (double seconds)
{
    // Cut down to whole tenths before splitting, so that rounding cannot carry into a 60th second.
    // 75.38 s becomes 753 tenths: 753 / 600 = 1, 75 % 60 = 15 and 753 % 10 = 3, shown as "1:15.3".
    const auto tenths = (juce::int64) std::floor (std::max (0.0, seconds) * 10.0);
    return juce::String (tenths / 600) + ":" + juce::String ((tenths / 10) % 60).paddedLeft ('0', 2) + "."
           + juce::String (tenths % 10);
}

juce::String secondsText (int64_t frames, double rate)
{
    // A rate of 0 reads as "0.0 s" instead of dividing by it.
    return juce::String (rate > 0.0 ? (double) frames / rate : 0.0, 1) + " s";
}

// What became of a take that stopped by itself, and where it is.
juce::String takeStoppedText (const ZennetRecorder::Outcome& o)
{
    using ZennetTakeFiles::Fault;
    using ZennetTakeFiles::Whereabouts;
    // The order of the branches matters: a full disk and other write errors are told first, and
    // only a file that is gone goes on to the whereabouts, which say whether it or its folder was
    // moved, replaced or removed.
    const auto made = o.made.getFullPathName(), folder = o.made.getParentDirectory().getFullPathName();
    juce::String text = "The recording stopped: ";
    if (o.fault == Fault::full)
        text << "the disk is full.";
    else if (o.fault != Fault::gone)
        text << "writing " << made << " failed (" << ZennetTakeFiles::describe (o.error) << ").";
    else if (o.whereabouts == Whereabouts::moved)
        text << made << " was moved" << (o.kept != juce::File() ? " to " + o.kept.getFullPathName() : juce::String()) << ".";
    else if (o.whereabouts == Whereabouts::fileReplaced)
        text << made << " was replaced by another file.";
    else if (o.whereabouts == Whereabouts::fileRemoved)
        text << made << " was deleted.";
    else if (o.whereabouts == Whereabouts::folderReplaced)
        text << "its folder " << folder << " was replaced by a file.";
    else
        text << "its folder " << folder << " was removed.";
    const auto recorded = secondsText (o.frames, o.rate);
    // An empty kept file means that no file holds the take yet. The text names the folders to be
    // tried, and refresh tells later where it ended up.
    if (o.kept == juce::File())
    {
        juce::StringArray folders;
        for (const auto& f : o.keepFolders)
            folders.add (f.getFullPathName());
        return text + " What was recorded (" + recorded + ") could not be kept yet ("
               + ZennetTakeFiles::describe (o.keepError) + "): it is held and kept in the first of " + folders.joinIntoString (", ")
               + " that can be written.";
    }
    // True when the take landed in another folder although the file was not moved. After a move
    // the sentence above has already named the new place, so no reason is added.
    const bool elsewhere = o.kept.getParentDirectory() != o.made.getParentDirectory() && o.whereabouts != Whereabouts::moved;
    return text + " What was recorded before (" + recorded + ") is kept in " + o.kept.getFullPathName()
           + (elsewhere ? ", as " + folder + " could not take it (" + ZennetTakeFiles::describe (o.keepError) + ")" : juce::String())
           + ".";
}

// How much a full ring dropped, and where in the take.
juce::String framesLostText (const ZennetRecorder::Outcome& o)
{
    juce::StringArray where;
    for (int i = 0; i < o.holeCount; ++i)
    {
        // at and frames count sample frames, so the rate turns both into time: 22050 frames lost
        // at frame 441000 with a rate of 44100 read "0.5 s at 0:10.0".
        const auto& hole = o.holes[(size_t) i];
        where.add (secondsText (hole.frames, o.rate) + " at " + clockText (o.rate > 0.0 ? (double) hole.at / o.rate : 0.0));
    }
    return "The disk could not keep up: " + secondsText (o.lostFrames, o.rate) + " of the recording were lost ("
           + where.joinIntoString (", ") + "), so the file jumps there.";
}
} // namespace

//==============================================================================
AudioCursor::AudioCursor (ModuleFxZennetModel* m, juce::Image cursorImage) : model (m), image (std::move (cursorImage))
{
    setName ("audioCursor_");
    startTimerHz (ticksPerSecond);
}

AudioCursor::~AudioCursor()
{
    stopTimer();
}

juce::String AudioCursor::secondsToText (double seconds)
{
    // Checked before the cast, because converting NaN or an infinite double to an integer is
    // undefined. Fractions are cut off.
    const auto n = std::isfinite (seconds) && seconds > 0.0 ? (juce::int64) seconds : (juce::int64) 0;
    const auto minutes = n / 60, rest = n % 60;
    // Below 600 seconds the minutes have one digit and get a leading zero: 75.9 gives "01:15", 600
    // gives "10:00".
    return (n < 600 ? "0" : "") + juce::String (minutes) + ":" + (rest <= 9 ? "0" : "") + juce::String (rest);
}

void AudioCursor::mouseDown (const juce::MouseEvent& e)
{
    // Only a press on the strip starts a drag. The flag makes mouseDrag ignore a movement that
    // began on the time texts above it.
    if (e.y >= stripTop && e.y <= getHeight() && e.x >= 0 && e.x < getWidth())
    {
        dragging = true;
        mouseDrag (e);
    }
}

void AudioCursor::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || model == nullptr)
        return;
    const double length = model->getTransport().getLengthInSeconds();
    // The pointer's share of the track becomes the same share of the file. A pointer dragged past
    // either end is held at 0 or at the length, and with no file loaded both limits are 0.
    model->getTransport().setPosition (juce::jlimit (0.0, length, length * (e.x - trackStart) / (double) trackPixels));
}

void AudioCursor::mouseUp (const juce::MouseEvent& e)
{
    // The last position is taken while the flag is still set; cleared first, it would make
    // mouseDrag return at once.
    mouseDrag (e);
    dragging = false;
}

void AudioCursor::timerCallback()
{
    // A file that has played to its end without looping is reported to the panel, which stops the
    // transport and releases the play button. While looping, the end is no reason to stop.
    if (model != nullptr && model->getTransport().isPlaying() && ! model->getTransport().isLooping()
        && model->getTransport().getCurrentPosition() >= model->getTransport().getLengthInSeconds())
        sendActionMessage ("AudioCursor stopButton clicked");
    // Runs with or without a model; the panel's refresh checks for that itself.
    if (onTick)
        onTick();
    repaint();
}

void AudioCursor::paint (juce::Graphics& g)
{
    if (model == nullptr)
        return;
    if (model->getRecording().isRecording())
    {
        // One step per paint, up to 31 and back down to 0, with rising turning at both ends. At
        // one paint per tick, 40 a second, a fade one way takes about 0.8 s.
        blinkLevel = juce::jlimit (0, 31, blinkLevel + (rising ? 1 : -1));
        g.setColour (recordingColour.withAlpha ((float) blinkLevel / 31.0f));
        g.setFont (14.0f);
        g.drawFittedText ("RECORDING", { 43, 10, 90, 23 }, juce::Justification::centred, 1);
        if (blinkLevel <= 0)
            rising = true;
        else if (blinkLevel >= 31)
            rising = false;
        if (const auto lost = model->getRecording().getLostFrames(); lost > 0)
        {
            g.setColour (recordingColour);
            g.setFont (9.0f);
            g.drawFittedText (juce::String (lost) + " frames lost", { 43, 27, 90, 9 }, juce::Justification::centred, 1);
        }
    }
    const double length = model->getTransport().getLengthInSeconds();
    const double position = model->getTransport().getCurrentPosition();
    g.setOpacity (1.0f);
    g.setFont (14.0f);
    g.setColour (textColour);
    g.drawFittedText (secondsToText (position), { 9, 35, 79, 18 }, juce::Justification::centredLeft, 1);
    g.drawFittedText (secondsToText (length), { 87, 35, 79, 18 }, juce::Justification::centredRight, 1);
    if (image.isNull())
        return;
    // The image holds two frames one above the other: the lower is drawn when a length is known,
    // the upper when there is none.
    const int frameHeight = juce::roundToInt (image.getHeight() / 2.0);
    // The test also guards the division. Halfway through the file the cursor is drawn at half of
    // trackPixels.
    if (length > 0.0)
        g.drawImage (image, (int) (position / length * trackPixels), stripTop, image.getWidth(), frameHeight, 0, frameHeight,
                     image.getWidth(), frameHeight);
    else
        g.drawImage (image, 0, stripTop, image.getWidth(), frameHeight, 0, 0, image.getWidth(), frameHeight);
}

//==============================================================================
ModuleFxZennetViewController::ModuleFxZennetViewController (ModuleFxZennetModel* model, juce::Component* editor,
                                                            const juce::String& name)
    : ModulePanel (model, editor, name, embedded (FxBackgroundBinImg::bg_fx_zennet_png, FxBackgroundBinImg::bg_fx_zennet_pngSize)),
      zennet (model),
      cursor (model, embedded (SliderBinImg::slider_rect_cursor_white_2616_2_png, SliderBinImg::slider_rect_cursor_white_2616_2_pngSize)),
      levelKnob (model != nullptr ? model->getParameterName (ModuleFxZennetModel::outputLevelParameter) : "OutputLevel")
{
    using namespace ButtonBinImg;
    cursor.setBounds (12, 36, 178, 83);
    cursor.addActionListener (this);
    // The callback holds a bare this, which is why the destructor stops the timer first.
    cursor.onTick = [this] { refresh(); };
    addAndMakeVisible (cursor);

    loadButton.setImage (embedded (button_zennet_folder_2727_2_png, button_zennet_folder_2727_2_pngSize), false);
    loadButton.setBounds (156, 122, 27, 27);
    loadButton.addListener (this);
    addAndMakeVisible (loadButton);

    fileLabel.setColour (juce::Label::textColourId, textColour);
    fileLabel.setJustificationType (juce::Justification::centred);
    fileLabel.setBounds (18, 19, 164, 17);
    addAndMakeVisible (fileLabel);

    // The click flips the state before buttonClicked runs, so the handlers there read the new
    // state.
    for (auto* toggle : { &playButton, &loopButton })
        toggle->setClickingTogglesState (true);
    setUpPlainToggle (playButton, embedded (button_zennet_play_2627_2_png, button_zennet_play_2627_2_pngSize), { 87, 122, 26, 27 });
    setUpPlainToggle (loopButton, embedded (button_zennet_loop_2627_2_png, button_zennet_loop_2627_2_pngSize), { 113, 122, 26, 27 });

    stopButton.setImage (embedded (button_zennet_stop_2627_2_png, button_zennet_stop_2627_2_pngSize), false);
    stopButton.setBounds (61, 122, 26, 27);
    stopButton.addListener (this);
    addAndMakeVisible (stopButton);

    levelKnob.setImage (embedded (KnobBinImg::knob_zennet_volume_5460_101_png, KnobBinImg::knob_zennet_volume_5460_101_pngSize), 101,
                        false);
    setUpKnob (levelKnob, ModuleFxZennetModel::outputLevelParameter, { 130, 159, 54, 60 });

    recordButton.setClickingTogglesState (true);
    setUpPlainToggle (recordButton, embedded (button_zennet_rec_4243_2_png, button_zennet_rec_4243_2_pngSize), { 18, 123, 42, 43 });

    loadBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Load File Browser", "Load Audio File", musicTolvexFolder(),
                                                       ZennetAudioFile::wildcard(), 1, 2, 6, 3, 8, false, false, juce::String());
    saveBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save", musicTolvexFolder(), "*.wav", 5, 1, 5,
                                                       3, 8, false, false, juce::String());
    saveBrowser->setFileExtension (".wav");
    for (auto* browser : { loadBrowser.get(), saveBrowser.get() })
    {
        browser->needChangeParentModal (false);
        browser->addActionListener (this);
    }
    alertWindow = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, false, false, juce::String());

    setHistoryPrefixes (zennetHistoryPrefixes);
    // Starts from the current count, so an ending from before this panel was opened does not bring
    // up the save browser.
    if (zennet != nullptr)
        seenEndedByHost = zennet->getRecording().getEndedByHost();
    finishSetUp();
    // The on switch has no effect in this module, so it is hidden once the set-up is finished.
    liveSwitchEditor->getSwitch()->setVisible (false);
}

ModuleFxZennetViewController::~ModuleFxZennetViewController()
{
    // Stopped before the windows go, as a tick through refresh can open the save browser or the
    // alert.
    cursor.stopTimer();
    // The browsers may still be modal over the window.
    loadBrowser.reset();
    saveBrowser.reset();
    alertWindow.reset();
}

void ModuleFxZennetViewController::setNeededControllerFilesArray (juce::Array<juce::File*>* files)
{
    // Only the pointer is kept: the File stays with the caller and has to outlive its use here.
    // lastWavFolder reads through it each time and so follows later changes.
    if (files != nullptr && files->size() > 0)
        sharedWavFolder = (*files)[0];
}

juce::File ModuleFxZennetViewController::lastWavFolder() const
{
    return sharedWavFolder != nullptr ? *sharedWavFolder : musicTolvexFolder();
}

void ModuleFxZennetViewController::loadParameterState()
{
    ModulePanel::loadParameterState();
    if (zennet == nullptr)
        return;
    // Set without notification, since the buttons only mirror the model here; a notification would
    // come back through buttonClicked as a command.
    playButton.setToggleState (zennet->getTransport().isPlaying(), juce::dontSendNotification);
    loopButton.setToggleState (zennet->getTransport().isLooping(), juce::dontSendNotification);
    recordButton.setToggleState (zennet->getRecording().isRecording(), juce::dontSendNotification);
    const auto path = zennet->getTextParameter (ModuleFxZennetModel::audioFilePathText);
    // The path is tested as absolute before a File is made of it, and the load browser moves only
    // to the folder of a file that exists.
    if (path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        loadBrowser->setRootDirectory (juce::File (path).getParentDirectory());
    showFileName();
}

void ModuleFxZennetViewController::showFileName()
{
    const auto path = zennet->getTextParameter (ModuleFxZennetModel::audioFilePathText);
    // Remembered as the state on show, so refresh renews the label only when the worker's result
    // differs.
    shownLoadState = zennet->getTransport().getLoadState();
    if (path.isEmpty())
        fileLabel.setText ({}, juce::dontSendNotification);
    else if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        fileLabel.setText (juce::File (path).getFileName()
                               + (shownLoadState == ZennetPlayer::LoadState::failed ? cannotReadSuffix : juce::String()),
                           juce::dontSendNotification);
}

void ModuleFxZennetViewController::refresh()
{
    if (zennet == nullptr)
        return;
    if (zennet->getTransport().getLoadState() != shownLoadState)
        showFileName();
    // A take that stopped by itself: the recording is over.
    if (zennet->getRecording().stoppedByItself())
    {
        // The button goes up silently, then endRecording takes the same way as a click on it, so
        // this take is offered like any other.
        recordButton.setToggleState (false, juce::dontSendNotification);
        endRecording();
    }
    // A new host rate ended the recording: offer to save it as after record off.
    if (const int ended = zennet->getRecording().getEndedByHost(); ended != seenEndedByHost)
    {
        seenEndedByHost = ended;
        recordButton.setToggleState (false, juce::dontSendNotification);
        // No stop is needed, as the recording has already ended; offerTake below picks the take
        // up.
        awaitingTake = true;
    }
    // Asked at each tick, because the worker may finish the file long after the stop. It returns
    // at once when no take is awaited.
    offerTake();
    if (const auto kept = zennet->getRecording().takeKeptLater(); kept != juce::File())
        showAlert ("What was recorded is now kept in " + kept.getFullPathName() + ".");
}

void ModuleFxZennetViewController::openBrowser (TolvexFileBrowser& browser, const juce::File& root)
{
    DialogSupport::placeOver (browser, pluginEditor, TolvexFileBrowser::width, TolvexFileBrowser::height);
    browser.setRootDirectory (root);
    browser.show ({});
    browser.toFront (true);
}

void ModuleFxZennetViewController::buttonClicked (juce::Button* button)
{
    if (zennet == nullptr)
        return;
    if (button == &loadButton)
    {
        const auto path = zennet->getTextParameter (ModuleFxZennetModel::audioFilePathText);
        // The tests run left to right, so an empty or relative path never reaches juce::File.
        // Without a usable file the browser opens in the last folder.
        const bool exists = path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
        openBrowser (*loadBrowser, exists ? juce::File (path).getParentDirectory() : lastWavFolder());
    }
    else if (button == &playButton)
    {
        if (playButton.getToggleState())
            zennet->getTransport().play();
        else
            zennet->getTransport().pause();
    }
    else if (button == &loopButton)
        zennet->getTransport().setLooping (loopButton.getToggleState());
    else if (button == &stopButton)
    {
        zennet->getTransport().stop();
        // Stopping leaves the play button down by itself, so it is released here without sending a
        // pause after the stop.
        playButton.setToggleState (false, juce::dontSendNotification);
        if (zennet->getRecording().isRecording())
        {
            // Stop also ends a running take, in the same steps as the record button.
            recordButton.setToggleState (false, juce::dontSendNotification);
            endRecording();
        }
    }
    else if (button == &recordButton)
    {
        if (recordButton.getToggleState())
            startRecording();
        else
            endRecording();
    }
    else
        ModulePanel::buttonClicked (button);
}

void ModuleFxZennetViewController::startRecording()
{
    if (zennet->getRecording().isEnding())
    {
        // One take at a time reaches the save browser.
        recordButton.setToggleState (false, juce::dontSendNotification);
        showAlert ("The last recording is still being written to disk: please record again once it is saved.");
        return;
    }
    const auto folder = musicTolvexFolder();
    folder.createDirectory();
    // A free name is chosen, so a take left from earlier is not written over.
    const auto target = folder.getNonexistentChildFile (temporaryName, ".wav", true);
    cursor.setBlinkLevel (0);
    if (zennet->getRecording().start (target, zennet->getSampleRate()))
        return;
    // Nothing records: say so rather than leave the button lit.
    recordButton.setToggleState (false, juce::dontSendNotification);
    showAlert ("The recording could not start: " + target.getFullPathName() + " cannot be written ("
               + ZennetTakeFiles::describe (zennet->getRecording().getOutcome().error) + ").");
}

void ModuleFxZennetViewController::showAlert (const juce::String& text)
{
    DialogSupport::placeOver (*alertWindow, pluginEditor, TolvexAlertComponent::width, TolvexAlertComponent::height);
    alertWindow->setTitle (text);
    alertWindow->show (1, 1, alertTag);
    alertWindow->toFront (true);
}

void ModuleFxZennetViewController::showSaveAlert (const juce::String& text)
{
    // The browser opens first and the alert is shown inside it, so another name can be chosen
    // straight after reading.
    openBrowser (*saveBrowser, lastWavFolder());
    saveBrowser->showAlertComponent (1, 1, {}, text);
}

void ModuleFxZennetViewController::endRecording()
{
    // Stop only asks for the end. If the worker is already done, offerTake opens the browser now;
    // otherwise a later tick does.
    zennet->getRecording().stop();
    cursor.setBlinkLevel (0);
    awaitingTake = true;
    offerTake();
}

void ModuleFxZennetViewController::offerTake()
{
    // The worker finishes the file first, however long its disk takes.
    if (! awaitingTake || ! zennet->getRecording().takeEnded())
        return;
    // Cleared before anything is shown, so one take is offered once although refresh keeps asking.
    awaitingTake = false;
    const auto& outcome = zennet->getRecording().getOutcome();
    juce::StringArray said;
    if (outcome.fault != ZennetTakeFiles::Fault::none)
        said.add (takeStoppedText (outcome));
    if (outcome.lostFrames > 0)
        said.add (framesLostText (outcome));
    // Three ways out: nothing to report opens the save browser alone; a take with no file yet gets
    // only an alert, as there is nothing to copy; a damaged take that still has a file gets the
    // browser with the alert in it.
    if (said.isEmpty())
        openBrowser (*saveBrowser, lastWavFolder());
    else if (outcome.kept == juce::File())
        showAlert (said.joinIntoString (" "));
    else
        // The take that is left can still be saved.
        showSaveAlert (said.joinIntoString (" "));
}

void ModuleFxZennetViewController::saveRecording (const juce::File& destination)
{
    using ZennetTakeFiles::Fault;
    const auto target = zennet->getRecording().getTarget();
    // Refused before copying, so no file is made under a name that the stored state could not
    // hold.
    if (! PresetPaths::isUsableText (destination.getFullPathName()))
    {
        showSaveAlert (unkeptNameText (destination.getFullPathName()));
        return;
    }
    if (destination == target)
    {
        // The recording is the file chosen: kept as it is.
        if (! target.existsAsFile())
        {
            showSaveAlert ("The recording cannot be saved: its file " + target.getFullPathName() + " is gone.");
            return;
        }
    }
    else
    {
        // Read before the copy, for the failure text: afterwards it could no longer be told
        // whether an earlier file stood there.
        const bool existed = destination.existsAsFile();
        const auto copy = ZennetTakeFiles::copyBeside (target, destination);
        if (copy.error != 0)
        {
            const auto fault = ZennetTakeFiles::faultOf (copy.error);
            // atSource tells which side failed. At the source the recording itself is missing or
            // unreadable; otherwise the destination is at fault and the text names where the
            // recording still is.
            if (copy.atSource)
                showSaveAlert ("The recording cannot be saved: its file " + target.getFullPathName()
                               + (fault == Fault::gone ? juce::String (" is gone.")
                                  : copy.notAFile      ? juce::String (" is no longer a file.")
                                                       : " cannot be read (" + ZennetTakeFiles::describe (copy.error) + ")."));
            else if (ZennetTakeFiles::isNameTaken (copy.error))
                showSaveAlert (copyFailedText);
            else
                showSaveAlert ("The recording could not be saved as " + destination.getFullPathName() + ": "
                               + ZennetTakeFiles::describe (copy.error) + ". It is kept in " + target.getFullPathName()
                               + (existed ? ", and the earlier " + destination.getFileName() + " is unchanged." : juce::String (".")));
            return;
        }
    }
    // Reached only with the recording in place at the destination: each failure above returned
    // early and left the temporary file alone.
    zennet->getRecording().setRecordedFile (destination);
    // A recording saved under its own name must not be deleted. The folder test is there because
    // deleteFile can remove an empty folder that has taken the file's place.
    if (destination != target && ! target.isDirectory())
        target.deleteFile();
    sendActionMessage ("ModuleViewController setLastWavFolder path:" + destination.getParentDirectory().getFullPathName());
}

void ModuleFxZennetViewController::actionListenerCallback (const juce::String& message)
{
    if (zennet == nullptr)
        return;
    if (leadsWith (message, "TolvexKnob"))
        ModulePanel::actionListenerCallback (message);
    else if (leadsWith (message, "TolvexFileBrowser okButtonClicked openFile"))
    {
        const auto path = afterPath (message);
        // Taken before setFile replaces it, as the report below carries both the old and the new
        // path.
        const auto oldPath = zennet->getTextParameter (ModuleFxZennetModel::audioFilePathText);
        // A path that is not absolute becomes an empty File, which does not exist and so ends
        // below without a report.
        const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
        if (! zennet->getTransport().setFile (file))
        {
            showAlert (unkeptNameText (path));
            return;
        }
        if (! file.existsAsFile())
            return;
        showFileName();
        sendParamChanged (juce::String ("LoadWavFile paramName:")
                          + zennet->getTextParameterName (ModuleFxZennetModel::audioFilePathText) + " oldText:" + oldPath
                          + " curText:" + file.getFullPathName()
                          + " setLastFolder path:" + file.getParentDirectory().getFullPathName());
    }
    else if (leadsWith (message, "TolvexFileBrowser okButtonClicked saveFile"))
    {
        // A path that is not absolute brings the save browser back with the alert, so the take can
        // still be saved.
        const auto path = afterPath (message);
        if (juce::File::isAbsolutePath (path))
            saveRecording (juce::File (path));
        else
            showSaveAlert (copyFailedText);
    }
    else if (leadsWith (message, "TolvexFileBrowser cancelButtonClicked saveFile"))
    {
        // Cancelling discards the take: its temporary file is deleted.
        const auto target = zennet->getRecording().getTarget();
        if (target.existsAsFile() && ! target.isDirectory())
            target.deleteFile();
    }
    else if (leadsWith (message, "AudioCursor stopButton clicked"))
    {
        // Sent by the cursor's timer at the end of the file. The play button is released without
        // notification, so no pause follows the stop.
        zennet->getTransport().stop();
        playButton.setToggleState (false, juce::dontSendNotification);
    }
}
