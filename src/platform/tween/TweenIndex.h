// Finds tweens by id or target in constant time. Its chains run through the tweens themselves, so it never allocates.
#pragma once

#include "platform/tween/Tween.h"

#include <array>

namespace veldrane {

// One of the keys that a tween is filed under.
struct TweenLink {
    TweenNode* node = nullptr;
    int instanceId = 0;
    std::string text;
    TweenLink* next = nullptr;
    // The pointer that leads here; null while the link is not filed.
    TweenLink** source = nullptr;
};

class TweenIndex {
public:
    // In place of the key that the link had.
    void File(TweenLink& link, TweenKey key);
    static void Remove(TweenLink& link);

    // A tween whose id and target are both the key is visited twice. The visitor must not change the index.
    template <class Visitor>
    void ForEach(TweenKey key, Visitor visit) const {
        for (const TweenLink* link = mChains[ChainOf(key)]; link; link = link->next) {
            if (link->instanceId == key.InstanceId() && link->text == key.Text()) visit(*link->node);
        }
    }

private:
    static constexpr size_t kChains = 8192;
    static size_t ChainOf(TweenKey key);

    std::array<TweenLink*, kChains> mChains{};
};

}  // namespace veldrane
