/*
 * Gives objects their ids and slots and takes them through destruction. A new object occupies a
 * slot in one table, and a handle resolves only while that slot carries the handle's id, so
 * clearing the slot ends all handles to it at once. Destroy only queues an object, EndDoomed later
 * ends what is queued, and ending puts it on a second list, from which its memory is freed.
 */
#include "platform/core/Object.h"

#include "platform/core/Ref.h"
#include "platform/core/Type.h"

#include <vector>

namespace veldrane {

// The slots that handles point at. A slot is used again once its object is destroyed; an instance id never is.
class ObjectTable {
public:
    using Slot = RefBase::Slot;
    // Handles resolve through this one empty slot until the first object fills the table;
    // constinit makes it ready before other static constructors run.
    static Slot noSlots;

    // Never freed: static handles are still tested and released during exit.
    static ObjectTable& Get() {
        static auto* const table = new ObjectTable;
        return *table;
    }

    int NextId() { return ++mLastId; }
    // Slot 0 is never handed out: 5 slots with 1 free make 3 live objects.
    size_t LiveCount() const { return mSlots.size() - 1 - mFree.size(); }

    uint32_t Occupy(Object& object, int id) {
        if (mFree.empty()) {
            mFree.push_back(static_cast<uint32_t>(mSlots.size()));
            mSlots.emplace_back();
            // Growth may have moved the slots, and handles index this raw pointer.
            RefBase::mSlots = mSlots.data();
            // Each list has room for every slot, so that dooming, ending and freeing objects never allocates.
            mFree.reserve(mSlots.capacity());
            doomed.reserve(mSlots.capacity());
            destroyed.reserve(mSlots.capacity());
        }
        const uint32_t slot = mFree.back();
        mFree.pop_back();
        mSlots[slot] = {&object, id, 0};
        return slot;
    }

    void Vacate(uint32_t slot) {
        // Id 0 matches no handle that was set, so old ones resolve to null even before the slot is
        // used again.
        mSlots[slot] = {};
        mFree.push_back(slot);
    }

    std::vector<Ref<Object>> doomed;
    std::vector<Object*> destroyed;

private:
    std::vector<Slot> mSlots{1};
    std::vector<uint32_t> mFree;
    int mLastId = 0;
};

constinit ObjectTable::Slot ObjectTable::noSlots;
constinit RefBase::Slot* RefBase::mSlots = &ObjectTable::noSlots;

namespace {

const RegisteredType<Object> kObjectType;

void FreeDestroyedBeyond(size_t count) {
    auto& destroyed = ObjectTable::Get().destroyed;
    // A destructor may destroy more.
    while (destroyed.size() > count) {
        const Object* object = destroyed.back();
        destroyed.pop_back();
        delete object;
    }
}

}  // namespace

void RefBase::FailDead(const std::type_info& kind) const {
    const std::string name = ReadableTypeName(kind.name());
    if (IsNone()) Fail("a reference to a {} that was never set was used", name);
    Fail("a {} (object {}) was used after its destruction", name, mId);
}

// The id is declared before the slot and so is already set when Occupy stores it.
Object::Object() : mInstanceId(ObjectTable::Get().NextId()), mSlot(ObjectTable::Get().Occupy(*this, mInstanceId)) {}

Object::~Object() {
    // Only when a derived constructor threw.
    if (!IsDestroyed()) ObjectTable::Get().Vacate(mSlot);
}

void Object::Describe(Type<Object>& type) { type.Engine(); }

std::string Object::ToString() const { return fmt::format("{} ({})", Name(), GetType().FullName()); }

bool Object::IsA(const TypeInfo& type) const { return mType->IsA(type); }

bool Object::IsHeld() const { return !IsDestroyed() && RefBase::mSlots[mSlot].holders > 0; }

void Destroy(Object* object) {
    if (object) Lifetime::Doom(*object);
}

void DestroyNow(Object* object) {
    if (object) Lifetime::End(*object);
}

void Lifetime::Doom(Object& object) {
    if (object.mLife != Object::Life::Alive) return;
    // Checked before the state changes, so a throw leaves the object alive and out of the queue.
    object.CheckDestroyable();
    object.mLife = Object::Life::Doomed;
    ObjectTable::Get().doomed.emplace_back(object);
}

void Lifetime::End(Object& object) {
    if (object.mLife == Object::Life::Dying || object.IsDestroyed()) return;
    object.CheckDestroyable();
    // Set before TearDown, so that ending the object again from inside it returns at once.
    object.mLife = Object::Life::Dying;
    object.TearDown();
    object.mLife = Object::Life::Destroyed;
    ObjectTable::Get().Vacate(object.mSlot);
    ObjectTable::Get().destroyed.push_back(&object);
}

void Lifetime::EndDoomed() {
    auto& doomed = ObjectTable::Get().doomed;
    // By index, with the size read anew, because ending one object may append others. Entries that
    // DestroyNow has ended meanwhile give null and are passed over.
    for (size_t i = 0; i < doomed.size(); ++i) DestroyNow(doomed[i].Get());
    doomed.clear();
}

void Lifetime::FreeDestroyed() { FreeDestroyedBeyond(0); }

void Lifetime::EndAndFree(Object& object) {
    // Objects that were waiting before stay: with 3 on the list, freeing stops at 3.
    const size_t earlier = ObjectTable::Get().destroyed.size();
    End(object);
    FreeDestroyedBeyond(earlier);
}

size_t Lifetime::LiveCount() { return ObjectTable::Get().LiveCount(); }

}  // namespace veldrane
