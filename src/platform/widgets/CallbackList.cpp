/*
 * Keeps and runs two kinds of callbacks: bindings, which name a method on a target and are looked
 * up at each call, and entries added by code, which may have an owner. Invoke runs the bindings
 * first and the entries after them. Callbacks may change the list while it runs, so removal then
 * only empties a slot, and the slots are erased once no Invoke is active.
 */
#include "platform/widgets/CallbackList.h"

#include "platform/core/EngineLog.h"
#include "platform/core/ScopeExit.h"
#include "platform/scene/GameObject.h"

namespace veldrane {
namespace {

// An entry without an owner never counts as orphaned; one whose owner has been destroyed does.
bool IsOrphan(const Callback& entry) { return !entry.owner.IsNone() && !entry.owner; }

}  // namespace

// Only what a template wrote is read and copied; entries that code added belong to the one list.
class CallbackListCodec final : public codecs::Typed<CallbackList> {
    static const FieldCodec& Bindings() { return CodecOf<std::vector<MethodBinding>>(); }

    void Read(void* value, const Json& json, FieldSource& source) const override {
        Bindings().Read(&As(value).mBindings, json, source);
    }
    void Write(const void* value, Json& json) const override { Bindings().Write(&As(value).mBindings, json); }
    void Copy(const void* from, void* to, const Remap& remap) const override {
        Bindings().Copy(&As(from).mBindings, &As(to).mBindings, remap);
    }
};

template <>
const FieldCodec& CodecOf<CallbackList>() {
    static const CallbackListCodec codec;
    return codec;
}

void Callback::Invoke() {
    if (mAction) mAction();
}

void MethodBinding::Describe(Type<MethodBinding>& type) {
    type.Field("target", &MethodBinding::target)
        .Field("method", &MethodBinding::method)
        .Field("argument", &MethodBinding::argument);
}

Component* MethodBinding::Receiver() const {
    if (!target) return nullptr;
    // The target itself comes first, then the first component of its game object that has the
    // method.
    if (target->GetType().FindMethod(method)) return target.Get();
    for (Component* component : target->GetGameObject().Components()) {
        if (component->GetType().FindMethod(method)) return component;
    }
    return nullptr;
}

Callback& CallbackList::Add(std::shared_ptr<Callback> entry) {
    if (!entry) Fail("a callback list takes no null entry");
    // Clears out dead entries here too, so a list that is seldom invoked does not fill up with
    // them.
    Drop(IsOrphan);
    // The reference outlives a growing vector, because the vector holds pointers, but not the
    // removal of the entry.
    return *mEntries.emplace_back(std::move(entry));
}

Callback& CallbackList::Add(Ref<Object> owner, std::function<void()> action, bool oneShot) {
    Callback& entry = Add(std::make_shared<Callback>(std::move(action)));
    entry.owner = owner;
    entry.oneShot = oneShot;
    return entry;
}

Callback& CallbackList::Set(Ref<Object> owner, std::function<void()> action, bool oneShot) {
    // This removes the template's bindings as well, not just the entries.
    Clear();
    return Add(owner, std::move(action), oneShot);
}

void CallbackList::Remove(const Callback& entry) {
    // Entries are compared by address, so one that is not in the list changes nothing.
    Drop([address = &entry](const Callback& other) { return &other == address; });
}

void CallbackList::RemoveOwnedBy(const Object& owner) {
    Drop([&owner](const Callback& entry) { return entry.owner == &owner; });
}

void CallbackList::Clear() {
    mBindings.clear();
    Drop([](const Callback&) { return true; });
}

void CallbackList::Drop(const std::function<bool(const Callback&)>& matches) {
    for (auto& entry : mEntries) {
        if (entry && matches(*entry)) entry.reset();
    }
    // Erasing during a run would shift the entries under the index in Invoke. Nested runs are
    // counted, so only the outermost one erases.
    if (mRunning == 0) std::erase(mEntries, nullptr);
}

bool CallbackList::IsEmpty() const {
    // Bindings that find no receiver and orphaned entries do not count, so a list can be empty in
    // effect while it still holds some.
    return std::ranges::none_of(mBindings, &MethodBinding::Receiver) &&
           std::ranges::none_of(mEntries, [](const auto& entry) { return entry && !IsOrphan(*entry); });
}

void CallbackList::Invoke() {
    // Entries added during this run lie beyond `count` and wait for the next one. The slots below
    // it stay, since nothing is erased meanwhile.
    const size_t count = mEntries.size();
    ++mRunning;
    // Runs on every way out, so the count of active runs cannot stay raised.
    const ScopeExit finish([this] {
        --mRunning;
        Drop(IsOrphan);
    });

    for (size_t i = 0; i < mBindings.size(); ++i) {
        // A copy, because the method called may clear the list and with it this binding.
        const MethodBinding binding = mBindings[i];
        if (Component* receiver = binding.Receiver()) {
            RunGuarded([&] { receiver->GetType().FindMethod(binding.method)->call(*receiver, binding.argument); });
        }
    }
    for (size_t i = 0; i < count; ++i) {
        // Sharing ownership keeps the callback alive while it runs, even if it removes itself.
        const std::shared_ptr<Callback> entry = mEntries[i];
        if (!entry || IsOrphan(*entry)) continue;
        // Emptied before the call, so that a nested Invoke does not run a one-shot entry again.
        if (entry->oneShot) mEntries[i].reset();
        RunGuarded([&] { entry->Invoke(); });
    }
}

void CallbackList::Validate() const {
    for (const MethodBinding& binding : mBindings) {
        // A binding without a target fails here too, since Receiver gives null for it.
        if (!binding.Receiver()) Fail("no component of the callback's target has the method \"{}\"", binding.method);
    }
}

}  // namespace veldrane
