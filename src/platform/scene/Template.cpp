/*
 * Builds a template's object tree from JSON text and, when reading fails with a ClientException,
 * destroys what was built and passes the error on. LoadTemplate parses the text, makes the root
 * and hands both to one reader. ReadObject walks the JSON from the root down and queues components
 * with their fields; ReadFields then works through that queue, and FindObject resolves the paths
 * written in fields. The queue points into the parsed document, so the document has to outlive
 * ReadFields.
 */
#include "platform/scene/Template.h"

#include "platform/scene/AssetFields.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TreeBuilder.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

// Reads in two rounds: first every object and component is made, then the fields, which may point at any of them.
class TemplateReader final : public AssetFields {
public:
    using AssetFields::AssetFields;

    void ReadObject(GameObject& object, const Json& json) {
        if (!json.is_object()) Fail("{}: an object is written as {{...}}", PathOf(object));
        // Named pairs rather than structured bindings, which the analyser loses track of inside the lambda.
        for (const auto& setting : json.get_ref<const Json::object_t&>()) {
            const std::string& key = setting.first;
            const Json& value = setting.second;
            // Children wait until the object's own settings are in, whatever the order of the
            // keys: Make gives a child its parent's layer, so that layer has to be set first. They
            // are also read outside InContextOf, so an error deep in the tree gets one path in
            // front, not one for each ancestor.
            if (key != "children") InContextOf(object, [&] { ReadSetting(object, key, value); });
        }
        if (!json.contains("children")) return;
        if (!json["children"].is_array()) Fail("{}: \"children\" is a list", PathOf(object));
        for (const Json& child : json["children"]) {
            if (!child.contains("name")) Fail("{}: a child has no name", PathOf(object));
            ReadObject(TreeBuilder::Make("", &object.GetTransform(), true), child);
        }
    }

    void ReadFields() {
        for (const auto& pending : mPending) {
            Component* component = pending.first;
            const Json* fields = pending.second;
            // Locate starts from here, so this has to be set before the fields are read.
            mCurrent = &component->GetTransform();
            Object* owner = component;
            InContextOf(component->GetGameObject(), [&] { owner->GetType().ReadFields(owner, *fields, *this); });
        }
    }

    Object& FindObject(std::string_view path, const TypeInfo& kind) override {
        // The last colon parts the object from a component type: "Bar/Fill:Type" is the Type on
        // Bar/Fill. With no colon the whole text is the object's path. ":Type" has an empty path,
        // which gives the nearest scope itself, while ".:Type" means the object that holds the
        // field.
        const size_t colon = path.rfind(':');
        Transform* found = Locate(path.substr(0, colon));
        if (!found) Fail("no object \"{}\"", path);
        if (colon == std::string_view::npos) return AsKind(found->GetGameObject(), kind);
        return AsKind(found->GetGameObject().RequireComponent(TypeNamed(path.substr(colon + 1))), kind);
    }

private:
    static std::string PathOf(const GameObject& object) {
        const Transform* parent = object.GetTransform().Parent();
        return parent ? PathOf(parent->GetGameObject()) + "/" + object.Name() : object.Name();
    }

    // Puts the object's path before the message of a ClientException, as in "Root/Bar: an object
    // has no setting "size"".
    template <class Action>
    static void InContextOf(const GameObject& object, Action action) {
        try {
            action();
        } catch (const ClientException& error) {
            Fail("{}: {}", PathOf(object), error.what());
        }
    }

    static const TypeInfo& TypeNamed(std::string_view name) {
        const TypeInfo* type = TypeInfo::Find(name);
        if (!type) Fail("no component type \"{}\"", name);
        return *type;
    }

    template <class Value>
    Value Read(const Json& json, Value value = {}) {
        CodecOf<Value>().Read(&value, json, *this);
        return value;
    }

    int ReadLayer(const Json& json) {
        if (!json.is_string()) return Read<int>(json);
        const int layer = LayerByName(Read<std::string>(json));
        if (layer < 0) Fail("no layer {}", JsonText(json));
        return layer;
    }

    void ReadSetting(GameObject& object, const std::string& key, const Json& value) {
        Transform& transform = object.GetTransform();
        if (key == "name") {
            object.SetName(Read<std::string>(value));
        } else if (key == "tag") {
            object.SetTag(Read<std::string>(value));
        } else if (key == "layer") {
            object.SetLayer(ReadLayer(value));
        } else if (key == "active") {
            object.SetActive(Read<bool>(value));
        } else if (key == "position") {
            transform.SetLocalPosition(Read<Vec3>(value));
        } else if (key == "rotation") {
            // A bare number is a turn about z in degrees: 90 becomes (0, 0, 90).
            transform.SetLocalEulerAngles(value.is_number() ? Vec3(0, 0, Read<float>(value)) : Read<Vec3>(value));
        } else if (key == "scale") {
            // A bare number scales all axes alike: 2 becomes (2, 2, 2). Otherwise reading starts
            // from ones, so what the codec leaves unset does not collapse to zero.
            transform.SetLocalScale(value.is_number() ? Vec3(Read<float>(value)) : Read(value, Vec3(1)));
        } else if (key == "scope") {
            if (Read<bool>(value)) mScopes.push_back(&transform);
        } else if (key == "components") {
            codecs::ForEachMember(value, [&](const std::string& type, const Json& fields) {
                // A suffix after '#' only keeps keys apart, so that one object can hold several
                // components of a type: "Type#2" is looked up as "Type".
                mPending.emplace_back(&TreeBuilder::Attach(object, TypeNamed(type.substr(0, type.find('#')))), &fields);
            });
        } else {
            Fail("an object has no setting \"{}\"", key);
        }
    }

    Transform* Locate(std::string_view path) const {
        if (path.starts_with('.')) return LocateFrom(mCurrent, path);
        // An object that extends another template is a scope: the root for the paths written in that template.
        for (Transform* scope = mCurrent; scope; scope = scope->Parent()) {
            // The topmost object counts as a scope without being listed. For a field on
            // Root/Panel/Button with Panel a scope, "Icon" is sought under Panel first, then under
            // Root; Button is skipped.
            if (scope->Parent() && std::ranges::find(mScopes, scope) == mScopes.end()) continue;
            if (Transform* found = scope->Find(path)) return found;
        }
        return nullptr;
    }

    // Uses up leading "." and ".." steps, then lets Find take the rest: "../Bar" goes to the
    // parent and finds Bar there. A path that climbs above the root gives null.
    static Transform* LocateFrom(Transform* from, std::string_view path) {
        while (from) {
            const std::string_view step = path.substr(0, path.find('/'));
            if (step != "." && step != "..") return from->Find(path);
            if (step == "..") from = from->Parent();
            path.remove_prefix(std::min(step.size() + 1, path.size()));
        }
        return nullptr;
    }

    std::vector<std::pair<Component*, const Json*>> mPending;
    std::vector<Transform*> mScopes;
    Transform* mCurrent = nullptr;
};

}  // namespace

AssetRef<GameObject> LoadTemplate(std::string_view name, std::string_view json, const AssetResolver& resolve) {
    const Json document = ParseJson(json);
    AssetRef<GameObject> root = TreeBuilder::Make(std::string(name), nullptr, true);
    Assets::Keep(*root);
    try {
        TemplateReader reader(resolve);
        reader.ReadObject(*root, document);
        reader.ReadFields();
    } catch (const ClientException&) {
        // Takes the half-built tree down with its root, so a failed load leaves no objects behind.
        DestroyNow(root.Get());
        throw;
    }
    return root;
}

}  // namespace veldrane
