#include "luahost/objects/GenericMembers.h"

#include "luahost/LuaRgsHelper.h"
#include "platform/luabridge/ClassMetatable.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

constexpr int kKey = 2;

Object* EngineObjectAt(int index) {
    const ClientObject* object = LuaToAddonMgr::Weak::GetObject(index);
    return object ? object->Engine() : nullptr;
}

std::string_view KeyName(lua_State* L) { return lua_type(L, kKey) == LUA_TSTRING ? Get<std::string_view>(kKey) : ""; }

// None for what no field can hold.
std::optional<FieldValue> ReadFieldValue(lua_State* L, int index, const FieldValue& current) {
    switch (lua_type(L, index)) {
        case LUA_TNIL: return FieldValue();
        case LUA_TBOOLEAN: return Get<bool>(index);
        case LUA_TNUMBER: return Get<double>(index);
        case LUA_TSTRING: return Get<std::string>(index);
        case LUA_TUSERDATA: return Ref<Object>(EngineObjectAt(index));
        default: break;
    }
    if (IsType<Color>(index)) return Get<Color>(index);
    if (!IsType<Vec3>(index)) return std::nullopt;
    return std::holds_alternative<Vec2>(current) ? FieldValue(Get<Vec2>(index)) : FieldValue(Get<Vec3>(index));
}

int PutFieldValue(const FieldValue& value) {
    return std::visit(
        []<class T>(const T& held) {
            if constexpr (std::same_as<T, std::monostate>) {
                return PutNil();
            } else {
                return Put(held);
            }
        },
        value);
}

// Its own upvalue is the method's name.
int CallMethod(lua_State*) {
    const auto name = Get<std::string_view>(lua_upvalueindex(2));
    Object* object = EngineObjectAt(1);
    const MethodInfo* method = object ? object->GetType().FindMethod(name) : nullptr;
    if (!method) InvalidSelf(name);
    method->call(*object, Get<std::string_view>(2));
    return 0;
}

int Index(lua_State* L) {
    if (ClassMetatable::ReadMember(L)) return 1;
    Object* object = EngineObjectAt(1);
    if (!object) return PutNil();
    if (const FieldInfo* field = object->GetType().FindField(KeyName(L))) return PutFieldValue(field->Get(*object));
    if (!object->GetType().FindMethod(KeyName(L))) return PutNil();

    static const int callMethod = SafeCall::Make("method", CallMethod);
    lua_pushvalue(L, kKey);
    SafeCall::PushClosure(callMethod, 1);
    return 1;
}

int NewIndex(lua_State* L) {
    if (ClassMetatable::WriteMember(L)) return 0;
    const Ref<Object> object = EngineObjectAt(1);
    const FieldInfo* field = object ? object->GetType().FindField(KeyName(L)) : nullptr;
    if (!field) ClassMetatable::RaiseUnwritable(L);
    const std::optional<FieldValue> value = ReadFieldValue(L, kPropertyValue, field->Get(*object));
    if (!value || !field->Set(*object, *value)) {
        throw ScriptError(fmt::format("field {} cannot take this {}", field->name, luaL_typename(L, kPropertyValue)));
    }
    object->OnFieldSet();
    return 0;
}

int ToString(lua_State*) {
    const ClientObject* object = LuaToAddonMgr::Weak::GetObject(1);
    return Put((object ? *object : ClientObject()).ToString());
}

constexpr LuaBinding kHandlers[] = {{"__index", Index}, {"__newindex", NewIndex}, {"__tostring", ToString}};

}  // namespace

void PushTypeMetatable(const TypeInfo& type) {
    lua_State* const L = State();
    if (ClassMetatable::PushExisting(L, type)) return;
    ReserveStack(L, LUA_MINSTACK);
    lua_newtable(L);
    ClassMetatable::Install(L, type);
    Bind(kHandlers);
    if (!type.Base()) return;
    PushTypeMetatable(*type.Base());
    lua_setmetatable(L, -2);
}

}  // namespace veldrane
