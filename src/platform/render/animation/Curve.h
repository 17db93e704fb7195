// Values that change along an axis, as templates write them. Each holds its first and last value outside its keys.
#pragma once

#include "platform/core/Type.h"

namespace veldrane {

// Written as [[time, value], ...]. A key may add a slope, [time, value, slope], to be passed smoothly.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        std::optional<float> slope;
    };

    // By rising time.
    std::vector<Key> keys;

    // `fallback` is for a curve without keys.
    float Evaluate(float time, float fallback = 0) const;
    // The same for times that mostly lie close to the last one's, as those of many particles in a row: the search for
    // the keys around it starts where `hint` says the last one was found, and leaves it there.
    float Evaluate(float time, float fallback, size_t& hint) const;
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
};

// Written as [[time, colour], ...]. Without keys it is white.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys;

    Color Evaluate(float time) const;
    // As the curve's, starting from `hint`.
    Color Evaluate(float time, size_t& hint) const;
};

// Written as one number, or as [low, high].
struct FloatRange {
    float low = 0;
    float high = low;
};

namespace codecs {
template <>
const FieldCodec& Plain<Curve>();
template <>
const FieldCodec& Plain<Gradient>();
template <>
const FieldCodec& Plain<FloatRange>();
}  // namespace codecs

}  // namespace veldrane
