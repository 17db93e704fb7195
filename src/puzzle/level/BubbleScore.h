// The points that each type of bubble earns. A type that the table lacks earns none.
#pragma once

namespace veldrane {

struct BubbleScore {
    static int matchScore(int type);
    static int dropScore(int type);
};

}  // namespace veldrane
