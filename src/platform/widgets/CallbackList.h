// The ordered, parameterless callbacks of one widget event. Code adds callables; a template lists described methods:
// `"onClick": [{"target": "Login", "method": "Retry"}]`.
#pragma once

#include "platform/scene/Component.h"

#include <memory>

namespace veldrane {

// One entry. Derive from it to keep state in the list and find it again by type.
class Callback {
public:
    explicit Callback(std::function<void()> action = {}) : mAction(std::move(action)) {}
    virtual ~Callback() = default;

    virtual void Invoke();

    // Leaves the list just before it runs.
    bool oneShot = false;
    // When set, the entry ends with that object.
    Ref<Object> owner;

private:
    std::function<void()> mAction;
};

// A described method, as a template names it: of the target, or else of another component of its object.
struct MethodBinding {
    static void Describe(Type<MethodBinding>& type);

    // Null when none has the method.
    Component* Receiver() const;

    Ref<Component> target;
    std::string method;
    std::string argument;
};

class CallbackList {
public:
    Callback& Add(std::shared_ptr<Callback> entry);
    // The entry ends with `owner`, so the action may capture it.
    Callback& Add(Ref<Object> owner, std::function<void()> action, bool oneShot = false);
    // Makes it the only entry.
    Callback& Set(Ref<Object> owner, std::function<void()> action, bool oneShot = false);

    void Remove(const Callback& entry);
    void RemoveOwnedBy(const Object& owner);
    void Clear();

    // The first entry of that class, or null.
    template <class T>
    T* Find() const {
        for (const auto& entry : mEntries) {
            if (T* match = dynamic_cast<T*>(entry.get())) return match;
        }
        return nullptr;
    }
    bool IsEmpty() const;

    // The template's methods, then the entries. An entry may change the list: those removed do not run, and those
    // added wait for the next time. An exception is logged, and the rest still run.
    void Invoke();

    // Throws when a template names a method that its target does not describe.
    void Validate() const;

private:
    friend class CallbackListCodec;

    void Drop(const std::function<bool(const Callback&)>& matches);

    std::vector<MethodBinding> mBindings;
    // Removal during a run leaves a null, so that the indices hold.
    std::vector<std::shared_ptr<Callback>> mEntries;
    int mRunning = 0;
};

// Lets a CallbackList be a described field.
template <>
const FieldCodec& CodecOf<CallbackList>();

}  // namespace veldrane
