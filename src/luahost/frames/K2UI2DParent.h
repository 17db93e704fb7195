// The UI frames by name, and the event bus through which the whole client talks to their scripts. It owns no frame.
#pragma once

#include "platform/core/Hook.h"
#include "platform/luabridge/LuaValue.h"

#include <array>
#include <functional>
#include <span>

namespace veldrane {

class EventCamera;
class GameObject;
class LuaCSFrame;
class UiRoot;

// What the screen's shape means for the puzzle's grid.
struct PortraitMetrics {
    int rows = 0;
    float zoomTree = 1;
    float PixSpriteScale = 1;
    float PixWideRatio = 1;
    float Pix2ScrHeight = 0;
};

class K2UI2DParent {
public:
    // Screens less tall than this, for their width, count as tablets.
    static constexpr float REFERENCE_PAD = 1.5f;
    // The widest shape that the screens are laid out for, as width over height. A wider screen is letterboxed to it:
    // the backdrop, the board and the reach of the board's effects keep that shape's width.
    static constexpr float kWidestShape = 3.0f / 4;

    // Both are set by the UI root while it exists.
    static inline Ref<EventCamera> WdgtCamera;
    static inline Ref<GameObject> ParentCanvas;

    // ---- What start-up sets.

    // The game's time in whole seconds. Without it, the machine's.
    static inline Hook<int()> getCurTime{"K2UI2DParent::getCurTime"};
    // Sends a command to the phone plugin. Without it, every answer is 0.
    static inline Hook<int(std::string_view command, std::string_view parameter)> pluginCommand{
        "K2UI2DParent::pluginCommand"};
    // Hands the result of AdaptWdgtPortrait to the puzzle, whose grid it sizes.
    static inline Hook<void(const PortraitMetrics&)> onPortraitAdapted{"K2UI2DParent::onPortraitAdapted"};

    // ---- Events.

    // Calls `OnEvent(self, eventName, args...)` of each subscribed frame, in order of subscription, before it returns.
    // A handler may do anything, so test your Refs afterwards; its errors are logged.
    template <std::convertible_to<LuaValue>... Args>
    static void CallOnEvent(std::string_view eventName, const Args&... args) {
        const std::array<LuaValue, sizeof...(Args)> values{LuaValue(args)...};
        CallOnEvent(eventName, std::span<const LuaValue>(values));
    }
    static void CallOnEvent(std::string_view eventName, std::span<const LuaValue> args);

    static void BindEventAndFrame(std::string_view eventName, LuaCSFrame& target);
    static void RemoveEventAndFrame(std::string_view eventName, const LuaCSFrame& target);
    static void ClearEventAndFrame(const LuaCSFrame& target);

    // For tests and tools: sees every event, before its subscribers. It works without a Lua state too.
    static inline std::function<void(std::string_view eventName, std::span<const LuaValue> args)> eventObserver;

    // ---- Frames.

    // The frame of that name, or a new one under `root` (by default ParentCanvas), which starts in the background.
    // Null when there is no template or its root is no frame.
    static LuaCSFrame* GetOrCreateFrame(std::string_view name, const GameObject* original, GameObject* root = nullptr);
    static LuaCSFrame* GetLuaCSFrame(std::string_view name);
    static void DestroyCSFrame(std::string_view frameName);
    // Drops a frame's name and subscriptions. Every frame does this as it is destroyed.
    static void Forget(const LuaCSFrame& frame);
    // Forgets every name and subscription, and destroys nothing.
    static void Clear();
    // The last frame in which a frame of the dialog strata was shown, this one while one is; -1 before any was.
    static int64_t LastDialogFrame();
    // Destroys the frame that has been in the background longest, once that is 16 seconds.
    static void gc();
    static int CurTime();

    // ---- The UI root and the screen.

    // A copy at the parent's origin and on its layer. Null without a template, or when the copy destroyed itself.
    static GameObject* AddChild(GameObject* parent, const GameObject* original);
    // A scene object leaves its parent at once. Null is fine.
    static void DestroyGameObject(Object* object);
    static UiRoot* GetWdgtRoot();
    static void AdaptWdgtPortrait(const UiRoot& root);
    static int GetPPI();
};

}  // namespace veldrane
