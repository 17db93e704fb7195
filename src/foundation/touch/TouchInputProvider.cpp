/*
 * Hands each finger's begin, move and end to the registered handlers, and keeps for each finger a
 * list of links to the handlers that took it. OnUpdate turns the frame's input into calls of the
 * static touch functions: a begin creates or rearms links, a move walks the armed ones, an end
 * disarms them. Handlers and links live in one registry outside the component, so a handler can
 * register before Init has run. A running walk shares ownership of its links, so a callback may
 * unregister handlers while it goes on.
 */
#include "foundation/touch/TouchInputProvider.h"

#include "foundation/AppRoot.h"
#include "foundation/SharedList.h"
#include "platform/input/Input.h"

#include <map>
#include <memory>

namespace veldrane {
namespace {

const RegisteredType<TouchInputProvider> kTouchInputProviderType;

constexpr int kBeforeOtherBehaviours = -100;

// The link between one finger and one handler.
struct TouchItem {
    ITouchEvent* ev = nullptr;
    // The handler took the finger's current touch.
    bool bStart = false;
    // The handler has unregistered; a walk that is under way may still hold the item.
    bool bDel = false;
};
using TouchItems = std::vector<std::shared_ptr<TouchItem>>;

struct Registry {
    std::vector<ITouchEvent*> mTouchEvents;
    std::map<int, TouchItems> mTouchItems;

    bool Has(ITouchEvent* handler) const { return std::ranges::count(mTouchEvents, handler) > 0; }
};

// Never freed: a static handler unregisters at exit.
Registry& GetRegistry() {
    static auto* const registry = new Registry;
    return *registry;
}

// Null when the handler has no link to this finger. A link outlives the end of a touch with bStart
// false, so finding one does not mean that the finger is held.
TouchItem* GetTouchItem(const TouchItems& items, const ITouchEvent* handler) {
    const auto found = std::ranges::find(items, handler, &TouchItem::ev);
    return found == items.end() ? nullptr : found->get();
}

// Gathers the armed links before the first callback, because a callback may change the finger's
// own list. The second test covers what earlier callbacks did: if A and B hold the finger and A's
// callback destroys B, B's link has bDel set and its dangling ev is never used.
template <class Deliver>
void ForEachTaker(int fingerId, Deliver deliver) {
    const auto found = GetRegistry().mTouchItems.find(fingerId);
    if (found == GetRegistry().mTouchItems.end()) return;
    SharedList<std::shared_ptr<TouchItem>> takers;
    for (const auto& item : found->second) {
        if (item->bStart) takers.Add(item);
    }
    for (const auto& item : takers) {
        if (item->bStart && !item->bDel) deliver(*item);
    }
}

void DispatchTouch(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began: return TouchInputProvider::OnTouchBegin(touch.fingerId, touch.position);
        case TouchPhase::Moved:
        case TouchPhase::Stationary: return TouchInputProvider::OnTouchMove(touch.fingerId, touch.position);
        case TouchPhase::Ended:
        case TouchPhase::Canceled: return TouchInputProvider::OnTouchEnd(touch.fingerId, touch.position);
    }
}

// A button that nobody touches reports Ended in every frame, which reaches no handler because no
// link is armed for it.
TouchPhase PhaseOfButton(int button) {
    if (Input::MouseDown(button)) return TouchPhase::Began;
    return Input::MouseHeld(button) ? TouchPhase::Moved : TouchPhase::Ended;
}

}  // namespace

ITouchEvent::~ITouchEvent() { TouchInputProvider::UnregisterTouch(this); }

void TouchInputProvider::Describe(Type<TouchInputProvider>& type) {
    type.Base<Behaviour>().Order(kBeforeOtherBehaviours);
}

void TouchInputProvider::Init() {
    if (!instance) instance = AppRoot::CreateChild("TouchInputProvider").AddComponent<TouchInputProvider>();
}

void TouchInputProvider::RegisterTouch(ITouchEvent* handler) {
    if (handler && !GetRegistry().Has(handler)) GetRegistry().mTouchEvents.push_back(handler);
}

void TouchInputProvider::UnregisterTouch(ITouchEvent* handler) {
    std::erase(GetRegistry().mTouchEvents, handler);
    for (auto& [finger, items] : GetRegistry().mTouchItems) {
        // Marked before it is erased, since a walk may own the link too and can tell only from
        // bDel that the handler has gone.
        if (TouchItem* item = GetTouchItem(items, handler)) item->bDel = true;
        std::erase_if(items, [](const auto& item) { return item->bDel; });
    }
}

void TouchInputProvider::OnTouchBegin(int fingerId, Vec2 position) {
    Registry& registry = GetRegistry();
    // The reference stays good through the callbacks: a std::map does not move its entries when
    // another finger is added.
    TouchItems& items = registry.mTouchItems[fingerId];
    // Each callback may change the list, so the walk looks afresh for the first handler that has had no offer.
    SharedList<ITouchEvent*> offered;
    const auto nextHandler = [&]() -> ITouchEvent* {
        // With A and B registered, A may unregister itself during its offer; a walk by index would
        // then skip B, while this search still finds it. A handler registered during a callback is
        // offered the finger as well.
        const auto next = std::ranges::find_if(registry.mTouchEvents, [&](auto* e) { return !offered.Contains(e); });
        return next == registry.mTouchEvents.end() ? nullptr : *next;
    };
    while (ITouchEvent* const handler = nextHandler()) {
        offered.Add(handler);
        // A handler may accept and yet unregister within the same callback; linking it then would
        // leave a pointer that nothing clears.
        if (!handler->OnTouchBegin(fingerId, position) || !registry.Has(handler)) continue;
        // A link left from an earlier touch is reused, so a handler has one link per finger and
        // gets each move once.
        if (!GetTouchItem(items, handler)) items.push_back(std::make_shared<TouchItem>(TouchItem{handler}));
        GetTouchItem(items, handler)->bStart = true;
    }
}

void TouchInputProvider::OnTouchMove(int fingerId, Vec2 position) {
    ForEachTaker(fingerId, [&](TouchItem& item) { item.ev->OnTouchMove(fingerId, position); });
}

void TouchInputProvider::OnTouchEnd(int fingerId, Vec2 position) {
    ForEachTaker(fingerId, [&](TouchItem& item) {
        // Cleared first: a mouse button that is up offers its end every frame.
        item.bStart = false;
        item.ev->OnTouchEnd(fingerId, position);
    });
}

void TouchInputProvider::OnUpdate() {
    // Without handlers there are no links either, because unregistering erases both, so no end can
    // be missed here.
    if (GetRegistry().mTouchEvents.empty()) return;
    for (const Touch& touch : Input::Touches()) DispatchTouch(touch);
    if (!Input::Touches().empty()) return;
    for (int button = 0; button < Input::kMouseButtons; ++button) {
        DispatchTouch({.fingerId = button, .position = Input::MousePosition(), .phase = PhaseOfButton(button)});
    }
}

}  // namespace veldrane
