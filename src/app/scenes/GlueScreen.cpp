/*
 * Hands the scene's UI root and camera to K2UI2DParent for as long as the component exists. On
 * creation it also takes over the requested configuration and, for k_acct_app1st, starts a
 * coroutine that loads the prefab, creates its frame a frame later and then tells the scripts.
 * OnDestroy takes the shared pointers back and resets the configuration.
 */
#include "app/scenes/GlueScreen.h"

#include "assets/AssetBundleManager.h"
#include "foundation/CoroutineTool.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/frames/LuaCSFrame.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/controls/EventCamera.h"

namespace veldrane {
namespace {

const RegisteredType<GlueScreen> kGlueScreenType;

constexpr int kLoginStrata = 1;

}  // namespace

void GlueScreen::Describe(Type<GlueScreen>& type) { type.Base<Behaviour>(); }

void GlueScreen::OnCreate() {
    STrans = GetTransform();
    K2UI2DParent::Clear();
    K2UI2DParent::ParentCanvas = GetGameObject();
    if (const auto* root = GetComponent<UiRoot>()) K2UI2DParent::AdaptWdgtPortrait(*root);
    K2UI2DParent::WdgtCamera = GetGameObject().GetComponentInChildren<EventCamera>();
    glue_conf = glue_conf_s;
    if (glue_conf == k_acct_app1st) GlueScreenToACCOUNT();
}

void GlueScreen::OnDestroy() {
    glue_conf = k_0;
    STrans = nullptr;
    K2UI2DParent::WdgtCamera = nullptr;
    K2UI2DParent::ParentCanvas = nullptr;
    K2UI2DParent::Clear();
}

void GlueScreen::GlueScreenToACCOUNT() {
    CoroutineToolX::X_StartBoostCoroutine(*this, "GlueScreenStartGame", GlueScreenStartGame());
}

Routine GlueScreen::GlueScreenStartGame() {
    const AssetRef<GameObject> original = Orlin::AssetBundleManager::Load<GameObject>(GxPREFAB);
    if (!original) co_return;
    co_yield kNextFrame;

    const Ref frame = K2UI2DParent::GetOrCreateFrame("Backstage.glue", original.Get());
    frame->SetFrameStrata(kLoginStrata);
    frame->BringToFront(0);
    // Checked again because a frame has passed: if the root was destroyed meanwhile, OnDestroy has
    // set k_0 and the event is not sent.
    if (glue_conf == k_acct_app1st) K2UI2DParent::CallOnEvent("SCENE_ACCOUNT_LOGIN");
}

}  // namespace veldrane
