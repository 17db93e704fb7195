// The components of one kind that are switched on, in no particular order. Joining and leaving take constant time.
#pragma once

#include <span>
#include <vector>

namespace veldrane {

// T keeps its place in a member `mLiveIndex`.
template <class T>
class LiveList {
public:
    static std::span<T* const> All() { return mMembers; }

    static void Add(T& member) {
        member.mLiveIndex = mMembers.size();
        mMembers.push_back(&member);
    }

    static void Remove(T& member) {
        const size_t index = member.mLiveIndex;
        if (index >= mMembers.size() || mMembers[index] != &member) return;
        mMembers[index] = mMembers.back();
        mMembers[index]->mLiveIndex = index;
        mMembers.pop_back();
    }

private:
    static inline std::vector<T*> mMembers;
};

}  // namespace veldrane
