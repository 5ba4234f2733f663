// The one reader of the files the plug-in is given: what was opened is what
// is checked, so a FIFO swapped in for the file at any moment is refused at
// once and never waited on.
#include "dsp/core/RegularFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
std::string pathOf (const juce::File& f)
{
    return f.getFullPathName().toStdString();
}
} // namespace

TEST (RegularFile, ReadsRegularFilesAndRefusesEverythingElse)
{
    TemporaryFolder folder;
    const auto file = folder.get().getChildFile ("a.bin");
    ASSERT_TRUE (file.replaceWithText ("abcdef"));
    const auto fifo = folder.get().getChildFile ("fifo");
    ASSERT_EQ (::mkfifo (pathOf (fifo).c_str(), 0600), 0);
    const auto toFifo = folder.get().getChildFile ("toFifo");
    ASSERT_EQ (::symlink (pathOf (fifo).c_str(), pathOf (toFifo).c_str()), 0);

    struct Case
    {
        std::string path;
        std::size_t maxBytes;
        RegularFile::Oversize oversize;
        RegularFile::Status status;
        std::string bytes;
    };
    using S = RegularFile::Status;
    using O = RegularFile::Oversize;
    const Case cases[] = {
        { pathOf (file), 100, O::refuse, S::ok, "abcdef" },
        { pathOf (file), 4, O::truncate, S::ok, "abcd" },
        { pathOf (file), 4, O::refuse, S::tooLarge, "" },
        { pathOf (fifo), 100, O::refuse, S::notRegularFile, "" },
        { pathOf (toFifo), 100, O::refuse, S::notRegularFile, "" },
        { "/dev/zero", 100, O::truncate, S::notRegularFile, "" },
        { folder.path().toStdString(), 100, O::refuse, S::notRegularFile, "" },
        { pathOf (folder.get().getChildFile ("none")), 100, O::refuse, S::missing, "" },
        { "a.bin", 100, O::refuse, S::missing, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        std::vector<std::uint8_t> out { 1, 2, 3 };
        EXPECT_EQ (RegularFile::read (c.path, c.maxBytes, out, c.oversize), c.status);
        EXPECT_EQ (std::string (out.begin(), out.end()), c.bytes);
    }
}

// A thread keeps exchanging the file with a FIFO under the same name while
// another reads it: every read answers at once, with the file's bytes or a
// refusal. A read that blocked on the FIFO is freed by a writer after a
// second, and counted.
TEST (RegularFile, AFifoSwappedInAtAnyMomentIsNeverWaitedOn)
{
    TemporaryFolder folder;
    const auto target = pathOf (folder.get().getChildFile ("ir.wav"));
    const auto other = pathOf (folder.get().getChildFile ("other"));
    ASSERT_TRUE (folder.get().getChildFile ("ir.wav").replaceWithText ("contents"));
    ASSERT_EQ (::mkfifo (other.c_str(), 0600), 0);

    std::atomic<bool> reading { true };
    std::thread swapper ([&] {
        while (reading.load())
            ::renameat2 (AT_FDCWD, target.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
    });

    int regular = 0, refused = 0, blocked = 0;
    for (int i = 0; i < 3000 && blocked == 0; ++i)
    {
        auto read = std::async (std::launch::async, [&target] {
            std::vector<std::uint8_t> out;
            const auto status = RegularFile::read (target, 1024, out);
            return std::make_pair (status, std::string (out.begin(), out.end()));
        });
        if (read.wait_for (std::chrono::seconds (1)) != std::future_status::ready)
        {
            ++blocked;
            for (const auto* p : { target.c_str(), other.c_str() })
                if (const int writer = ::open (p, O_WRONLY | O_NONBLOCK); writer >= 0)
                    ::close (writer);
        }
        const auto [status, bytes] = read.get();
        if (status == RegularFile::Status::ok)
        {
            ++regular;
            EXPECT_EQ (bytes, "contents");
        }
        else
        {
            ++refused;
            EXPECT_EQ (status, RegularFile::Status::notRegularFile);
        }
    }
    reading = false;
    swapper.join();
    EXPECT_EQ (blocked, 0);
    EXPECT_GT (regular, 0);
    EXPECT_GT (refused, 0);
}
