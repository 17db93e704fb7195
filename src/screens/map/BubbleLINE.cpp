#include "screens/map/BubbleLINE.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/GCOptimize.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/AnimateUpDown.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleLINE> kBubbleLINEType;

using Layout = std::array<Vec2, BubbleLINE::NUM>;

constexpr std::array<std::string_view, BubbleLINE::kLayouts + 1> Uri{"png/ANAG-PA01", "png/ANAG-PA02", "png/ANAG-PA03",
                                                                     "png/COME-SOON"};
constexpr std::string_view kComeSoon = Uri[BubbleLINE::kLayouts];
constexpr int kCloudWidth = 800;

constexpr Layout LINE_1{
    {{-200, -168}, {-72, -96}, {60, -68}, {182, -26}, {186, 102}, {52, 106}, {-76, 84}, {-202, 130}}};
constexpr Layout LINE_2{
    {{-210, -162}, {-88, -120}, {40, -108}, {170, -96}, {160, 24}, {30, 42}, {-96, 60}, {-210, 110}}};
constexpr Layout LINE_3{
    {{-202, -176}, {-108, -102}, {12, -102}, {136, -96}, {156, 16}, {50, 66}, {-56, 92}, {-162, 130}}};
constexpr std::array<const Layout*, BubbleLINE::kLayouts> kLayoutTables{&LINE_1, &LINE_2, &LINE_3};

constexpr std::string_view kNodeTemplate = "addons/pembas/RADIO";
constexpr std::array<std::string_view, 3> kStarChildren{"1", "2", "3"};
constexpr std::string_view kStarLit = "BIGSTAR-01";
constexpr std::string_view kStarDark = "BIGSTAR-02";

// The star group sits lower over a node without an element.
constexpr Vec3 kStarsAlone{0, 66, 0};
constexpr Vec3 kStarsOverElement{0, 96, 0};
constexpr Vec3 kStarsOverRope{0, 110, 0};
constexpr Vec3 kShellPlace{0, 30, 0};
// Where the road climbs, the place above a node can be another node's; the stars hang this far below theirs then.
constexpr Vec3 kStarsBelow{0, -76, 0};
// Half the size of a node's button, and of the star group round its middle, in pixels.
constexpr Vec2 kNodeHalf{48, 48};
constexpr Vec2 kStarsHalf{54, 24};

constexpr float kBobSeconds = 0.8f;
constexpr Vec3 kBobOffset{0, 8, 0};
constexpr int kBubbleDepth = 4;

struct Placement {
    Vec3 position;
    float scale;
};

Placement PlacementOf(const BubbleData::Bubble& element) {
    using namespace BubbleType;
    switch (element.t) {
        case Rope: return {{0, 32, 0}, 1};
        case ColorBottle:
        case WaterBomb: return {{0, 30, 0}, 1.28f};
        case Leaves: return {{0, 30, 0}, 0.82f};
        case Worm: return {{0, 36, 0}, 0.72f};
        default: break;
    }
    if (!BubbleKinds::IsBossAIBubble(element)) return {{0, 30, 0}, 1};
    if (BubbleKinds::IsGateKeeperType(element.t)) return {{0, 30, 0}, 0.64f};
    return {{0, 36, 0}, 1};
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void BubbleLINE::Describe(Type<BubbleLINE>& type) {
    type.Base<Behaviour>().Field("TexLine", &BubbleLINE::TexLine).Field("TexCloud", &BubbleLINE::TexCloud);
}

void BubbleLINE::OnCreate() {
    for (int i = 0; i < NUM; ++i) {
        GameObject* node = PrefabPoolExtensions::SpawnGameObject(&GetGameObject(), kNodeTemplate);
        const auto slot = static_cast<size_t>(i);
        radio[slot] = node;
        if (!node) continue;
        node->SetName("RADIO-" + GCOptimize::X_IntToString(i + 1));
        mBubbles[slot] = K2UIPrefs::GO_FindCall_X(node, "SPEC");
        mStars[slot] = K2UIPrefs::GO_FindCall_X(node, "STAR-3");
    }
    mTexline = TexLine ? TexLine->GetComponent<WdgtLazyTexture>() : nullptr;
    if (mTexline) mTexline->SetFileUri(Uri[0]);
    mTexCloud = TexCloud ? TexCloud->GetComponent<WdgtLazyTexture>() : nullptr;
    if (mTexCloud) mTexCloud->SetFileUri("");
    SetShown(TexCloud.Get(), false);
}

size_t BubbleLINE::CheckNode(int node) {
    if (node < 0 || node >= NUM)
        throw ScriptError(fmt::format("BubbleLINE: node {} is not between 0 and {}", node, NUM - 1));
    return static_cast<size_t>(node);
}

void BubbleLINE::SetLinePosition(int index) {
    if (index < 0) throw ScriptError(fmt::format("BubbleLINE: level index {} is negative", index));
    const int layout = index / NUM % kLayouts;
    if (mTexline) mTexline->SetFileUri(Uri[static_cast<size_t>(layout)]);
    const Layout& places = *kLayoutTables[static_cast<size_t>(layout)];
    for (size_t i = 0; i < radio.size(); ++i) {
        if (GameObject* node = radio[i].Get()) node->GetTransform().SetLocalPosition(Vec3(places[i], 0));
    }
}

void BubbleLINE::SetItemGainStar(int node, int stars) {
    GameObject* group = mStars[CheckNode(node)].Get();
    for (size_t n = 0; n < kStarChildren.size(); ++n) {
        SpriteWidget* star = K2UIPrefs::FindCallSprite(group, kStarChildren[n]);
        if (!star) continue;
        star->SetSpriteName(stars > static_cast<int>(n) ? kStarLit : kStarDark);
        star->MarkAsChanged();
    }
}

void BubbleLINE::SetItemSpecial(int node, int levelIndex) {
    const size_t slot = CheckNode(node);
    GameObject* holder = mBubbles[slot].Get();
    GameObject* stars = mStars[slot].Get();
    const BubbleData::Bubble element = BubbleSprite::GetBubble(levelIndex);
    const bool absent = element.t == -1;

    BubbleWidget* bubble = K2UIPrefs::FindComponent<BubbleWidget>(holder, "bubble");
    if (!bubble && !absent && holder) {
        bubble = BubbleWidget::Create(holder);
        if (bubble) bubble->GetGameObject().SetName("bubble");
    }
    const bool creature = BubbleKinds::IsBossAIBubble(element);

    if (holder && !absent && !creature) {
        if (auto* bob = holder->GetComponent<AnimateUpDown>()) {
            bob->StartAnimation();
        } else {
            AnimateUpDown::Create(*holder, kBobSeconds, 0, kBobOffset);
        }
    } else if (holder) {
        AnimateUpDown::Stop(*holder);
    }
    Vec3 starsAbove = absent ? kStarsAlone : kStarsOverElement;

    const bool wantsShell =
        !creature && !absent && element.t != BubbleType::ColorBottle && element.t != BubbleType::WaterBomb;
    GameObject* shell = K2UIPrefs::GO_FindCall_X(holder, "shell");
    if (!wantsShell && shell) {
        PrefabPoolExtensions::GreenRecycle(shell);
    } else if (wantsShell && !shell && holder) {
        shell = BubbleWidget::CreateShell(holder);
        if (shell) {
            shell->SetName("shell");
            shell->GetTransform().SetLocalPosition(kShellPlace);
            shell->GetTransform().SetLocalScale(Vec3(1));
        }
    }

    if (element.t == BubbleType::Rope) starsAbove = kStarsOverRope;
    if (stars) stars->GetTransform().SetLocalPosition(StarsPlace(slot, starsAbove));

    if (!bubble) return;
    if (absent) {
        PrefabPoolExtensions::GreenRecycle(bubble->GetGameObject());
        return;
    }
    bubble->SetData(element, BubbleState::Stay, kBubbleDepth);
    const Placement placement = PlacementOf(element);
    bubble->GetTransform().SetLocalPosition(placement.position);
    bubble->GetTransform().SetLocalScale(Vec3(placement.scale));
    if (creature) CrossBoard::BossAIBubble_HideLifeBar(*bubble);

    SetShown(K2UIPrefs::GO_FindCall_X(radio[slot], "COLOR"), false);
    SetShown(K2UIPrefs::GO_FindCall_X(radio[slot], "TEXT"), false);
}

Vec3 BubbleLINE::StarsPlace(size_t slot, Vec3 above) const {
    const GameObject* node = radio[slot].Get();
    if (!node) return above;
    const Vec3 at = node->GetTransform().LocalPosition() + above;
    for (size_t other = 0; other < radio.size(); ++other) {
        const GameObject* neighbour = radio[other].Get();
        if (other == slot || !neighbour || !neighbour->ActiveSelf()) continue;
        const Vec2 gap = glm::abs(Vec2(neighbour->GetTransform().LocalPosition() - at));
        if (gap.x < kNodeHalf.x + kStarsHalf.x && gap.y < kNodeHalf.y + kStarsHalf.y) return kStarsBelow;
    }
    return above;
}

void BubbleLINE::SetComeSoon(bool show) {
    SetShown(TexCloud.Get(), show);
    if (!mTexCloud) return;
    mTexCloud->SetFileUri(kComeSoon);
    mTexCloud->SetWidth(kCloudWidth);
}

}  // namespace veldrane
