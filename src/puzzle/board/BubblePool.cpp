#include "puzzle/board/BubblePool.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "platform/tween/Tweens.h"

namespace veldrane {

void RecycleBubble(BubbleWidget* bubble) {
    if (bubble && PrefabPoolExtensions::SpawnSerial(bubble->GetGameObject()) != 0) {
        PrefabPoolExtensions::GreenRecycle(bubble->GetGameObject());
    }
}

void RecycleBubblesUnder(GameObject* parent) {
    if (!parent) return;
    const Transform& transform = parent->GetTransform();
    for (int i = transform.ChildCount() - 1; i >= 0; i = std::min(i, transform.ChildCount()) - 1) {
        BubbleWidget* bubble = transform.Child(i).GetComponent<BubbleWidget>();
        if (!bubble) continue;
        // Switching it off would complete them, and their callbacks belong to the level that is ending.
        Tweens::Kill(bubble->GameObjectUniqueIDStr());
        Tweens::Kill(bubble->GetTransform());
        RecycleBubble(bubble);
    }
}

}  // namespace veldrane
