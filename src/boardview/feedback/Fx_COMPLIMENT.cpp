/*
 * Spawns a pooled banner and runs its whole life as one tween sequence: grow, rise, fade, return
 * to the pool. A caller creates it, places it and then calls Play, which OnEnable does by itself
 * when `playOnAwake` is set. Reach works from the same peak scale and rise as Play, so a new
 * movement in one has to be added to the other.
 */
#include "boardview/feedback/Fx_COMPLIMENT.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSprite.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/WidgetTools.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<Fx_COMPLIMENT> kFx_COMPLIMENTType;

constexpr BubbleSprite::Names<6> FileUri{"addons/pembas/PS_A1_Good",    "addons/pembas/PS_A2_Great",
                                         "addons/pembas/PS_A3_Cool",    "addons/pembas/PS_A4_Nice",
                                         "addons/pembas/PS_A5_Amazing", "addons/pembas/PS_A6_Amesome"};
constexpr BubbleSprite::Names<2> MovesLeftUri{"addons/pembas/PS_5MovesLeft", "addons/pembas/PS_10MovesLeft"};

constexpr Vec3 kRise{0, 0.05f, 0};
constexpr float kPeakScale = 1.2f;

}  // namespace

void Fx_COMPLIMENT::Describe(Type<Fx_COMPLIMENT>& type) {
    type.Base<Behaviour>().Field("playOnAwake", &Fx_COMPLIMENT::playOnAwake);
}

Fx_COMPLIMENT* Fx_COMPLIMENT::Create(GameObject* parent, int shape) {
    return PrefabPoolExtensions::Spawn<Fx_COMPLIMENT>(parent, At(FileUri, shape));
}

Fx_COMPLIMENT* Fx_COMPLIMENT::CreateMovesLeft(GameObject* parent, int shape) {
    return PrefabPoolExtensions::Spawn<Fx_COMPLIMENT>(parent, At(MovesLeftUri, shape));
}

void Fx_COMPLIMENT::OnCreate() {
    mComboTrans = GetTransform().Find("TEXT");
    mComboTex = K2UIPrefs::FindCallLazySprite(GetGameObject(), "TEXT");
}

void Fx_COMPLIMENT::OnEnable() {
    if (playOnAwake) Play();
}

void Fx_COMPLIMENT::Play() {
    const std::string id = TwxExtension::IdOf(*this);
    // Without this, a second Play during a show would leave two sequences moving the banner, and
    // the older one would recycle it early.
    Tweens::Kill(id);
    Transform& banner = GetTransform();
    const Sequence show = Tweens::NewSequence().SetId(id);
    // With a picture the show lasts 0.1 + 0.5 + 0.4 = 1 second; without one it ends after 0.6.
    show.Append(Tweens::Scale(banner, Vec3(kPeakScale), 0.1f).SetEase(Ease::InBack))
        .Append(Tweens::Move(banner, banner.Position() + kRise, 0.5f))
        .OnComplete([use = SpawnTicket(GetGameObject())] { use.Recycle(); });
    if (!mComboTex) return;
    // The fade of the last show left the picture at alpha 0.
    mComboTex->SetColor(kWhite);
    show.Append(Tweens::Fade(*mComboTex, 0, 0.4f));
}

// It grows about its place at once, and then rises at that size.
Bounds Fx_COMPLIMENT::Reach() const {
    const Transform& banner = GetTransform();
    const Bounds now = WidgetTools::WorldBounds(banner);
    // Brings bounds measured at the current scale, which must not be zero, to the peak. At scale 1
    // a top edge 0.1 above the place becomes 0.12, and 0.17 with the rise; at scale 1.2 the factor
    // is 1.
    const float grown = kPeakScale / banner.LocalScale().y;
    Bounds reach{(now.min - banner.Position()) * grown, (now.max - banner.Position()) * grown};
    reach.max += kRise;
    return reach;
}

}  // namespace veldrane
