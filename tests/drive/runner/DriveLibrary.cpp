#include "drive/runner/DriveLibrary.h"

#include "drive/runner/Driver.h"
#include "drive/runner/PuzzleDrive.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/services/standins/PhonePluginStandIn.h"
#include "platform/widgets/text/Label.h"

#include <algorithm>
#include <tuple>

namespace veldrane::test {
namespace {

using namespace LuaRgsHelper;

// Not through the trampoline, which would leave the host on the scenario's coroutine while the frame runs.
int Step(lua_State*) {
    Driver::Get().Step();
    return 0;
}

// Takes what the driver has recorded, as a list of what `convert` makes of each item.
template <class Item, class Convert>
int PutTaken(std::vector<Item>& recorded, Convert convert) {
    const LuaRgsTableX list;
    int key = 0;
    for (const Item& item : std::exchange(recorded, {})) list.Add(++key, convert(item));
    return Put(list);
}

int Events(lua_State*) {
    return PutTaken(Driver::Get().events, [](const Driver::Event& event) {
        std::vector<LuaValue> values{event.name};
        values.insert(values.end(), event.arguments.begin(), event.arguments.end());
        return LuaRgsTableX::Create(values);
    });
}

int Logs(lua_State*) {
    return PutTaken(Driver::Get().logs, [](const Driver::LogEntry& entry) {
        LuaRgsTableX line;
        line.Add("level", entry.level);
        line.Add("text", entry.text);
        return line;
    });
}

int Sounds(lua_State*) { return PutTaken(Driver::Get().sounds, std::identity()); }

void Touch(std::string_view phase, float x, float y, int finger) {
    if (phase == "down") return InputFeed::TouchDown(finger, {x, y});
    if (phase == "move") return InputFeed::TouchMove(finger, {x, y});
    if (phase == "up") return InputFeed::TouchUp(finger, {x, y});
    throw ScriptError("a touch is \"down\", \"move\" or \"up\"");
}

void PressKey(std::string_view name) {
    const std::optional<Key> key = KeyByName(name);
    if (!key) throw ScriptError(fmt::format("there is no key \"{}\"", name));
    InputFeed::KeyPress(*key);
}

// Reaches the bridge at the start of the next frame, as the phone's own lines do.
void SendPluginLine(std::string line) {
    if (!PhonePluginStandIn::Send(std::move(line))) throw ScriptError("the phone plugin has no receiver yet");
}

// Where on the screen the middle of an object is.
int Locate(lua_State*) {
    const auto path = Get<std::string_view>(1);
    const GameObject* object = GameObject::Find(TrimStart(path, "/"));
    const Camera* camera = object ? Camera::ForLayer(object->Layer()) : nullptr;
    if (!camera) throw ScriptError(fmt::format("no object \"{}\" is on the screen", path));
    const auto* box = object->GetComponent<HitBox>();
    const Vec3 point = camera->WorldToScreenPoint(object->GetTransform().TransformPoint(box ? box->center : Vec3(0)));
    return Put(point.x, point.y);
}

// Gives an object a tag, as a template would, for a scenario that needs a control the sample has none of.
void Tag(std::string_view path, std::string tag) {
    GameObject* object = GameObject::Find(TrimStart(path, "/"));
    if (!object) throw ScriptError(fmt::format("there is no object \"{}\"", path));
    object->SetTag(std::move(tag));
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
        path.insert(0, parent->GetGameObject().Name() + "/");
    }
    return path;
}

// Every touchable object whose middle is on the screen, as {path =, x =, y =}, sorted by path so that a seeded walk
// picks the same one each time.
int Controls(lua_State*) {
    struct Control {
        std::string path;
        Vec3 point;
    };
    std::vector<Control> controls;
    for (const HitBox* box : HitBox::All()) {
        const GameObject& object = box->GetGameObject();
        const Camera* camera = Camera::ForLayer(object.Layer());
        if (!camera) continue;
        const Vec3 point = camera->WorldToScreenPoint(object.GetTransform().TransformPoint(box->center));
        const bool isOnScreen = point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(Screen::Width()) &&
                                point.y < static_cast<float>(Screen::Height());
        if (isOnScreen) controls.push_back({PathOf(object), point});
    }
    std::ranges::sort(controls, [](const Control& left, const Control& right) {
        return std::tie(left.path, left.point.x, left.point.y) < std::tie(right.path, right.point.x, right.point.y);
    });
    LuaRgsTableX list;
    int key = 0;
    for (const Control& control : controls) {
        LuaRgsTableX entry;
        entry.Add("path", control.path);
        entry.Add("x", control.point.x);
        entry.Add("y", control.point.y);
        list.Add(++key, entry);
    }
    return Put(list);
}

void CollectTexts(const Transform& node, LuaRgsTableX& list, int& key) {
    const GameObject& object = node.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const auto* label = object.GetComponent<Label>();
    if (label && label->IsEnabled() && !label->Text().empty()) list.Add(++key, label->Text());
    for (const Transform* child : node.Children()) CollectTexts(*child, list, key);
}

// The texts of every label that is on, in the order of the scene.
int Texts(lua_State*) {
    LuaRgsTableX list;
    int key = 0;
    for (const Transform* root : GameObject::Roots()) CollectTexts(*root, list, key);
    return Put(list);
}

constexpr LuaBinding kDrive[] = {
    {"events", Events},        {"logs", Logs},
    {"sounds", Sounds},        {"touch", Bound<&Touch>},
    {"key", Bound<&PressKey>}, {"sendPluginLine", Bound<&SendPluginLine>},
    {"locate", Locate},        {"screenshot", Bound<&Graphics::SaveScreenshot>},
    {"controls", Controls},    {"texts", Texts},
    {"tag", Bound<&Tag>},
};

}  // namespace

void OpenDriveLibrary(lua_State* L) {
    const RgsModule table = RgsM("drive");
    Bind(kDrive);
    BindPuzzleDrive();
    lua_pushcfunction(L, LuaRaw::Guarded<Step>);
    RawSetField(L, -2, "step");
}

}  // namespace veldrane::test
