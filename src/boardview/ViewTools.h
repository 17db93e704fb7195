// What the components of the board view share: their chance, their sizes and their dealings with the pool.
#pragma once

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "platform/core/Random.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/WidgetGeometry.h"

#include <initializer_list>

namespace veldrane {

class SpriteWidget;
class Widget;

// Chance that only shows. It is kept apart from the game's, so that a blink or a splash never changes the next bubble.
RandomStream& LookRandom();

template <class Element, size_t N>
const Element& PickForLook(const std::array<Element, N>& choices) {
    return choices[static_cast<size_t>(LookRandom().Range(0, static_cast<int>(N)))];
}

enum class Rounding { Up, Down };

// Shows the sprite at the size that it has in its atlas.
void ShowAtNaturalSize(SpriteWidget& sprite, std::string_view name);
// These keep the proportions, and give the factor by which the widget grew.
float FitWidth(Widget& widget, float width, Rounding rounding = Rounding::Up);
float FitHeight(Widget& widget, float height, Rounding rounding = Rounding::Up);
// The scale that makes `length` pixels look like `size`; 1 for no length.
float ScaleToFit(float size, int length);

// A template at the scene's root, where lengths are world units. Null when the pool has none.
GameObject* SpawnAt(std::string_view file, const Vec3& position);

// Where something that covers `reach` around `position` is seen whole: clear of the screen's edges, and above the
// active `controls` at the bottom; the top edge wins over those.
Vec3 InFreeView(Vec3 position, const Bounds& reach, std::initializer_list<Ref<GameObject>> controls);

// A pooled object on loan to a routine, which goes back to its pool even when the routine is cut short.
class PoolLoan {
public:
    PoolLoan() = default;
    explicit PoolLoan(GameObject* object) : mTicket(object) {}
    PoolLoan(PoolLoan&& other) noexcept : mTicket(std::exchange(other.mTicket, {})) {}
    // Gives back what it held before.
    PoolLoan& operator=(PoolLoan other) noexcept {
        std::swap(mTicket, other.mTicket);
        return *this;
    }
    ~PoolLoan() { GiveBack(); }

    GameObject* Get() const { return mTicket.Get(); }
    void GiveBack() {
        if (mTicket) mTicket.Recycle();
    }
    // The object sees to its own return from now on.
    void Forget() { mTicket = {}; }

private:
    SpawnTicket mTicket;
};

}  // namespace veldrane
