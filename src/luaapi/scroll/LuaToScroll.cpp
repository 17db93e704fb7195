/*
 * Binds the scroll widgets for scripts. A script starts from an object with view settings, asks
 * the "ScrollView" functions for the list or pager on its content, and then calls the methods of
 * that component. Methods that need no extra step are bound directly through Bound, and the others
 * have a function here that checks self, fixes an order of calls or converts a callback. List
 * callbacks are wrapped so that they run protected, while the pager's goes through MakeDelegateV.
 */
#include "luaapi/scroll/LuaToScroll.h"

#include "ui/scroll/K7SVSettings.h"
#include "ui/scroll/K7UIScrollEndless.h"
#include "ui/scroll/K7UIScrollObjects.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/scroll/ScrollSurface.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// ---- "ScrollSurface"

int ResetItem(lua_State*) {
    auto* const slot = Get<ScrollSurface>(1);
    if (!slot) InvalidArguments("ScrollSurface.ResetItem");
    slot->ResetItem();
    return 0;
}

int GetIsNearest(lua_State*) {
    const auto* const slot = Get<ScrollSurface>(1);
    // A missing slot answers false here, where ResetItem and the index getter raise.
    return Put(slot && slot->GetIsNearest());
}

int GetSlotIndex(lua_State*) {
    const auto* const slot = Get<ScrollSurface>(1);
    if (!slot) InvalidArguments("ScrollSurface.gid");
    return Put(slot->gid());
}

constexpr LuaBinding kScrollSurface[] = {
    {"ResetItem", ResetItem},
    {"GetIsNearest", GetIsNearest},
    Property("GO_index", GetSlotIndex, nullptr),
};

// ---- "ScrollView": argument 1 is an object with the settings of a view.

K7SVSettings* Settings() {
    // Null both for a missing object and for one without settings, so callers need a single test.
    const GameObject* const object = GetGameObject(1);
    return object ? object->GetComponent<K7SVSettings>() : nullptr;
}

// The content's component, when the settings name a content.
template <class T>
T* ContentOf(const K7SVSettings* settings) {
    // Null at three points: no settings, no content named in them, or no T on the content's
    // object. The tests run from left to right, and each guards the access after it.
    return settings && settings->tabGo ? settings->tabGo->GetGameObject().GetComponent<T>() : nullptr;
}

// No settings and no view are passed over quietly, but settings without a content raise an error
// that names the object. The factor is read before these tests.
int SetScrollWheelFactor(lua_State*) {
    const K7SVSettings* const settings = Settings();
    const float factor = Get<float>(2);
    if (!settings) return 0;
    if (!settings->tabGo) Fail("the scroll view of {} has no content", settings->GetGameObject().Name());
    if (K7UIScrollView* view = settings->FindView()) view->scrollWheelFactor = factor;
    return 0;
}

int SetCardSpacing(lua_State*) {
    const int spacing = Get<int>(2);
    // Only the stored spacing changes here; no new layout is requested.
    if (auto* pager = ContentOf<K7UIScrollEndless>(Settings())) pager->spacing = spacing;
    return 0;
}

int GetScrollObjects(lua_State*) { return Put(ContentOf<K7UIScrollObjects>(Settings())); }
int GetScrollEndless(lua_State*) { return Put(ContentOf<K7UIScrollEndless>(Settings())); }

// These functions find their target from argument 1 on each call, so nothing is kept between
// calls.
constexpr LuaBinding kScrollView[] = {
    {"SetScrollWheelFactor", SetScrollWheelFactor},
    {"SetCardSpacing", SetCardSpacing},
    {"GetScrollObjects", GetScrollObjects},
    {"GetScrollEndless", GetScrollEndless},
};

// ---- "ScrollObjects"

K7UIScrollView& ViewOf(const ScrollContent& content) {
    // Callers get a reference, so a list outside a view has to raise here.
    K7UIScrollView* const view = content.ScrollView().Get();
    if (!view) Fail("{} is in no scroll view", content.GetGameObject().Name());
    return *view;
}

int ResetObjects(lua_State*) {
    Self<K7UIScrollObjects>().ResetPosition(false);
    return 0;
}

int ConstrainOffset(lua_State*) {
    // Tested before Self so that a wrong argument is reported under the method's own name.
    if (!IsType<K7UIScrollObjects>(1)) InvalidArguments("ScrollObjects.ConstraitOffset");
    return Put(ViewOf(Self<K7UIScrollObjects>()).ConstrainOffset());
}

int SetRestrictBounds(lua_State*) {
    K7UIScrollView& view = ViewOf(Self<K7UIScrollObjects>());
    // The bounds are invalidated first, so that the restriction does not work with bounds from
    // before the content changed. An absent argument 2 counts as false.
    view.InvalidateBounds();
    view.RestrictWithinBounds(Optional<bool>(2, false));
    return 0;
}

int RestrainObjects(lua_State*) {
    K7UIScrollObjects& list = Self<K7UIScrollObjects>();
    // Read before the view is touched, so a bad index raises with the bounds still as they were.
    const int index = Get<int>(2);
    ViewOf(list).InvalidateBounds();
    list.RestrainScroll(index);
    return 0;
}

// A Lua error in a list's callback is logged, and the drag goes on.
std::function<void()> LoggedCall(LuaFunction function) {
    // The closure owns the function and so keeps it alive as long as the list holds the callback.
    // The Lua state is fetched at each call and not captured. The 0 is the number of arguments
    // passed.
    return [function = std::move(function)] {
        lua_State* const L = State();
        const LuaStackGuard guard(L);
        PCall(L, PCallCreate(L, function), 0);
    };
}

// The setter of one callback: a function replaces it, nil empties it, and either lets go of the one it held.
template <std::function<void()> K7UIScrollObjects::* Callback>
int SetListCallback(std::string_view method) {
    // The member to set is a template argument, so one body serves the four callback properties,
    // and the method name is only for the error message.
    if (!IsType<K7UIScrollObjects>(1)) InvalidArguments(method);
    LuaFunction function = Get<LuaFunction>(kPropertyValue);
    // Assigning over the member destroys the old closure together with the Lua function in it. A
    // null value leaves an empty std::function.
    Self<K7UIScrollObjects>().*Callback = function ? LoggedCall(std::move(function)) : nullptr;
    return 0;
}

constexpr LuaBinding kScrollObjects[] = {
    {"Init", Bound<&K7UIScrollObjects::Init>},
    {"ResetPosition", ResetObjects},
    {"RepositionNow", Bound<&K7UIScrollObjects::RepositionNow>},
    {"ConstrainOffset", ConstrainOffset},
    {"SetRestrictBounds", SetRestrictBounds},
    {"RestrainScroll", RestrainObjects},
    Property("OnDragWithinBounds", nullptr,
             [](lua_State*) {
                 return SetListCallback<&K7UIScrollObjects::onDragWithinBounds>("ScrollObjects.OnDragWithinBounds");
             }),
    Property("OnDragWhenFinished", nullptr,
             [](lua_State*) {
                 return SetListCallback<&K7UIScrollObjects::onDragWhenFinished>("ScrollObjects.OnDragWhenFinished");
             }),
    Property("OnDragWhenStarted", nullptr,
             [](lua_State*) {
                 return SetListCallback<&K7UIScrollObjects::onDragWhenStarted>("ScrollObjects.OnDragWhenStarted");
             }),
    Property("OnDragAfterRecycle", nullptr,
             [](lua_State*) {
                 return SetListCallback<&K7UIScrollObjects::onDragAfterRecycle>("ScrollObjects.OnDragAfterRecycle");
             }),
};

// ---- "ScrollEndless"

int InitPager(lua_State*) {
    K7UIScrollEndless& pager = Self<K7UIScrollEndless>();
    // ForceAwake must come before Init, so that Init works on a pager that has already been woken.
    pager.ForceAwake();
    pager.Init();
    return 0;
}

// Nil keeps the callback that the pager has.
int SetOnDragingPage(lua_State*) {
    if (!IsType<K7UIScrollEndless>(1)) InvalidArguments("K7UIScrollEndless.OnDragingPage");
    LuaFunction function = Get<LuaFunction>(kPropertyValue);
    // The delegate passes the script one int. An empty function skips the assignment, so a script
    // cannot remove the callback by setting nil, as it can on a list.
    if (function) Self<K7UIScrollEndless>().onDragingPage = MakeDelegateV<int>(std::move(function));
    return 0;
}

constexpr LuaBinding kScrollEndless[] = {
    {"Init", InitPager},
    {"ResetPosition", Bound<&K7UIScrollEndless::ResetPosition>},
    {"GetTab", Bound<&K7UIScrollEndless::GetTab>},
    {"SetCapacity", Bound<&K7UIScrollEndless::SetCapacity>},
    {"SetDragScroll", Bound<&K7UIScrollEndless::SetDragScroll>},
    {"SetDragMomentum", Bound<&K7UIScrollEndless::SetDragMomentum>},
    {"SetCenterOnIndex", Bound<&K7UIScrollEndless::SetCenterOnIndex>},
    {"SetCenterOnChild", Bound<&K7UIScrollEndless::SetCenterOnChild>},
    {"SetGapOnSurface", Bound<&K7UIScrollEndless::SetGapOnSurf>},
    {"RestrainScroll", Bound<&K7UIScrollEndless::RestrainScroll>},
    Property("GO_capa", Bound<&K7UIScrollEndless::Capa>, nullptr),
    Property("OnDragingPage", nullptr, SetOnDragingPage),
};

}  // namespace

void LuaToScroll::Register(lua_State*) {
    RegisterClass<ScrollSurface, Component>("ScrollSurface", kScrollSurface);
    // A module and not a class, because its functions take an object with settings and not a
    // component type of their own.
    RegisterModule("ScrollView", kScrollView);
    RegisterClass<K7UIScrollObjects, Component>("ScrollObjects", kScrollObjects);
    RegisterClass<K7UIScrollEndless, Component>("ScrollEndless", kScrollEndless);
}

}  // namespace veldrane
