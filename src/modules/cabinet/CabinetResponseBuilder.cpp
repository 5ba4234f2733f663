/*
 * Builds the cabinet's left and right responses at the host rate from the settings of two
 * microphones. build() reads a recording only when its names changed, then blend() turns each
 * microphone's raw data into one delayed 96 kHz response, and mixToHostRate() combines the two and
 * converts the result. The blending and mixing run on each build, as the other settings may have
 * changed. folderLock guards the library folder and the loaded names together.
 */
#include "modules/cabinet/CabinetResponseBuilder.h"

#include "modules/cabinet/CabinetLibrary.h"
#include "plugin/floor/HeavyBuilds.h"

#include <algorithm>

CabinetResponseBuilder::CabinetResponseBuilder()
{
    for (auto& mic : microphones)
        mic.response.assign (length, 0.0);
    for (auto& channel : hostRate)
        channel.assign (length, 0.0);
    for (auto& channel : channel96)
        channel.assign (length, 0.0);
    scratch96.assign (length, 0.0);
}

void CabinetResponseBuilder::clear()
{
    // Only results are cleared. The raw recordings and their loaded names stay, so the next build
    // can blend again without reading the files.
    for (auto& channel : hostRate)
        std::fill (channel.begin(), channel.end(), 0.0);
    for (auto& mic : microphones)
        std::fill (mic.response.begin(), mic.response.end(), 0.0);
}

void CabinetResponseBuilder::setLibraryFolder (const juce::File& folder)
{
    const std::lock_guard<std::mutex> lock (folderLock);
    libraryOverride = folder;
    // Overwriting the remembered names makes the next build read from the new folder, even when
    // the selection is unchanged.
    for (auto& mic : microphones)
        mic.loadedCabinet = mic.loadedMicrophone = "0";
}

juce::File CabinetResponseBuilder::getLibraryFolder() const
{
    const std::lock_guard<std::mutex> lock (folderLock);
    return libraryOverride != juce::File() ? libraryOverride : CabinetLibrary::installedFolder();
}

void CabinetResponseBuilder::build (const Settings& settings, float fs)
{
    const std::lock_guard<std::mutex> lock (folderLock);
    HeavyBuilds::note();
    for (size_t mic = 0; mic < 2; ++mic)
    {
        auto& m = microphones[mic];
        const auto& given = settings.microphones[mic];
        if (given.cabinet == m.loadedCabinet && given.microphone == m.loadedMicrophone)
            continue;
        // Repeats what getLibraryFolder() does because folderLock is already held here and a
        // std::mutex cannot be locked twice by one thread.
        const auto library = libraryOverride != juce::File() ? libraryOverride : CabinetLibrary::installedFolder();
        m.mixReady = given.cabinet == CabinetFiles::mixReadyCabinet;
        CabinetLibrary::readMicrophone (library, given.cabinet, given.microphone, m.responses, m.gain);
        // Remembered even when reading failed: the zeroed response then stands in, and the file is
        // not tried again until the names or the folder change.
        m.loadedCabinet = given.cabinet;
        m.loadedMicrophone = given.microphone;
    }
    blend (microphones[0], settings.microphones[0]);
    blend (microphones[1], settings.microphones[1]);
    mixToHostRate (settings, fs);
}

void CabinetResponseBuilder::blend (Microphone& m, const MicrophoneSettings& given)
{
    double* mixed = scratch96.data();
    if (m.responses.empty())
    {
        std::fill (scratch96.begin(), scratch96.end(), 0.0);
    }
    else if (m.mixReady)
    {
        const double sign = given.inverted ? -1.0 : 1.0;
        // A Mix Ready file holds one finished response, so axis, distance and angle have no effect
        // on it.
        for (int i = 0; i < length; ++i)
            mixed[i] = sign * (double) m.responses[(size_t) i] * (double) m.gain;
    }
    else
    {
        // The angled recordings are responses 6 to 11, matching responseIndex() with angle 1.
        const int first = given.angled ? 6 : 0;
        const float* group[6];
        for (int k = 0; k < 6; ++k)
            group[k] = m.responses.data() + (size_t) (first + k) * length;
        CabinetImpulse::mixPositions (group, given.axis, given.distance, given.inverted, mixed);
    }
    // Both microphones blend into the same scratch array, so this one must be stored in its own
    // response before the next blend.
    CabinetImpulse::delayResponse (mixed, given.delay, m.response.data());
}

void CabinetResponseBuilder::mixToHostRate (const Settings& settings, float fs)
{
    const auto& micA = settings.microphones[0];
    const auto& micB = settings.microphones[1];
    // A microphone is silenced only when the other one alone is on. With both off, both are heard,
    // just as with both on.
    const bool hearA = ! (micB.on && ! micA.on);
    const bool hearB = ! (micA.on && ! micB.on);
    const auto& a = microphones[0].response;
    const auto& b = microphones[1].response;

    if (settings.stereo)
    {
        auto coefficient = [] (const MicrophoneSettings& mic, bool right) {
            // Panning 0.25 at volume 0.8 gives 0.75 * 0.8 = 0.6 on the left and 0.2 on the right.
            return (double) ((right ? mic.panning : 1.0f - mic.panning) * mic.volume);
        };
        for (int c = 0; c < 2; ++c)
        {
            const double ca = hearA ? coefficient (micA, c == 1) : 0.0;
            const double cb = hearB ? coefficient (micB, c == 1) : 0.0;
            auto& out = channel96[(size_t) c];
            for (int i = 0; i < length; ++i)
                out[(size_t) i] = ca * a[(size_t) i] + cb * b[(size_t) i];
            CabinetImpulse::toHostRate (out.data(), fs, hostRate[(size_t) c].data());
        }
        return;
    }

    // Together with the halving after the conversion this amounts to the plain volume: 0.75
    // becomes 1.5 here and 0.75 in the end. The mix applies only while both microphones are heard.
    const auto g = (double) (2.0f * settings.volume);
    const auto mix = settings.mix;
    auto& mono = channel96[0];
    for (int i = 0; i < length; ++i)
    {
        if (hearA && hearB)
            mono[(size_t) i] = (a[(size_t) i] * (double) (1.0f - mix) + b[(size_t) i] * (double) mix) * g;
        else
            mono[(size_t) i] = (hearA ? a : b)[(size_t) i] * g;
    }
    CabinetImpulse::toHostRate (mono.data(), fs, hostRate[0].data());
    for (int i = 0; i < length; ++i)
        hostRate[0][(size_t) i] *= 0.5;
    // An exact copy, so comparing the two channels, as CabinetConvolvers::stage() does with its
    // pair, finds them alike.
    hostRate[1] = hostRate[0];
}
