#include "ui/GameResident.h"

#include "assets/AssetBundleManager.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/text/Font.h"
#include "ui/textures/WdgtFlowTexture.h"

namespace veldrane {

bool GameResident::LoadToGame() {
    using Orlin::AssetBundleManager;
    WORDART_1002 = AssetBundleManager::Load<GameObject>(gURI_WORDART_1002);
    WORDART_2002 = AssetBundleManager::Load<GameObject>(gURI_WORDART_2002);
    WORDART_TTF_JP = AssetBundleManager::Load<Font>(gURI_WORDART_TTF_JP);
    WORDART_TTF_US = AssetBundleManager::Load<Font>(gURI_WORDART_TTF_US);
    WORDART_TTF_ZH = AssetBundleManager::Load<Font>(gURI_WORDART_TTF_ZH);
    PEMBA_2001 = AssetBundleManager::Load<GameObject>(gURI_PEMBA_2001);
    PEMBA_2001_Gray = AssetBundleManager::Load<GameObject>(gURI_PEMBA_2001_Gray);
    return true;
}

void GameResident::Unload() { WdgtFlowTexture::gFLOWLIGHT = nullptr; }

}  // namespace veldrane
