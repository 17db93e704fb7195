#include "boardview/effects/EffectWarmUp.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/particles/JuiceExplosionHandler.h"

namespace veldrane {
namespace {

// Spawned by every burst of a colour bubble, every drop and the score and star feedback of a turn.
constexpr std::array<std::string_view, 7> kPlayEffects{"addons/pembas/MatchAnimation",  "addons/pembas/JuiceExplosion",
                                                       "addons/pembas/BubbleExplosion", "addons/pembas/FruitSprite",
                                                       "addons/pembas/BubbleCombo",     "addons/pembas/PS_StarABTrail",
                                                       "addons/pembas/StarExplosion"};

}  // namespace

void WarmUpPlayEffects(std::span<const int> colours) {
    // Handed out and given back at once: the pool then holds the template and one instance, switched off, that the
    // first use takes as it is. A later warm-up finds that instance and makes nothing.
    for (const std::string_view file : kPlayEffects) {
        PrefabPoolExtensions::GreenRecycle(PrefabPoolExtensions::SpawnGameObject(nullptr, file));
    }
    JuiceExplosionHandler::WarmUp(colours);
}

}  // namespace veldrane
