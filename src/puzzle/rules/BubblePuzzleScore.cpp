// Crediting points, and the two bonuses for shots in a row that burst bubbles and that drop some too.
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/feedback/BubbleComboHandler.h"
#include "boardview/feedback/BubbleProgress.h"
#include "boardview/feedback/Fx_COMPLIMENT.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWStringBuilder.h"
#include "platform/core/Random.h"
#include "platform/widgets/text/Label.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

constexpr int kMaxDropCombo = 2;
// The drop bonus shows when the bubbles have landed.
constexpr float kDropBonusSeconds = 1.42f;
// Where a compliment sits below its bonus.
constexpr float kPopComplimentY = -60;
constexpr float kDropComplimentY = -64;
// In world units.
constexpr float kComboLift = 0.02f;

std::optional<COMPLIMENT> ComplimentFor(int bubbles) {
    using enum COMPLIMENT;
    if (bubbles >= 20) return Amazing;
    if (bubbles >= 16) return Amesome;
    if (bubbles >= 13) return Great;
    if (bubbles < 6) return std::nullopt;
    constexpr std::array kMild{Cool, Good, Nice};
    return At(kMild, Random::Range(0, static_cast<int>(kMild.size())));
}

}  // namespace

void BubblePuzzle::InitComboScore() {
    mComboScore.popScore = 0;
    mComboScore.dropScore = 0;
    mComboScore.matchBubbles.clear();
    mComboScore.popComboPositions.clear();
    mComboScore.dropComboPositions.clear();
}

std::string BubblePuzzle::StrComboScore(const ComboPopScore& popScore, bool endPopScore) {
    if (!endPopScore) return {};
    // The pattern would show nothing for 0.
    return popScore.score < 100 ? std::to_string(popScore.score)
                                : FWStringBuilder::FormatString("{0:#,###}", popScore.score);
}

void BubblePuzzle::AddScore(int64_t points) {
    mComboScore.score = TruncateTo(static_cast<double>(mComboScore.score + points));
    if (mComboText) mComboText->SetText(StrComboScore(mComboScore, false));
}

// Scripts hear of the stars from here and may end the level, so a step credits last.
void BubblePuzzle::Credit(int64_t points) {
    AddScore(points);
    if (mBubProgress) mBubProgress->SetProgress(mComboScore);
}

void BubblePuzzle::CoAnimationMatchCompleteFunc(BubbleWidget& bubble, int points) {
    CoAnimationMatch3CompleteFunc(bubble, points);
    Credit(points);
}

void BubblePuzzle::CoAnimationMatch2CompleteFunc(BubbleWidget& bubble, int points) {
    Unmatch(bubble);
    Credit(points);
}

void BubblePuzzle::CoAnimationMatch3CompleteFunc(BubbleWidget& bubble, int /*points*/) {
    Unmatch(bubble);
    RecycleBubble(&bubble);
}

void BubblePuzzle::CoAnimationLeavesCompleteFunc(BubbleWidget& bubble, int /*points*/) { RecycleBubble(&bubble); }

void BubblePuzzle::SetPopCombo() {
    if (mComboScore.popScore <= 0) {
        mComboScore.popCombo = -1;
        mComboScore.dropCombo = -1;
        return;
    }
    mComboScore.popCombo = std::min(mComboScore.popCombo + 1, mBoosterComboCount);
    if (mComboScore.popCombo > 0) Run("CoPopComboAnimation", CoPopComboAnimation());
}

Routine BubblePuzzle::CoPopComboAnimation() {
    const std::optional<COMPLIMENT> compliment = ComplimentFor(mMatchPump.matchCount);
    if (!compliment) co_return;
    const Vec3 position = GetComboPosition(mComboScore.popComboPositions);
    const int bonus = At(ComboPopScore::popComboMultiple, mComboScore.popCombo) * mComboScore.popScore;
    co_yield CoroutineTool::waitForEndOfFrame;

    BubbleComboHandler::Show(kGreatBoard.Get(), position, bonus);
    ShowCompliment(*compliment, position, kPopComplimentY);
    Credit(bonus);
}

void BubblePuzzle::SetDropCombo(float offsetTime) {
    if (mComboScore.popScore <= 0) mComboScore.dropCombo = -1;
    if (mComboScore.popScore <= 0 || mComboScore.dropScore <= 0) return;
    mComboScore.dropCombo = std::min(mComboScore.dropCombo + 1, kMaxDropCombo);
    if (mComboScore.dropCombo > 0) Run("CoDropComboAnimation", CoDropComboAnimation(offsetTime));
}

Routine BubblePuzzle::CoDropComboAnimation(float offsetTime) {
    const int bonus = At(ComboPopScore::dropComboMultiple, mComboScore.dropCombo) * mComboScore.dropScore;
    const int dropCount = mComboScore.dropCount;
    const Vec3 landing = GetComboPosition(mComboScore.dropComboPositions);
    co_yield CoroutineTool::GetWaitForSeconds(offsetTime + kDropBonusSeconds);

    // The landing line lies at the screen's bottom edge or below it: the bonus and its compliment move up as far as
    // they must to be seen whole.
    Ref<Fx_COMPLIMENT> banner;
    if (const auto compliment = ComplimentFor(dropCount)) banner = MakeCompliment(*compliment, kDropComplimentY);
    // Until it plays, when it sees to its own return.
    PoolLoan unplayed(banner ? &banner->GetGameObject() : nullptr);
    const Vec3 position =
        InFreeView(landing, banner ? banner->Reach() : Bounds{}, {RECYCLE, itemForm, kBallCount, kComboControl});
    BubbleComboHandler::Show(kGreatBoard.Get(), position, bonus);
    // The star bar comes first, so it shows this bonus only from its next update on.
    const int level = mLevelSerial;
    Credit(0);
    if (level != mLevelSerial) co_return;
    AddScore(bonus);
    if (!banner) co_return;
    unplayed.Forget();
    PlayCompliment(*banner, position);
}

void BubblePuzzle::ShowCompliment(COMPLIMENT shape, const Vec3& position, float textY) {
    if (Fx_COMPLIMENT* banner = MakeCompliment(shape, textY)) PlayCompliment(*banner, position);
}

Fx_COMPLIMENT* BubblePuzzle::MakeCompliment(COMPLIMENT shape, float textY) {
    Fx_COMPLIMENT* banner = Fx_COMPLIMENT::Create(kGreatBoard.Get(), static_cast<int>(shape));
    if (banner && banner->mComboTrans) banner->mComboTrans->SetLocalPosition({0, textY, 0});
    return banner;
}

void BubblePuzzle::PlayCompliment(Fx_COMPLIMENT& banner, const Vec3& position) {
    BubbleSound::Play(PuzzleSound::kCompliment);
    banner.GetTransform().SetPosition(position);
    banner.Play();
}

// Midway across them, just above the lowest.
Vec3 BubblePuzzle::GetComboPosition(std::span<const Vec3> positions) {
    if (positions.empty()) return Vec3(0);
    Vec3 low = positions.front();
    float right = low.x;
    for (const Vec3& position : positions) {
        low = glm::min(low, position);
        right = std::max(right, position.x);
    }
    return {(low.x + right) / 2, low.y + kComboLift, low.z};
}

}  // namespace veldrane
