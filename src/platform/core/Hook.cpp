#include "platform/core/Hook.h"

#include <algorithm>
#include <iterator>

namespace veldrane {
namespace {

// Made by the first hook, so it outlives them all.
std::vector<const HookSlot*>& Slots() {
    static std::vector<const HookSlot*> slots;
    return slots;
}

}  // namespace

HookSlot::HookSlot(std::string_view name) : mName(name) { Slots().push_back(this); }

HookSlot::~HookSlot() { std::erase(Slots(), this); }

std::vector<std::string_view> HookSlot::Unset() {
    std::vector<std::string_view> names;
    for (const HookSlot* slot : Slots()) {
        if (!slot->IsSet()) names.push_back(slot->Name());
    }
    return names;
}

std::vector<std::string_view> HookSlot::All() {
    std::vector<std::string_view> names;
    std::ranges::transform(Slots(), std::back_inserter(names), &HookSlot::Name);
    return names;
}

}  // namespace veldrane
