// The base of each interface to something outside the client. A port installs its implementation before the start scene
// is made; without one, the first use makes the interface's desktop stand-in. Main thread only.
#pragma once

#include <memory>

namespace veldrane {

template <class Interface>
class Service {
public:
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    static Interface& Get() {
        if (!mInstalled) mInstalled = Interface::MakeStandIn();
        return *mInstalled;
    }
    // Once, before the first Get: answers under way go to the implementation that was asked.
    template <class Implementation>
    static Implementation& Install(std::unique_ptr<Implementation> implementation) {
        Implementation& installed = *implementation;
        mInstalled = std::move(implementation);
        return installed;
    }

private:
    // Only the interface itself derives from its service.
    friend Interface;
    Service() = default;
    Service(const Service&) = delete;

    static inline std::unique_ptr<Interface> mInstalled;
};

}  // namespace veldrane
