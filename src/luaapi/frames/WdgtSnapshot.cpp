#include "foundation/GameGlobal.h"
#include "luaapi/frames/LuaToWdgt.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetTools.h"
#include "platform/widgets/controls/EventCamera.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

// While it lives, the camera sees nothing but the object's panel and what lies below it.
class Isolation {
public:
    Isolation(Camera& camera, GameObject& target) : mCamera(&camera), mCullingMask(camera.cullingMask) {
        Note(target);
        camera.cullingMask = GameGlobal::nUiCamera2Culling;
        WidgetTools::SetLayer(target, GameGlobal::Gui2Culling);
    }
    Isolation(const Isolation&) = delete;
    Isolation& operator=(const Isolation&) = delete;
    // Every object gets its own layer back, not the target's.
    ~Isolation() {
        if (mCamera) mCamera->cullingMask = mCullingMask;
        for (const auto& [object, layer] : mLayers) {
            if (object) object->SetLayer(layer);
        }
    }

private:
    void Note(GameObject& object) {
        mLayers.emplace_back(&object, object.Layer());
        for (const Transform* child : object.GetTransform().Children()) Note(child->GetGameObject());
    }

    Ref<Camera> mCamera;
    int mCullingMask;
    std::vector<std::pair<Ref<GameObject>, int>> mLayers;
};

// The object itself when it is a panel, else the panel that draws its widget.
GameObject* LayerTarget(GameObject& object) {
    if (object.GetComponent<Panel>()) return &object;
    Widget* widget = object.GetComponent<Widget>();
    Panel* panel = widget ? widget->GetPanel() : nullptr;
    return panel ? &panel->GetGameObject() : nullptr;
}

// The widgets' box on the screen, in whole pixels and inside it.
RectInt ScreenArea(const Camera& camera, const Transform& content) {
    const Bounds bounds = WidgetTools::WorldBounds(content);
    const Vec3 low = camera.WorldToScreenPoint(bounds.min);
    const Vec3 high = camera.WorldToScreenPoint(bounds.max);
    const int screenWidth = camera.PixelWidth();
    const int screenHeight = camera.PixelHeight();
    const double x0 = std::max<double>(low.x, 0);
    const double y0 = std::max<double>(low.y, 0);
    const double x1 = std::min<double>(high.x, screenWidth);
    const double y1 = std::min<double>(high.y, screenHeight);
    RectInt area{TruncateTo<int>(x0 + 0.5), TruncateTo<int>(y0 + 0.5), TruncateTo<int>(x1 - x0 + 0.5),
                 TruncateTo<int>(y1 - y0 + 0.5)};
    // Rounded one by one, the origin and the size can reach a pixel past the edge.
    area.x = std::clamp(area.x, 0, screenWidth);
    area.y = std::clamp(area.y, 0, screenHeight);
    area.width = std::clamp(area.width, 0, screenWidth - area.x);
    area.height = std::clamp(area.height, 0, screenHeight - area.y);
    return area;
}

std::string Encode(const Image& picture, std::string_view path, bool alpha) {
    constexpr int kJpegQuality = 100;
    return EndsWithIgnoreCase(path, "jpg") ? picture.EncodeJpeg(kJpegQuality) : picture.EncodePng(alpha);
}

void MakeParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) Files::MakeFolder(path.substr(0, slash));
}

}  // namespace

int LuaToWdgt::ScreenSnapshot(lua_State*) {
    GameObject* object = GetGameObject(1);
    if (!object) return 0;
    const std::string path = Get<std::string>(2);
    const bool alpha = IsArg(3) && Get<bool>(3);
    const bool isolate = IsArg(4) && Get<bool>(4);
    const EventCamera* uiCamera = K2UI2DParent::WdgtCamera.Get();
    const Ref<Camera> camera = IsArg(5) ? Get<Camera>(5) : uiCamera ? uiCamera->GetCamera() : nullptr;
    if (!camera) return 0;
    GameObject* target = isolate ? LayerTarget(*object) : nullptr;
    if (isolate && !target) return 0;

    const RectInt area = ScreenArea(*camera, object->GetTransform());
    if (area.width <= 0 || area.height <= 0) Fail("{} shows nothing on the screen to snapshot", object->Name());
    Image picture;
    {
        std::optional<Isolation> isolation;
        if (target) isolation.emplace(*camera, *target);
        picture = Graphics::Snapshot(*camera, alpha).Crop(area);
    }
    MakeParentFolder(path);
    Files::Replace(path, Encode(picture, path, alpha));
    return Put(area.width, area.height);
}

}  // namespace veldrane::Wdgt::ToLua
