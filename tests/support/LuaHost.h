// Starts the game's Lua host for a test, with the libraries that it names, and runs chunks in it. Header only, so that
// the tests of lower layers link without the host.
#pragma once

#include "foundation/AppRoot.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/luabridge/LuaState.h"
#include "platform/scene/Behaviour.h"

namespace veldrane::test {

// One for each process. It loads no addons: call `LuaToAddonMgr::LoadCoreModule` for those, and for timers.
class LuaHost {
public:
    explicit LuaHost(std::vector<LuaToAddonMgr::Library> libraries = {}) {
        if (!AppRoot::component) AppRoot::component = GameObject::Create("App").AddComponent<Root>();
        LuaToAddonMgr::openLibraries = [libraries = std::move(libraries)](lua_State* L) {
            for (const LuaToAddonMgr::Library library : libraries) library(L);
        };
        LuaToAddonMgr::InitStep_basic();
        LuaToAddonMgr::Weak::AddTypeInfo<LuaToAddonMgr::Weak::TypeInfo_Weak>(TypeOf<Object>());
    }

    // Sets a global to anything that `Put` takes.
    template <class T>
    void Set(std::string_view name, const T& value) const {
        LuaRgsHelper::Put(value);
        RawSetField(L(), LUA_GLOBALSINDEX, name);
    }

    // Throws a Lua error as a ClientException, so a chunk can `assert`.
    void Run(std::string_view chunk) const { LuaToAddonMgr::mScriptMgr->Run(chunk, "=test"); }

    // The values of an expression list through `tostring`, joined by ", ": Eval("1 + 1, nil") is "2, nil". An error
    // gives "error: " and its text, without position or traceback.
    std::string Eval(std::string_view expressions) const {
        Set("kEvalSource", "return " + std::string(expressions));
        Run(R"(local function join(ok, ...)
                   if not ok then return "error: " .. tostring((...)):gsub("^eval:%d+: ", "") end
                   local texts = {}
                   for i = 1, select("#", ...) do texts[i] = tostring((select(i, ...))) end
                   return table.concat(texts, ", ")
               end
               kEvalResult = join(pcall(assert(loadstring(kEvalSource, "=eval")))))");
        const LuaStackGuard guard(L());
        RawGetField(L(), LUA_GLOBALSINDEX, "kEvalResult");
        return LuaRgsHelper::Get<std::string>(-1);
    }

    static lua_State* L() { return LuaToAddonMgr::m_L; }

private:
    struct Root final : Behaviour {
        static void Describe(Type<Root>& type) { type.Base<Behaviour>(); }
    };
};

// Collects the events of the bus for as long as it lives, as "NAME" or "NAME(1, text)". It needs no LuaHost.
class EventCapture {
public:
    EventCapture() {
        K2UI2DParent::eventObserver = [this](std::string_view name, std::span<const LuaValue> args) {
            std::string& line = mEvents.emplace_back(name);
            for (const LuaValue& arg : args) line += (&arg == args.data() ? "(" : ", ") + arg.ToString();
            if (!args.empty()) line += ")";
        };
    }
    EventCapture(const EventCapture&) = delete;
    ~EventCapture() { K2UI2DParent::eventObserver = nullptr; }

    // The events since the last call.
    std::vector<std::string> Take() { return std::exchange(mEvents, {}); }

private:
    std::vector<std::string> mEvents;
};

}  // namespace veldrane::test
