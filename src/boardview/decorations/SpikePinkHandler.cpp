/*
 * Spawns a spike's view, gives it its picture at natural size and sets its drawing depth; it
 * starts no motion of its own.
 */
#include "boardview/decorations/SpikePinkHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<SpikePinkHandler> kSpikePinkHandlerType;

}  // namespace

void SpikePinkHandler::Describe(Type<SpikePinkHandler>& type) { type.Base<Behaviour>(); }

SpikePinkHandler* SpikePinkHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<SpikePinkHandler>(parent, "addons/pembas/SpikePink");
}

void SpikePinkHandler::OnCreate() { mSpike = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL"); }

void SpikePinkHandler::SetSprite(std::string_view file) { ShowAtNaturalSize(*mSpike, file); }

void SpikePinkHandler::SetSpriteDepth(int value) {
    // The depth may be set before OnCreate has found the sprite; the call then has no effect.
    if (mSpike) mSpike->SetDepth(value);
}

}  // namespace veldrane
