/*
 * Exercises the asset pools with generated content: entries that are loaded, cleared and released
 * when idle, textures destroyed in quiet periods, lazy atlases that give up their data, and clips
 * and sprites found by name. A test adds its content first and then calls StartWithPools(), after
 * which the pools are reached through static pointers. Time passes either through Clock::Advance,
 * with the sweep called by hand, or through RunFrames and RunSeconds, where the sweeping happens
 * by itself. Weak references and the captured log show what was released and what was reported.
 */
#include "assets/pools/AssetPool_SpriteAnim.h"
#include "assets/pools/AssetPool_Texture.h"
#include "assets/pools/TexturePackerSprite.h"
#include "platform/core/Time.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using namespace std::chrono_literals;
using Manager = Orlin::AssetBundleManager;
using Pools = AssetPoolManager;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class AssetPools : public testing::Test {
protected:
    AssetPools() { content.Asset("m", R"({"type": "Material"})").Template("t", "{}").Texture("picture"); }

    // The doubled braces are literal braces to fmt::format, and lazy is printed as true or false,
    // which is valid JSON. The sprite names matter to the search test: RED-1 is a prefix of
    // RED-10, and all three are in upper case.
    void AddAtlas(const std::string& name, const std::string& texture, bool lazy) {
        content.Asset(name, fmt::format(R"({{"type": "Atlas", "texture": "{}", "lazy": {}, "sprites": [
            {{"name": "RED-1", "width": 1, "height": 1}}, {{"name": "RED-10", "width": 1, "height": 1}},
            {{"name": "BLUE-1", "width": 1, "height": 1}}]}})",
                                        texture, lazy));
    }
    static void Draw(const std::string& atlas) {
        Spawn(R"({"components": {"SpriteRenderer": {"sprite": "RED-1", "atlas": ")" + atlas + "\"}}}",
              [](std::string_view name) { return Manager::Load(name).object(); });
    }
    // Until the texture pool has started, has seen the loads so far, and has had one quiet period.
    static void SettleTexturePool() { RunFrames(31 * 60 + 300); }

    TestContent content;
    LogCapture log;
};

TEST_F(AssetPools, EntriesLoadOnceAndComeBackAfterClear) {
    content.StartWithPools();
    AssetPool::Cache* material = Pools::mMatrlsPool->LoadAsync("m");
    EXPECT_TRUE(material->IsAsync());
    EXPECT_EQ(Pools::mMatrlsPool->LoadAsync("m"), material);
    const AssetPool::Cache* prefab = Pools::mPrefabPool->Load("t");
    FinishLoading();
    EXPECT_TRUE(material->IsDone());

    // Clear() empties the material's entry but leaves the prefab's alone. The entry objects
    // themselves stay, which is why the pointers taken above can still be used.
    Pools::Clear();
    EXPECT_TRUE(!material->IsDone() && prefab->IsDone());
    EXPECT_TRUE(material->LoadAsync() && material->IsDone());

    // Above, the asset was still loaded and asking again was done at once. With the object
    // destroyed, the same call has to go through a background load, and ResetPool() then drops
    // that pending state.
    DestroyNow(material->asset.Get());
    EXPECT_TRUE(material->LoadAsync() && material->IsAsync());
    Pools::ResetPool();
    EXPECT_FALSE(material->IsAsync());
}

TEST_F(AssetPools, TheSweepReleasesWhatOutlivedItsTimeAcrossTheWrapOfTheClock) {
    // Starts 50 s before a 32-bit count of milliseconds wraps. After the 119 s below the count
    // stands at about 69 s, lower than the stamps taken at loading, so comparing the raw values
    // would give a wrong age.
    Clock::UseVirtual(std::chrono::milliseconds(UINT32_MAX) - 50s, {});
    content.StartWithPools();
    AssetPool& materials = *Pools::mMatrlsPool;
    EXPECT_EQ(materials.Load("missing"), nullptr);
    const AssetPool::Cache* material = materials.Load("m");
    const AssetPool::Cache* texture = Pools::mTexturesPool->Load("picture");
    EXPECT_EQ(log.TakeErrors().back(), "[AssetPool] failed load asset missing");

    Clock::Advance(119s);
    EXPECT_EQ(materials.Mgr_CheckIdle(0), 0);
    EXPECT_EQ(materials.Mgr_CheckIdle(0), -1);
    EXPECT_EQ(Pools::mTexturesPool->Mgr_CheckIdle(0), 1);
    EXPECT_TRUE(material->IsDone() && !texture->IsDone());
    // At 119 s the texture had been released but the material had not. At 121 s the material's
    // turn has come, so its lifetime ends between the two.
    Clock::Advance(2s);
    EXPECT_EQ(materials.Mgr_CheckIdle(0), 1);

    EXPECT_EQ(materials.Load("missing"), nullptr);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    // A sweep over many entries is done in parts: the value returned by one call is the start for
    // the next. Here the call from 0 stops at 21, and the call from 21 ends the pass with -1.
    for (int i = 0; i < 29; ++i) materials.LoadAsync(std::to_string(i));
    EXPECT_EQ(materials.Mgr_CheckIdle(0), 21);
    EXPECT_EQ(materials.Mgr_CheckIdle(21), -1);
}

TEST_F(AssetPools, AnIdleAssetIsUnloadedInTheEndButNotDuringASceneLoad) {
    content.StartWithPools();
    // Held weakly, so that the test itself does not keep the material in use.
    const Ref<Object> material = Pools::mMatrlsPool->Load("m")->asset.Weak();
    // 200 s is well past the material's idle time, so only the scene load can be keeping it. The
    // hook is static and has to be cleared again before the unload can happen.
    Manager::isSceneLoading = [] { return true; };
    RunSeconds(200);
    EXPECT_TRUE(material);
    Manager::isSceneLoading = nullptr;
    RunSeconds(101);
    EXPECT_FALSE(material);
}

TEST_F(AssetPools, ATextureThatWasLetGoIsDestroyedInAQuietPeriodUnlessDrawn) {
    AddAtlas("atlas", "drawn", false);
    content.Texture("drawn").StartWithPools();
    AssetPool_Texture& pool = *Pools::mTexturesPool;
    // These references do not keep a texture alive: once the pool destroys the object, the
    // reference tests as false.
    const AssetRef<Texture> texture = pool.LoadAsset<Texture>("picture");
    const AssetRef<Texture> drawn = pool.LoadAsset<Texture>("drawn");
    Draw("atlas");
    SettleTexturePool();

    pool.Add("picture");
    pool.Add("drawn");
    Manager::Load("m");
    // One period sees the load, the next looks at "drawn", and a shorter one follows.
    RunFrames(300 + 300 + 259);
    // After 859 frames the texture still stands and after 861 it is gone, which places the end of
    // the shorter period at frame 260 or 261 of it.
    EXPECT_TRUE(texture);
    RunFrames(2);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(drawn);
}

// The parameter is the number of atlases, so the same checks run with a smaller and a larger set.
class LazyAtlases : public AssetPools, public testing::WithParamInterface<int> {};

TEST_P(LazyAtlases, OnlyThoseWhoseTextureIsDrawnKeepTheirData) {
    // The first two share a texture.
    for (int i = 0; i < GetParam(); ++i) {
        // std::max maps both 0 and 1 to "t1", while 2 gives "t2" and so on. The texture "t0" is
        // made but no atlas names it.
        AddAtlas(fmt::format("a{}", i), fmt::format("t{}", std::max(i, 1)), true);
        content.Texture(fmt::format("t{}", i));
    }
    content.StartWithPools();
    std::vector<AssetRef<Atlas>> atlases;
    // Asking for the material makes a lazy atlas load its texture, so that each one has data to
    // lose.
    for (int i = 0; i < GetParam(); ++i)
        atlases.emplace_back(Manager::Load<Atlas>(fmt::format("a{}", i)))->GetMaterial();
    // Only a0 is drawn, but a1 uses the same texture t1 and must keep its data too; hence the
    // check for i < 2.
    Draw("a0");
    SettleTexturePool();
    for (int i = 0; i < GetParam(); ++i) EXPECT_EQ(atlases[i]->LoadedTexture() != nullptr, i < 2) << i;

    log.TakeNotes();
    // An atlas that dropped its data loads it again on demand and registers with the pool once
    // more. The notes were emptied just before, so the single expected note comes from this call.
    EXPECT_TRUE(atlases.back()->GetMaterial().MainTexture());
    EXPECT_THAT(log.TakeNotes(), ElementsAre("AssetPool_Texture UIAtlas Register: " + atlases.back()->Name()));
}
INSTANTIATE_TEST_SUITE_P(FewAndMany, LazyAtlases, testing::Values(5, 6));

TEST_F(AssetPools, ClipsPlayInTheOrderTheyWereAskedFor) {
    for (const std::string name : {"A", "B"}) content.Asset("SpritesList/" + name, R"({"type": "AnimationClip"})");
    content.StartWithPools();
    auto& animator = GameObject::Create("Hero").AddComponent<SpriteAnimator>();
    // B is ready while A still has to load. If B were played at once, A would arrive later and
    // replace it, so B has to wait its turn and is then current, with its speed of 2.
    const AnimationClip* loaded = Pools::mSpritesAnimPool->Load(animator, "B");
    EXPECT_TRUE(animator.PlayByName("A") && animator.PlayByName("B", 2));
    EXPECT_EQ(animator.CurrentClip(), nullptr);

    // This animator is destroyed while its clip is still loading, and the finished load must cope
    // with that.
    auto& gone = GameObject::Create("Gone").AddComponent<SpriteAnimator>();
    gone.PlayByName("A");
    DestroyNow(&gone.GetGameObject());
    FinishLoading();
    EXPECT_EQ(animator.CurrentClip(), loaded);
    EXPECT_EQ(animator.Speed(), 2);

    // The first call returns false, so || makes the second one as well; the two calls together log
    // a single error.
    EXPECT_FALSE(animator.PlayByName("C") || animator.PlayByName("C"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("没有找到动画, C目录=>SpritesList/C"));
}

TEST_F(AssetPools, ManyClipNamesNeverPassForAnotherCharactersClip) {
    content.Asset("SpritesList/A", R"({"type": "AnimationClip"})").StartWithPools();
    auto& animator = GameObject::Create("Hero").AddComponent<SpriteAnimator>();
    animator.mCharID = 1;
    EXPECT_TRUE(animator.PlayByName("A"));
    // None of these names has a clip, so a true result would mean that a name had been taken for
    // some other entry, such as A.
    for (int i = 0; i < 1100; ++i) ASSERT_FALSE(animator.PlayByName(std::to_string(i))) << i;
}

TEST_F(AssetPools, SpriteListsAreSearchedByNameAndDroppedWhenIdle) {
    AddAtlas("sheet", "picture", false);
    content.Template("addons/atlas/LIST", R"({"components": {"TexturePackerSprite": {"atlas": "sheet"}}})");
    content.StartWithPools();
    // GetSprite compares names exactly, so "red-1" finds nothing. That gives no warning, because
    // the list itself exists; an unknown list gives two.
    EXPECT_EQ(AssetPoolSprite::GetSprite("LIST", "RED-1")->Name(), "RED-1");
    EXPECT_EQ(AssetPoolSprite::GetSprite("LIST", "red-1"), nullptr);
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
    EXPECT_EQ(AssetPoolSprite::GetSprite("NONE", "x"), nullptr);
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre("GetAtlas[NONE] is not found!", "GetAtlas[NONE] try sprite x is not found!"));

    const Ref<TexturePackerSprite> list = AssetPoolSprite::mInstance->GetAtlas("LIST");
    EXPECT_THAT(list->GetListOfSprites(), SizeIs(3));
    // The search ignores case, but a full match wins alone: RED-10 also contains the text and is
    // not returned.
    EXPECT_THAT(list->GetListOfSprites("red-1"), ElementsAre("RED-1"));
    // The text is split at spaces and each part must occur in the name. BLUE-1 contains "1" but
    // not "ed", so it drops out.
    EXPECT_THAT(list->GetListOfSprites("1  ed"), ElementsAre("RED-1", "RED-10"));
    EXPECT_EQ(list->GetRandomSprite("BL"), "BLUE-1");
    // Reordering the sprites after earlier lookups must not make a lookup by name return whatever
    // now stands at the old position.
    std::ranges::reverse(list->spriteList());
    EXPECT_EQ(list->GetSprite("BLUE-1")->Name(), "BLUE-1");

    // The list is still held after 199 s and let go by 233 s. UnloadUnused() is called each time
    // because the pool's letting go only makes the object unused.
    for (const auto& [seconds, kept] : {std::pair{199, true}, {34, false}}) {
        RunSeconds(seconds);
        Assets::UnloadUnused();
        EXPECT_EQ(static_cast<bool>(list), kept);
    }
}

}  // namespace
}  // namespace veldrane::test
