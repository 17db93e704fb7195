/*
 * Converts plain field values between memory, JSON and the values that scripts see. PlainCodec
 * does so through the overloads of Decode and Encode, and Plain hands out one shared codec for
 * each type. The other functions do the JSON work for the templates of the header. A JSON value of
 * the wrong kind ends in FailKind, which throws.
 */
#include "platform/core/FieldCodecs.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace veldrane::codecs {
namespace {

[[noreturn]] void FailKind(std::string_view expected, const Json& json) {
    // A single value is quoted itself, but a list or an object only by its type, as in "expected
    // true or false, not array", to keep the message short.
    Fail("expected {}, not {}", expected, json.is_primitive() ? JsonText(json) : json.type_name());
}

void Decode(const Json& json, bool& value) {
    if (!json.is_boolean()) FailKind("true or false", json);
    value = json.get<bool>();
}

// A whole number must fit the type: 300 or -1 for a uint8_t is refused. Unsigned numbers are
// compared as uint64_t, since those above the int64_t range would turn negative otherwise.
template <std::integral Integer>
void Decode(const Json& json, Integer& value) {
    if (json.is_number_float()) {
        value = TruncateTo<Integer>(json.get<double>());
    } else if (json.is_number_unsigned() ? std::in_range<Integer>(json.get<uint64_t>())
                                         : json.is_number() && std::in_range<Integer>(json.get<int64_t>())) {
        value = json.get<Integer>();
    } else {
        FailKind("an integer that fits", json);
    }
}

template <std::floating_point Real>
void Decode(const Json& json, Real& value) {
    // Compared as a double before the conversion, so that 1e39 for a float is refused instead of
    // overflowing.
    if (!json.is_number() || std::abs(json.get<double>()) > std::numeric_limits<Real>::max())
        FailKind("a number", json);
    value = json.get<Real>();
}

void Decode(const Json& json, std::string& value) { value = json.is_null() ? "" : ReadName(json); }

// Components that the list leaves out keep their values.
void DecodeNumbers(const Json& json, size_t atLeast, std::initializer_list<float*> components) {
    // A Vec3 takes two or three numbers, so [1, 2] sets x and y and leaves z alone.
    if (!json.is_array() || json.size() < atLeast || json.size() > components.size()) {
        FailKind(fmt::format("a list of {} numbers", components.size()), json);
    }
    for (size_t i = 0; i < json.size(); ++i) Decode(json[i], *components.begin()[i]);
}

void Decode(const Json& json, Vec2& v) { DecodeNumbers(json, 2, {&v.x, &v.y}); }
void Decode(const Json& json, Vec3& v) { DecodeNumbers(json, 2, {&v.x, &v.y, &v.z}); }
void Decode(const Json& json, Vec4& v) { DecodeNumbers(json, 4, {&v.x, &v.y, &v.z, &v.w}); }
void Decode(const Json& json, Rect& r) { DecodeNumbers(json, 4, {&r.x, &r.y, &r.width, &r.height}); }

void Decode(const Json& json, Color& color) {
    // Set first because a list of three numbers leaves the alpha as it is here.
    color = kWhite;
    if (!json.is_string()) return DecodeNumbers(json, 3, {&color.r, &color.g, &color.b, &color.a});

    std::string text(ReadName(json));
    // Six digits mean an opaque colour: "#ff8000" becomes "#ff8000ff" and gives the bytes 255,
    // 128, 0 and 255. The parse must end exactly after the eighth digit, which refuses a text such
    // as "#ff80zz".
    if (text.size() == 7) text += "ff";
    uint32_t rgba = 0;
    if (text.size() != 9 || text[0] != '#' || std::from_chars(&text[1], &text[9], rgba, 16).ptr != &text[9]) {
        FailKind("a colour such as #rrggbb", json);
    }
    const auto byte = [rgba](int shift) { return static_cast<int>((rgba >> shift) & 0xFF); };
    color = Color::FromBytes(byte(24), byte(16), byte(8), byte(0));
}

// The fallback for types that Json can hold directly. The overloads below win for float, the
// vectors, Rect and Color.
template <class Value>
Json Encode(const Value& value) {
    return value;
}

// The shortest digits that read back as the same float: 0.1 and not 0.10000000149.
Json Encode(float value) { return std::isfinite(value) ? Json::parse(fmt::format("{}", value)) : Json(0); }
Json Encode(const Vec2& v) { return Json::array({Encode(v.x), Encode(v.y)}); }
Json Encode(const Vec3& v) { return Json::array({Encode(v.x), Encode(v.y), Encode(v.z)}); }
Json Encode(const Vec4& v) { return Json::array({Encode(v.x), Encode(v.y), Encode(v.z), Encode(v.w)}); }
Json Encode(const Rect& r) { return Encode(Vec4(r.x, r.y, r.width, r.height)); }
// Written as four numbers, never as "#rrggbb", so that components between two byte values are not
// rounded. Decode takes both forms.
Json Encode(const Color& c) { return Encode(Vec4(c.r, c.g, c.b, c.a)); }

template <class Value>
class PlainCodec final : public Typed<Value> {
    using Typed<Value>::As;
    // bool counts as arithmetic in C++, but scripts must see it as a truth value and not as a
    // double.
    static constexpr bool kIsNumber = std::is_arithmetic_v<Value> && !std::same_as<Value, bool>;
    // For Vec4 and Rect, Get gives an empty value and Set refuses.
    static constexpr bool kScriptsSeeIt = !std::same_as<Value, Vec4> && !std::same_as<Value, Rect>;
    using Seen = std::conditional_t<kIsNumber, double, Value>;

    void Read(void* value, const Json& json, FieldSource&) const override { Decode(json, As(value)); }
    void Write(const void* value, Json& json) const override { json = Encode(As(value)); }
    void Copy(const void* from, void* to, const Remap&) const override { As(to) = As(from); }

    FieldValue Get(const void* value) const override {
        if constexpr (kScriptsSeeIt) return static_cast<Seen>(As(value));
        return {};
    }

    // False means that the given value has another kind, and the field keeps its old value.
    bool Set(void* value, const FieldValue& given) const override {
        if constexpr (kScriptsSeeIt) {
            const Seen* seen = std::get_if<Seen>(&given);
            if (!seen) return false;
            // Casting a double outside the integer's range directly is undefined behaviour, hence
            // TruncateTo.
            if constexpr (kIsNumber && std::integral<Value>) {
                As(value) = TruncateTo<Value>(*seen);
            } else {
                As(value) = static_cast<Value>(*seen);
            }
        }
        return kScriptsSeeIt;
    }
};

}  // namespace

// Takes a member's name or a number. An unknown name falls through to the failure, which lists the
// names; a number need not belong to any member, but must fit an int.
int64_t ReadEnum(const Json& json, const EnumInfo& info) {
    if (json.is_string()) {
        if (const auto value = info.Find(ReadName(json))) return *value;
    } else if (json.is_number()) {
        int value = 0;
        Decode(json, value);
        return value;
    }
    std::string names;
    for (const auto& member : info.Members()) names += fmt::format(" {}", member.name);
    FailKind(names.empty() ? "a number" : "one of" + names, json);
}

void WriteInteger(int64_t value, Json& json) { json = value; }

bool IsNull(const Json& json) { return json.is_null(); }

// The view points into the JSON value's own text, so it must not outlive or be kept across a
// change of that value.
std::string_view ReadName(const Json& json) {
    if (!json.is_string()) FailKind("a text", json);
    return json.get_ref<const std::string&>();
}

// Null counts as an empty list, as its size is 0.
size_t ListSize(const Json& json) {
    if (!json.is_array() && !json.is_null()) FailKind("a list", json);
    return json.size();
}

void ReadElement(const Json& list, size_t index, const FieldCodec& codec, void* value, FieldSource& source) {
    codec.Read(value, list[index], source);
}

void ForEachMember(const Json& json, const std::function<void(const std::string&, const Json&)>& visit) {
    if (!json.is_object()) FailKind("an object", json);
    for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) visit(key, member);
}

// Called before elements are added, so that an empty list is written as [] and not as null.
void MakeList(Json& json) { json = Json::array(); }
void MakeMap(Json& json) { json = Json::object(); }
// The new element is null until written. Adding another may move the elements, so finish with one
// reference before the next call.
Json& AddElement(Json& list) { return list.emplace_back(); }
Json& AddMember(Json& map, const std::string& key) { return map[key]; }

template <class Value>
const FieldCodec& Plain() {
    static const PlainCodec<Value> codec;
    return codec;
}

// The template's body is visible only here, so a type needs its line in this list; a field of any
// other plain type fails to link.
template const FieldCodec& Plain<bool>();
template const FieldCodec& Plain<uint8_t>();
template const FieldCodec& Plain<int32_t>();
template const FieldCodec& Plain<uint32_t>();
template const FieldCodec& Plain<int64_t>();
template const FieldCodec& Plain<uint64_t>();
template const FieldCodec& Plain<float>();
template const FieldCodec& Plain<double>();
template const FieldCodec& Plain<std::string>();
template const FieldCodec& Plain<Vec2>();
template const FieldCodec& Plain<Vec3>();
template const FieldCodec& Plain<Vec4>();
template const FieldCodec& Plain<Color>();
template const FieldCodec& Plain<Rect>();

}  // namespace veldrane::codecs
