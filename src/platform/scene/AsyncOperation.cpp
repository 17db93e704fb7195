#include "platform/scene/AsyncOperation.h"

#include "platform/core/EngineLog.h"
#include "platform/core/ScopeExit.h"

#include <vector>

namespace veldrane {
namespace {

std::vector<std::weak_ptr<AsyncWork>> gPosted;
// The work being finished. Kept, with the posted list, so that their storage serves every frame.
std::vector<std::weak_ptr<AsyncWork>> gFinishing;
bool gHeld = false;

}  // namespace

void AsyncWork::Post(std::weak_ptr<AsyncWork> work) { gPosted.push_back(std::move(work)); }

void AsyncWork::FinishPosted() {
    if (gHeld || !gFinishing.empty()) return;
    // What the work posts meanwhile waits for the next call.
    gFinishing.swap(gPosted);
    const ScopeExit done([] { gFinishing.clear(); });
    for (const auto& posted : gFinishing) {
        if (const auto work = posted.lock()) RunGuarded([&work] { work->Finish(); });
    }
}

void AsyncWork::SetHeld(bool held) { gHeld = held; }

}  // namespace veldrane
