// Starts the asset system and its pools on the sample game, as the build has packed it. Header only, like TestContent.
#pragma once

#include "support/TestContent.h"

#include <filesystem>

namespace veldrane::test {

inline void StartGameContent() {
    namespace fs = std::filesystem;
    const fs::path archive = Application::ArchivePath();
    // The build folder holds it, above the folder of the test program or of the fuzzer.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path packed = build / archive.filename();
    if (!fs::exists(packed)) packed = build.parent_path() / archive.filename();
    if (!fs::exists(packed)) Fail("{} is missing: build the target \"content\"", (build / archive.filename()).string());
    fs::create_symlink(packed, archive);

    Orlin::AssetBundleManager::Init();
    Orlin::AssetBundleWorker::Init();
    AssetPoolManager::Init();
    // As the program sets them.
    Atlas::onUse = &AssetPoolManager::RegisterUsedAtlas;
    SpriteAnimator::playFromPool = &AssetPoolManager::PlayFromPool;
    AssetPoolSprite::Init();
    PrefabManager::Init();
}

}  // namespace veldrane::test
