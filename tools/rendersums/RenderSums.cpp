// Prints one line per render: "<id> <name> <mono|stereo> os<k> <checksum>
// <peak>". Two builds that must play alike print the same lines; compare them
// with diff. Every kind plays a fixed signal at 48 kHz in 128-sample blocks
// while its parameters are moved, its on switch is cycled and, for kinds
// with an oversampling parameter, at each power.
//
// For changes that may move the output a little: "--write DIR" also stores
// each render's samples in DIR; "--against DIR" adds to each line the peak
// difference from the render stored there, in dBFS ("-inf" when the same).
#include "modules/frame/ModuleFrame.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 128, blocks = 560; // about 1.5 s

// Plucked notes with noise under them, peaking near -6 dBFS.
std::vector<float> signal (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    std::vector<float> x ((size_t) (block * blocks));
    const double notes[] { 82.4, 110.0, 146.8, 196.0, 246.9, 329.6 };
    for (size_t i = 0; i < x.size(); ++i)
    {
        const size_t note = i / 9000, at = i % 9000;
        const double f = notes[note % 6], t = (double) at / rate;
        const double env = std::exp (-t * 4.0);
        double v = 0.0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin (2.0 * M_PI * f * h * t) / h;
        x[i] = (float) (0.3 * env * v + 0.01 * d (rng));
    }
    return x;
}

uint64_t fnv (uint64_t h, const std::vector<float>& x)
{
    for (float v : x)
    {
        uint32_t bits;
        std::memcpy (&bits, &v, 4);
        for (int b = 0; b < 4; ++b)
        {
            h ^= (bits >> (8 * b)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

int findParameter (ModuleModel& m, const char* name)
{
    for (int i = 0; i < m.getParameterNum(); ++i)
        if (std::strcmp (m.getParameterName (i), name) == 0)
            return i;
    return -1;
}

void set (ModuleModel& m, int index, float v)
{
    m.setParameter (index, v);
    m.calcParameter (index);
}

void service (ModuleModel& m)
{
    if (auto* frame = dynamic_cast<ModuleFrame*> (&m))
        frame->serviceRequests();
}

std::string writeFolder, againstFolder;

std::string fileOf (const std::string& folder, int id, bool stereo, int power)
{
    return folder + "/" + std::to_string (id) + (stereo ? "-stereo" : "-mono") + "-os" + std::to_string (power) + ".f32";
}

// The peak difference from the stored render, in dBFS; an empty string when
// there is none to compare with.
std::string differenceFrom (const std::string& file, const std::vector<float>& left, const std::vector<float>& right)
{
    std::ifstream in (file, std::ios::binary);
    std::vector<float> stored (left.size() + right.size());
    if (! in.read (reinterpret_cast<char*> (stored.data()), (std::streamsize) (stored.size() * sizeof (float))))
        return " (no stored render)";
    double worst = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        worst = std::max ({ worst, std::abs ((double) left[i] - (double) stored[i]),
                            std::abs ((double) right[i] - (double) stored[left.size() + i]) });
    char text[32];
    std::snprintf (text, sizeof (text), " %.1f", 20.0 * std::log10 (worst));
    return text;
}

void render (int id, bool stereo, int power, float powerValue, int oversampling)
{
    auto m = createNewModuleModel (id);
    m->reset();
    m->setSampleRate ((float) rate);
    m->setExpectedSampleFrame (block, true);
    m->setBpm (120.0f);
    m->setInputsUsed (stereo ? 2 : 1);
    if (oversampling >= 0)
        m->setParameter (oversampling, powerValue);
    m->forceCalcParams();
    service (*m);

    auto left = signal (1), right = stereo ? signal (2) : left;
    std::mt19937 rng ((unsigned) id * 7u + (unsigned) power);
    std::uniform_real_distribution<float> u (0.0f, 1.0f);
    const int count = m->getParameterNum();
    for (int b = 0; b < blocks; ++b)
    {
        // Every 40 blocks one parameter (not the on switch nor the
        // oversampling) takes a new value; the on switch goes off at 300
        // and back on at 304 (a reversed fade), and off again over 400-440.
        if (b > 0 && b % 40 == 0 && count > 1)
        {
            const int p = 1 + (b / 40) % (count - 1);
            if (p != oversampling)
                set (*m, p, u (rng));
        }
        if (b == 300 || b == 400)
            set (*m, 0, 0.0f);
        if (b == 304 || b == 440)
            set (*m, 0, 1.0f);
        if (b % 8 == 0)
            service (*m);
        m->processBlock (left.data() + b * block, right.data() + b * block, block);
    }
    float peak = 0.0f;
    for (size_t i = 0; i < left.size(); ++i)
        peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
    const uint64_t h = fnv (fnv (1469598103934665603ull, left), right);
    if (! writeFolder.empty())
    {
        std::ofstream out (fileOf (writeFolder, id, stereo, power), std::ios::binary);
        out.write (reinterpret_cast<const char*> (left.data()), (std::streamsize) (left.size() * sizeof (float)));
        out.write (reinterpret_cast<const char*> (right.data()), (std::streamsize) (right.size() * sizeof (float)));
    }
    const std::string difference = againstFolder.empty() ? "" : differenceFrom (fileOf (againstFolder, id, stereo, power), left, right);
    std::printf ("%d %s %s os%d %016llx %.6g%s\n", id, m->getName(), stereo ? "stereo" : "mono", power,
                 (unsigned long long) h, (double) peak, difference.c_str());
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // The generated libraries, found where the plug-in looks, in a data
    // folder of this run's own.
    const auto home = juce::File::createTempFile ("render-sums");
    const auto libraries = home.getChildFile ("Tolvex/Libraries");
    libraries.createDirectory();
    juce::File (QORBIT_CURVE_LIBRARY).createSymbolicLink (libraries.getChildFile ("LookUpTables"), true);
    juce::File (QORBIT_CABINET_LIBRARY).createSymbolicLink (libraries.getChildFile ("Cabinets"), true);
    setenv ("XDG_DATA_HOME", home.getFullPathName().toRawUTF8(), 1);

    // Optional: the folders, then only the ids given.
    std::vector<int> only;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if ((arg == "--write" || arg == "--against") && i + 1 < argc)
            (arg == "--write" ? writeFolder : againstFolder) = argv[++i];
        else
            only.push_back (std::atoi (argv[i]));
    }

    for (int id : getAllModuleIds())
    {
        if (! only.empty() && std::find (only.begin(), only.end(), id) == only.end())
            continue;
        if (id == ModuleIds::container || id == ModuleIds::notAvailable)
            continue;
        auto probe = createNewModuleModel (id);
        const int oversampling = findParameter (*probe, "Oversampling");
        probe.reset();
        const int powers = oversampling >= 0 ? 4 : 1;
        for (int p = 0; p < powers; ++p)
            for (bool stereo : { false, true })
                render (id, stereo, p, (float) p / 3.0f, oversampling);
    }
    home.deleteRecursively();
    return 0;
}
