/*
 * Files links into hash chains without allocating. A link keeps the address of the pointer that
 * leads to it, a chain head or the previous link's `next`, so Remove unhooks it without walking
 * the chain.
 */
#include "platform/tween/TweenIndex.h"

#include "platform/core/StringMap.h"

namespace veldrane {

size_t TweenKey::HashOf(std::string_view text) { return StringHash{}(text); }

void TweenIndex::File(TweenLink& link, TweenKey key) {
    Remove(link);
    if (key.InstanceId() == 0 && key.Text().empty()) return;

    link.instanceId = key.InstanceId();
    link.text = key.Text();
    TweenLink*& head = mChains[ChainOf(key)];
    link.next = head;
    link.source = &head;
    if (head) head->source = &link.next;
    head = &link;
}

void TweenIndex::Remove(TweenLink& link) {
    if (!link.source) return;
    *link.source = link.next;
    if (link.next) link.next->source = link.source;
    link.source = nullptr;
}

size_t TweenIndex::ChainOf(TweenKey key) {
    // A negative instance id wraps to a large unsigned number first, so the remainder stays in
    // range: -1 gives chain 8191.
    return (key.InstanceId() != 0 ? static_cast<size_t>(key.InstanceId()) : key.TextHash()) % kChains;
}

}  // namespace veldrane
