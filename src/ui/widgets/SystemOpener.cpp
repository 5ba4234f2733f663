#include "ui/widgets/SystemOpener.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace SystemOpener
{
namespace
{
constexpr const char* openerName = "xdg-open";

juce::String searchPath()
{
    if (const char* path = std::getenv ("PATH"))
        return path;
    const auto size = confstr (_CS_PATH, nullptr, 0);
    std::string fallback (size, '\0');
    if (size > 0)
        confstr (_CS_PATH, fallback.data(), size);
    return juce::String (fallback.c_str());
}

bool isRunnableFile (const juce::File& file)
{
    struct stat info {};
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
           && access (file.getFullPathName().toRawUTF8(), X_OK) == 0;
}
} // namespace

juce::File findOpener()
{
    for (const auto& folder : juce::StringArray::fromTokens (searchPath(), ":", {}))
    {
        // An empty entry would mean the host's working folder: never searched.
        if (! juce::File::isAbsolutePath (folder))
            continue;
        const auto candidate = juce::File (folder).getChildFile (openerName);
        if (isRunnableFile (candidate))
            return candidate;
    }
    return {};
}

bool open (const juce::String& target)
{
    const auto opener = findOpener();
    if (opener == juce::File())
        return false;

    // Everything the children need is made before the fork: between fork and
    // exec only async-signal-safe calls run (the host has other threads).
    const std::string program = opener.getFullPathName().toStdString();
    const std::string argument = target.toStdString();
    char* const argv[] = { const_cast<char*> (program.c_str()), const_cast<char*> (argument.c_str()), nullptr };

    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // The opener runs in a grandchild: its parent ends at once, so init
        // adopts it and nothing is left for the host to reap.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            const int quiet = ::open ("/dev/null", O_RDWR);
            if (quiet >= 0)
            {
                dup2 (quiet, STDIN_FILENO);
                dup2 (quiet, STDOUT_FILENO);
                dup2 (quiet, STDERR_FILENO);
            }
            // None of the host's files (devices, sockets) stay open in the
            // opener or the file manager it starts.
            closefrom (STDERR_FILENO + 1);
            execv (program.c_str(), argv);
            _exit (127);
        }
        _exit (grandchild > 0 ? 0 : 1);
    }
    int status = 0;
    pid_t reaped;
    while ((reaped = waitpid (child, &status, 0)) < 0 && errno == EINTR)
    {
    }
    // A host that ignores SIGCHLD has its children reaped for it: no status.
    return reaped != child || (WIFEXITED (status) && WEXITSTATUS (status) == 0);
}

juce::String noFileManagerNote (const juce::File& folder)
{
    return "No file manager was found to open the folder (xdg-open is not installed):\n\n\""
           + folder.getFullPathName() + "\"";
}
} // namespace SystemOpener
