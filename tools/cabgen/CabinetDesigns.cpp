/*
 * Synthesises loudspeaker cabinet impulse responses and writes them as binary files, one for each
 * pair in the catalogue. A cabinet's name is both data and seed: it is parsed for speaker size and
 * hashed to start a random generator, so a renamed cabinet sounds different. A cabinet response
 * starts as a sparse excitation, runs through a chain of biquad sections for cabinet and
 * microphone, and is faded at its end; the set is then scaled by its near, on-axis response and
 * packed behind a header. The direct box and the finished blend are designed on paths of their
 * own.
 */
#include "CabinetDesigns.h"

#include "dsp/filters/BiquadFilter.h"
#include "modules/cabinet/CabinetImpulse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace CabinetDesigns
{
namespace
{
constexpr int length = CabinetFiles::responseLength;
constexpr double rate = CabinetFiles::fileRate;
constexpr double pi = 3.14159265358979323846;

// The cabinets the amplifiers ask for, then the direct box.
const char* const cabinets[] = {
    "4x12 - Standard British", "4x12 - Modern US",        "4x12 - Metal US",        "2x12 - Black Tolex",
    "1 x 8 - Cloth Grill",     "1x12 - Red Tolex",        "4x12 - Classic British", "4x12 - Reissue British",
    "4x12 - Lead British",     "2x12 - Black Twin",       "4x10 - Tweed Bass",      "1x12 - Hot-Rodded",
    "2x12 - Dual Rocker",      "2x12 - Metal Rocker",     "4x12 - Heavy Duty",      "2x12 - AC Tone",
    "2x12 - Full Range",       "2x12 - NT Tone",          "2x12 - Hybrid",          "4x12 - Closed Back",
    "4x12 - Half Back",        "4x12 - Heavy Fifty",      "2x12 - Combo Fifty",     "2x12 - Oversized Fifty",
    "1x12 - MK3 Combo",        "1x12 - MK5 Combo",        "4x12 - Shadow",          "8x10 - Classic USA (Bass)",
    "1x12 - German (Bass)",    "4x10 - California (Bass)", "4x12 - Vintage British",
};
const char* const microphones[] = { "Dynamic 57", "Condenser", "Ribbon" };
constexpr const char* directBox = "DI Box";
constexpr const char* directMicrophone = "Direct";
const char* const mixReadyMicrophones[] = { "Columbra 4x12" };

// Level of the loudest band of the on-axis near response: the module hears
// one microphone at a tenth of the response, so this lands near -3 dB.
constexpr double passbandPeak = 7.0;

// 32-bit FNV-1a. A hash of 0 becomes 1, since xorshift can never leave the state 0 and would
// return nothing but zeros.
std::uint32_t hashOf (const std::string& text)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h == 0 ? 1u : h;
}

// xorshift32: the same numbers on every platform.
struct Random
{
    explicit Random (const std::string& seed) : state (hashOf (seed)) {}
    double uniform()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double) state / 4294967296.0;
    }
    double between (double lo, double hi) { return lo + (hi - lo) * uniform(); }
    std::uint32_t state;
};

struct Speaker
{
    int count = 4;
    int inches = 12;
    bool bass = false;
    bool openBack = false;
};

Speaker speakerOf (const std::string& name)
{
    Speaker s;
    // "4x12", "1 x 8": the digits before and after the first x.
    const auto x = name.find ('x');
    if (x != std::string::npos)
    {
        // For "1 x 8 - Cloth Grill" atoi reads 1 before the x and, skipping the space, 8 after it.
        // Without an x the defaults of four 12-inch speakers stand; without digits atoi gives 0,
        // which the lower limits raise to 1 and 6.
        s.count = std::max (1, std::atoi (name.substr (0, x).c_str()));
        s.inches = std::max (6, std::atoi (name.substr (x + 1).c_str()));
    }
    s.bass = name.find ("(Bass)") != std::string::npos;
    const bool closedName = name.find ("Rocker") != std::string::npos || name.find ("Hybrid") != std::string::npos
                            || name.find ("Oversized") != std::string::npos;
    // "Half Back" counts as open even with four speakers; otherwise one or two speakers mean open
    // unless the name marks a closed or bass cabinet. "2x12 - Black Tolex" is open, "2x12 - Dual
    // Rocker" closed.
    s.openBack = name.find ("Half Back") != std::string::npos || (s.count <= 2 && ! closedName && ! s.bass);
    return s;
}

struct Filters
{
    void add (int type, double frequency, double q, double gainDb)
    {
        auto& f = sections.emplace_back (std::make_unique<BiquadFilter>());
        f->setSampleRate ((float) rate);
        f->setCoeffs (type, (float) std::min (frequency, 0.45 * rate), (float) q, (float) gainDb);
        f->calc();
    }
    void run (std::vector<double>& signal)
    {
        for (auto& x : signal)
            for (auto& f : sections)
                f->process (x);
    }
    std::vector<std::unique_ptr<BiquadFilter>> sections;
};

// The cabinet's band-pass for one microphone position.
void addCabinet (Filters& f, const Speaker& s, Random& r, int angle, int distance, int axis)
{
    // A bass cabinet takes 38 Hz whatever its speaker size. For a closed 12-inch cabinet the two
    // high-passes sit at 72 and 50.4 Hz, for an open one at 90 and 50.4.
    const double lowCut = s.bass ? 38.0 : (s.inches <= 8 ? 115.0 : s.inches <= 10 ? 85.0 : 72.0);
    // A closed box rings at its low cut-off; an open back lets it go.
    f.add (BiquadFilter::highPass, lowCut * (s.openBack ? 1.25 : 1.0), s.openBack ? 0.75 : r.between (1.1, 1.5), 0.0);
    f.add (BiquadFilter::highPass, lowCut * 0.7, 0.6, 0.0);
    // The number of draws from r must not depend on angle, distance or axis. The generator
    // restarts from the cabinet's name for each position, so a draw made in only some positions
    // would shift the later ones and change the cabinet's colour there.
    f.add (BiquadFilter::peaking, r.between (95.0, 150.0) * (s.bass ? 0.6 : 1.0), 1.2, r.between (2.0, 4.5));
    f.add (BiquadFilter::peaking, r.between (380.0, 720.0), 0.9, -r.between (1.5, 4.0));

    // Cone break-up: a few narrow peaks and dips, the cabinet's fingerprint.
    for (int k = 0; k < 3; ++k)
        f.add (BiquadFilter::peaking, r.between (1300.0, 4800.0), r.between (3.0, 7.0), r.between (-5.0, 5.0));

    // On the dust cap the most top end; toward the edge and angled less.
    const double axisTop[] = { 1.0, 0.82, 0.66 };
    double top = (s.bass ? 4300.0 : s.inches <= 8 ? 6100.0 : s.inches <= 10 ? 5800.0 : 5400.0) * axisTop[axis];
    // The random part is 3.0 to 5.5 dB; at axis 2 and angled it loses 3.0 and 2.5, leaving -2.5 to
    // 0, a dip instead of a peak.
    double presence = r.between (3.0, 5.5) - 1.5 * axis;
    if (angle == 1)
    {
        top *= 0.8;
        presence -= 2.5;
    }
    if (distance == 1)
        top *= 0.9;
    f.add (BiquadFilter::peaking, r.between (2200.0, 3400.0), 1.1, presence);
    // Four low-passes spread upward from top, at 5400, 6210, 7290 and 9180 Hz for a straight,
    // near, on-axis 12-inch speaker, so the treble falls more steeply by stages.
    f.add (BiquadFilter::lowPass, top, 0.8, 0.0);
    f.add (BiquadFilter::lowPass, top * 1.15, 0.6, 0.0);
    f.add (BiquadFilter::lowPass, top * 1.35, 0.7, 0.0);
    f.add (BiquadFilter::lowPass, top * 1.7, 0.7, 0.0);
    // Close to the cone the low end swells.
    if (distance == 0)
        f.add (BiquadFilter::lowShelf, 220.0, 0.7, 3.0);
}

void addMicrophone (Filters& f, const std::string& microphone)
{
    if (microphone == "Dynamic 57")
    {
        f.add (BiquadFilter::peaking, 5200.0, 1.0, 3.0);
        f.add (BiquadFilter::lowShelf, 160.0, 0.7, -2.0);
    }
    else if (microphone == "Condenser")
    {
        f.add (BiquadFilter::highShelf, 7500.0, 0.7, 2.5);
    }
    else if (microphone == "Ribbon")
    {
        f.add (BiquadFilter::lowShelf, 220.0, 0.7, 2.0);
        f.add (BiquadFilter::highShelf, 4500.0, 0.7, -5.0);
    }
}

// What reaches the microphone before the cabinet's colour: the direct sound
// and, far away, the floor, the walls and a short diffuse room.
std::vector<double> excitation (const Speaker& s, Random& r, int distance)
{
    std::vector<double> e ((size_t) length, 0.0);
    if (distance == 0)
    {
        // A near position draws nothing from r, so near responses of one cabinet differ through
        // their filters alone.
        e[2] = 1.0;
        e[(size_t) (s.openBack ? 130 : 95)] += s.openBack ? 0.12 : 0.06; // the box's inside
        return e;
    }
    const int direct = 58; // 20 cm further away
    e[(size_t) direct] = 0.8;
    const int reflections[] = { 230, 490, 740, 1010 };
    const double levels[] = { 0.32, 0.18, 0.14, 0.1 };
    // The shift is 0 to 39 samples, so the last reflection falls at 1049 at the latest, and length
    // has to be larger than that. The sign is a coin toss.
    for (int k = 0; k < 4; ++k)
        e[(size_t) (reflections[k] + (int) r.between (0.0, 40.0))] += levels[k] * (r.uniform() < 0.5 ? -1.0 : 1.0);
    const double decay = std::log (1000.0) / (0.22 * rate); // 60 dB in 220 ms
    for (int n = 700; n < length; ++n)
        e[(size_t) n] += 0.05 * (2.0 * r.uniform() - 1.0) * std::exp (-decay * (n - 700));
    return e;
}

// Half a cosine over the last 512 samples: the factor is near 1 at k = 0, 0.5 at k = 255 and 0 at
// k = 511, so the response does not break off with a step. length must be at least 512.
void fadeEnd (std::vector<double>& h)
{
    constexpr int fade = 512;
    for (int k = 0; k < fade; ++k)
        h[(size_t) (length - fade + k)] *= 0.5 * (1.0 + std::cos (pi * (k + 1) / fade));
}

std::vector<double> designResponse (const std::string& cabinet, const std::string& microphone, int angle,
                                    int distance, int axis)
{
    const auto s = speakerOf (cabinet);
    Random shape (cabinet); // the same cabinet colour for every position
    // Two generators keep the draws apart: room may use a different number of them at each
    // position without disturbing shape.
    Random room (cabinet + "|" + microphone + "|" + std::to_string (CabinetFiles::responseIndex (angle, distance, axis)));
    Filters f;
    addCabinet (f, s, shape, angle, distance, axis);
    addMicrophone (f, microphone);
    auto h = excitation (s, room, distance);
    f.run (h);
    fadeEnd (h);
    return h;
}

// |H(f)| by Goertzel's recurrence.
double magnitudeAt (const std::vector<double>& h, double hz)
{
    const double c = 2.0 * std::cos (2.0 * pi * hz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (double x : h)
    {
        const double s = x + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // A response of a single 1 leaves s1 = 1 and s2 = 0, so the result is 1 at any frequency. The
    // max keeps a tiny negative rounding result out of the square root.
    return std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
}

// Largest magnitude of the response between 70 Hz and 8 kHz.
double passbandMagnitude (const std::vector<double>& h)
{
    double peak = 0.0;
    for (double f = 70.0; f < 8000.0; f *= 1.03)
        peak = std::max (peak, magnitudeAt (h, f));
    return peak;
}

std::vector<float> directResponses()
{
    // Near flat: 20 Hz to 20 kHz at a level like the cabinets' pass band.
    Filters f;
    f.add (BiquadFilter::highPass, 20.0, 0.707, 0.0);
    f.add (BiquadFilter::lowPass, 20000.0, 0.707, 0.0);
    std::vector<double> h ((size_t) length, 0.0);
    h[0] = 5.0;
    f.run (h);
    fadeEnd (h);
    std::vector<float> out;
    for (int k = 0; k < CabinetFiles::responsesPerFile; ++k)
        for (double v : h)
            out.push_back ((float) v);
    return out;
}

// Needs a zeroed destination: at most room - 1 bytes are copied, so the last byte stays 0 and ends
// the text. A longer text is cut.
void putText (std::uint8_t* at, const std::string& text, std::size_t room)
{
    std::memcpy (at, text.data(), std::min (text.size(), room - 1));
}

// Lowest byte first on any machine: 258 becomes 2, 1, 0, 0.
void putInt (std::uint8_t* at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        at[k] = (std::uint8_t) (value >> (8 * k));
}

bool writeBytes (const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories (file.parent_path(), error);
    std::ofstream out (file, std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
    return (bool) out;
}
} // namespace

std::vector<MicrophoneFile> catalogue()
{
    std::vector<MicrophoneFile> files;
    for (const char* cabinet : cabinets)
        for (const char* microphone : microphones)
            files.push_back ({ cabinet, microphone });
    files.push_back ({ directBox, directMicrophone });
    for (const char* microphone : mixReadyMicrophones)
        files.push_back ({ CabinetFiles::mixReadyCabinet, microphone });
    return files;
}

std::vector<float> twelveResponses (const std::string& cabinet, const std::string& microphone)
{
    if (cabinet == directBox)
        return directResponses();

    // Axis runs fastest, then distance, then angle: angle 1, distance 0, axis 2 lands at index 8.
    // The order here is the order in the file.
    std::vector<std::vector<double>> responses;
    for (int angle = 0; angle < 2; ++angle)
        for (int distance = 0; distance < 2; ++distance)
            for (int axis = 0; axis < 3; ++axis)
                responses.push_back (designResponse (cabinet, microphone, angle, distance, axis));
    // One factor for all twelve, taken from index 0, so the level differences between positions
    // survive; scaling each by itself would level them out.
    const double scale = passbandPeak / passbandMagnitude (responses.front());
    std::vector<float> out;
    out.reserve ((size_t) CabinetFiles::responsesPerFile * length);
    for (const auto& h : responses)
        for (double v : h)
            out.push_back ((float) (v * scale));
    return out;
}

// Splits the result in two: samples whose largest magnitude is 1, and the gain that brings them
// back to the scaled level. A scaled peak of 2.5 would give a gain of 2.5 and samples divided by
// 2.5.
std::vector<float> mixReadyResponse (const std::string& microphone, float& gain)
{
    // A finished blend of a closed 4x12: centre and edge, near and far.
    const std::string cabinet = "4x12 - " + microphone;
    const auto a = designResponse (cabinet, "Dynamic 57", 0, 0, 0);
    const auto b = designResponse (cabinet, "Ribbon", 0, 1, 1);
    std::vector<double> h ((size_t) length);
    for (int n = 0; n < length; ++n)
        h[(size_t) n] = 0.6 * a[(size_t) n] + 0.4 * b[(size_t) n];
    const double scale = passbandPeak / passbandMagnitude (h);
    double peak = 0.0;
    for (double v : h)
        peak = std::max (peak, std::abs (v * scale));
    gain = (float) peak;
    std::vector<float> out;
    for (double v : h)
        out.push_back ((float) (v * scale / peak));
    return out;
}

bool writeTwelve (const std::filesystem::path& file, const std::string& cabinet, const std::string& microphone,
                  const std::vector<float>& responses)
{
    if (responses.size() != (size_t) CabinetFiles::responsesPerFile * length)
        return false;
    std::vector<std::uint8_t> bytes (CabinetFiles::fileBytes, 0);
    // Our own header: the module skips it.
    putText (bytes.data(), "QORBCAB12", 12);
    putInt (bytes.data() + 12, (std::uint32_t) rate);
    putInt (bytes.data() + 16, (std::uint32_t) CabinetFiles::responsesPerFile);
    putInt (bytes.data() + 20, (std::uint32_t) length);
    // The two names take bytes 24 to 87 and 88 to 151; the samples start at headerBytes, which
    // must not be less than 152.
    putText (bytes.data() + 24, cabinet, 64);
    putText (bytes.data() + 88, microphone, 64);
    for (std::size_t i = 0; i < responses.size(); ++i)
        CabinetFiles::writeFloat (bytes.data() + CabinetFiles::headerBytes + 4 * i, responses[i]);
    return writeBytes (file, bytes);
}

bool writeMixReady (const std::filesystem::path& file, const std::string& microphone, const std::vector<float>& response,
                    float gain)
{
    if (response.size() != (size_t) length)
        return false;
    std::vector<std::uint8_t> bytes (CabinetFiles::mixReadyFileBytes, 0);
    putText (bytes.data(), "QORBCABMR", 12);
    putInt (bytes.data() + 12, (std::uint32_t) rate);
    putInt (bytes.data() + 16, 1);
    putInt (bytes.data() + 20, (std::uint32_t) length);
    putText (bytes.data() + 24, microphone, 116);
    CabinetFiles::writeFloat (bytes.data() + CabinetFiles::mixReadyGainOffset, gain);
    for (std::size_t i = 0; i < response.size(); ++i)
        CabinetFiles::writeFloat (bytes.data() + CabinetFiles::mixReadyHeaderBytes + 4 * i, response[i]);
    return writeBytes (file, bytes);
}

// Adds to bytes without resetting it, so the caller sets the start value. The first failed write
// ends the run and leaves the files already written in place.
bool writeLibrary (const std::filesystem::path& folder, std::uintmax_t& bytes)
{
    for (const auto& entry : catalogue())
    {
        const auto file = folder / entry.cabinet / (entry.microphone + CabinetFiles::fileExtension);
        bool written;
        if (entry.cabinet == CabinetFiles::mixReadyCabinet)
        {
            float gain = 0.0f;
            const auto response = mixReadyResponse (entry.microphone, gain);
            written = writeMixReady (file, entry.microphone, response, gain);
        }
        else
        {
            written = writeTwelve (file, entry.cabinet, entry.microphone, twelveResponses (entry.cabinet, entry.microphone));
        }
        if (! written)
            return false;
        bytes += std::filesystem::file_size (file);
    }
    return true;
}

bool writeFixtures (const std::filesystem::path& folder)
{
    std::vector<float> impulses ((size_t) CabinetFiles::responsesPerFile * length, 0.0f);
    // Response n has its single 1 at sample n, so a reader can tell from the position which
    // response it got: response 3 is marked at index 3 * length + 3.
    for (int n = 0; n < CabinetFiles::responsesPerFile; ++n)
        impulses[(size_t) (n * length + n)] = 1.0f;
    std::vector<float> response ((size_t) length, 0.0f);
    response[0] = 1.0f;
    response[5] = -0.5f;
    response[100] = 0.25f;
    // Both blends hold the same samples and differ in name and gain, 1.0 against 0.5, which makes
    // a reader's use of the gain visible.
    return writeTwelve (folder / "Index Cab" / "Impulses.dat", "Index Cab", "Impulses", impulses)
           && writeMixReady (folder / CabinetFiles::mixReadyCabinet / "Unit.dat", "Unit", response, 1.0f)
           && writeMixReady (folder / CabinetFiles::mixReadyCabinet / "Half.dat", "Half", response, 0.5f);
}
} // namespace CabinetDesigns
