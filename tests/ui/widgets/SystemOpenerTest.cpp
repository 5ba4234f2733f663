#include "support/ChildProcesses.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"
#include "ui/widgets/SystemOpener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// A stand-in opener: writes the target it was given (and the open files it
// inherited) beside itself, and complains on its error output.
juce::File writeOpener (const juce::File& folder)
{
    auto opener = folder.getChildFile ("xdg-open");
    opener.replaceWithText ("#!/bin/sh\n"
                            "PATH=/usr/bin:/bin\n"
                            "ls /proc/$$/fd > \"" + folder.getFullPathName() + "/fds\"\n"
                            "printf '%s' \"$1\" > \"" + folder.getFullPathName() + "/opened.part\"\n"
                            "mv \"" + folder.getFullPathName() + "/opened.part\" \"" + folder.getFullPathName() + "/opened\"\n"
                            "echo 'no method available for opening' >&2\n",
                            false, false, "\n");
    opener.setExecutePermission (true);
    return opener;
}

// Waits up to five seconds for the file.
bool appears (const juce::File& file)
{
    for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
        juce::Thread::sleep (10);
    return file.existsAsFile();
}

// Runs f with this process's error output going to a file; what was written.
template <typename F>
juce::String errorOutputOf (const juce::File& file, F&& f)
{
    const int saved = dup (STDERR_FILENO);
    const int target = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2 (target, STDERR_FILENO);
    close (target);
    f();
    dup2 (saved, STDERR_FILENO);
    close (saved);
    return file.loadFileAsString();
}
} // namespace

TEST (SystemOpener, FindsTheOpenerOnTheSearchPathOnly)
{
    TemporaryFolder folder;
    const auto notRunnable = folder.subFolder ("plain");
    notRunnable.getChildFile ("xdg-open").replaceWithText ("#!/bin/sh\n");
    folder.subFolder ("folder/xdg-open");
    const auto bin = folder.subFolder ("bin");
    const auto opener = writeOpener (bin);

    struct Case
    {
        juce::String path;
        juce::File found;
    };
    const Case cases[] = {
        { bin.getFullPathName(), opener },
        { notRunnable.getFullPathName() + ":" + folder.get().getChildFile ("folder").getFullPathName() + ":"
              + bin.getFullPathName(),
          opener },
        { notRunnable.getFullPathName(), {} },
        { "", {} },
        // Relative entries (the host's working folder) are never searched.
        { "bin:.:", {} },
    };
    const auto previous = juce::File::getCurrentWorkingDirectory();
    folder.get().setAsCurrentWorkingDirectory();
    for (const auto& c : cases)
    {
        ScopedEnvironment path ("PATH", c.path);
        EXPECT_EQ (SystemOpener::findOpener(), c.found) << c.path;
    }
    previous.setAsCurrentWorkingDirectory();
}

TEST (SystemOpener, OpensDetachedSilentAndLeavesNoProcessBehind)
{
    TemporaryFolder folder;
    writeOpener (folder.get());
    ScopedEnvironment path ("PATH", folder.path());
    const juce::String target = "/tmp/A folder with \"quotes\" and $HOME; `x`";

    // A file of the host's, open without close-on-exec.
    const int hostFile = open (folder.get().getChildFile ("host-file").getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE (hostFile, 0);

    bool started = false;
    const auto errors = errorOutputOf (folder.get().getChildFile ("stderr"), [&] {
        started = SystemOpener::open (target);
        ASSERT_TRUE (appears (folder.get().getChildFile ("opened")));
        // The opener is done writing: give it a moment to end.
        juce::Thread::sleep (50);
    });
    EXPECT_TRUE (started);
    // One argument, passed as it is: no shell read it.
    EXPECT_EQ (folder.get().getChildFile ("opened").loadFileAsString(), target);
    // Nothing reached this process's error output.
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // The host's files stay with the host.
    const auto openInOpener = juce::StringArray::fromLines (folder.get().getChildFile ("fds").loadFileAsString().trim());
    EXPECT_TRUE (openInOpener.contains ("2"));
    EXPECT_FALSE (openInOpener.contains (juce::String (hostFile))) << openInOpener.joinIntoString (" ");
    close (hostFile);
    // Neither the opener nor the process that started it is this process's child.
    EXPECT_TRUE (childProcesses().isEmpty()) << childProcesses().joinIntoString (", ");
}

TEST (SystemOpener, WithoutAnOpenerNothingStarts)
{
    TemporaryFolder emptyPath;
    ScopedEnvironment path ("PATH", emptyPath.path());
    EXPECT_FALSE (SystemOpener::open ("/tmp"));
    EXPECT_TRUE (childProcesses().isEmpty());
    const auto note = SystemOpener::noFileManagerNote (juce::File ("/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main"));
    EXPECT_TRUE (note.contains ("\"/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main\"")) << note;
    EXPECT_TRUE (note.contains ("file manager")) << note;
}
