#include "boardview/creatures/TreeDemonAIHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "ui/widgets/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<TreeDemonAIHandler> kTreeDemonAIHandlerType;

// How far the pupil moves, in pixels.
constexpr Vec3 kPupilReach{16, -8, 0};

}  // namespace

void TreeDemonAIHandler::Describe(Type<TreeDemonAIHandler>& type) { type.Base<EntityAIHandler>(); }

void TreeDemonAIHandler::OnCreate() {
    FindParts("TREE");
    mEye = K2UIPrefs::FindCallLazySprite(GetGameObject(), "TREE/eye");
    mEye2 = K2UIPrefs::FindCallLazySprite(GetGameObject(), "TREE/eye/01");
}

void TreeDemonAIHandler::SetEyePosition(const Vec3& direction) {
    if (mEye2) mEye2->GetTransform().SetLocalPosition(kPupilReach * direction);
}

}  // namespace veldrane
