/*
 * Binds the level page, the flow handler and the rabbit to Lua. Each free function reads its
 * arguments by stack position through Get, forwards them to a C++ object, and hands back what Put
 * placed or 0 for no result. Page functions act on the component passed as argument 1, while the
 * other two groups look up the live handler through main(). The Register methods at the end
 * publish one binding table per class.
 */
#include "luahost/LuaRgsHelper.h"
#include "screens/map/BallAnimationHandler.h"
#include "screens/map/BlockFlowHandler.h"
#include "screens/map/BubbleLINE.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// ---- BubbleLINE: each takes the page's component and does nothing without it.

// (line, level index)
int SetLinePosition(lua_State*) {
    if (auto* line = Get<BubbleLINE>(1)) line->SetLinePosition(Get<int>(2));
    return 0;
}

// (line, node, stars)
int SetItemGainStar(lua_State*) {
    if (auto* line = Get<BubbleLINE>(1)) line->SetItemGainStar(Get<int>(2), Get<int>(3));
    return 0;
}

// (line, node, level index)
int SetItemSpecial(lua_State*) {
    if (auto* line = Get<BubbleLINE>(1)) line->SetItemSpecial(Get<int>(2), Get<int>(3));
    return 0;
}

// (line): the eight node objects, from index 0.
int GetRadioArray(lua_State*) {
    // The null entries of the array stay in the span, so a node keeps its own index even when an
    // earlier one is missing.
    const auto* line = Get<BubbleLINE>(1);
    return line ? Put(std::span(line->GetRadioArray())) : PutNil();
}

// (line, show)
int SetComeSoon(lua_State*) {
    if (auto* line = Get<BubbleLINE>(1)) line->SetComeSoon(Get<bool>(2));
    return 0;
}

constexpr LuaBinding kBubbleLINE[] = {
    {"SetLinePosition", SetLinePosition}, {"SetItemGainStar", SetItemGainStar}, {"SetItemSpecial", SetItemSpecial},
    {"GetRadioArray", GetRadioArray},     {"SetComeSoon", SetComeSoon},
};

// ---- BlockFlowing: the live handler, which must exist.

BlockFlowHandler& LiveFlow() {
    // Looked up again on each call, so no pointer to a handler that has since gone is kept.
    BlockFlowHandler* handler = BlockFlowHandler::main();
    if (!handler) throw ClientException("BlockFlowing: no BlockFlowHandler is alive");
    return *handler;
}

int GetTopPosition(lua_State*) {
    // The script gets x and y as two separate results, not as one vector value.
    const Vec2 place = LiveFlow().GetTopPosition();
    return Put(place.x, place.y);
}

int GetBottomPosition(lua_State*) {
    const Vec2 place = LiveFlow().GetBottomPosition();
    return Put(place.x, place.y);
}

constexpr LuaBinding kBlockFlowing[] = {
    {"GetTopPosition", GetTopPosition},
    {"GetBottomPosition", GetBottomPosition},
};

// ---- RABBIT

int ShowRabbit(lua_State*) {
    // Unlike the flow functions, this passes quietly when no handler is alive.
    if (BallAnimationHandler* handler = BallAnimationHandler::main()) handler->RestartShowRabbit();
    return 0;
}

constexpr LuaBinding kRabbitLibrary[] = {
    {"ShowRabbit", ShowRabbit},
};

}  // namespace

// Registered as a class because its functions take an instance first; the two below are plain
// modules, called without one.
void BubbleLINE::Register(lua_State*) { RegisterClass<BubbleLINE>(libName, kBubbleLINE); }
void BlockFlowHandler::Register(lua_State*) { RegisterModule(libName, kBlockFlowing); }
void BallAnimationHandler::Register(lua_State*) { RegisterModule(libName, kRabbitLibrary); }

}  // namespace veldrane
