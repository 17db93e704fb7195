#include "platform/scene/AsyncOperation.h"

#include "platform/core/EngineLog.h"

#include <vector>

namespace veldrane {
namespace {

std::vector<std::weak_ptr<AsyncWork>> gPosted;
bool gHeld = false;

}  // namespace

void AsyncWork::Post(std::weak_ptr<AsyncWork> work) { gPosted.push_back(std::move(work)); }

void AsyncWork::FinishPosted() {
    if (gHeld) return;
    for (const auto& posted : std::exchange(gPosted, {})) {
        if (const auto work = posted.lock()) RunGuarded([&work] { work->Finish(); });
    }
}

void AsyncWork::SetHeld(bool held) { gHeld = held; }

}  // namespace veldrane
