#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// Test models for the neural model kit: tiny configurations with known
// weights and full-size ones with seeded weights, as ".nam" JSON text.
namespace neuralgen
{
using Json = nlohmann::json;

// A whole model object; sampleRate <= 0 leaves "sample_rate" out.
Json modelObject (const std::string& architecture, Json config, std::vector<float> weights,
                  double sampleRate = 48000.0, const std::string& version = "0.5.4");

// The hand-checkable examples (input 1, 0, -1, 0.5).
Json linearExample();
Json convNetExample();
Json lstmExample();
Json waveNetExample();

// The trainer's "standard" sizes with seeded random weights.
Json standardWaveNet (std::uint32_t seed = 1);
Json standardLstm (std::uint32_t seed = 1);
// A small WaveNet of two arrays (kernel 3, Tanh; dilations 1 .. 64, then
// 128, 256, 512, 1 .. 512): `channels` channels with a head of `head`, then
// `head` channels with a head of 1.
Json smallWaveNet (int channels, int head, std::uint32_t seed = 1);
// One layer of `hidden` cells on a mono input.
Json lstm (int hidden, std::uint32_t seed = 1);
// An impulse response of `taps` taps (decaying noise) with a bias.
Json linearModel (int taps, std::uint32_t seed = 1);
// A ConvNet of 16 channels over dilations 1 .. 512, batch norm, Tanh.
Json standardConvNet (std::uint32_t seed = 1);
// The later trainer's one-array shape (kernels 6 and 15, LeakyReLU, a head
// of kernel 16) at `channels` channels.
Json a2WaveNet (int channels, std::uint32_t seed = 1);
// Linear identity (one tap of 1) at the given rate: for the resampler.
Json identityModel (double sampleRate);

// Seeded weights small enough to keep a deep model's signal bounded.
std::vector<float> randomWeights (size_t count, std::uint32_t seed, float scale);

// Every file the tool writes: name and text.
std::vector<std::pair<std::string, std::string>> allFiles();
} // namespace neuralgen
