#include "boardview/feedback/BubbleComboHandler.h"

#include "assets/AssetBundleManager.h"
#include "boardview/ViewTools.h"
#include "foundation/GCOptimize.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/text/Label.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleComboHandler> kBubbleComboHandlerType;

constexpr std::string_view kTemplate = "addons/pembas/BubbleCombo";
constexpr Vec3 kRise{0, 0.05f, 0};

}  // namespace

void BubbleComboHandler::Describe(Type<BubbleComboHandler>& type) { type.Base<Behaviour>(); }

BubbleComboHandler* BubbleComboHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<BubbleComboHandler>(parent, kTemplate);
}

void BubbleComboHandler::Show(GameObject* parent, const Vec3& position, int points) {
    BubbleComboHandler* popup = Create(parent);
    if (!popup) return;
    popup->GetGameObject().SetName("BubbleCombo");
    popup->GetTransform().SetPosition(position);
    popup->SetData(GCOptimize::X_IntToString(points));
}

// From the template, which the screen's load has read: an instance made now would number every object after it
// differently, and so change the play of the particles that take their numbers as seeds.
void BubbleComboHandler::PrepareGlyphs(GameObject* parent) {
    GameObject* const popup = Orlin::AssetBundleManager::Load<GameObject>(kTemplate);
    Transform* const text = popup && parent ? popup->GetTransform().Find("TEXT") : nullptr;
    if (const Label* label = text ? text->GetGameObject().GetComponent<Label>() : nullptr)
        label->PrepareGlyphs(*parent);
}

void BubbleComboHandler::OnCreate() { mComboText = K2UIPrefs::FindCallText(GetGameObject(), "TEXT"); }

void BubbleComboHandler::SetData(std::string_view message) {
    const std::string id = TwxExtension::IdOf(*this);
    // Killing, not completing: the end of an earlier run would give the popup back to its pool.
    Tweens::Kill(id);
    Transform& popup = GetTransform();
    const Sequence show = Tweens::NewSequence().SetId(id);
    show.Append(Tweens::Scale(popup, Vec3(1.2f), 0.2f).SetEase(Ease::InBack))
        .Append(Tweens::Scale(popup, Vec3(1), 0.2f))
        .Append(Tweens::Move(popup, popup.Position() + kRise, 0.3f))
        .OnComplete([use = SpawnTicket(GetGameObject())] { use.Recycle(); });
    if (!mComboText) return;
    mComboText->SetText(message);
    mComboText->SetColor(kWhite);
    show.Insert(0.6f, Tweens::Fade(*mComboText, 0, 0.3f));
}

}  // namespace veldrane
