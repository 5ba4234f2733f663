#include "dsp/neural/ConfigReader.h"

#include <cmath>

namespace neural::detail
{
void fail (const std::string& message)
{
    throw ModelError (message);
}

const Json& member (const Json& object, const char* key)
{
    if (! object.is_object())
        fail (std::string ("expected an object holding \"") + key + "\"");
    const auto it = object.find (key);
    if (it == object.end())
        fail (std::string ("missing \"") + key + "\"");
    return *it;
}

const Json* optionalMember (const Json& object, const char* key)
{
    if (! object.is_object())
        return nullptr;
    const auto it = object.find (key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::int64_t readIntValue (const Json& value, const char* what, std::int64_t lo, std::int64_t hi)
{
    std::int64_t v = 0;
    if (value.is_number_unsigned())
    {
        const auto u = value.get<std::uint64_t>();
        if (u > (std::uint64_t) hi)
            fail (std::string ("\"") + what + "\" is out of range");
        v = (std::int64_t) u;
    }
    else if (value.is_number_integer())
        v = value.get<std::int64_t>();
    else
        fail (std::string ("\"") + what + "\" must be a whole number");
    if (v < lo || v > hi)
        fail (std::string ("\"") + what + "\" is out of range");
    return v;
}

std::int64_t readInt (const Json& object, const char* key, std::int64_t lo, std::int64_t hi)
{
    return readIntValue (member (object, key), key, lo, hi);
}

std::int64_t readInt (const Json& object, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t fallback)
{
    const auto* v = optionalMember (object, key);
    return v == nullptr ? fallback : readIntValue (*v, key, lo, hi);
}

bool readBool (const Json& object, const char* key)
{
    const auto& v = member (object, key);
    if (! v.is_boolean())
        fail (std::string ("\"") + key + "\" must be true or false");
    return v.get<bool>();
}

bool readBool (const Json& object, const char* key, bool fallback)
{
    const auto* v = optionalMember (object, key);
    if (v == nullptr)
        return fallback;
    if (! v->is_boolean())
        fail (std::string ("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

double readNumber (const Json& value, const char* what)
{
    if (! value.is_number())
        fail (std::string ("\"") + what + "\" must be a number");
    const double d = value.get<double>();
    if (! std::isfinite (d))
        fail (std::string ("\"") + what + "\" is not finite");
    return d;
}

std::vector<int> readIntArray (const Json& object, const char* key, std::int64_t lo, std::int64_t hi,
                               size_t minCount, size_t maxCount)
{
    const auto& v = member (object, key);
    if (! v.is_array() || v.size() < minCount || v.size() > maxCount)
        fail (std::string ("\"") + key + "\" must be a list of " + std::to_string (minCount) + " to "
              + std::to_string (maxCount) + " numbers");
    std::vector<int> result;
    result.reserve (v.size());
    for (const auto& e : v)
        result.push_back ((int) readIntValue (e, key, lo, hi));
    return result;
}

namespace
{
float readFloatParameter (const Json& object, const char* key, float fallback)
{
    const auto* v = optionalMember (object, key);
    if (v == nullptr)
        return fallback;
    const double d = readNumber (*v, key);
    if (std::abs (d) > 1.0e6)
        fail (std::string ("\"") + key + "\" is out of range");
    return (float) d;
}
} // namespace

Activation readActivation (const Json& value, std::int64_t rows)
{
    const Json* parameters = nullptr;
    std::string name;
    if (value.is_string())
        name = value.get<std::string>();
    else if (value.is_object())
    {
        const auto& type = member (value, "type");
        if (! type.is_string())
            fail ("an activation's \"type\" must be a name");
        name = type.get<std::string>();
        parameters = &value;
    }
    else
        fail ("an activation must be a name or an object");

    Activation a;
    using K = ActivationKind;
    if (name == "Tanh")
        a.kind = isFastTanhEnabled() ? K::fastTanh : K::tanh;
    else if (name == "Fasttanh")
        a.kind = K::fastTanh;
    else if (name == "Sigmoid")
        a.kind = K::sigmoid;
    else if (name == "SiLU")
        a.kind = K::silu;
    else if (name == "ReLU")
        a.kind = K::relu;
    else if (name == "Softsign")
        a.kind = K::softsign;
    else if (name == "Hardtanh")
        a.kind = K::hardtanh;
    else if (name == "Hardswish")
        a.kind = K::hardswish;
    else if (name == "LeakyReLU")
    {
        a.kind = K::leakyRelu;
        if (parameters != nullptr)
            a.slope = readFloatParameter (*parameters, "negative_slope", 0.01f);
    }
    else if (name == "PReLU")
    {
        a.kind = K::prelu;
        if (parameters != nullptr)
        {
            a.slope = readFloatParameter (*parameters, "negative_slope", 0.01f);
            if (const auto* list = optionalMember (*parameters, "negative_slopes"))
            {
                if (! list->is_array() || (std::int64_t) list->size() != rows)
                    fail ("PReLU needs one slope per channel");
                for (const auto& s : *list)
                {
                    const double d = readNumber (s, "negative_slopes");
                    if (std::abs (d) > 1.0e6)
                        fail ("\"negative_slopes\" is out of range");
                    a.slopes.push_back ((float) d);
                }
            }
        }
    }
    else if (name == "LeakyHardtanh" || name == "LeakyHardTanh")
    {
        a.kind = K::leakyHardtanh;
        if (parameters != nullptr)
        {
            a.minVal = readFloatParameter (*parameters, "min_val", -1.0f);
            a.maxVal = readFloatParameter (*parameters, "max_val", 1.0f);
            a.minSlope = readFloatParameter (*parameters, "min_slope", 0.01f);
            a.maxSlope = readFloatParameter (*parameters, "max_slope", 0.01f);
        }
    }
    else
        fail ("unknown activation \"" + name.substr (0, 64) + "\"");
    return a;
}
} // namespace neural::detail
