// Where every test and benchmark runs: no display, no sound device, a virtual clock, a fixed seed, and an empty data
// folder. At its end the engine is shut down and the folder deleted.
#pragma once

#include <string>

namespace veldrane::test {

class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    ~Sandbox();

private:
    std::string mFolder;
};

}  // namespace veldrane::test
