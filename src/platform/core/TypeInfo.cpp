/*
 * Keeps the descriptions of types and uses them to read, write, copy and look up members by name.
 * Types only queue a function at start-up; the first Find runs the queued functions, which build
 * the descriptions, and files them by name. Field access goes through two steps: `locate` turns
 * the owner's address into the field's, and the codec handles the value there.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Error.h"
#include "platform/core/StringMap.h"
#include "platform/core/Text.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace veldrane {
namespace {

// Types are described when one is first looked up, not while the program's statics are still being made.
struct Registry {
    std::vector<const TypeInfo& (*)()> waiting;
    StringMap<const TypeInfo*> byName;
};

Registry& GetRegistry() {
    // Made on first use, so static objects of other source files can register whatever their order
    // of construction.
    static auto* const registry = new Registry;
    return *registry;
}

// From the back, so that a class's own member hides one of its base.
template <class Member>
const Member* FindNamed(const std::vector<Member>& members, std::string_view name) {
    // Inherit puts base members in front, so searching backwards meets the derived class's member
    // first.
    const auto found = std::ranges::find(members.rbegin(), members.rend(), name, &Member::name);
    return found == members.rend() ? nullptr : &*found;
}

}  // namespace

Object& FieldSource::FindObject(std::string_view path, const TypeInfo&) { Fail("no object \"{}\"", path); }

Object& FieldSource::FindAsset(std::string_view name, const TypeInfo&) { Fail("no asset \"{}\"", name); }

bool FieldInfo::Set(Object& owner, const FieldValue& value) const {
    if (!codec->Set(locate(&owner), value)) return false;
    // Runs only after the codec has accepted the value; a refused one leaves the owner without
    // notice.
    owner.OnFieldSet();
    return true;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const { return FindNamed(mFields, name); }

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const { return FindNamed(mMethods, name); }

// Fields without a key in the JSON keep their values. An error inside a nested record gains a
// prefix at each level, which spells out the path to the bad value.
void TypeInfo::ReadFields(void* owner, const Json& json, FieldSource& source,
                          std::initializer_list<std::string_view> skip) const {
    if (!json.is_object()) Fail("expected the fields of {}, not {}", mName, json.type_name());
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
        if (std::ranges::find(skip, key) != skip.end()) continue;
        const FieldInfo* field = FindField(key);
        if (!field && source.IsStrict()) Fail("{} has no field \"{}\"", mName, key);
        if (!field) continue;
        try {
            field->codec->Read(field->locate(owner), value, source);
        } catch (const ClientException& error) {
            Fail("{}.{}: {}", mName, key, error.what());
        }
    }
}

void TypeInfo::WriteFields(const void* owner, Json& json) const {
    json = Json::object();
    for (const FieldInfo& field : mFields) {
        // Where a derived field hides a base field of the same name, both go to one key, the
        // derived one last.
        field.codec->Write(field.locate(const_cast<void*>(owner)), json[std::string(field.name)]);
    }
}

void TypeInfo::CopyFields(const void* from, void* to, const Remap& remap) const {
    for (const FieldInfo& field : mFields) {
        field.codec->Copy(field.locate(const_cast<void*>(from)), field.locate(to), remap);
    }
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    Registry& registry = GetRegistry();
    // The queue is emptied before the loop, so a type that registers meanwhile cannot disturb the
    // iteration and waits for the next Find.
    for (const auto typeOf : std::exchange(registry.waiting, {})) {
        const TypeInfo& type = typeOf();
        // A short name never displaces an entry, but a full name does. With "Gmx.Button" and a
        // plain "Button", the text "Button" finds the plain one in either order.
        registry.byName.emplace(type.Name(), &type);
        registry.byName.insert_or_assign(type.FullName(), &type);
    }
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

void TypeInfo::Register(const TypeInfo& (*typeOf)()) { GetRegistry().waiting.push_back(typeOf); }

std::string ReadableTypeName(const char* mangledName) {
    // The demangler allocates with malloc, hence free. It gives null on failure, and then the
    // mangled name serves.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, nullptr), &std::free);
    std::string name = readable ? readable.get() : mangledName;
    name = ReplaceAll(name, "veldrane::", "");
    name = ReplaceAll(name, "(anonymous namespace)::", "");
    return ReplaceAll(name, "::", ".");
}

void TypeInfo::SetName(const char* mangledName) {
    mFullName = ReadableTypeName(mangledName);
    // The search for the last dot stops at "<", so dots in template arguments do not count:
    // "Orlin.RawAsset" gives "RawAsset". Without a dot, npos + 1 is 0 and the whole name stays.
    mName = mFullName.substr(mFullName.rfind('.', mFullName.find('<')) + 1);
}

// Copies the base's lists as they are now, so the base must be fully described. For root, child,
// grandchild, the last gets mBases {root, child} and depth 2; IsA(child) then needs only
// mBases[1].
void TypeInfo::Inherit(const TypeInfo& base) {
    mBase = &base;
    mBases = base.mBases;
    mBases.push_back(&base);
    mDepth = mBases.size();
    mFields.insert(mFields.begin(), base.mFields.begin(), base.mFields.end());
    mMethods.insert(mMethods.begin(), base.mMethods.begin(), base.mMethods.end());
    // Replaces an order set earlier, so Order has to come after Base.
    mCallbacks.order = base.mCallbacks.order;
}

// When several names share a value, the first one added is given, whereas Find takes the last of
// equal names.
std::string EnumInfo::Text(int64_t value) const {
    const auto found = std::ranges::find(mMembers, value, &Member::value);
    return found == mMembers.end() ? std::to_string(value) : std::string(found->name);
}

std::optional<int64_t> EnumInfo::Find(std::string_view name) const {
    const Member* member = FindNamed(mMembers, name);
    return member ? std::optional(member->value) : std::nullopt;
}

}  // namespace veldrane
