/*
 * Builds one page of a level map: it spawns the nodes once, sets them along one of several fixed
 * layouts, and dresses each with its level's element and a row of stars. The node, element holder,
 * star row and wanted star place of a level share one slot index. Laying out the page and changing
 * an element both end in PlaceStarsFrom, which tries places in order of preference and asks IsFree
 * about each. Rows are settled in slot order, each giving way to those before it, so a change at
 * one slot means placing the later ones again.
 */
#include "screens/map/BubbleLINE.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/GCOptimize.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/AnimateUpDown.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleLINE> kBubbleLINEType;

using Layout = std::array<Vec2, BubbleLINE::NUM>;

// The leading entries pair by index with kLayoutTables, so a road picture and its node places must
// be changed together; the last entry belongs to no layout.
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
// Where the road climbs, the place above a node can be another node's or its stars'; the stars hang this far below
// theirs then or, where that is taken too or off the page, to one side of the place above or of the one below.
constexpr Vec3 kStarsBelow{0, -76, 0};
constexpr Vec3 kStarsAside{40, 0, 0};
// Last, level with the node, just clear of its button.
constexpr Vec3 kStarsBeside{104, 0, 0};
// Half the size of a node's button, and of the star group round its middle (stars of 38 and 44 set 34 apart), in
// pixels.
constexpr Vec2 kNodeHalf{48, 48};
// The half width is the 34 between star centres plus half of a 38 star: 34 + 19 = 53.
constexpr Vec2 kStarsHalf{53, 24};

constexpr float kBobSeconds = 0.8f;
constexpr Vec3 kBobOffset{0, 8, 0};
constexpr int kBubbleDepth = 4;

struct Placement {
    Vec3 position;
    float scale;
};

// The switch goes first, so a type listed there keeps its own placement even if it also counts as
// a creature. The gate keeper scale is reached only by elements that IsBossAIBubble accepts.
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
        // A failed spawn leaves the slot empty, and the methods below pass over it.
        GameObject* node = PrefabPoolExtensions::SpawnGameObject(&GetGameObject(), kNodeTemplate);
        const auto slot = static_cast<size_t>(i);
        radio[slot] = node;
        if (!node) continue;
        // Names count from 1 and slots from 0: slot 0 holds RADIO-1.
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

// Checks a node number from outside before it becomes an unsigned index, where -1 would turn into
// a huge one.
size_t BubbleLINE::CheckNode(int node) {
    if (node < 0 || node >= NUM)
        throw ScriptError(fmt::format("BubbleLINE: node {} is not between 0 and {}", node, NUM - 1));
    return static_cast<size_t>(node);
}

void BubbleLINE::SetLinePosition(int index) {
    // A negative index would give a negative layout from the division and remainder below.
    if (index < 0) throw ScriptError(fmt::format("BubbleLINE: level index {} is negative", index));
    // The page number picks the layout, and the layouts repeat. With eight nodes and three
    // layouts, index 19 is on page 2 and takes the third layout, while index 24 is on page 3 and
    // takes the first again.
    const int layout = index / NUM % kLayouts;
    if (mTexline) mTexline->SetFileUri(Uri[static_cast<size_t>(layout)]);
    const Layout& places = *kLayoutTables[static_cast<size_t>(layout)];
    for (size_t i = 0; i < radio.size(); ++i) {
        if (GameObject* node = radio[i].Get()) node->GetTransform().SetLocalPosition(Vec3(places[i], 0));
    }
    // Every node has moved, so what was free for any row may have changed.
    PlaceStarsFrom(0);
}

void BubbleLINE::SetItemGainStar(int node, int stars) {
    GameObject* group = mStars[CheckNode(node)].Get();
    for (size_t n = 0; n < kStarChildren.size(); ++n) {
        SpriteWidget* star = K2UIPrefs::FindCallSprite(group, kStarChildren[n]);
        if (!star) continue;
        // With 2 stars, n of 0 and 1 are lit and 2 is dark; zero or less leaves them all dark.
        star->SetSpriteName(stars > static_cast<int>(n) ? kStarLit : kStarDark);
        star->MarkAsChanged();
    }
}

// Can be called again for a node that already shows something: the bubble and shell are looked up
// by the names given to them here, created only when lacking, and recycled when the new level has
// no use for them.
void BubbleLINE::SetItemSpecial(int node, int levelIndex) {
    const size_t slot = CheckNode(node);
    GameObject* holder = mBubbles[slot].Get();
    GameObject* stars = mStars[slot].Get();
    const BubbleData::Bubble element = BubbleSprite::GetBubble(levelIndex);
    // A type of -1 stands for a level without an element.
    const bool absent = element.t == -1;

    BubbleWidget* bubble = K2UIPrefs::FindComponent<BubbleWidget>(holder, "bubble");
    if (!bubble && !absent && holder) {
        bubble = BubbleWidget::Create(holder);
        if (bubble) bubble->GetGameObject().SetName("bubble");
    }
    const bool creature = BubbleKinds::IsBossAIBubble(element);

    // Only ordinary elements bob. A component left from an earlier call is restarted instead of
    // adding a second one; creatures and empty nodes have theirs stopped.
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

    // Creatures, colour bottles and water bombs go without a shell, and so does an empty node.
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
    // Kept so that the row can be placed again when the page is laid out or an earlier slot
    // changes. Until a slot has this value, PlaceStarsFrom leaves its row alone.
    mStarsAbove[slot] = starsAbove;
    // Done before the returns below, so a node without a bubble still gets its stars placed.
    // Starting at this slot is enough, since earlier rows do not look at later ones.
    if (stars) PlaceStarsFrom(slot);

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

// Tells whether a star row centred on `at`, in the page's space, would lie within the page and
// clear of the other active nodes' buttons and of the rows of earlier slots. The slot's own button
// is not tested.
bool BubbleLINE::IsFree(size_t slot, Vec2 at) const {
    // A row that would leave its page lies over the next page's levels.
    if (const auto* page = GetComponent<Widget>()) {
        // x and y are the low edges, z and w the high ones. With a low x edge of -320, the row's
        // centre must be at -267 or more.
        const Vec4 edges = page->LocalEdges();
        if (at.x - kStarsHalf.x < edges.x || at.y - kStarsHalf.y < edges.y || at.x + kStarsHalf.x > edges.z ||
            at.y + kStarsHalf.y > edges.w)
            return false;
    }
    // Two boxes overlap only when their centres are closer than the summed halves on both axes.
    // For a button and a row that is 48 + 53 = 101 across and 48 + 24 = 72 up; boxes that just
    // touch do not count.
    const auto overlaps = [at](Vec2 centre, Vec2 half) {
        const Vec2 gap = glm::abs(centre - at);
        return gap.x < half.x + kStarsHalf.x && gap.y < half.y + kStarsHalf.y;
    };
    for (size_t other = 0; other < radio.size(); ++other) {
        const GameObject* neighbour = radio[other].Get();
        if (other == slot || !neighbour || !neighbour->ActiveSelf()) continue;
        const Vec2 place(neighbour->GetTransform().LocalPosition());
        if (overlaps(place, kNodeHalf)) return false;
        const GameObject* row = mStars[other].Get();
        // Later rows are left out because they are placed after this one and will make way for it;
        // their present positions may be out of date. A row's position is relative to its node,
        // hence the sum.
        if (other < slot && mStarsAbove[other] && row &&
            overlaps(place + Vec2(row->GetTransform().LocalPosition()), kStarsHalf))
            return false;
    }
    return true;
}

// Gives each row from `first` on the first free place among the candidates. In the first layout
// the fourth node, at (182, -26), would have its stars at (182, 40) with no element. That is only
// 62 from the fifth node at (186, 102), less than the 72 needed, so they go elsewhere.
void BubbleLINE::PlaceStarsFrom(size_t first) {
    for (size_t slot = first; slot < radio.size(); ++slot) {
        const GameObject* node = radio[slot].Get();
        GameObject* row = mStars[slot].Get();
        if (!mStarsAbove[slot] || !row) continue;
        const Vec3 above = *mStarsAbove[slot];
        Vec3 place = above;
        if (node) {
            const Vec3 at = node->GetTransform().LocalPosition();
            bool found = false;
            for (const Vec3& candidate :
                 {above, kStarsBelow, above - kStarsAside, above + kStarsAside, kStarsBelow - kStarsAside,
                  kStarsBelow + kStarsAside, -kStarsBeside, kStarsBeside}) {
                // Candidates are offsets from the node, while IsFree works in the page's space, so
                // the node's position is added.
                found = IsFree(slot, Vec2(at + candidate));
                if (!found) continue;
                place = candidate;
                break;
            }
            // Where nothing is free, the place above, kept on the page all the same.
            const auto* page = GetComponent<Widget>();
            if (!found && page) {
                const Vec4 edges = page->LocalEdges();
                const Vec3 low(edges.x + kStarsHalf.x, edges.y + kStarsHalf.y, at.z);
                const Vec3 high(edges.z - kStarsHalf.x, edges.w - kStarsHalf.y, at.z);
                // Clamped in the page's space, then turned back into an offset from the node. For
                // a node at y 250 and a page edge at 320, the place 66 above would be 316; the
                // limit is 320 - 24 = 296, which leaves an offset of 46.
                place = glm::clamp(at + above, low, high) - at;
            }
        }
        // Written before the next slot is looked at, because IsFree reads this position for the
        // rows that follow.
        row->GetTransform().SetLocalPosition(place);
    }
}

void BubbleLINE::SetComeSoon(bool show) {
    // Switches the object even when it has no texture component; only the picture and width depend
    // on one.
    SetShown(TexCloud.Get(), show);
    if (!mTexCloud) return;
    mTexCloud->SetFileUri(kComeSoon);
    mTexCloud->SetWidth(kCloudWidth);
}

}  // namespace veldrane
