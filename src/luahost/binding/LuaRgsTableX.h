// A Lua table seen from the client, as a dictionary or a list. Every operation is raw, works on the host's current
// state and leaves its stack as it was. Copies share the table.
#pragma once

#include "luahost/binding/Converters.h"

#include <map>
#include <ranges>

namespace veldrane {

class LuaRgsTableX : public LuaTable {
public:
    // A new, empty table.
    LuaRgsTableX();
    // No table.
    LuaRgsTableX(std::nullptr_t) {}
    // Takes over a registry reference.
    explicit LuaRgsTableX(int reference);

    // The items under the keys 1 to n.
    template <std::ranges::input_range Range>
    static LuaRgsTableX Create(Range&& items) {
        int size = 0;
        if constexpr (std::ranges::sized_range<Range>) size = static_cast<int>(std::ranges::size(items));
        const LuaRgsTableX table = WithRoomFor(size);
        const GuardL guard = table.MakeGuard();
        int key = 0;
        for (const auto& item : items) {
            LuaRgsHelper::Put(item);
            lua_rawseti(LuaRgsHelper::State(), -2, ++key);
        }
        return table;
    }

    // Keeps the table on the stack top until its scope ends.
    class [[nodiscard]] GuardL {
    public:
        explicit GuardL(const LuaRgsTableX& table);

    private:
        LuaStackGuard mTop;
    };
    // Throws when there is no table.
    GuardL MakeGuard() const { return GuardL(*this); }
    void Push() const { LuaTable::Push(LuaRgsHelper::State()); }

    int Count() const;

    // A missing key reads as nil does: 0, false or none.
    template <class Value = LuaValue, class Key>
    auto GetValue(const Key& key) const {
        const GuardL guard = MakeGuard();
        LuaRgsHelper::Put(key);
        return DoGetValue<Value>();
    }
    bool TryGetValue(const LuaValue& key, LuaValue& value) const;
    template <class Key>
    bool ContainsKey(const Key& key) const {
        const GuardL guard = MakeGuard();
        LuaRgsHelper::Put(key);
        lua_rawget(LuaRgsHelper::State(), -2);
        return !LuaRgsHelper::IsNil(-1);
    }

    // Overwrites; a nil value removes the key.
    template <class Key, class Value>
    void Add(const Key& key, const Value& value) const {
        const GuardL guard = MakeGuard();
        LuaRgsHelper::Put(key, value);
        Store();
    }

    // A snapshot, in Lua's order of traversal.
    template <class Key = LuaValue, class Value = LuaValue>
    std::vector<std::pair<Key, Value>> ToList() const {
        std::vector<std::pair<Key, Value>> list;
        ForEach([&list](int key, int value) {
            list.emplace_back(LuaRgsHelper::Get<Key>(key), LuaRgsHelper::Get<Value>(value));
        });
        return list;
    }
    template <class Key, class Value>
    std::map<Key, Value> ToDictionary() const {
        std::map<Key, Value> dictionary;
        for (auto& [key, value] : ToList<Key, Value>()) dictionary.insert_or_assign(std::move(key), std::move(value));
        return dictionary;
    }
    // For a debugger's eyes: none instead of an exception when there is no table.
    std::optional<std::vector<std::pair<LuaValue, LuaValue>>> View() const;

private:
    static LuaRgsTableX WithRoomFor(int items);
    template <class Value>
    static auto DoGetValue() {
        lua_rawget(LuaRgsHelper::State(), -2);
        return LuaRgsHelper::Get<Value>(-1);
    }
    static void Store();
    // Gives the stack indices of a copy of each key, and of its value.
    void ForEach(const std::function<void(int key, int value)>& visit) const;
};

namespace LuaRgsHelper {

// A new handle on the value there, whatever its type.
LuaRgsTableX GetTable(lua_State* L, int index);

template <>
struct Converter<LuaRgsTableX> : Converter<LuaTable> {
    static LuaRgsTableX Get(int index) { return IsTable(index) ? GetTable(State(), index) : nullptr; }
};

}  // namespace LuaRgsHelper
}  // namespace veldrane
