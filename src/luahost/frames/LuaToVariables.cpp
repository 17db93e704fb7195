/*
 * Connects a component to its addon's Lua module. Init loads the module, builds the self table and
 * keeps it in the Lua registry, where m_ref_self is the key by which later calls fetch it. Without
 * a module the calls into the script do nothing. OnDestroy makes the last call while the table is
 * still referenced, and TearDown then releases it. The work is done on the host's current Lua
 * thread, LuaToAddonMgr::m_L.
 */
#include "luahost/frames/LuaToVariables.h"

#include "foundation/FWDebugUtil.h"
#include "luahost/binding/Converters.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/text/Label.h"

namespace veldrane {
namespace {

const RegisteredType<LuaToVariables> kLuaToVariablesType;

constexpr std::string_view kVariablePrefix = "u_";

const TypeInfo* WidgetType(WdgtScriptObject kind) {
    switch (kind) {
        case WdgtScriptObject::InputField: return &TypeOf<InputField>();
        case WdgtScriptObject::Slider: return &TypeOf<Slider>();
        case WdgtScriptObject::FontString: return &TypeOf<Label>();
        case WdgtScriptObject::CheckButton: return &TypeOf<Toggle>();
        // By name, since it belongs to a higher layer.
        case WdgtScriptObject::WdgtTexture: return TypeInfo::Find("WdgtLazyTexture");
        // GameObject does not need a case, as ValueOf handles it before asking for a widget type.
        default: return nullptr;
    }
}

// Null is a possible answer: for a kind without a widget type, for an object that lacks the
// widget, and for a GameObject variable left unset. Only a widget variable without an object
// throws.
Object* ValueOf(const LuaVariable& variable) {
    if (variable.script == WdgtScriptObject::GameObject) return variable.m_object.Get();
    const TypeInfo* widget = WidgetType(variable.script);
    if (!widget) return nullptr;
    if (!variable.m_object) Fail("the variable {} has no object", variable.m_name);
    return variable.m_object->GetComponent(*widget);
}

// Sets the key on the stack top, in the table below it.
void SetObject(lua_State* L, const Object* object) {
    // With the value on top, the key lies at -2 and the table at -3. The rawset pops key and value
    // and leaves the table on top for the next pair.
    LuaToAddonMgr::PushObject(object);
    lua_rawset(L, -3);
}

}  // namespace

void Describe(EnumType<WdgtScriptObject>& type) {
    using enum WdgtScriptObject;
    type.Value("None", None)
        .Value("InputField", InputField)
        .Value("Slider", Slider)
        .Value("FontString", FontString)
        .Value("CheckButton", CheckButton)
        .Value("WdgtTexture", WdgtTexture)
        .Value("GameObject", GameObject);
}

void LuaVariable::Describe(Type<LuaVariable>& type) {
    type.Field("script", &LuaVariable::script)
        .Field("m_addon", &LuaVariable::m_addon)
        .Field("m_name", &LuaVariable::m_name)
        .Field("m_object", &LuaVariable::m_object);
}

void LuaVariableExtensions::ToLuaVarible(std::span<const LuaVariable> vars, int ref_self) {
    lua_State* const L = LuaToAddonMgr::m_L;
    for (const LuaVariable& variable : vars) {
        if (!variable.m_name.starts_with(kVariablePrefix)) continue;
        // Fetched before anything is pushed, because ValueOf may throw and would otherwise leave
        // the table on the Lua stack.
        const Object* value = ValueOf(variable);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_self);
        // The key is the whole name, prefix included: "u_title" is read as self.u_title. Of two
        // variables with the same name, the later one wins.
        PushText(L, variable.m_name);
        SetObject(L, value);
        lua_pop(L, 1);
    }
}

void LuaToVariables::Describe(Type<LuaToVariables>& type) {
    type.Base<Behaviour>().Field("m_addon", &LuaToVariables::m_addon).Field("m_vars", &LuaToVariables::m_vars);
}

void LuaToVariables::Init() {
    // The flag is set before loading, so a failed load is not tried again, and an Init that the
    // addon's own files cause returns at once. An empty addon name leaves the flag unset, so Init
    // can still work once a name is given.
    if (m_addon.empty() || std::exchange(m_ref_IsInit, true)) return;
    lua_State* const L = LuaToAddonMgr::m_L;
    mLuaModule = LuaToAddonMgr::GetModule(L, m_addon);
    if (!mLuaModule) return FWDebugUtil::LogError("failed init module [{0}] by [{1}]", m_addon, Name());
    // The addon's files have just run, and may have done anything.
    if (IsDestroyed()) return;

    ReserveStack(L, LUA_MINSTACK);
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LuaToAddonMgr::m_ref_gameObject);
    SetObject(L, &GetGameObject());
    lua_rawgeti(L, LUA_REGISTRYINDEX, LuaToAddonMgr::m_ref_Component);
    SetObject(L, this);
    // Pops the table, which leaves the stack as it was found. The reference must exist before the
    // variables are filled in, since they reach the table through it; if one of them throws,
    // TearDown can still release it.
    m_ref_self = luaL_ref(L, LUA_REGISTRYINDEX);
    LuaVariableExtensions::ToLuaVarible(m_vars, m_ref_self);
}

void LuaToVariables::CallOnLoadFunction() const { CallModule(LuaToAddonMgr::m_ref_OnLoad); }

void LuaToVariables::CallOnDataFunction() const { CallModule(LuaToAddonMgr::m_ref_OnData); }

void LuaToVariables::CallModule(int nameRef, std::span<const LuaValue> args) const {
    if (mLuaModule) LuaToAddonMgr::CallModuleFunction(*mLuaModule, m_ref_self, nameRef, args);
}

void LuaToVariables::CallOnEvent(std::string_view eventName, std::span<const LuaValue> args) const {
    if (!mLuaModule || !LuaToAddonMgr::CallCheck(*mLuaModule, LuaToAddonMgr::m_ref_OnEvent)) return;
    // Self and the event name are pushed in the order of the handler's parameters, ahead of args;
    // the 2 below counts them.
    PushSelf();
    LuaRgsHelper::Put(eventName);
    LuaToAddonMgr::CallFunction(args, 0, 2);
}

int LuaToVariables::PushSelf() const {
    // One value is pushed even without a table, so the arguments that follow keep their positions.
    if (!HasSelf()) return LuaRgsHelper::PutNil();
    lua_rawgeti(LuaToAddonMgr::m_L, LUA_REGISTRYINDEX, m_ref_self);
    return 1;
}

void LuaToVariables::OnDestroy() {
    // Having no addon is a normal state and passes silently, whereas a named addon without a
    // module is logged.
    if (m_addon.empty()) return;
    if (!mLuaModule) return FWDebugUtil::LogError("Failed OnDestroy module [{0}] by [{1}]", m_addon, Name());
    CallModule(LuaToAddonMgr::m_ref_OnDestroy);
}

// Here and not in OnDestroy, which a component that was bound while inactive may never get.
void LuaToVariables::TearDown() {
    Behaviour::TearDown();
    // The number is cleared as it is released, because the registry may hand it out again: a stale
    // one would make PushSelf push some other value, and a second TearDown would free a reference
    // that belongs to someone else.
    if (HasSelf()) luaL_unref(LuaToAddonMgr::m_L, LUA_REGISTRYINDEX, std::exchange(m_ref_self, kNoSelf));
}

}  // namespace veldrane
