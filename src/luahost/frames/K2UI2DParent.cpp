/*
 * Keeps two tables, the frames by name and the subscribers by event, through which frames are
 * created, found, notified and collected. GetOrCreateFrame enters a frame by name, and Forget
 * removes it from both tables. An event goes from the static CallOnEvent to the method of the same
 * name on each subscribed frame. The entries are Refs that may have gone null, so they are tested
 * before use. Scripts can run inside many of these calls and change both tables, which is why
 * pointers and views into them are not kept across such a call.
 */
#include "luahost/frames/K2UI2DParent.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/SharedList.h"
#include "luahost/frames/LuaCSFrame.h"
#include "platform/core/StringMap.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/widgets/UiRoot.h"

namespace veldrane {
namespace {

// The subscribers of one event, in order of subscription and without duplicates.
struct BetterListOnEvent {
    bool Contains(const Ref<LuaCSFrame>& frame) const { return std::ranges::find(list, frame) != list.end(); }
    // A frame that subscribes again keeps its first place in the order.
    void AddCheck(LuaCSFrame& frame) {
        if (!Contains(frame)) list.emplace_back(frame);
    }
    void RemoveCheck(const LuaCSFrame& frame) { std::erase(list, &frame); }

    std::vector<Ref<LuaCSFrame>> list;
};

constexpr int kSecondsBeforeCollection = 16;

constexpr float kReferenceHeight = 1280;
// Only these two fields are fixed per kind of screen; AdaptWdgtPortrait copies one of the grids
// and computes the other three.
constexpr PortraitMetrics kPhoneGrid{.rows = 8, .zoomTree = 1};
constexpr PortraitMetrics kTabletGrid{.rows = 6, .zoomTree = 0.866f};

StringMap<Ref<LuaCSFrame>> childsCSFrame;
int64_t gLastDialogFrame = -1;
StringMap<BetterListOnEvent> eventsCSFrame;

BetterListOnEvent* SubscribersOf(std::string_view eventName) {
    const auto found = eventsCSFrame.find(eventName);
    return found != eventsCSFrame.end() ? &found->second : nullptr;
}

LuaCSFrame* FindFrame(std::string_view name) {
    const auto found = childsCSFrame.find(name);
    return found != childsCSFrame.end() ? found->second.Get() : nullptr;
}

// Being active is not enough, because a frame in the background stays active too. The strata must
// be exactly that of DIALOG.
bool IsShownDialog(const LuaCSFrame& frame) {
    return frame.GetFrameStrata() == static_cast<int>(WdgtFrameStrata::DIALOG) && !frame.BACKGROUND() &&
           frame.GetGameObject().ActiveInHierarchy();
}

// A dialog that goes is still counted for the frame in which it went.
void NoteDialogs() {
    // Nothing is recorded at the moment a dialog is shown, so this scan must run before the number
    // is read and before the names are dropped.
    for (const auto& [name, frame] : childsCSFrame) {
        if (frame && IsShownDialog(*frame)) gLastDialogFrame = Time::FrameCount();
    }
}

void DestroyFrame(LuaCSFrame& frame) {
    // Must come before DOFadeInDestroy, which gives the strata away: from then on the frame
    // reports BACKGROUND and would not pass for a dialog.
    if (IsShownDialog(frame)) gLastDialogFrame = Time::FrameCount();
    frame.DOFadeInDestroy();
    K2UI2DParent::Forget(frame);
    K2UI2DParent::DestroyGameObject(&frame.GetGameObject());
}

}  // namespace

void K2UI2DParent::CallOnEvent(std::string_view eventName, std::span<const LuaValue> args) {
    if (eventObserver) eventObserver(eventName, args);
    // Looked up after the observer has run, so a subscription that the observer changes already
    // counts for this event.
    const BetterListOnEvent* subscribers = SubscribersOf(eventName);
    if (!subscribers) return;

    // Handlers may subscribe, unsubscribe and destroy frames, or wipe the whole registry.
    SharedList<Ref<LuaCSFrame>> snapshot;
    for (const Ref<LuaCSFrame>& frame : subscribers->list) snapshot.Add(frame);
    for (const Ref<LuaCSFrame>& frame : snapshot) {
        // Looked up again for each frame, since a handler may have called Clear and so destroyed
        // the list behind the old pointer. With A, B and C subscribed, if A's handler removes B
        // and adds D, only C still gets this event; D waits for the next one.
        subscribers = SubscribersOf(eventName);
        if (frame && subscribers && subscribers->Contains(frame)) frame->CallOnEvent(eventName, args);
    }
}

void K2UI2DParent::BindEventAndFrame(std::string_view eventName, LuaCSFrame& target) {
    eventsCSFrame[std::string(eventName)].AddCheck(target);
}

void K2UI2DParent::RemoveEventAndFrame(std::string_view eventName, const LuaCSFrame& target) {
    if (BetterListOnEvent* subscribers = SubscribersOf(eventName)) subscribers->RemoveCheck(target);
}

void K2UI2DParent::ClearEventAndFrame(const LuaCSFrame& target) {
    for (auto& [name, subscribers] : eventsCSFrame) subscribers.RemoveCheck(target);
}

LuaCSFrame* K2UI2DParent::GetOrCreateFrame(std::string_view name, const GameObject* original, GameObject* root) {
    // For a name that is taken, the template and the root are ignored.
    if (LuaCSFrame* existing = GetLuaCSFrame(name)) return existing;
    // A copy, because OnLoad runs next and may change whatever the view points into.
    std::string frameName(name);
    GameObject* instance = AddChild(root ? root : ParentCanvas.Get(), original);
    if (!instance) return nullptr;
    instance->SetName(frameName);
    LuaCSFrame* frame = instance->GetComponent<LuaCSFrame>();
    if (!frame) return nullptr;
    frame->BeCreate = true;
    // The fade time starts here, so a frame that nobody brings to the front can be collected 16
    // seconds after its creation.
    frame->BringToBack();
    // If OnLoad has meanwhile created a frame of the same name, this one takes over the entry.
    childsCSFrame.insert_or_assign(std::move(frameName), frame);
    return frame;
}

LuaCSFrame* K2UI2DParent::GetLuaCSFrame(std::string_view name) {
    LuaCSFrame* frame = FindFrame(name);
    // A plain lookup clears the flag as well, so read BeCreate before the frame is looked up by
    // name again.
    if (frame) frame->BeCreate = false;
    return frame;
}

void K2UI2DParent::DestroyCSFrame(std::string_view frameName) {
    if (LuaCSFrame* frame = FindFrame(frameName)) DestroyFrame(*frame);
}

void K2UI2DParent::Forget(const LuaCSFrame& frame) {
    ClearEventAndFrame(frame);
    // Compares the frame and not its name, so that a newer frame that has taken over the name
    // keeps its entry. A repeated call finds nothing to remove, which matters because destruction
    // passes through here more than once.
    std::erase_if(childsCSFrame, [&frame](const auto& entry) { return entry.second == &frame; });
}

void K2UI2DParent::Clear() {
    // Must precede the clearing, after which a dialog still on screen could no longer be found.
    NoteDialogs();
    childsCSFrame.clear();
    eventsCSFrame.clear();
}

int64_t K2UI2DParent::LastDialogFrame() {
    NoteDialogs();
    return gLastDialogFrame;
}

void K2UI2DParent::gc() {
    LuaCSFrame* oldest = nullptr;
    // Among equal times the older frame, so that a run does not depend on the order of the map.
    const auto age = [](const LuaCSFrame& frame) { return std::pair(frame.GetFadeTime(), frame.InstanceId()); };
    for (const auto& [name, frame] : childsCSFrame) {
        if (frame && (!oldest || age(*frame) < age(*oldest))) oldest = frame.Get();
    }
    // A shown frame has the largest int as its fade time, so it can only come out oldest when no
    // named frame is in the background.
    if (!oldest || !oldest->BACKGROUND()) return;
    // A frame hidden at second 100 stays at 115 and goes at 116. The subtraction is done in 64
    // bits so that it cannot overflow, and one call destroys at most one frame.
    if (int64_t{CurTime()} - oldest->GetFadeTime() >= kSecondsBeforeCollection) DestroyFrame(*oldest);
}

int K2UI2DParent::CurTime() {
    return getCurTime ? getCurTime() : static_cast<int>(Clock::MonotonicNanos() / Clock::kNanosPerSecond);
}

GameObject* K2UI2DParent::AddChild(GameObject* parent, const GameObject* original) {
    if (!original) return nullptr;
    // Both ends are held as Refs, because scripts that run during Instantiate may destroy the
    // parent or the copy. If the parent is gone, the copy's position and layer are left as they
    // are.
    const Ref<GameObject> owner = parent;
    const Ref<GameObject> instance = Instantiate(*original, parent ? &parent->GetTransform() : nullptr);
    if (instance && owner) {
        instance->GetTransform().ResetLocal();
        instance->SetLayer(owner->Layer());
    }
    return instance.Get();
}

void K2UI2DParent::DestroyGameObject(Object* object) {
    if (!object || object->IsDestroyed()) return;
    // A component is not a GameObject, so it is destroyed without moving the object that carries
    // it.
    if (GameObject* sceneObject = object->As<GameObject>()) sceneObject->GetTransform().SetParent(nullptr);
    Destroy(object);
}

UiRoot* K2UI2DParent::GetWdgtRoot() { return ParentCanvas ? ParentCanvas->GetComponent<UiRoot>() : nullptr; }

void K2UI2DParent::AdaptWdgtPortrait(const UiRoot& root) {
    const auto ask = [](std::string_view command) { return pluginCommand ? pluginCommand(command, "") : 0; };
    const int bannerHeight = ask("getADHeight");
    const int bannerWidth = ask("getADWidth");
    FWDebugUtil::LogNote("adaptive banner size: {0}, {1}", bannerHeight, bannerWidth);

    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    const auto activeHeight = static_cast<float>(root.ActiveHeight());
    // A screen of 1080 by 1920 has a ratio of about 1.78 and gets the phone grid; 1536 by 2048 has
    // 1.33, below 1.5, and gets the tablet grid.
    PortraitMetrics metrics = height / width < REFERENCE_PAD ? kTabletGrid : kPhoneGrid;
    // An active height of 960 gives a scale of about 1.33 here, and 480 for Pix2ScrHeight.
    metrics.PixSpriteScale = kReferenceHeight / activeHeight;
    // A screen of 1080 by 1920 gives 0.5625; a square one would give 1 and is held to 0.75.
    metrics.PixWideRatio = std::min(width / height, kWidestShape);
    metrics.Pix2ScrHeight = activeHeight * 0.5f;
    if (onPortraitAdapted) onPortraitAdapted(metrics);
}

int K2UI2DParent::GetPPI() {
    // The diagonal in pixels over the diagonal in inches, which for square pixels is the density itself.
    return FloorToInt(Screen::Dpi());
}

}  // namespace veldrane
