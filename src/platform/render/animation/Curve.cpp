#include "platform/render/animation/Curve.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

// The keys on both sides of a time, given the first key after it (or the end); the same key twice outside them.
template <class Key>
std::pair<const Key&, const Key&> Beside(const std::vector<Key>& keys, size_t next) {
    return {next == 0 ? keys[next] : keys[next - 1], next == keys.size() ? keys.back() : keys[next]};
}

template <class Key>
std::pair<const Key&, const Key&> Around(const std::vector<Key>& keys, float time) {
    return Beside(keys, static_cast<size_t>(std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin()));
}

// The same first key after the time as the search from the start finds, walking from `hint`: the keys after the
// time are those of a rising tail, so the walk stops at its edge. A time that is not a number is after no key.
template <class Key>
std::pair<const Key&, const Key&> Around(const std::vector<Key>& keys, float time, size_t& hint) {
    size_t next = std::min(hint, keys.size());
    while (next > 0 && time < keys[next - 1].time) --next;
    while (next < keys.size() && !(time < keys[next].time)) ++next;
    hint = next;
    return Beside(keys, next);
}

float Between(const Curve::Key& from, const Curve::Key& to, float time) {
    if (&from == &to) return from.value;

    // A cubic through both keys; where neither has a slope it is the straight line.
    const float span = to.time - from.time;
    const float rise = to.value - from.value;
    const float t = (time - from.time) / span;
    const float bendAtStart = from.slope ? *from.slope * span - rise : 0;
    const float bendAtEnd = to.slope ? rise - *to.slope * span : 0;
    return from.value + t * rise + t * (1 - t) * ((1 - t) * bendAtStart + t * bendAtEnd);
}

Color Between(const Gradient::Key& from, const Gradient::Key& to, float time) {
    return &from == &to ? from.color : Lerp(from.color, to.color, (time - from.time) / (to.time - from.time));
}

template <class Value>
Value ReadAs(const Json& json, FieldSource& source) {
    Value value{};
    CodecOf<Value>().Read(&value, json, source);
    return value;
}

template <class Key, class ReadKey>
std::vector<Key> ReadKeys(const Json& json, size_t longestKey, ReadKey readKey) {
    if (!json.is_array()) Fail("expected a list of keys");
    std::vector<Key> keys;
    for (const Json& key : json) {
        if (!key.is_array() || key.size() < 2 || key.size() > longestKey) Fail("a key is [time, value]");
        keys.push_back(readKey(key));
    }
    if (!std::ranges::is_sorted(keys, {}, &Key::time)) Fail("the times of keys must rise");
    return keys;
}

void ReadValue(Curve& curve, const Json& json, FieldSource& source) {
    curve.keys = ReadKeys<Curve::Key>(json, 3, [&](const Json& key) {
        return Curve::Key{ReadAs<float>(key[0], source), ReadAs<float>(key[1], source),
                          key.size() > 2 ? std::optional(ReadAs<float>(key[2], source)) : std::nullopt};
    });
}

void ReadValue(Gradient& gradient, const Json& json, FieldSource& source) {
    gradient.keys = ReadKeys<Gradient::Key>(json, 2, [&](const Json& key) {
        return Gradient::Key{ReadAs<float>(key[0], source), ReadAs<Color>(key[1], source)};
    });
}

void ReadValue(FloatRange& range, const Json& json, FieldSource& source) {
    const Vec2 ends = json.is_array() ? ReadAs<Vec2>(json, source) : Vec2(ReadAs<float>(json, source));
    range = {std::min(ends.x, ends.y), std::max(ends.x, ends.y)};
}

// These values come from templates and assets only, which are never written back.
template <class Value>
class TemplateValue final : public codecs::Typed<Value> {
    using codecs::Typed<Value>::As;
    void Read(void* value, const Json& json, FieldSource& source) const override { ReadValue(As(value), json, source); }
    void Write(const void*, Json&) const override {}
    void Copy(const void* from, void* to, const Remap&) const override { As(to) = As(from); }
};

template <class Value>
const FieldCodec& TemplateValueCodec() {
    static const TemplateValue<Value> codec;
    return codec;
}

}  // namespace

float Curve::Evaluate(float time, float fallback) const {
    if (keys.empty()) return fallback;
    const auto [from, to] = Around(keys, time);
    return Between(from, to, time);
}

float Curve::Evaluate(float time, float fallback, size_t& hint) const {
    if (keys.empty()) return fallback;
    const auto [from, to] = Around(keys, time, hint);
    return Between(from, to, time);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return kWhite;
    const auto [from, to] = Around(keys, time);
    return Between(from, to, time);
}

Color Gradient::Evaluate(float time, size_t& hint) const {
    if (keys.empty()) return kWhite;
    const auto [from, to] = Around(keys, time, hint);
    return Between(from, to, time);
}

template <>
const FieldCodec& codecs::Plain<Curve>() {
    return TemplateValueCodec<Curve>();
}
template <>
const FieldCodec& codecs::Plain<Gradient>() {
    return TemplateValueCodec<Gradient>();
}
template <>
const FieldCodec& codecs::Plain<FloatRange>() {
    return TemplateValueCodec<FloatRange>();
}

}  // namespace veldrane
