// Builds a small application archive in the test's folder and starts the asset system on it:
//
//     TestContent().Raw("lua/src/module", "{}").Template("gui/Badge", R"({"children": []})").Start();
//
// Header only, so that the tests of the platform layer link without the asset system.
#pragma once

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleWorker.h"
#include "assets/pools/AssetPoolManager.h"
#include "assets/pools/AssetPoolSprite.h"
#include "assets/prefabs/PrefabManager.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/package/PackageWriter.h"
#include "platform/render/Atlas.h"
#include "platform/render/animation/SpriteAnimator.h"
#include "platform/scene/FrameLoop.h"

#include <map>

namespace veldrane::test {

// File names, with their extensions, and contents.
using FileList = std::vector<std::pair<std::string, std::string>>;

inline std::string BundleBytes(const FileList& files) {
    ZipWriter bundle;
    for (const auto& [name, bytes] : files) bundle.Add(name, bytes, ZipWriter::Method::Store);
    return bundle.FinishSized();
}

// Names are asset names, and go into the package "game.qom3" unless said otherwise.
class TestContent {
public:
    TestContent& Raw(std::string name, std::string bytes) {
        package.AddRaw(std::move(name), std::move(bytes));
        return *this;
    }
    // Plain white.
    TestContent& Texture(std::string name, int width = 2, int height = 2) {
        package.AddTexture(std::move(name), width, height, std::string(size_t{4} * width * height, '\xff'));
        return *this;
    }
    // An embedded bundle of one file, which the engine decodes by its extension (".asset", ".wav", ...).
    TestContent& Embedded(const std::string& name, std::string_view extension, const std::string& bytes,
                          Orlin::LoadType loadType = Orlin::LoadType::None) {
        package.AddBundle(name, BundleBytes({{name + std::string(extension), bytes}}), loadType);
        return *this;
    }
    TestContent& Template(const std::string& name, const std::string& json) { return Embedded(name, ".prefab", json); }
    // `{"type": "Material", ...}`.
    TestContent& Asset(const std::string& name, const std::string& json) { return Embedded(name, ".asset", json); }

    // A built-in resource; the name has its extension. "ab_idx.txt" and "qom3_idx.txt" replace the usual ones.
    TestContent& BuiltIn(const std::string& fileName, std::string bytes) {
        mBuiltIn[fileName] = std::move(bytes);
        return *this;
    }
    // An asset of the loose bundle "loose.bytes"; the name has its extension.
    TestContent& Loose(const std::string& fileName, std::string bytes) {
        mLoose.emplace_back("Assets/Data/" + fileName, std::move(bytes));
        return *this;
    }
    // Any other file of the archive, such as "vers-config.qom3".
    TestContent& ArchiveFile(std::string name, std::string bytes) {
        mFiles.emplace_back(std::move(name), std::move(bytes));
        return *this;
    }

    // Only writes the archive.
    void Write() const {
        std::map<std::string, std::string> builtIn = mBuiltIn;
        FileList files = mFiles;
        builtIn.try_emplace("qom3_idx.txt", "game.qom3");
        files.emplace_back("game.qom3", package.Finish());
        if (!mLoose.empty()) {
            builtIn.try_emplace("ab_idx.txt", "loose.bytes");
            files.emplace_back("loose.bytes", BundleBytes(mLoose));
        }
        files.emplace_back("resources.bytes", BundleBytes({builtIn.begin(), builtIn.end()}));

        ZipWriter archive;
        for (const auto& [name, bytes] : files) archive.Add("assets/" + name, bytes, ZipWriter::Method::Store);
        Files::Replace(Application::ArchivePath(), archive.Finish());
    }
    // The table and the loader threads.
    void Start() const {
        Write();
        Orlin::AssetBundleManager::Init();
        Orlin::AssetBundleWorker::Init();
    }
    void StartWithPools() const {
        Start();
        AssetPoolManager::Init();
        // As the program sets them.
        Atlas::onUse = &AssetPoolManager::RegisterUsedAtlas;
        SpriteAnimator::playFromPool = &AssetPoolManager::PlayFromPool;
        AssetPoolSprite::Init();
        PrefabManager::Init();
    }

    PackageWriter package;

private:
    std::map<std::string, std::string> mBuiltIn;
    FileList mLoose;
    FileList mFiles;
};

// Runs frames, letting the loader threads finish before each, until no request is active; then one more, in which the
// pools see the results. Throws when that takes more than 1000 frames.
inline void FinishLoading() {
    for (int frames = 0; Orlin::AssetBundleManager::RequestCount() > 0; ++frames) {
        if (frames == 1000) Fail("the requests never finish");
        Orlin::AssetBundleWorker::WaitForReads();
        FrameLoop::Step();
    }
    FrameLoop::Step();
}

}  // namespace veldrane::test
