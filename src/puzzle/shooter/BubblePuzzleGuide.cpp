// The guide: the flowing dots along the aim, and the highlights on what a booster would hit.
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/shooter/GuideAreaHandler.h"

namespace veldrane {
namespace {

// In dot spacings.
constexpr float kFlowPerFrame = 0.04f;
constexpr float kLastDotSetback = 0.12f;

// A rocket takes what lies within so many cells of its line, up to two rows above the screen.
constexpr float kRocketReach = 0.58f;
constexpr int kRocketHiddenRows = 2;
constexpr float kRocketLineLength = 400;

}  // namespace

// The order in mLeadDirections is the order along the line: DirectionMove puts entry i on the dot
// laid at index i, and DirectionActive shows the first mDirectionCount entries. A failed spawn
// adds no entry, so the line just gets shorter.
void BubblePuzzle::CreateGuideBall(GameObject& parent) {
    GameObject* dot = PrefabPoolExtensions::SpawnGameObject(&parent, "addons/pembas/ColorGuide");
    if (!dot) return;
    dot->SetActive(false);
    // Named at once with the longest of the guide's names, so that taking another colour while aiming never needs
    // more room for the name.
    if (auto* sprite = dot->GetComponent<SpriteWidget>()) {
        sprite->SetSpriteName(std::ranges::max(BubbleSprite::mBubbleLineName, {}, &std::string_view::size));
    }
    mLeadDirections.emplace_back(dot);
}

// Moves the dots on each call, but works out the parking cell, the highlights and the number of
// dots again only when the aim has changed.
void BubblePuzzle::DirectionMove(BubbleWidget& shooter) {
    // The test comes before the addition, so the offset may pass 1 by less than one increment
    // before it returns to 0. The flow advances per call, whatever the frame time.
    mFlowOffset = mFlowOffset > 1 ? 0 : mFlowOffset + kFlowPerFrame;
    Vec3 step = Normalized(mShooterDirection) * (BubblesFooter::PixelBall * BubblesFooter::zoom);
    std::array<Vec3, kGuideDots> dots;
    // LayDots writes from index 0, so this value survives only when it lays nothing. TrimDots and
    // the loop below still use dot 0 then.
    dots.front() = ShooterSpot();
    const int laid = LayDots(dots, step, shooter.GetIsRocketBubble());
    // Has to run before the dots are placed, since it may pull one of them back.
    const int shown = TrimDots(dots, laid, step);

    const Transform& sticker = grid->TopSticker->GetTransform();
    for (size_t i = 0; i < std::min<size_t>(std::max(laid, 1), mLeadDirections.size()); ++i) {
        mLeadDirections[i]->GetTransform().SetPosition(sticker.TransformPoint(dots[i]));
    }

    if (NearlyEqual(mShooterDirection, prevShooterDirection)) return;
    prev2ShooterDirection = std::exchange(prevShooterDirection, mShooterDirection);
    // DirectionActive reads this count, so it is set first. In the same way SetParkingPosition
    // comes before ShowGuideArea, which previews the hit around the parking cell.
    mDirectionCount = shown;
    SetParkingPosition();
    ShowGuideArea(mParkingState.mParkingPoint, shooter);
    DirectionActive(true, &shooter);
    GuideAreaActive(true);
}

// Lays dots until a bubble or the top stops them, and gives their number. `step` is left as the last bounce turned it.
int BubblePuzzle::LayDots(std::span<Vec3> dots, Vec3& step, bool isRocket) const {
    Vec3 point = ShooterSpot() + step * mFlowOffset;
    // What is left of a step that a wall cut in two, so that the dots keep their spacing.
    float fraction = 1;
    size_t count = 0;
    while (count < dots.size()) {
        const Vec3 next = point + step * fraction;
        if (next.y >= CeilingY()) break;
        const std::optional<Vec3> wall = HitWall(point, next, mTouchCtrl.mTouchBoard.YMax());
        // A rocket passes through bubbles and its line ends at the first wall; other shots bounce
        // off walls and are stopped by bubbles.
        if (isRocket ? wall.has_value() : grid->IsCollidingBubble(point, next)) break;

        dots[count++] = wall.value_or(next);
        if (wall) {
            step.x = -step.x;
            if (grid->IsCollidingBubble(*wall, next)) break;
        }
        // A bounce puts a dot on the wall itself, and the next step covers the rest: with a wall
        // after 0.3 of a step the fraction becomes 0.7, so the dot after the wall lies one spacing
        // along the path from the dot before it. `point` must still be the old one here.
        fraction = wall ? fraction * glm::distance(next, *wall) / glm::distance(next, point) : 1;
        point = wall.value_or(next);
    }
    return static_cast<int>(count);
}

// How many of the dots show: the line stops short of what it runs into.
int BubblePuzzle::TrimDots(std::span<Vec3> dots, int laid, const Vec3& step) const {
    // Judged by the last dot but one. With 10 dots laid that is index 8: outside the grid 7 dots
    // show, on a blocking bubble 8 show, and on a free cell 9 show, with dot 8 pulled back by 0.12
    // of a step. With 0 or 1 laid the index is 0.
    const int last = std::max(laid - 2, 0);
    const BlockPoint cell = grid->GetPointAt(At(dots, last));
    if (!grid->IsValidPoint(cell)) return std::max(last - 1, 0);
    const BubbleWidget* bubble = grid->Get(cell);
    if (bubble && !CrossBoard::IsOvergoType(grid->GetCover(cell), *bubble)) return last;
    At(dots, last) -= step * kLastDotSetback;
    return last + 1;
}

// prevShooterDirection is left alone here. As long as it equals the aim, DirectionMove returns
// early and does not turn the guide on again.
void BubblePuzzle::HideGuide() {
    DirectionActive(false);
    GuideAreaActive(false);
}

void BubblePuzzle::DirectionActive(bool isActive, BubbleWidget* shooter) {
    std::string_view spriteName = BubbleSprite::mBubbleLineName.back();
    if (shooter && shooter->GetIsNormal()) {
        spriteName = BubbleSprite::NameIn(BubbleSprite::mBubbleLineName, ColorCode::Main(shooter->mBubbleInfo.c));
    }
    if (isActive && shooter && shooter->GetIsRocketBubble()) {
        // atan2 gives 90 degrees for an aim straight up, so the subtraction leaves the rocket
        // unturned there; an aim of (1, 1) gives 45 - 90 = -45.
        const float degrees = std::atan2(mShooterDirection.y, mShooterDirection.x) * kDegreesPerRadian;
        shooter->GetTransform().SetLocalRotation(RotationAboutZ(degrees - 90));
    }
    for (int i = 0; const Ref<GameObject>& dot : mLeadDirections) {
        const bool isShown = isActive && i++ < mDirectionCount;
        if (auto* sprite = isShown ? dot->GetComponent<SpriteWidget>() : nullptr) sprite->SetSpriteName(spriteName);
        dot->SetActive(isShown);
    }
}

void BubblePuzzle::GuideAreaActive(bool isActive) {
    for (const Ref<GuideAreaHandler>& area : mGuideAreas) area->GetGameObject().SetActive(isActive);
}

// The distance of c from the endless line through a and b, as the height of the triangle over ab
// by Heron's formula. For a (0, 0), b (4, 0), c (0, 3) the sides are 4, 5 and 3, s is 6, the root
// of 36 is 6, and 2 * 6 / 4 = 3. a and b must differ.
float BubblePuzzle::CalcDistance(const Vec3& a, const Vec3& b, const Vec3& c) {
    const float ab = glm::distance(a, b);
    const float bc = glm::distance(b, c);
    const float ca = glm::distance(c, a);
    const float s = (ab + bc + ca) / 2;
    // Rounding takes the product below 0 for a point on the line.
    return 2 * std::sqrt(std::max(s * (s - ab) * (s - bc) * (s - ca), 0.0f)) / ab;
}

void BubblePuzzle::GetRocketArea(PointList& list) const {
    const Vec3 start = ShooterSpot();
    const Vec3 end = start + Normalized(mShooterDirection) * kRocketLineLength;
    const float reach = BubblesFooter::PixelSizeF * BubblesFooter::zoom * kRocketReach;
    BubbleList bubbles;
    grid->GetRemainBubbles(bubbles, kRocketHiddenRows, true);
    for (const Ref<BubbleWidget>& bubble : bubbles) {
        if (CalcDistance(start, end, grid->GetStickerPosition(bubble->GetTransform())) <= reach) {
            list.Add(bubble->GetIsPoint());
        }
    }
}

// Adds nothing for a type that is neither bomb, rocket nor rainbow. A rocket ignores `parking`. A
// cell may be added twice, as when two neighbours of a rainbow belong to one group; ShowGuideArea
// drops repeats.
void BubblePuzzle::GetPreviewPoints(PointList& list, BlockPoint parking, int shooterType) const {
    if (IsBombBubble(shooterType)) BubblesFooter::GetNeighbor2Points(list, parking, 2);
    if (IsRocketBubble(shooterType)) GetRocketArea(list);
    if (!IsRainbowBubble(shooterType)) return;

    BubbleList neighbors;
    grid->GetNeighborBubbles(neighbors, parking);
    for (const Ref<BubbleWidget>& neighbor : neighbors) {
        const int type = neighbor->mBubbleInfo.t;
        if (type == BubbleType::Copy || IsAroundMatchBubble(type)) list.Add(neighbor->GetIsPoint());
        if (!IsColorType(type)) continue;
        WaveList group;
        GetColorTypeWaveMatchBubbles(group, false, *neighbor, 0);
        for (const WaveBubble& member : group) list.Add(member.bubble->GetIsPoint());
    }
}

void BubblePuzzle::ShowGuideArea(BlockPoint parking, const BubbleWidget& shooter) {
    PointList hit;
    GetPreviewPoints(hit, parking, shooter.mBubbleInfo.t);
    PointList cells;
    for (BlockPoint point : hit) {
        const BubbleWidget* bubble = grid->Get(point);
        if (bubble && bubble->GetIsBossAIBoxing()) continue;
        // Boxing bubbles that share a mBoxingPoint get one highlight there, because the Contains
        // test below drops the repeats.
        if (bubble && IsBoxingBubble(bubble->mBubbleInfo.t)) point = bubble->mBoxingPoint;
        if (!cells.Contains(point)) cells.Add(point);
    }

    ResizeGuideAreas(cells.Count());
    // There can be fewer areas than cells, when one could not be created, but not more, so the
    // index stays in range.
    for (int i = 0; const Ref<GuideAreaHandler>& area : mGuideAreas) {
        const BlockPoint point = cells[i++];
        const BubbleWidget* bubble = grid->Get(point);
        area->GetTransform().SetLocalPosition(BubblesFooter::CellPosition(point));
        area->Show(bubble ? &bubble->mBubbleInfo : nullptr);
    }
}

void BubblePuzzle::ResizeGuideAreas(int count) {
    // It does not matter which areas go: ShowGuideArea gives those that stay a new position and
    // content.
    while (std::ssize(mGuideAreas) > count) {
        if (mGuideAreas.front()) PrefabPoolExtensions::GreenRecycle(mGuideAreas.front()->GetGameObject());
        mGuideAreas.erase(mGuideAreas.begin());
    }
    while (std::ssize(mGuideAreas) < count) {
        GuideAreaHandler* area = GuideAreaHandler::Create(&grid->GetGameObject());
        if (!area) return;
        area->GetGameObject().SetName("AreaGuide");
        mGuideAreas.emplace_back(area);
    }
}

}  // namespace veldrane
