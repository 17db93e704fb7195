// The intro of a rabbit and seven balls that fly into their places, measured once the screen layout has stretched.
// The live one is `main`, which the scripts replay.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>

struct lua_State;

namespace veldrane {

class StretchedSticker;

class BallAnimationHandler final : public Behaviour {
public:
    // The rabbit and the seven balls.
    static constexpr int kObjects = 8;
    static constexpr std::string_view libName = "RABBIT";

    static void Describe(Type<BallAnimationHandler>& type);
    static void Register(lua_State* L);

    static BallAnimationHandler* main() { return mMain.Get(); }

    // Takes the places where the objects stand as the ends of their flights, and plays the intro.
    void DoSticker();
    // Plays the intro again from the start.
    void RestartShowRabbit();

    void OnCreate() override;
    void OnDestroy() override;

    Ref<GameObject> kRabbit;
    Ref<GameObject> kBallPos01;
    Ref<GameObject> kBallPos02;
    Ref<GameObject> kBallPos03;
    Ref<GameObject> kBallPos04;
    Ref<GameObject> kBallPos05;
    Ref<GameObject> kBallPos06;
    Ref<GameObject> kBallPos07;
    Ref<GameObject> Container;

private:
    struct Flight {
        Vec3 start{0};
        Vec3 end{0};
    };

    Routine ShowRabbit();
    static void ShowRabbitImpl(GameObject& object, Vec3 start, Vec3 end);
    std::array<GameObject*, kObjects> Objects() const;

    static inline Ref<BallAnimationHandler> mMain;

    Ref<StretchedSticker> mSticker;
    std::array<Flight, kObjects> pos{};
};

}  // namespace veldrane
