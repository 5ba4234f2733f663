#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The cabinet library, designed here: every cabinet folder with its
// microphone files, each response a speaker-like band-pass computed from the
// cabinet's size, back and name and the microphone's position. Deterministic:
// the same build writes the same bytes.
namespace CabinetDesigns
{
struct MicrophoneFile
{
    std::string cabinet;
    std::string microphone;
};

// Every file of the library, cabinets in the library's order.
std::vector<MicrophoneFile> catalogue();

// The twelve responses (12 x 8192 at 96 kHz) of a regular cabinet's file.
std::vector<float> twelveResponses (const std::string& cabinet, const std::string& microphone);

// One Mix Ready response (8192 at 96 kHz), peak 1, and the gain it is stored with.
std::vector<float> mixReadyResponse (const std::string& microphone, float& gain);

// Writes one file of either layout; false when it cannot be written.
bool writeTwelve (const std::filesystem::path& file, const std::string& cabinet, const std::string& microphone,
                  const std::vector<float>& responses);
bool writeMixReady (const std::filesystem::path& file, const std::string& microphone, const std::vector<float>& response,
                    float gain);

// The whole library below folder; the bytes written are added to bytes.
bool writeLibrary (const std::filesystem::path& folder, std::uintmax_t& bytes);

// The tests' small library: "Index Cab/Impulses.dat", whose response n is a
// unit impulse at index n, and "Mix Ready/Unit.dat" and "Mix Ready/Half.dat",
// one response stored with gain 1 and 0.5.
bool writeFixtures (const std::filesystem::path& folder);
} // namespace CabinetDesigns
