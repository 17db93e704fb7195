// The small components that scripts attach to scene objects. `CheckArg` gives an object's own, adding it when missing.
#pragma once

#include "luahost/binding/LuaRgsTableX.h"
#include "platform/scene/Behaviour.h"

namespace veldrane::GameMod {

// Calls a Lua function every frame.
class UpdateComponent final : public Behaviour {
public:
    static void Describe(Type<UpdateComponent>& type);
    static UpdateComponent& CheckArg(GameObject& object) { return object.GetOrAddComponent<UpdateComponent>(); }

    void OnUpdate() override;
    void OnDestroy() override;

    LuaFunction fnUpdate;
};

// A table for the scripts' timers of one object. Its element 1 is called, with the table, when the object is destroyed.
class LuaTimerQueue final : public Behaviour {
public:
    static void Describe(Type<LuaTimerQueue>& type);
    LuaTimerQueue();

    void OnDestroy() override { DestroyData(); }

    LuaRgsTableX table = nullptr;

private:
    void DestroyData();
};

// An integer tag.
class GameIndexComponent final : public Behaviour {
public:
    static void Describe(Type<GameIndexComponent>& type);
    static GameIndexComponent& CheckArg(GameObject& object) { return object.GetOrAddComponent<GameIndexComponent>(); }

    int gameId = 0;
};

}  // namespace veldrane::GameMod
