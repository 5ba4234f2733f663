// Hostile WAV files given to the response loaders: each is refused at once,
// with the memory of its own bytes, and the loader then plays as it does with
// a file that cannot be read.
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The tag is the WAVE format code: 1 is integer PCM and 3 is floating point.
WavBytes::Format format (std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate)
{
    WavBytes::Format f;
    f.tag = tag;
    f.channels = channels;
    f.bits = bits;
    f.rate = rate;
    return f;
}

// About 2 MB of samples, a loud click at the start.
Bytes samples (int bytesPerSample)
{
    Bytes data ((size_t) (2 << 20), 0);
    // Samples are little-endian, so the last byte is the highest: ff 7f is 32767, the largest
    // 16-bit value. The click makes a file that was loaded after all audible in the output, which
    // would then differ from the reference.
    for (int i = 0; i < bytesPerSample; ++i)
        data[(size_t) i] = i + 1 == bytesPerSample ? 0x7f : 0xff;
    return data;
}

struct HostileFile
{
    // Labels the failure trace and, with its spaces turned into hyphens, names the file on disk.
    const char* name;
    Bytes bytes;
};

// Each entry has a well-formed layout and real sample data, and is wrong in its format fields
// alone. Floating-point WAV samples are 32 or 64 bits wide, so tag 3 contradicts 16 or 24 bits.
std::vector<HostileFile> hostileFiles()
{
    return {
        { "rate of 2147483647 Hz", WavBytes().fmt (format (1, 1, 16, 2147483647u)).data (samples (2)).finish() },
        { "rate of 999 Hz", WavBytes().fmt (format (1, 1, 16, 999)).data (samples (2)).finish() },
        { "float tag on 16-bit samples", WavBytes().fmt (format (3, 1, 16, 48000)).data (samples (2)).finish() },
        { "float tag on 24-bit samples", WavBytes().fmt (format (3, 2, 24, 48000)).data (samples (3)).finish() },
        { "extensible of an unknown sub-format", WavBytes().extensible (format (1, 1, 16, 48000), 2, 16).data (samples (2)).finish() },
    };
}

// A loader made, given a path and prepared at 48 kHz.
struct Loader
{
    const char* name;
    // Returns a new loader that the caller owns. The path is set and handled inside this call, so
    // its time and memory include the loading.
    std::function<std::unique_ptr<ModuleModel> (const juce::String& path)> make;
};

const Loader loaders[] = {
    { "IRQuad",
      [] (const juce::String& path) {
          auto m = std::make_unique<ModuleFxIRQuadModel>();
          // The slot is switched on, with resampling, before the path arrives, so the files with
          // odd rates meet a loader set to convert them to 48 kHz.
          m->setParameter (ModuleFxIRQuadModel::slotParameter (0, ModuleFxIRQuadModel::slotOn), 1.0f);
          m->setParameter (ModuleFxIRQuadModel::slotParameter (0, ModuleFxIRQuadModel::slotResample), 1.0f);
          prepareModule (*m, 48000.0f, 256);
          m->setTextParameter (0, path);
          m->calcTextParameter (0);
          return std::unique_ptr<ModuleModel> (std::move (m));
      } },
    { "RaduVuDA",
      [] (const juce::String& path) {
          auto m = std::make_unique<ModuleFxRaduVuDAModel>();
          prepareModule (*m, 48000.0f, 256);
          m->setTextParameter (0, path);
          m->calcTextParameter (0);
          return std::unique_ptr<ModuleModel> (std::move (m));
      } },
};

StereoSignal impulseResponse (ModuleModel& m)
{
    // The block size matches the 256 given to prepareModule(), so 4096 samples run as 16 full
    // blocks.
    return runBlocks (m, impulse (4096), impulse (4096), 256);
}
} // namespace

TEST (ResponseLoaderHostileFiles, AreRefusedAtOnceInBoundedMemoryAndPlayAsAnUnreadableFile)
{
    TemporaryFolder folder;
    const auto missing = folder.get().getChildFile ("missing.wav").getFullPathName();
    for (const auto& loader : loaders)
    {
        // Taken once per loader, since each is compared only with its own output for a file that
        // does not exist.
        const auto reference = impulseResponse (*loader.make (missing));
        for (const auto& file : hostileFiles())
        {
            SCOPED_TRACE (std::string (loader.name) + ": " + file.name);
            const auto path = folder.get().getChildFile (juce::String (file.name).replaceCharacter (' ', '-') + ".wav");
            WavBytes::write (path.getFullPathName().toStdString(), file.bytes);

            // Loading runs on another thread so that the test can notice when it takes too long.
            // The future from std::async waits for that thread when destroyed, and it is declared
            // after the path, so the captured references stay valid even if the check below ends
            // the test early.
            auto loading = std::async (std::launch::async, [&loader, &path] {
                ScopedAllocationCounter counter;
                auto m = loader.make (path.getFullPathName());
                return std::make_pair (std::move (m), counter.peakBytes());
            });
            ASSERT_EQ (loading.wait_for (std::chrono::seconds (1)), std::future_status::ready) << "not refused at once";
            auto [m, peak] = loading.get();
            if (ScopedAllocationCounter::isAvailable())
            {
                // The file's bytes and the loader's own, never samples made of them.
                EXPECT_LE (peak, (long long) file.bytes.size() + (long long) (8 << 20));
            }
            const auto out = impulseResponse (*m);
            // Compared exactly: a refused file must leave the loader in the same state as a
            // missing one, so the same impulse gives identical samples.
            EXPECT_EQ (out.left, reference.left);
            EXPECT_EQ (out.right, reference.right);
        }
    }
}
