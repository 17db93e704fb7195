/*
 * Switches scene objects on and off, destroys them, and reads, replaces or deletes files under the
 * persistent data path. Null and already destroyed objects are filtered out before a call is
 * passed on.
 */
#include "luahost/scene/K2UITools.h"

#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/widgets/WidgetTools.h"

namespace veldrane {
namespace {

std::string DataPath(std::string_view fileName) {
    return fmt::format("{}/{}", Application::persistentDataPath, fileName);
}

}  // namespace

// The default here is false, whereas SetActive called directly defaults to true, so the mode is
// always passed on explicitly.
void K2UITools::Activate(Transform& t, bool compatibilityMode) {
    SetActive(t.GetGameObject(), true, compatibilityMode);
}

void K2UITools::SetActive(GameObject* go, bool state, bool compatibilityMode) {
    if (!go || go->IsDestroyed()) return;
    if (compatibilityMode) {
        WidgetTools::SetActive(*go, state);
    } else {
        go->SetActive(state);
    }
}

void K2UITools::DestroyGameObject(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    const Transform* transform = obj->As<Transform>();
    K2UI2DParent::DestroyGameObject(transform ? &transform->GetGameObject() : obj);
}

bool K2UITools::Save(std::string_view fileName, std::optional<std::string_view> bytes) {
    try {
        // Bytes that are present but empty still take the Replace branch; only nullopt deletes the
        // file.
        if (bytes) {
            Files::Replace(DataPath(fileName), *bytes);
        } else {
            Files::Delete(DataPath(fileName));
        }
        // Only a ClientException becomes a logged error and false; other exceptions pass through
        // to the caller.
        return true;
    } catch (const ClientException& error) {
        EngineLog::Error(error.what());
        return false;
    }
}

std::optional<std::string> K2UITools::Load(std::string_view fileName) {
    const std::string path = DataPath(fileName);
    // A missing file gives nullopt. A failing read is not caught here, unlike in Save.
    return Files::Exists(path) ? std::optional(Files::Read(path)) : std::nullopt;
}

}  // namespace veldrane
