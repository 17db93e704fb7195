// The codec of each type that a described field can have. Only Type.h needs this.
#pragma once

#include "platform/core/Error.h"
#include "platform/core/TypeInfo.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace veldrane {

// Collects the names of an enum's members. Value returns the object itself, so that a Describe
// function can chain its calls.
template <class E>
class EnumType {
public:
    EnumType& Value(std::string_view name, E value) {
        mInfo.Add(name, static_cast<int64_t>(value));
        return *this;
    }
    const EnumInfo& Info() const { return mInfo; }

private:
    EnumInfo mInfo;
};

// Built once for each enum, on first use, and complete before anyone can read it.
template <class E>
const EnumInfo& EnumOf() {
    static const EnumType<E> described = [] {
        EnumType<E> type;
        // Describe is found through the enum's own namespace. An enum without one gets no names,
        // and ReadEnum then accepts only numbers for it.
        if constexpr (requires { Describe(type); }) Describe(type);
        return type;
    }();
    return described.Info();
}

// Declared early because the codecs of lists, optionals and maps ask for their element's codec,
// which may itself be one of these.
template <class Value>
const FieldCodec& CodecOf();

namespace codecs {

// The JSON work of the templates below, kept out of this header.
int64_t ReadEnum(const Json& json, const EnumInfo& info);
void WriteInteger(int64_t value, Json& json);
bool IsNull(const Json& json);
std::string_view ReadName(const Json& json);
size_t ListSize(const Json& json);
void ReadElement(const Json& list, size_t index, const FieldCodec& codec, void* value, FieldSource& source);
void ForEachMember(const Json& json, const std::function<void(const std::string&, const Json&)>& visit);
void MakeList(Json& json);
void MakeMap(Json& json);
Json& AddElement(Json& list);
Json& AddMember(Json& map, const std::string& key);

// Defined, in FieldCodecs.cpp, for bool, the numbers, text, vectors, colours and rectangles.
template <class Value>
const FieldCodec& Plain();

// Gives the codecs typed access to a field that arrives as a bare address. The cast is unchecked:
// the address must be that of a Value.
template <class Value>
class Typed : public FieldCodec {
protected:
    static Value& As(void* value) { return *static_cast<Value*>(value); }
    static const Value& As(const void* value) { return *static_cast<const Value*>(value); }
};

template <class E>
class Enumeration final : public Typed<E> {
    using Typed<E>::As;
    void Read(void* value, const Json& json, FieldSource&) const override {
        As(value) = static_cast<E>(ReadEnum(json, EnumOf<E>()));
    }
    // Files get the number, not the name, so renaming a member leaves them readable while
    // renumbering changes their meaning.
    void Write(const void* value, Json& json) const override { WriteInteger(static_cast<int64_t>(As(value)), json); }
    void Copy(const void* from, void* to, const Remap&) const override { As(to) = As(from); }
    FieldValue Get(const void* value) const override { return EnumOf<E>().Text(static_cast<int64_t>(As(value))); }
    // Scripts may give a number or a name. An unknown name, or a value of another kind, returns
    // false and leaves the field alone; a number is not checked against the members.
    bool Set(void* value, const FieldValue& given) const override {
        std::optional<int64_t> number;
        if (const auto* real = std::get_if<double>(&given)) number = TruncateTo(*real);
        if (const auto* name = std::get_if<std::string>(&given)) number = EnumOf<E>().Find(*name);
        if (number) As(value) = static_cast<E>(*number);
        return number.has_value();
    }
};

// A nested record: its own type description reads, writes and copies its fields. Scripts get no
// Get or Set here beyond what FieldCodec itself provides.
template <class Record>
class Described final : public FieldCodec {
    void Read(void* value, const Json& json, FieldSource& source) const override {
        TypeOf<Record>().ReadFields(value, json, source);
    }
    void Write(const void* value, Json& json) const override { TypeOf<Record>().WriteFields(value, json); }
    void Copy(const void* from, void* to, const Remap& remap) const override {
        TypeOf<Record>().CopyFields(from, to, remap);
    }
};

// Serves both kinds of reference, which differ only in where a name is looked up: Ref in the
// source's objects, AssetRef in its assets.
template <class Handle, class T>
class Reference final : public Typed<Handle> {
    using Typed<Handle>::As;
    static constexpr auto kFind = std::same_as<Handle, Ref<T>> ? &FieldSource::FindObject : &FieldSource::FindAsset;

    void Read(void* value, const Json& json, FieldSource& source) const override {
        // The lookup is told the wanted type, and the unchecked cast relies on it returning an
        // object of that type.
        As(value) = IsNull(json) ? nullptr : static_cast<T*>(&(source.*kFind)(ReadName(json), TypeOf<T>()));
    }
    // References are not written. In a list the element stays null, which keeps the positions of
    // the others.
    void Write(const void*, Json&) const override {}
    void Copy(const void* from, void* to, const Remap& remap) const override {
        // Remap decides what the copy points to, so that it can refer to the copied object instead
        // of the source's. What it returns must be a T or null.
        As(to) = static_cast<T*>(remap(As(from).Get()));
    }
    FieldValue Get(const void* value) const override { return Ref<Object>(As(value).Get()); }
    bool Set(void* value, const FieldValue& given) const override {
        const auto* object = std::get_if<Ref<Object>>(&given);
        T* target = object ? object->template As<T>() : nullptr;
        // An empty value clears the reference, whereas an object that is not a T is refused and
        // the old target stays.
        if (!target && !std::holds_alternative<std::monostate>(given)) return false;
        As(value) = target;
        return true;
    }
};

// Covers vectors and fixed arrays. Elements are filled in place through their addresses, which
// rules out std::vector<bool>, whose elements have none.
template <class Sequence>
class List final : public Typed<Sequence> {
    using Typed<Sequence>::As;
    static const FieldCodec& Element() { return CodecOf<typename Sequence::value_type>(); }
    // Starts from fresh elements, so nothing of the old content survives. A vector takes the size
    // asked for; an array keeps its own. With an array of 4, three elements leave the last at its
    // default, and five throw "at most 4 elements fit".
    static void Reset(Sequence& list, size_t size) {
        list = Sequence();
        if constexpr (requires { list.resize(size); }) list.resize(size);
        if (size > list.size()) Fail("at most {} elements fit", list.size());
    }

    void Read(void* value, const Json& json, FieldSource& source) const override {
        const size_t size = ListSize(json);
        Reset(As(value), size);
        for (size_t i = 0; i < size; ++i) ReadElement(json, i, Element(), &As(value)[i], source);
    }
    void Write(const void* value, Json& json) const override {
        MakeList(json);
        for (const auto& element : As(value)) Element().Write(&element, AddElement(json));
    }
    // The two lists must be different objects, since Reset empties the target before the source is
    // read.
    void Copy(const void* from, void* to, const Remap& remap) const override {
        Reset(As(to), As(from).size());
        for (size_t i = 0; i < As(from).size(); ++i) Element().Copy(&As(from)[i], &As(to)[i], remap);
    }
};

// Null in JSON stands for no value.
template <class Value>
class Optional final : public Typed<std::optional<Value>> {
    using Typed<std::optional<Value>>::As;
    void Read(void* value, const Json& json, FieldSource& source) const override {
        As(value).reset();
        // The value is made with its defaults first, and the codec then reads into it.
        if (!IsNull(json)) CodecOf<Value>().Read(&As(value).emplace(), json, source);
    }
    void Write(const void* value, Json& json) const override {
        // When empty, the JSON is left untouched.
        if (const auto& held = As(value)) CodecOf<Value>().Write(&*held, json);
    }
    void Copy(const void* from, void* to, const Remap& remap) const override {
        As(to).reset();
        if (const auto& held = As(from)) CodecOf<Value>().Copy(&*held, &As(to).emplace(), remap);
    }
};

// A map with text keys, stored as a JSON object. Reading replaces the whole map instead of merging
// into it, and each new entry starts from its default value.
template <class Map>
class Dictionary final : public Typed<Map> {
    using Typed<Map>::As;
    static const FieldCodec& Element() { return CodecOf<typename Map::mapped_type>(); }

    void Read(void* value, const Json& json, FieldSource& source) const override {
        As(value).clear();
        ForEachMember(
            json, [&](const std::string& key, const Json& member) { Element().Read(&As(value)[key], member, source); });
    }
    void Write(const void* value, Json& json) const override {
        MakeMap(json);
        for (const auto& [key, element] : As(value)) Element().Write(&element, AddMember(json, key));
    }
    void Copy(const void* from, void* to, const Remap& remap) const override {
        // As with lists, source and target must be different maps, or the entries would be gone
        // before they are copied.
        As(to).clear();
        for (const auto& [key, element] : As(from)) Element().Copy(&element, &As(to)[key], remap);
    }
};

// Overloads that are never called: their result type is the codec of their parameter's type.
template <class E>
    requires std::is_enum_v<E>
Enumeration<E> Choose(E*);
// Any type with a static Describe that takes its Type counts as a record, with no registration
// elsewhere.
template <class Record>
    requires requires(Type<Record>& type) { Record::Describe(type); }
Described<Record> Choose(Record*);
template <class T>
Reference<Ref<T>, T> Choose(Ref<T>*);
template <class T>
Reference<AssetRef<T>, T> Choose(AssetRef<T>*);
template <class Value>
List<std::vector<Value>> Choose(std::vector<Value>*);
template <class Value, size_t N>
List<std::array<Value, N>> Choose(std::array<Value, N>*);
template <class Value>
Optional<Value> Choose(std::optional<Value>*);
// Only text keys match, because the names in a JSON object are text. The comparison type is free.
template <class Value, class Less>
Dictionary<std::map<std::string, Value, Less>> Choose(std::map<std::string, Value, Less>*);

}  // namespace codecs

// Picks the codec at compile time and keeps one shared instance for each type. A std::vector<Vec2>
// matches Choose and gets a List, whose elements then come here again and, matching no overload,
// get Plain<Vec2>.
template <class Value>
const FieldCodec& CodecOf() {
    // Choose goes first, so giving a plain type a static Describe would switch it from its Plain
    // codec to a record.
    if constexpr (requires(Value* value) { codecs::Choose(value); }) {
        static const decltype(codecs::Choose(static_cast<Value*>(nullptr))) codec;
        return codec;
    } else {
        return codecs::Plain<Value>();
    }
}

}  // namespace veldrane
