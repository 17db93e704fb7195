/*
 * Implements the calls and properties that scripts use on a scene object: finding children and
 * components, spawning and recycling, placing, and attaching an update function. A binding reads
 * its Lua arguments by position, with self at 1, works on the object or its transform, and returns
 * the number of results it has pushed, so a bare 0 means no result. The component getters share
 * PushSelected, which settles on an object before it looks for the component. Register creates the
 * base class first and then binds the table, which also takes in functions of LuaToScriptObject.
 */
#include "luaapi/objects/LuaToGameObject.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "luaapi/events/LuaToScriptObject.h"
#include "luahost/frames/LuaToVariables.h"
#include "luahost/ticks/ScriptComponents.h"
#include "platform/render/Collider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/text/Label.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using GameMod::GameIndexComponent;
using GameMod::UpdateComponent;

// The Lua argument that holds the child selector in the getters with a fixed component type.
// GO_GetComponent has the type in that place and passes 3 instead.
constexpr int kSelector = 2;

// The getters' shared step: the selected object's component of the type, or nil. `missing` is raised for no object
// at all; without it that fails in the trap.
int PushSelected(const TypeInfo& type, int selector, std::string_view missing = {}) {
    // There are three outcomes: an empty optional answers nil, a held null pointer raises, and a
    // held object is asked for the component. The test for the empty optional must come first,
    // because reading its value would be undefined.
    const std::optional<GameObject*> selected = SelectChild(GetGameObject(1), selector);
    if (!selected) return PutNil();
    if (!*selected) {
        if (!missing.empty()) throw ScriptError(std::string(missing));
        Fail("self is not a live scene object");
    }
    return Put((*selected)->GetComponent(type));
}
template <class T>
int PushSelected(std::string_view missing = {}) {
    return PushSelected(TypeOf<T>(), kSelector, missing);
}

// Callers use the reference without a check, so this must raise, and not return, when the argument
// gives no type.
const TypeInfo& RequireType(int index) {
    const TypeInfo* type = Get<TypeInfo>(index);
    if (!type) Fail("argument {} gives no type", index);
    return *type;
}

// The z of a position or scale when the argument is a number, else the current one.
Vec3 ReadXYZ(const Vec3& current) { return {Get<float>(2), Get<float>(3), Optional<float>(4, current.z)}; }

}  // namespace

int LuaToGameObject::GO_Find(lua_State*) {
    Transform& transform = SelfTransform();
    Transform* const found = transform.Find(RequireString(2));
    return found ? Put(found->GetGameObject()) : PutNil();
}

// Children count from 0, and the two ends are treated differently: with three children, 2 is the
// last, 3 answers nil and -1 raises.
int LuaToGameObject::GO_GetChild(lua_State*) {
    const Transform& transform = SelfTransform();
    const int index = Get<int>(2);
    if (index < 0) Fail("child index {} is negative", index);
    if (index >= transform.ChildCount()) return PutNil();
    return Put(transform.Child(index).GetGameObject());
}

// The type is read before PushSelected looks at self, so a bad type raises even when there is no
// object.
int LuaToGameObject::GO_GetComponent(lua_State*) { return PushSelected(RequireType(2), 3); }

int LuaToGameObject::GO_GetWdgtLazyTexture(lua_State*) { return PushSelected<WdgtLazyTexture>(); }

// The text passed here, as in the texture and slider getters below, replaces the general failure
// message when there is no object at all. A missing component is still answered with nil.
int LuaToGameObject::GO_GetFontString(lua_State*) {
    return PushSelected<Label>("Cann't find text arguments: Component:GetFontString");
}

int LuaToGameObject::GO_GetWdgtTexture(lua_State*) {
    return PushSelected<SpriteWidget>("Cann't find texture arguments: GameObject:GetTexture");
}

int LuaToGameObject::GO_GetWdgtSlider(lua_State*) {
    return PushSelected<Slider>("Cann't find texture arguments: GameObject:GetSlider");
}

int LuaToGameObject::GO_AddChild(lua_State*) {
    const std::string name = Get<std::string>(2);
    GameObject* const spawned = PrefabPoolExtensions::SpawnGameObject(GetGameObject(1), name);
    // Has to raise, since the next line dereferences the pointer.
    if (!spawned) InvalidArguments("GO_AddChild");
    return Put(*spawned);
}

int LuaToGameObject::GO_DestroyChild(lua_State*) {
    const Transform& transform = SelfTransform();
    const int index = Get<int>(2);
    // An index outside the children is ignored at both ends, unlike in GO_GetChild, where a
    // negative one raises.
    if (index >= 0 && index < transform.ChildCount()) {
        PrefabPoolExtensions::GreenRecycle(transform.Child(index).GetGameObject());
    }
    return 0;
}

int LuaToGameObject::GO_DestroySelf(lua_State*) {
    PrefabPoolExtensions::GreenRecycle(GetGameObject(1));
    return 0;
}

int LuaToGameObject::GO_EnableComponent(lua_State*) {
    GameObject& object = SelfObject();
    const TypeInfo& type = RequireType(2);
    const bool enabled = Get<bool>(3);
    Component* const component = object.GetComponent(type);
    // Only a Behaviour is switched here. A missing component, or one of another kind, leaves the
    // call without effect and without an error.
    if (auto* behaviour = component ? component->As<Behaviour>() : nullptr) behaviour->SetEnabled(enabled);
    return 0;
}

int LuaToGameObject::GO_DeleteComponent(lua_State*) {
    GameObject& object = SelfObject();
    const TypeInfo& type = RequireType(2);
    const bool immediate = Get<bool>(3);
    Component* const component = object.GetComponent(type);
    // Deleting what is not there is no error, and this test also keeps the null pointer away from
    // the line below.
    if (!component) return 0;
    // Tested on the component found and not on the type asked for, and before either kind of
    // destruction, so the transform stays in both modes.
    if (component->As<Transform>()) Fail("the transform of {} cannot be deleted", object.Name());
    immediate ? DestroyNow(component) : Destroy(component);
    return 0;
}

int LuaToGameObject::GO_SetPosition(lua_State*) {
    Transform& transform = SelfTransform();
    // The current position is passed in to supply z when a script gives only x and y. The values
    // are local to the parent; GO_worldPoint is the property for world space.
    transform.SetLocalPosition(ReadXYZ(transform.LocalPosition()));
    return 0;
}

int LuaToGameObject::GO_GetPosition(lua_State*) {
    const Vec3& position = SelfTransform().LocalPosition();
    // Pushes three separate numbers and not one vector, so a script receives them as x, y, z.
    return Put(position.x, position.y, position.z);
}

int LuaToGameObject::GO_SetScale(lua_State*) {
    Transform& transform = SelfTransform();
    transform.SetLocalScale(ReadXYZ(transform.LocalScale()));
    return 0;
}

int LuaToGameObject::GO_GetScale(lua_State*) {
    const Vec3& scale = SelfTransform().LocalScale();
    return Put(scale.x, scale.y, scale.z);
}

int LuaToGameObject::GO_RotateDegree(lua_State*) {
    Transform& transform = SelfTransform();
    // The turn is multiplied onto the current rotation and does not replace it, so calls add up:
    // two calls with 30 turn the object as far as one with 60.
    transform.SetLocalRotation(transform.LocalRotation() * RotationAboutZ(Get<float>(2)));
    return 0;
}

int LuaToGameObject::GO_WorldPointToLocal(lua_State*) {
    const Transform& transform = SelfTransform();
    const Vec3 point = Get<Vec3>(2);
    // Only the value 1 selects the plain offset, which leaves out the object's rotation and scale.
    // An absent argument counts as 0 and takes the full inverse transform.
    const bool offsetOnly = Optional<int>(3, 0) == 1;
    const Vec3 local = offsetOnly ? point - transform.Position() : transform.InverseTransformPoint(point);
    // Each component is rounded up, towards positive infinity. For an object at x 10, the plain
    // offset of a point at x 15.2 is 5.2 and becomes 6, while an offset of -1.2 becomes -1.
    return Put(glm::ceil(local));
}

// ---- Properties.

int LuaToGameObject::GetSelf(lua_State*) {
    auto* const variables = SelfObject().GetComponent<LuaToVariables>();
    if (!variables || !variables->HasSelf()) return PutNil();
    // Init has to come before PushSelf, so that the variables are set up by the time the script
    // gets the table.
    variables->Init();
    return variables->PushSelf();
}

int LuaToGameObject::GetActive(lua_State*) { return Put(SelfObject().ActiveSelf()); }

int LuaToGameObject::SetActive(lua_State*) {
    SelfObject().SetActive(Get<bool>(kPropertyValue));
    return 0;
}

int LuaToGameObject::GetDepth(lua_State*) {
    const auto* const box = SelfObject().GetComponent<BoxCollider>();
    // The 0 is a count of results and not a depth: without a box collider nothing is pushed.
    return box ? Put(box->center.z) : 0;
}

int LuaToGameObject::SetDepth(lua_State*) {
    auto* const box = SelfObject().GetComponent<BoxCollider>();
    // The depth is the z of the box's centre, so setting it moves the collider and leaves the
    // transform alone. The value is read only when there is a box.
    if (box) box->center.z = Get<float>(kPropertyValue);
    return 0;
}

int LuaToGameObject::GetParent(lua_State*) {
    const Transform* const parent = SelfTransform().Parent();
    return parent ? Put(parent->GetGameObject()) : PutNil();
}

int LuaToGameObject::SetParent(lua_State*) {
    SelfTransform().SetParent(GetTransform(kPropertyValue));
    return 0;
}

int LuaToGameObject::GetChildCount(lua_State*) { return Put(SelfTransform().ChildCount()); }

int LuaToGameObject::GetIndex(lua_State*) { return Put(GameIndexComponent::CheckArg(SelfObject()).gameId); }

int LuaToGameObject::SetIndex(lua_State*) {
    GameObject& object = SelfObject();
    // The right side of an assignment is evaluated first, so the value is read before CheckArg
    // runs on the object.
    GameIndexComponent::CheckArg(object).gameId = Get<int>(kPropertyValue);
    return 0;
}

int LuaToGameObject::GetWorldPoint(lua_State*) { return Put(SelfTransform().Position()); }

int LuaToGameObject::SetWorldPoint(lua_State*) {
    Transform& transform = SelfTransform();
    transform.SetPosition(Get<Vec3>(kPropertyValue));
    return 0;
}

int LuaToGameObject::SetOnUpdate(lua_State*) {
    // Read first: a bad value must not leave a component behind.
    LuaFunction function = Get<LuaFunction>(kPropertyValue);
    GameObject& object = SelfObject();
    // Clearing empties the function but keeps the component, and an object that has no component
    // does not get one just to hold nothing.
    if (!function) {
        if (auto* update = object.GetComponent<UpdateComponent>()) update->fnUpdate = {};
        return 0;
    }
    UpdateComponent::CheckArg(object).fnUpdate = std::move(function);
    return 0;
}

namespace {

using G = LuaToGameObject;

// Maps script names to functions. In a Property the getter comes first and the setter second, and
// nullptr leaves that direction out: GO_childCount can only be read and GO_onUpdate only be set.
// Scripts use these names, so renaming an entry breaks them.
constexpr LuaBinding kGameObject[] = {
    {"GO_GetComponent", G::GO_GetComponent},
    {"GO_EnableComponent", G::GO_EnableComponent},
    {"GO_DeleteComponent", G::GO_DeleteComponent},
    {"GO_Find", G::GO_Find},
    {"GO_DestroySelf", G::GO_DestroySelf},
    {"GO_GetChild", G::GO_GetChild},
    {"GO_AddChild", G::GO_AddChild},
    {"GO_DestroyChild", G::GO_DestroyChild},
    {"GO_SetPosition", G::GO_SetPosition},
    {"GO_GetPosition", G::GO_GetPosition},
    {"GO_SetScale", G::GO_SetScale},
    {"GO_GetScale", G::GO_GetScale},
    {"GO_RotateDegree", G::GO_RotateDegree},
    {"GO_SetScript", LuaToScriptObject::SetScript},
    {"GO_RemoveScript", LuaToScriptObject::RemoveScript},
    {"GO_GetWdgtLazyTexture", G::GO_GetWdgtLazyTexture},
    {"GO_GetWdgtLeftPad", G::GO_GetWdgtLeftPad},
    {"GO_GetFontString", G::GO_GetFontString},
    {"GO_GetWdgtTexture", G::GO_GetWdgtTexture},
    {"GO_GetWdgtSlider", G::GO_GetWdgtSlider},
    {"GO_WdgtClickEnable", G::GO_WdgtClickEnable},
    {"GO_WdgtClickDisable", G::GO_WdgtClickDisable},
    {"GO_SetWdgtDocking", G::GO_SetWdgtDocking},
    {"GO_SetWdgtGrayscale", G::GO_SetWdgtGrayscale},
    {"GO_SetWdgtDrawAlpha", G::GO_SetWdgtDrawAlpha},
    {"GO_MarkParentAsChanged", LuaToScriptObject::MarkParentAsChanged},
    {"GO_WorldPointToLocal", G::GO_WorldPointToLocal},
    Property("GO_self", G::GetSelf, nullptr),
    Property("GO_active", G::GetActive, G::SetActive),
    Property("GO_depth", G::GetDepth, G::SetDepth),
    Property("GO_parent", G::GetParent, G::SetParent),
    Property("GO_childCount", G::GetChildCount, nullptr),
    Property("GO_index", G::GetIndex, G::SetIndex),
    Property("GO_worldPoint", G::GetWorldPoint, G::SetWorldPoint),
    Property("GO_onUpdate", nullptr, G::SetOnUpdate),
};

}  // namespace

void LuaToGameObject::Register(lua_State*) {
    // The base table only has to exist. Neither gets GetClassType: scripts name these types by their registered names.
    static_cast<void>(RgsClass<Object>("Gmx.Object"));
    {
        // Bind names no target, so it relies on the class opened on this line. The block ends the
        // scope as soon as the table is bound.
        const RgsObject scope = RgsClass<GameObject, Object>("Gmx.GameObject");
        Bind(kGameObject);
    }
    LuaToAddonMgr::Weak::AddTypeInfo<LuaToAddonMgr::Weak::TypeInfo_Weak>(TypeOf<Object>());
}

}  // namespace veldrane
