// The ZENNET panel and its audio cursor as the view factory makes them: the
// children, the time texts, seeking on the strip, the end of a file, the
// recording workflow with its browsers, and the load's report and undo.
#include "../../FxPanelTestSupport.h"
#include "../../FxPanelUndoFixture.h"
#include "ZennetTestSupport.h"

#include "dsp/responses/WavFile.h"
#include "modules/fx/utility/zennet/ModuleFxZennetViewController.h"
#include "plugin/documents/AppFolders.h"
#include "support/TemporaryFolder.h"
#include "support/disk/StalledDisk.h"
#include "support/ui/SenderNames.h"
#include "support/ui/WidgetHarness.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace zennet_panel_test {

using namespace widgettest;
using namespace zennet_test;

namespace
{
// The start of an undo entry as the panel sends it. Tests compare whole messages, so the spacing
// counts, and the text ends in a space because the report itself follows directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:3 ";

// Drives the panel without a user: browser answers are sent as text to actionListenerCallback,
// buttons are toggled with a synchronous notification, and the cursor's timer tick is called by
// hand. Takes are written under the user music folder rather than in `folder`, so a test that
// records has to save, cancel or delete its take. One left behind would push the next recording to
// a bracketed name.
struct ZennetPanel : ::testing::Test
{
    TemporaryFolder folder;
    fx_test::PanelFixture<ModuleFxZennetModel, ModuleFxZennetViewController> f { 2104 };
    // Bound to the fixture above, so it has to stay declared after `f`: members are initialised in
    // the order of declaration.
    ModuleFxZennetViewController& panel = *f.panel;

    juce::File tone (const char* name, double seconds)
    {
        const auto file = folder.get().getChildFile (name);
        EXPECT_TRUE (writeTone (file, Format::wav16, 44100.0, seconds, 1000.0, 0.5f));
        return file;
    }

    // Answers the load browser as its OK button would. The panel hands the file to the model, and
    // settle then brings the load to its end, so a test may read the load state as soon as this
    // returns.
    void choose (const juce::File& file)
    {
        panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked openFile path:" + file.getFullPathName());
        settle (f.model);
    }

    // The path a new take is expected to get: no suffix when the folder holds no earlier take, and
    // "(2)" while the first one is still there.
    juce::File temporary (const juce::String& suffix = {}) const
    {
        return AppFolders::userMusicFolder().getChildFile ("Tolvex").getChildFile (
            juce::String (ModuleFxZennetViewController::temporaryName) + suffix + ".wav");
    }

    // Record on, some blocks, then record off (or stop).
    void recordAndEnd (bool byStop)
    {
        // The synchronous notification runs the panel's reaction inside this call. The check on
        // the next line relies on that.
        panel.getRecordButton().setToggleState (true, juce::sendNotificationSync);
        // A failed ASSERT returns from this helper only; the test that called it carries on with
        // its own checks.
        ASSERT_TRUE (f.model.getRecording().isRecording());
        // 4800 frames are 0.1 s at 48 kHz. Tests that read a saved take back compare with this
        // very count, so changing it here means changing them too.
        render (f.model, 4800, 256, [] (int i) { return 0.1f * (float) std::sin (0.05 * i); });
        if (byStop)
            panel.buttonClicked (&panel.getStopButton());
        else
            panel.getRecordButton().setToggleState (false, juce::sendNotificationSync);
        awaitOffer();
    }

    // The worker finishes the take ended; the panel's next tick offers it.
    void awaitOffer()
    {
        // The limit turns a take that does not finish into a failed expectation later on, instead
        // of a test that hangs.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (f.model.getRecording().isEnding() && std::chrono::steady_clock::now() < end)
        {
            // Does the worker's pending work here rather than leaving it to the worker's own
            // timing. The short sleep keeps the loop from spinning when there is nothing to do.
            f.model.serviceOnThisThread();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        // Has to come after the loop: the tick offers a take that is finished, and while
        // isEnding() still holds there is none to offer.
        panel.getCursor().timerCallback();
    }
};
} // namespace

TEST_F (ZennetPanel, ChildrenInTheirPlaces)
{
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel.getModuleId(), 2104);
    EXPECT_FALSE (panel.getLiveSwitchEditor().getSwitch()->isVisible());
    struct Child
    {
        juce::Component* widget;
        const char* name;
        juce::Rectangle<int> bounds;
    };
    // The rows stand in the order in which the panel constructs its children, since the loop below
    // checks the child index as well as the bounds. The file label has no name, so a failure on
    // its row prints an empty one.
    const Child children[] { { &panel.getCursor(), "audioCursor_", { 12, 36, 178, 83 } },
                             { &panel.getLoadButton(), "loadFileButton_", { 156, 122, 27, 27 } },
                             { &panel.getFileLabel(), "", { 18, 19, 164, 17 } },
                             { &panel.getPlayButton(), "playButton_", { 87, 122, 26, 27 } },
                             { &panel.getLoopButton(), "loopButton_", { 113, 122, 26, 27 } },
                             { &panel.getStopButton(), "stopButton_", { 61, 122, 26, 27 } },
                             { &panel.getLevelKnob(), "OutputLevel", { 130, 159, 54, 60 } },
                             { &panel.getRecordButton(), "recordingButton_", { 18, 123, 42, 43 } } };
    // The cursor gives the first index and each row must be exactly one further. A widget added to
    // the panel between two of these therefore fails the test until it gets a row of its own.
    int at = panel.getIndexOfChildComponent (&panel.getCursor());
    for (const auto& c : children)
    {
        EXPECT_EQ (c.widget->getParentComponent(), &panel) << c.name;
        EXPECT_EQ (panel.getIndexOfChildComponent (c.widget), at++) << c.name << ": in the order of construction";
        EXPECT_EQ (c.widget->getName(), c.name);
        EXPECT_EQ (c.widget->getBounds(), c.bounds) << c.name;
        EXPECT_TRUE (c.widget->isVisible()) << c.name;
    }
    EXPECT_TRUE (panel.getPlayButton().getClickingTogglesState());
    EXPECT_TRUE (panel.getLoopButton().getClickingTogglesState());
    EXPECT_TRUE (panel.getRecordButton().getClickingTogglesState());
    EXPECT_EQ (panel.getLoadBrowser().getName(), "Tolvex Load File Browser");
    EXPECT_EQ (panel.getSaveBrowser().getName(), "Tolvex Save File Browser");
}

TEST_F (ZennetPanel, SecondsToText)
{
    // Part seconds are cut, not rounded: 75.9 becomes 75, which is 1 min 15 s. Minutes run on past
    // the hour, so 3725 s is 62 * 60 + 5 and reads 62:05. A negative time reads as zero.
    const std::pair<double, const char*> cases[] { { 0.0, "00:00" },   { 75.9, "01:15" }, { 600.0, "10:00" },
                                                   { 3725.0, "62:05" }, { 59.9, "00:59" }, { -4.0, "00:00" } };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ (AudioCursor::secondsToText (seconds), text) << seconds;
}

TEST_F (ZennetPanel, TheStripSeeksWithinTheTrack)
{
    choose (tone ("seek.wav", 2.0));
    auto& cursor = panel.getCursor();
    struct Case
    {
        float x;
        double seconds;
    };
    // The track runs from x = 13 to x = 164, 151 pixels for the 2 s of the file. A press at 89 is
    // 76 pixels in, so 2 * 76 / 151 = 1.007 s. Presses at 0 and 177 lie outside the track and are
    // held to its ends.
    for (const auto c : { Case { 0.0f, 0.0 }, Case { 13.0f, 0.0 }, Case { 89.0f, 2.0 * 76.0 / 151.0 }, Case { 164.0f, 2.0 },
                          Case { 177.0f, 2.0 } })
    {
        f.mouse.click (cursor, { c.x, 75.0f });
        // y = 75 lies on the strip. The tolerance of 1 ms is about 44 frames at 44.1 kHz, room
        // enough for a position rounded to a frame.
        EXPECT_NEAR (f.model.getTransport().getCurrentPosition(), c.seconds, 1.0e-3) << c.x;
    }
    // A press above the strip does nothing.
    f.mouse.click (cursor, { 89.0f, 20.0f });
    // Still the 2.0 s left by the last press in the table. Had this press been taken, x = 89 would
    // have moved the position to about 1.007 s.
    EXPECT_NEAR (f.model.getTransport().getCurrentPosition(), 2.0, 1.0e-3);
    EXPECT_FALSE (cursor.isDragging());
}

TEST_F (ZennetPanel, TheEndOfAFileThatDoesNotLoopTurnsPlayOffAndGoesBackToZero)
{
    // 0.05 s, while each render below runs 4800 frames, or 0.1 s at 48 kHz: twice the file's
    // length, so its end is passed well within one render.
    choose (tone ("short.wav", 0.05));
    EXPECT_EQ (panel.getFileLabel().getText(), "short.wav");
    panel.getPlayButton().setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (f.model.getTransport().isPlaying());
    render (f.model, 4800);
    // The end is reached inside the audio blocks, but the button belongs to the panel. The tick
    // and the message queue both have to run before the button and the position are checked.
    panel.getCursor().timerCallback();
    pumpMessages();
    EXPECT_FALSE (f.model.getTransport().isPlaying());
    EXPECT_FALSE (panel.getPlayButton().getToggleState());
    EXPECT_EQ (f.model.getTransport().getCurrentPosition(), 0.0);

    // Looping: it plays on.
    panel.getLoopButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (f.model.getTransport().isLooping());
    panel.getPlayButton().setToggleState (true, juce::sendNotificationSync);
    render (f.model, 4800);
    panel.getCursor().timerCallback();
    pumpMessages();
    EXPECT_TRUE (f.model.getTransport().isPlaying());
}

TEST_F (ZennetPanel, StopWhileRecordingEndsItAndOffersToSaveWhichReplacesAnExistingFile)
{
    // Playback is started on the transport itself and the button is only made to look pressed,
    // without a notification. Stop then has a running transport, a lit play button and a recording
    // to end in one click.
    f.model.getTransport().play();
    panel.getPlayButton().setToggleState (true, juce::dontSendNotification);
    recordAndEnd (true);
    EXPECT_FALSE (f.model.getRecording().isRecording());
    EXPECT_FALSE (panel.getRecordButton().getToggleState());
    EXPECT_FALSE (panel.getPlayButton().getToggleState());
    EXPECT_FALSE (f.model.getTransport().isPlaying());
    EXPECT_TRUE (panel.getSaveBrowser().isVisible());
    const auto target = f.model.getRecording().getTarget();
    // Holds only if no earlier take was left in the recordings' folder; otherwise the name would
    // carry a bracketed number.
    EXPECT_EQ (target, temporary());
    ASSERT_TRUE (target.existsAsFile());

    const auto destination = folder.get().getChildFile ("takes/existing.wav");
    folder.file ("takes/existing.wav");
    // Reading the sent messages also empties the list, so the comparison at the end sees the
    // save's messages alone.
    f.sent();
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + destination.getFullPathName());
    CWavFile wav;
    ASSERT_TRUE (wav.openWav (destination.getFullPathName().toRawUTF8())) << "replaced by the recording";
    EXPECT_EQ (wav.getFramesInFile(), 4800);
    EXPECT_FALSE (target.exists()) << "the temporary file goes";
    EXPECT_EQ (f.model.getTextParameter (ModuleFxZennetModel::recordedAudioFilePathText), destination.getFullPathName());
    // The whole list is compared: a save reports the folder it went to and adds no undo entry,
    // unlike a load.
    EXPECT_EQ (f.sent(), juce::StringArray ("ModuleViewController setLastWavFolder path:"
                                            + destination.getParentDirectory().getFullPathName()));
}

TEST_F (ZennetPanel, CancelDeletesTheRecordingAndASecondOneTakesTheBracketedName)
{
    recordAndEnd (false);
    const auto first = f.model.getRecording().getTarget();
    ASSERT_TRUE (first.existsAsFile());
    // Not saved yet: the next recording goes beside it.
    recordAndEnd (false);
    // getTarget() names the latest take only, which is why the first path was kept in a variable
    // before the second recording began.
    const auto second = f.model.getRecording().getTarget();
    EXPECT_EQ (second.getFullPathName(), temporary ("(2)").getFullPathName());
    EXPECT_TRUE (first.existsAsFile());
    // Cancel discards the current target, here the second take. The first is out of the panel's
    // reach by now, so the test deletes it itself below.
    panel.actionListenerCallback ("TolvexFileBrowser cancelButtonClicked saveFile");
    EXPECT_FALSE (second.exists());
    first.deleteFile();
}

TEST_F (ZennetPanel, AFailedCopyReopensTheBrowserWithTheAlertAndKeepsTheRecording)
{
    recordAndEnd (false);
    const auto target = f.model.getRecording().getTarget();
    // A folder that bears the name of the wav to be saved: a file cannot be copied onto it, so the
    // save fails whatever rights the test runs with.
    const auto aFolder = folder.subFolder ("taken.wav");
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + aFolder.getFullPathName());
    EXPECT_TRUE (panel.getSaveBrowser().isVisible());
    auto* alert = panel.getSaveBrowser().getAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getMessageLabel().getText(), ModuleFxZennetViewController::copyFailedText);
    EXPECT_TRUE (target.existsAsFile());

    // Saved over itself: kept, and the recorded file.
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + target.getFullPathName());
    // Here source and destination are one file. The usual sequence of copying and then removing
    // the temporary file would delete the only copy, so the panel has to treat this case apart.
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (f.model.getTextParameter (ModuleFxZennetModel::recordedAudioFilePathText), target.getFullPathName());
    target.deleteFile();
}

TEST_F (ZennetPanel, ARecordingThatCannotStartTurnsTheButtonOffAndSaysSo)
{
    // A file where the recordings' folder should be.
    const auto previous = AppFolders::userMusicFolder();
    // The music folder is a setting shared by the whole process. It is put back right after the
    // click and before any check, so that later tests do not record into this test's folder.
    AppFolders::setUserMusicFolder (folder.get());
    // A plain file under the folder's name keeps the folder from being created, so the recording
    // has nowhere to start.
    folder.file ("Tolvex");
    panel.getRecordButton().setToggleState (true, juce::sendNotificationSync);
    AppFolders::setUserMusicFolder (previous);
    EXPECT_FALSE (f.model.getRecording().isRecording());
    EXPECT_FALSE (panel.getRecordButton().getToggleState());
    EXPECT_TRUE (panel.getAlertWindow().getMessageLabel().getText().startsWith ("The recording could not start"));
    EXPECT_FALSE (panel.getSaveBrowser().isVisible());
}

// Each case starts a take, records a little, breaks something under it and keeps playing until the
// recording stops by itself. The panel must then give the cause, say where the recorded part lies
// and offer it for saving. `says` holds the expected cause and `kept` the file expected to
// survive.
TEST_F (ZennetPanel, ATakeThatStopsByItselfSaysWhatHappenedAndWhereItIs)
{
    const auto previous = AppFolders::userMusicFolder();
    enum class Way
    {
        removeFolder,
        fillDisk,
        replaceFile, // another module's save onto it
        moveFolder
    };
    struct Case
    {
        const char* what;
        Way way;
    };
    const auto music = folder.get().getChildFile ("music"), tolvex = music.getChildFile ("Tolvex"), moved = music.getChildFile ("Moved");
    const Case cases[] { { "its folder removed", Way::removeFolder },
                         { "a full disk", Way::fillDisk },
                         { "its file replaced", Way::replaceFile },
                         { "its folder moved", Way::moveFolder } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<SmallFileSystem> small;
        if (c.way == Way::fillDisk)
        {
            // 256 KiB hold about 1.4 s of 16-bit stereo at 48 kHz (192000 bytes a second), so the
            // 4 s rendered below overrun it. Where the small file system cannot be set up, a limit
            // on the file size stands in for it.
            small = std::make_unique<SmallFileSystem> (SmallFileSystem::Kind::tmpfs, music, 256 * 1024);
            if (! small->isReady())
                small = std::make_unique<SmallFileSystem> (SmallFileSystem::Kind::fileSizeLimit, music, 256 * 1024);
        }
        AppFolders::setUserMusicFolder (music);
        panel.getRecordButton().setToggleState (true, juce::sendNotificationSync);
        ASSERT_TRUE (f.model.getRecording().isRecording());
        const auto take = f.model.getRecording().getTarget();
        // Some frames have to be in the take before it is disturbed, or there would be nothing to
        // keep and offer.
        render (f.model, 4800, 256, [] (int i) { return 0.1f * (float) std::sin (0.05 * i); });
        juce::String says;
        // The take's own path, unless the case below says otherwise. It also holds for the removed
        // folder: the checks expect a valid wav at the old path although the folder was deleted
        // during the take.
        auto kept = take;
        switch (c.way)
        {
            case Way::removeFolder:
                tolvex.deleteRecursively();
                says = "The recording stopped: its folder " + tolvex.getFullPathName() + " was removed.";
                break;
            case Way::fillDisk: says = "The recording stopped: the disk is full."; break;
            case Way::replaceFile:
            {
                const auto other = tolvex.getChildFile ("saved elsewhere.wav");
                ASSERT_TRUE (other.replaceWithText ("another module's take"));
                // Renaming onto the take puts another file under its path, while the recorder's
                // open file still refers to the old data. The recording therefore has to come out
                // under a second name, the "(2)" sibling, and leave the newcomer alone.
                ASSERT_TRUE (other.moveFileTo (take));
                says = "The recording stopped: " + take.getFullPathName() + " was replaced by another file.";
                kept = take.getSiblingFile (take.getFileNameWithoutExtension() + "(2).wav");
                break;
            }
            case Way::moveFolder:
                // A rename of the folder takes the open file along, so nothing is copied: the same
                // take is simply found under the new path.
                ASSERT_TRUE (tolvex.moveFileTo (moved));
                kept = moved.getChildFile (take.getFileName());
                says = "The recording stopped: " + take.getFullPathName() + " was moved to " + kept.getFullPathName() + ".";
                break;
        }
        render (f.model, 4 * 48000, 256, [] (int i) { return 0.1f * (float) std::sin (0.05 * i); });
        ASSERT_TRUE (f.model.getRecording().stoppedByItself());
        // Two ticks are needed. This one lets the panel notice that the take stopped; awaitOffer
        // then waits for the worker to finish the file and ticks again, which brings up the
        // browser.
        panel.getCursor().timerCallback();
        awaitOffer();
        AppFolders::setUserMusicFolder (previous);

        EXPECT_FALSE (f.model.getRecording().isRecording());
        EXPECT_FALSE (panel.getRecordButton().getToggleState());
        EXPECT_TRUE (panel.getSaveBrowser().isVisible()) << "what is left can be saved";
        auto* alert = panel.getSaveBrowser().getAlert();
        ASSERT_NE (alert, nullptr);
        const auto text = alert->getMessageLabel().getText();
        // The message is checked from both ends, leaving out what stands in the brackets between
        // them.
        EXPECT_TRUE (text.startsWith (says + " What was recorded before (")) << text;
        EXPECT_TRUE (text.endsWith (" is kept in " + kept.getFullPathName() + ".")) << text;
        EXPECT_TRUE (wavFacts (kept).valid);
        // The target must follow the file to where it was kept, because the cancel below deletes
        // whatever the target names.
        EXPECT_EQ (f.model.getRecording().getTarget(), kept);
        panel.actionListenerCallback ("TolvexFileBrowser cancelButtonClicked saveFile");
        EXPECT_FALSE (kept.exists()) << "a cancel discards what was kept";
        // Released before the folder is deleted, since a folder cannot be removed while a file
        // system is mounted on it. Left to the end of the loop body, that would happen in the
        // wrong order.
        small.reset();
        music.deleteRecursively();
    }
}

// The frames a stalled disk made the ring drop are told, with where they
// fell, before the take can be saved; the file holds every frame kept.
TEST_F (ZennetPanel, FramesTheDiskCouldNotTakeAreToldBeforeTheSave)
{
    const auto played = [] (int i) { return 0.3f * (float) std::sin (0.011 * i); };
    panel.getRecordButton().setToggleState (true, juce::sendNotificationSync);
    const auto take = f.model.getRecording().getTarget();
    std::vector<float> heard;
    const auto play = [&] (int frames) {
        std::vector<float> l (256), r (256);
        // Plays whole blocks, so the count is rounded up: 4800 frames become 19 blocks or 4864
        // frames, and 144000 become 563 blocks or 144128. The sums below use heard.size() for that
        // reason.
        for (int n = 0; n < frames; n += 256)
        {
            // The phase comes from the frames heard so far, so the tone runs on unbroken over
            // blocks and calls, and a frame missing from the file shows up as a wrong sample.
            for (int i = 0; i < 256; ++i)
                l[(size_t) i] = r[(size_t) i] = played ((int) heard.size() + i);
            f.model.processBlock (l.data(), r.data(), 256);
            heard.insert (heard.end(), l.begin(), l.end());
        }
    };
    play (4800);
    // Empties the ring before the disk stalls. Without this, the frames already written could not
    // be told from those still waiting, and `written` would not be exact.
    while (f.model.serviceOnThisThread())
    {
    }
    const auto written = (juce::int64) heard.size();
    StalledDisk::stallWritesUnder (take.getParentDirectory().getFullPathName().toStdString(), std::chrono::seconds (20));
    // One block gives the worker something to write. The test then waits until that write is
    // really stuck; if the long stretch began earlier, the worker might still drain part of the
    // ring and the loss could not be predicted.
    play (256);
    ASSERT_TRUE (StalledDisk::awaitWaitingWrites (1, std::chrono::seconds (5)));
    // 3 s more while the worker's write of those 256 frames waits: the 2 s
    // ring (96000 frames, those 256 still in it) takes what it can.
    play (3 * 48000);
    StalledDisk::release();
    // In numbers: 4864 frames written and a ring of 96000 make 100864 kept. Heard are 4864 + 256 +
    // 144128 = 149248, so 48384 are lost. The 256 frames of the stuck write count among the 96000,
    // not on top of them.
    const juce::int64 kept = written + 96000, lost = (juce::int64) heard.size() - kept;
    EXPECT_EQ (f.model.getRecording().getLostFrames(), lost);
    panel.getRecordButton().setToggleState (false, juce::sendNotificationSync);
    awaitOffer();

    EXPECT_TRUE (panel.getSaveBrowser().isVisible());
    auto* alert = panel.getSaveBrowser().getAlert();
    ASSERT_NE (alert, nullptr) << "said before the save";
    // There is a single gap, so the total and the one entry in brackets are the same 1.0 s (48384
    // / 48000). It starts after the 100864 frames kept, at 2.1 s.
    EXPECT_EQ (alert->getMessageLabel().getText(),
               "The disk could not keep up: " + juce::String ((double) lost / 48000.0, 1) + " s of the recording were lost ("
                   + juce::String ((double) lost / 48000.0, 1) + " s at 0:02.1), so the file jumps there.");
    const auto facts = wavFacts (take);
    ASSERT_TRUE (facts.valid);
    ASSERT_EQ (facts.frames, kept);
    // What was dropped came after everything kept, so frame i of the file is frame i as heard. The
    // file is interleaved stereo, hence 2 * i for the left side, and one 16-bit step of rounding
    // is allowed.
    for (juce::int64 i = 0; i < kept; ++i)
        ASSERT_NEAR (sixteenBit (facts.samples[(size_t) (2 * i)]), heard[(size_t) i], 1.0 / 32767.0) << i;
    panel.actionListenerCallback ("TolvexFileBrowser cancelButtonClicked saveFile");
}

// A save that cannot be made says why (and the take stays); one that can
// takes any name the system allows.
TEST_F (ZennetPanel, ASaveSaysWhatStoodInItsWayAndTakesAnyLegalName)
{
    enum class Way
    {
        readOnlyFolder,
        takeReplacedByAFifo,
        longestName
    };
    for (const auto way : { Way::readOnlyFolder, Way::takeReplacedByAFifo, Way::longestName })
    {
        SCOPED_TRACE ((int) way);
        recordAndEnd (false);
        const auto take = f.model.getRecording().getTarget();
        ASSERT_TRUE (take.existsAsFile());
        std::unique_ptr<SmallFileSystem> readOnly;
        auto destination = folder.get().getChildFile ("saved.wav");
        // Stays empty for the case that must succeed; the checks after the switch use that to tell
        // a save from a refusal.
        juce::String says;
        switch (way)
        {
            case Way::readOnlyFolder:
                readOnly = std::make_unique<SmallFileSystem> (SmallFileSystem::Kind::tmpfs, folder.get().getChildFile ("read-only"), 1 << 20);
                // The file system is made writable first and then remounted read-only. Where the
                // test may not mount, only this case is skipped and the others still run.
                if (! readOnly->isReady() || ! readOnly->remount (true))
                {
                    std::cout << "[ skipped ] a read-only folder: the test may not mount here\n";
                    continue;
                }
                destination = readOnly->get().getChildFile ("saved.wav");
                says = "The recording could not be saved as " + destination.getFullPathName() + ": its disk is read-only. It is kept in "
                       + take.getFullPathName() + ".";
                break;
            case Way::takeReplacedByAFifo:
                // A FIFO now stands under the take's path. Opening one for reading normally waits
                // for a writer, so the save has to look at what kind of file it is before it opens
                // it.
                ASSERT_TRUE (take.deleteFile());
                ASSERT_EQ (::mkfifo (take.getFullPathName().toRawUTF8(), 0644), 0);
                says = "The recording cannot be saved: its file " + take.getFullPathName() + " is no longer a file.";
                break;
            // 251 letters and ".wav" fill the limit exactly, so a working copy named by adding a
            // suffix to this name would not fit. The save has to name its partial file some other
            // way, and leave none behind.
            case Way::longestName:
                // 255 bytes, the most a name may hold.
                destination = folder.get().getChildFile (juce::String::repeatedString ("n", 251) + ".wav");
                break;
        }
        panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + destination.getFullPathName());
        auto* alert = panel.getSaveBrowser().getAlert();
        if (says.isEmpty())
        {
            EXPECT_EQ (wavFacts (destination).frames, 4800) << "saved";
            EXPECT_FALSE (take.exists());
            EXPECT_EQ (folder.get().findChildFiles (juce::File::findFiles, false, "*.part").size(), 0) << "nothing left beside it";
            destination.deleteFile();
            continue;
        }
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getMessageLabel().getText(), says);
        EXPECT_FALSE (destination.exists());
        EXPECT_TRUE (take.exists()) << "the take stays";
        take.deleteFile();
    }
}

TEST_F (ZennetPanel, AFullDiskSaveKeepsTheTakeAndTheEarlierFile)
{
    recordAndEnd (false);
    const auto take = f.model.getRecording().getTarget();
    ASSERT_TRUE (take.existsAsFile());
    const auto destination = folder.get().getChildFile ("small");
    SmallFileSystem small (SmallFileSystem::Kind::tmpfs, destination, 256 * 1024);
    const auto earlier = destination.getChildFile ("earlier.wav");
    // Written before the disk is filled, as there would be no room for it afterwards.
    ASSERT_TRUE (earlier.replaceWithText ("the earlier take"));
    std::unique_ptr<SmallFileSystem> limit;
    // The take is only about 19 KB (4800 frames of 4 bytes) and would fit in 256 KiB, so the rest
    // of the space has to be used up first.
    if (small.isReady())
        small.fillUp();
    else
        // Where the test may not mount: no file beyond a few bytes.
        limit = std::make_unique<SmallFileSystem> (SmallFileSystem::Kind::fileSizeLimit, destination, 1024);
    // Counted after the filling, which may add files of its own, so that a difference at the end
    // can only come from the save.
    const auto filesBefore = destination.findChildFiles (juce::File::findFiles, false).size();

    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + earlier.getFullPathName());
    // The size limit is lifted as soon as the save has been tried, before anything is checked.
    limit.reset();
    auto* alert = panel.getSaveBrowser().getAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getMessageLabel().getText(), "The recording could not be saved as " + earlier.getFullPathName()
                                                      + ": the disk is full. It is kept in " + take.getFullPathName()
                                                      + ", and the earlier earlier.wav is unchanged.");
    EXPECT_EQ (earlier.loadFileAsString(), "the earlier take");
    EXPECT_EQ (wavFacts (take).frames, 4800) << "the take is whole";
    EXPECT_EQ (destination.findChildFiles (juce::File::findFiles, false).size(), filesBefore) << "nothing left beside it";
    EXPECT_EQ (f.model.getTextParameter (ModuleFxZennetModel::recordedAudioFilePathText), "");
    take.deleteFile();
}

TEST_F (ZennetPanel, SavingATakeWhoseFolderWasRemovedNamesThatCause)
{
    recordAndEnd (false);
    const auto take = f.model.getRecording().getTarget();
    // The take has already ended here, so nothing is recording that could put the file back,
    // unlike a folder removed during a take. The save has to find the loss itself and name the
    // take, not the destination.
    take.getParentDirectory().deleteRecursively();
    const auto destination = folder.get().getChildFile ("saved.wav");
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + destination.getFullPathName());
    auto* alert = panel.getSaveBrowser().getAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getMessageLabel().getText(), "The recording cannot be saved: its file " + take.getFullPathName() + " is gone.");
    EXPECT_FALSE (destination.exists());
}

TEST_F (ZennetPanel, AFileNameASessionCouldNotKeepIsRefusedWhenChosen)
{
    const auto a = tone ("a.wav", 0.1);
    choose (a);
    // The name holds a real tab between "tab" and "here". The message shows a question mark in its
    // place.
    const auto tabbed = tone ("tab\there.wav", 0.1);
    f.sent();
    // Sent directly and not through choose(): a refused name starts no load, and the checks below
    // expect the first file still loaded without any settling.
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked openFile path:" + tabbed.getFullPathName());
    EXPECT_TRUE (panel.getAlertWindow().getMessageLabel().getText().startsWith ("The file name \"tab?here.wav\" holds a character"))
        << panel.getAlertWindow().getMessageLabel().getText();
    EXPECT_EQ (f.model.getTextParameter (ModuleFxZennetModel::audioFilePathText), a.getFullPathName()) << "nothing changed";
    EXPECT_EQ (f.model.getTransport().getLoadState(), ZennetPlayer::LoadState::loaded);
    EXPECT_EQ (panel.getFileLabel().getText(), "a.wav");
    EXPECT_TRUE (f.sent().isEmpty()) << "no undo entry";
    // The transport refuses such a name as well and returns false, so a caller that goes round the
    // panel meets the same rule.
    EXPECT_FALSE (f.model.getTransport().setFile (juce::File (folder.path() + "/line\nbreak.wav")));

    // The same for a recording saved under such a name.
    recordAndEnd (false);
    const auto take = f.model.getRecording().getTarget();
    const auto named = folder.get().getChildFile ("line\nbreak.wav");
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + named.getFullPathName());
    auto* alert = panel.getSaveBrowser().getAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_TRUE (alert->getMessageLabel().getText().startsWith ("The file name \"line?break.wav\""));
    EXPECT_FALSE (named.exists());
    EXPECT_TRUE (take.existsAsFile());
    take.deleteFile();
}

TEST_F (ZennetPanel, ALoadReportsTheFileChangeAMissingOneChangesNothing)
{
    const auto a = tone ("a.wav", 0.1);
    f.sent();
    choose (a);
    EXPECT_EQ (panel.getFileLabel().getText(), "a.wav");
    // On the first load the old text is empty. The entry carries both paths for the undo, and the
    // folder for the browser's next opening, in one message.
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:LoadWavFile paramName:AudioFilePath oldText: curText:"
                                            + a.getFullPathName() + " setLastFolder path:" + folder.path()));

    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked openFile path:" + folder.path() + "/gone.wav");
    EXPECT_EQ (panel.getFileLabel().getText(), "a.wav");
    EXPECT_TRUE (f.sent().isEmpty());
    // The label and the history stay as they were, yet the transport no longer counts as loaded
    // after being given a path that does not exist.
    EXPECT_NE (f.model.getTransport().getLoadState(), ZennetPlayer::LoadState::loaded);

    // A file that exists but cannot be decoded says so.
    const auto broken = folder.get().getChildFile ("broken.wav");
    broken.replaceWithText ("not audio");
    choose (broken);
    // The decode fails in the model, and the panel learns of it at its next tick; only then does
    // the label get its suffix.
    panel.getCursor().timerCallback();
    EXPECT_EQ (panel.getFileLabel().getText(), "broken.wav" + ModuleFxZennetViewController::cannotReadSuffix);

    // The knob's gesture is the only widget report recorded.
    f.sent();
    // The knob's report has to arrive behind the prefix, while the bypass button's report must not
    // be recorded.
    fx_test::expectRecordsOnly (panel, [this] { return f.sent(); }, wrap,
                                { "TolvexKnob paramName:OutputLevel oldValue:0.50000 curValue:0.70000" },
                                { "Tolvex2StateButton paramName:OnBypass oldValue:false curValue:true" });
}

// Each browser answer is taken by its route whatever its path holds.
TEST_F (ZennetPanel, ChosenPathsHoldingEveryWidgetNameAreTheBrowsersAnswers)
{
    // The folder's path contains the names of the widgets that send messages. A callback that
    // searched the whole message for a sender's name would take the wrong branch here.
    const auto odd = folder.subFolder (everySenderPath);
    const auto a = odd.getChildFile ("a.wav");
    ASSERT_TRUE (writeTone (a, Format::wav16, 44100.0, 0.1, 1000.0, 0.5f));
    f.sent();
    choose (a);
    EXPECT_EQ (panel.getFileLabel().getText(), "a.wav");
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:LoadWavFile paramName:AudioFilePath oldText: curText:"
                                            + a.getFullPathName() + " setLastFolder path:" + odd.getFullPathName()));

    recordAndEnd (false);
    const auto take = f.model.getRecording().getTarget();
    ASSERT_TRUE (take.existsAsFile());
    const auto destination = odd.getChildFile ("take.wav");
    panel.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + destination.getFullPathName());
    EXPECT_TRUE (destination.existsAsFile());
    EXPECT_EQ (f.model.getTextParameter (ModuleFxZennetModel::recordedAudioFilePathText), destination.getFullPathName());

    recordAndEnd (false);
    const auto second = f.model.getRecording().getTarget();
    ASSERT_TRUE (second.existsAsFile());
    // The same for a cancel: the names trailing after the message must not keep it from deleting
    // the take.
    panel.actionListenerCallback ("TolvexFileBrowser cancelButtonClicked saveFile " + juce::String (everySenderPath));
    EXPECT_FALSE (second.existsAsFile());
}

using ZennetUndo = FxPanelUndo<ModuleFxZennetViewController, 2104>;

TEST_F (ZennetUndo, UndoingALoadBringsThePreviousFileBack)
{
    TemporaryFolder files;
    const auto a = files.get().getChildFile ("a.wav"), b = files.get().getChildFile ("b.wav");
    ASSERT_TRUE (writeTone (a, Format::wav16, 44100.0, 0.1, 500.0, 0.5f));
    // Twice as long as the first file, so the length checked after the undo shows which of the two
    // is really loaded, not just which path is stored.
    ASSERT_TRUE (writeTone (b, Format::wav16, 44100.0, 0.2, 500.0, 0.5f));
    for (const auto& file : { a, b })
    {
        panel->actionListenerCallback ("TolvexFileBrowser okButtonClicked openFile path:" + file.getFullPathName());
        pumpMessages();
    }
    auto& zennet = dynamic_cast<ModuleFxZennetModel&> (*model);
    EXPECT_EQ (zennet.getTextParameter (0), b.getFullPathName());
    // false steps back and true, further down, steps forward again. Text parameter 0 is the path
    // of the file to play.
    replay (false);
    EXPECT_EQ (zennet.getTextParameter (0), a.getFullPathName());
    // The undo puts the path back, and the file still has to be decoded from it; the length can be
    // relied on only once that load has settled.
    EXPECT_EQ (settle (zennet), ZennetPlayer::LoadState::loaded);
    EXPECT_NEAR (zennet.getTransport().getLengthInSeconds(), 0.1, 1.0e-3);
    EXPECT_FALSE (zennet.getTransport().isPlaying());
    replay (true);
    EXPECT_EQ (zennet.getTextParameter (0), b.getFullPathName());
}

} // namespace zennet_panel_test
