/*
 * Shows a portrait for each different kind of creature found among the board's carrier bubbles, up
 * to three. The sprites are looked up once on creation, and each call to BossAIArrange counts the
 * kinds afresh, picks the layout for that count and hides the portraits left over. Without a
 * puzzle or grid all are hidden.
 */
#include "boardview/creatures/BossAIFaceHandler.h"

#include "boardview/bubble/BubbleWidget.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"

#include <span>

namespace veldrane {
namespace {

const RegisteredType<BossAIFaceHandler> kBossAIFaceHandlerType;

struct Layout {
    std::span<const Vec3> positions;
    int size;
};

// By the number of kinds.
constexpr std::array<Layout, BossAIFaceHandler::MAX_NUM> kLayouts{{
    {BossAIFaceHandler::FacePosition1, 200},
    {BossAIFaceHandler::FacePosition2, 170},
    {BossAIFaceHandler::FacePosition3, 130},
}};

}  // namespace

void BossAIFaceHandler::Describe(Type<BossAIFaceHandler>& type) {
    type.Base<Behaviour>().Method("BossAIArrange", &BossAIFaceHandler::BossAIArrange);
}

void BossAIFaceHandler::OnCreate() {
    for (int i = 0; i < MAX_NUM; ++i) {
        // The names count from 1, so index 0 holds FACE-1.
        mBossAIFace[static_cast<size_t>(i)] = K2UIPrefs::FindCallSprite(GetGameObject(), fmt::format("FACE-{}", i + 1));
    }
}

void BossAIFaceHandler::BossAIArrange() {
    std::array<int, MAX_NUM> kinds{};
    int count = 0;
    const BubblePuzzle* puzzle = CrossBoard::PC();
    if (puzzle && puzzle->grid) {
        for (const Ref<BubbleWidget>& carrier : puzzle->grid->GetBossAIBubbles()) {
            if (!carrier) continue;
            const int type = carrier->mBubbleInfo.t;
            // Only the filled part is searched, as the unused zeros would otherwise pass for a
            // kind already seen.
            const auto seen = std::span(kinds).first(static_cast<size_t>(count));
            // Three portraits fit: further kinds are left out.
            if (std::ranges::find(seen, type) == seen.end() && count < MAX_NUM)
                kinds[static_cast<size_t>(count++)] = type;
        }
    }

    for (int i = 0; i < MAX_NUM; ++i) {
        SpriteWidget* face = mBossAIFace[static_cast<size_t>(i)].Get();
        if (!face) continue;
        face->GetGameObject().SetActive(i < count);
        if (i >= count) continue;
        // Here i is below count, so count is at least 1 and the index is never negative. Kinds 5,
        // 5, 8 give a count of 2, so size 170 at x = -90 and 90.
        const Layout& layout = kLayouts[static_cast<size_t>(count - 1)];
        face->GetTransform().SetLocalPosition(layout.positions[static_cast<size_t>(i)]);
        face->SetSize(layout.size, layout.size);
        CrossBoard::BossAIBubble_TutoFace(*face, kinds[static_cast<size_t>(i)]);
    }
}

}  // namespace veldrane
