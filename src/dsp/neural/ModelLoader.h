#pragma once

#include "dsp/neural/NeuralModel.h"

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace neural
{
namespace detail
{
struct Budget;
}

struct ParseContext
{
    double sampleRate = -1.0; // the file's rate, -1 when unknown
    int depth = 0;            // nesting of models inside models
    // Every model of the file so far: the limits count them together.
    detail::Budget* file = nullptr;
};

// Builds a model of one architecture from its "config" object and the flat
// weights. Throws ModelError (or another standard exception) on anything wrong.
using Parser = std::function<std::unique_ptr<Model> (const nlohmann::json& config, const std::vector<float>& weights,
                                                     const ParseContext& context)>;

// Parsers by architecture name, for the life of the process. Safe to use
// from several threads at once.
class ParserRegistry
{
public:
    static ParserRegistry& instance();

    bool has (const std::string& architecture) const;
    // Registers unless the name is taken; true when registered.
    bool add (const std::string& architecture, Parser parser);
    Parser find (const std::string& architecture) const;

private:
    ParserRegistry() = default;
    mutable std::shared_mutex mutex;
    std::unordered_map<std::string, Parser> parsers;
};

// The kit's own parsers, registered under "Linear", "LSTM", "ConvNet",
// "WaveNet" and "SlimmableContainer" where the names are free. Idempotent.
void registerBuiltInParsers();

std::unique_ptr<Model> parseLinear (const nlohmann::json&, const std::vector<float>&, const ParseContext&);
std::unique_ptr<Model> parseLstm (const nlohmann::json&, const std::vector<float>&, const ParseContext&);
std::unique_ptr<Model> parseConvNet (const nlohmann::json&, const std::vector<float>&, const ParseContext&);
std::unique_ptr<Model> parseWaveNet (const nlohmann::json&, const std::vector<float>&, const ParseContext&);
std::unique_ptr<Model> parseSlimmableContainer (const nlohmann::json&, const std::vector<float>&, const ParseContext&);

// A whole ".nam" object (used for nested models too), not yet prepared.
// Throws ModelError.
std::unique_ptr<Model> parseModelObject (const nlohmann::json& object, const ParseContext& parent);

struct LoadResult
{
    std::unique_ptr<Model> model; // null on failure
    std::string error;            // why, when null
    explicit operator bool() const noexcept { return model != nullptr; }
};

// The text of a ".nam" file, which is untrusted: its nesting, containers,
// members, strings and values are counted in one pass before it is parsed,
// and every model of it counts against the kit's limits together, so the
// work and memory spent on any text of up to maxFileBytes are bounded. The
// model comes prepared for 4096-frame blocks (the histories of a container's
// active submodel only), not pre-warmed; call reset() with the real rate and
// block size. Never throws.
constexpr long long maxFileBytes = 64LL << 20;
constexpr int maxJsonDepth = 64;
constexpr long long maxJsonContainers = 1 << 16; // objects and arrays
constexpr long long maxJsonMembers = 1 << 16;    // object members
constexpr long long maxJsonStrings = 1 << 17;    // names and text values
LoadResult loadModelText (std::string_view json);
} // namespace neural
