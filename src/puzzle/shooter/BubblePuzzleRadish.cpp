// The radish award: after a run of misses a small board opens and offers a booster, which the scripts then grant.
#include "foundation/CoroutineTool.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/animation/Animator.h"
#include "puzzle/BubblePuzzle.h"
#include "services/GameDefine.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

// Award codes: one bomb, one rocket and eight rainbows.
constexpr std::array d_RadishRoll{21001, 21002, 21003, 21003, 21003, 21003, 21003, 21003, 21003, 21003};
constexpr int kMissesForAward = 4;
// A player who holds more of a booster is not given another.
constexpr int kMaxStockForAward = 2;

void ShowGlow(const GameObject& board, bool isShown) {
    if (GameObject* glow = K2UIPrefs::GO_FindCall_X(board, "GLOW")) glow->SetActive(isShown);
}

GameObject* RadishOf(const GameObject& board) { return K2UIPrefs::GO_FindCall_X(board, "01"); }

}  // namespace

void BubblePuzzle::CountMiss() {
    const bool isPauseOver = static_cast<int32_t>(Clock::TickCount() - mRadishAwardTick) > 0;
    if (isPauseOver && ++mShooterAwardCount >= kMissesForAward) ShowAwardRadishBoard(true);
}

void BubblePuzzle::ShowAwardRadishBoard(bool isActive) { isActive ? OpenRadishBoard() : CloseRadishBoard(); }

void BubblePuzzle::OpenRadishBoard() {
    if (kRadishBoard->ActiveInHierarchy()) return;
    const int code = At(d_RadishRoll, Random::Range(0, static_cast<int>(d_RadishRoll.size())));
    const Booster& booster = *std::ranges::find(mBoosters, code, &Booster::awardCode);
    // The count stays, so the next miss rolls again.
    if (!booster.isUnlocked || booster.IsFree() || *booster.stock > kMaxStockForAward) return;

    mShooterAwardCount = 0;
    kRadishBoard->SetActive(true);
    Run("CoRadishBoard", CoAnimateRadishPopup(code));
}

void BubblePuzzle::CloseRadishBoard() {
    ShowGlow(*kRadishBoard, false);
    if (const GameObject* radish = RadishOf(*kRadishBoard)) TwxExtension::TwxKill(*radish);
    kRadishBoard->SetActive(false);
    mShooterAwardCount = 0;
    mRadishAwardTick = Clock::TickCount() + static_cast<uint32_t>(GameDefine::radishSpin);
}

Routine BubblePuzzle::CoAnimateRadishPopup(int itemType) {
    ShowGlow(*kRadishBoard, false);
    if (auto* animator = kRadishBoard->GetComponent<Animator>()) {
        animator->Rebind();
        animator->SetEnabled(true);
        animator->speed = 1;
        animator->Play("radishOpen");
    }
    co_yield CoroutineTool::waitForSeconds_0_6;

    ShowGlow(*kRadishBoard, true);
    if (GameObject* radish = RadishOf(*kRadishBoard)) TwxExtension::DOShakeRoundZAxis(*radish);
    K2UI2DParent::CallOnEvent("VELDRANE_RADISH_REWARD", itemType);
}

}  // namespace veldrane
