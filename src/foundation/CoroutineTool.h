// The waits that the game's routines yield, and the wrappers that keep a failing routine from reaching the engine.
#pragma once

#include "platform/scene/Routine.h"

#include <string>
#include <string_view>

namespace veldrane {

class Behaviour;

class CoroutineTool {
public:
    static constexpr WaitForEndOfFrame waitForEndOfFrame{};
    static constexpr WaitForFixedStep waitForFixedUpdate{};
    static constexpr WaitForSeconds waitForSeconds_0_001{0.001f};
    static constexpr WaitForSeconds waitForSeconds_0_05{0.05f};
    static constexpr WaitForSeconds waitForSeconds_0_1{0.1f};
    static constexpr WaitForSeconds waitForSeconds_0_12{0.12f};
    static constexpr WaitForSeconds waitForSeconds_0_15{0.15f};
    static constexpr WaitForSeconds waitForSeconds_0_2{0.2f};
    static constexpr WaitForSeconds waitForSeconds_0_25{0.25f};
    static constexpr WaitForSeconds waitForSeconds_0_3{0.3f};
    static constexpr WaitForSeconds waitForSeconds_0_35{0.35f};
    static constexpr WaitForSeconds waitForSeconds_0_37{0.37f};
    static constexpr WaitForSeconds waitForSeconds_0_42{0.42f};
    static constexpr WaitForSeconds waitForSeconds_0_5{0.5f};
    static constexpr WaitForSeconds waitForSeconds_0_6{0.6f};
    static constexpr WaitForSeconds waitForSeconds_0_8{0.8f};
    static constexpr WaitForSeconds waitForSeconds_1{1};
    static constexpr WaitForSeconds waitForSeconds_1_2{1.2f};
    static constexpr WaitForSeconds waitForSeconds_2{2};
    static constexpr WaitForSeconds waitForSeconds_3{3};
    static constexpr WaitForSeconds waitForSeconds_5{5};
    static constexpr WaitForSeconds waitForSeconds_6{6};
    static constexpr WaitForSeconds waitForSeconds_60{60};

    // Never shorter than 0.05 s.
    static constexpr WaitForSeconds GetWaitForSeconds(float secs) {
        return secs >= waitForSeconds_0_05.seconds ? WaitForSeconds{secs} : waitForSeconds_0_05;
    }

    // Runs `fn` and the routines that it yields as one chain, losing no frame on the way into or out of them. An
    // exception at any depth is logged under `name` and ends the whole chain.
    static Routine BoostCoroutine(std::string name, Routine fn);
    // Passes on whatever `fn` yields. An exception is logged under `name` and ends only `fn`.
    static Routine SafeCoroutine(std::string name, Routine fn);
    // Steps the slot's routine, if it holds one, and empties the slot when that has ended.
    static void UpdateCoroutine(Routine& slot);
};

class CoroutineToolX {
public:
    // How the game starts its routines: as a BoostCoroutine chain, whose first step runs at once.
    static void X_StartBoostCoroutine(Behaviour& component, std::string_view name, Routine fn);
};

}  // namespace veldrane
