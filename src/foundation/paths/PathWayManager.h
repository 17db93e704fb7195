// Finds the paths among the children of its object by name.
#pragma once

#include "foundation/paths/PathWay.h"
#include "platform/core/StringMap.h"

namespace veldrane {

class PathWayManager final : public Behaviour {
public:
    static void Describe(Type<PathWayManager>& type);

    // Collects the paths and caches their local points. Of two with one name the first is kept.
    void Init();
    // Null when there is none.
    PathWay* FindPathWay(std::string_view name) const;

private:
    StringMap<Ref<PathWay>> mPathsDic;
};

}  // namespace veldrane
