// Binds a scene object to an addon, and gives the addon's functions a self table with the object, this component and
// the widgets that the template's author marked as variables.
#pragma once

#include "platform/luabridge/LuaValue.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

struct LuaAddon;

enum class WdgtScriptObject : uint8_t {
    None = 0,
    InputField = 2,
    Slider = 3,
    FontString = 4,
    CheckButton = 6,
    WdgtTexture = 9,
    GameObject = 10,
};
void Describe(EnumType<WdgtScriptObject>& type);

struct LuaVariable {
    static void Describe(Type<LuaVariable>& type);

    WdgtScriptObject script = WdgtScriptObject::None;
    // The author's note.
    std::string m_addon;
    // Only names that begin with "u_" are bound.
    std::string m_name;
    Ref<GameObject> m_object;
};

struct LuaVariableExtensions {
    // Fills the variables into the referenced table. Throws for a widget variable without an object.
    static void ToLuaVarible(std::span<const LuaVariable> vars, int ref_self);
};

class LuaToVariables : public Behaviour {
public:
    static void Describe(Type<LuaToVariables>& type);
    static constexpr int kNoSelf = -2;

    // Loads the addon and builds the self table; tried once.
    void Init();

    // Each calls the module's function of that name, when it has one. Errors are logged.
    void CallOnLoadFunction() const;
    void CallOnDataFunction() const;
    void CallOnEvent(std::string_view eventName, std::span<const LuaValue> args) const;
    // Any other one, by an interned name such as `LuaToAddonMgr::m_ref_OnScrollChanged`: f(self, args...).
    void CallModule(int nameRef, std::span<const LuaValue> args = {}) const;

    bool HasSelf() const { return m_ref_self >= 0; }
    // Pushes the self table, or nil, and answers 1.
    int PushSelf() const;

    // An override must call this.
    void OnDestroy() override;

    std::string m_addon;
    std::vector<LuaVariable> m_vars;
    std::shared_ptr<LuaAddon> mLuaModule;
    // The registry reference of the self table.
    int m_ref_self = kNoSelf;

protected:
    void TearDown() override;

private:
    bool m_ref_IsInit = false;
};

}  // namespace veldrane
