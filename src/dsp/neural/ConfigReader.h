#pragma once

// Internal to the kit: strict readers of configuration values.

#include "dsp/neural/NeuralMath.h"

#include <nlohmann/json.hpp>
#include <string>

namespace neural::detail
{
using Json = nlohmann::json;

const Json& member (const Json& object, const char* key);
const Json* optionalMember (const Json& object, const char* key); // null when absent or JSON null

std::int64_t readIntValue (const Json& value, const char* what, std::int64_t lo, std::int64_t hi);
std::int64_t readInt (const Json& object, const char* key, std::int64_t lo, std::int64_t hi);
std::int64_t readInt (const Json& object, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t fallback);
bool readBool (const Json& object, const char* key);
bool readBool (const Json& object, const char* key, bool fallback);
double readNumber (const Json& value, const char* what);
std::vector<int> readIntArray (const Json& object, const char* key, std::int64_t lo, std::int64_t hi,
                               size_t minCount, size_t maxCount);

// A string name or an object {"type": name, parameters}. `rows` is the width
// it will act on (PReLU with one slope per row).
Activation readActivation (const Json& value, std::int64_t rows);

[[noreturn]] void fail (const std::string& message);
} // namespace neural::detail
