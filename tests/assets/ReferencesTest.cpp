/*
 * Loads templates whose PrefabRef lists which mesh, material or texture belongs in which
 * component, and checks that these are bound before the template is delivered. The fixture
 * registers the assets, each test adds its own templates through Entry and AddTemplate, and only
 * then starts the content. The same binding is reached by a direct load, by a boosted request and
 * by ordinary requests, which FinishLoading drives to their end.
 */
#include "assets/prefabs/PrefabRef.h"
#include "foundation/GameGlobal.h"
#include "platform/render/renderers/Mesh.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using namespace Orlin;
using Manager = AssetBundleManager;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

const std::string kMeshes(PrefabRef::FbxRefPath);
const std::string kMaterials(PrefabRef::MatrlRefPath);

class References : public testing::Test {
protected:
    // "model" and "skin" are stored under the folder for their kind, while the entries name them
    // without it: the loader adds the folder according to the entry's type.
    References() {
        content.Texture("texture").Asset("mesh", R"({"type": "Mesh"})").Asset("plain", R"({"type": "Material"})");
        content.Template(kMeshes + "model", R"({"components": {"MeshFilter": {"sharedMesh": "mesh"}}})");
        content.Asset(kMaterials + "skin", R"({"type": "MaterialRef", "m_Material": "plain",
                                               "m_Textures": [{"mKey": "_MainTex", "mValue": "texture"}]})");
    }

    // The dot stands for the template's own object and the part after the colon for the component
    // on it. Doubled braces are fmt's way to write single ones.
    static std::string Entry(std::string_view component, std::string_view type, std::string_view file) {
        return fmt::format(R"({{"m_Obj": ".:{}", "m_Type": "{}", "m_FileUrl": "{}"}})", component, type, file);
    }
    // Both components are present but empty, so whatever they hold later came from the entries.
    // Several entries are joined with commas by the caller.
    void AddTemplate(const std::string& name, const std::string& entries) {
        const std::string json =
            R"({"components": {"MeshFilter": {}, "MeshRenderer": {}, "PrefabRef": {"m_ObjData": [)" + entries + "]}}}";
        content.Embedded(name, ".prefab", json, LoadType::PrefabRef);
    }
    void AddModel() {
        AddTemplate("t", Entry("MeshFilter", "MeshFilter", "model") + "," + Entry("MeshRenderer", "Material", "skin"));
    }
    // The PrefabRef has to be gone from the template before it is copied, since a copy would bring
    // it along. The mesh carries the path it was requested by, not the name "mesh" of the asset
    // inside.
    static void ExpectBound(Object* loaded) {
        ASSERT_TRUE(loaded);
        RunFrames();
        const GameObject& instance = Instantiate(*loaded->As<GameObject>());
        EXPECT_EQ(instance.RequireComponent<MeshFilter>().sharedMesh->Name(), kMeshes + "model");
        EXPECT_EQ(instance.RequireComponent<MeshRenderer>().SharedMaterial()->MainTexture()->Name(), "texture");
        EXPECT_EQ(instance.GetComponent<PrefabRef>(), nullptr);
    }

    TestContent content;
    LogCapture log;
};

TEST_F(References, ATemplateIsBoundWhenLoadedAtOnce) {
    AddModel();
    content.Start();
    ExpectBound(Manager::Load("t").object());
}

TEST_F(References, ABoostedTemplateWaitsOnceForWhatItNames) {
    AddModel();
    content.Start();
    const RequestPtr request = Manager::LoadAsyncBoost("t");
    EXPECT_FALSE(request->IsDone());
    const int loads = Manager::mLoadCount;
    // Asking again while the first request is under way returns that same request and starts no
    // further load.
    EXPECT_EQ(Manager::LoadAsyncBoost("t"), request);
    EXPECT_EQ(Manager::mLoadCount, loads);
    FinishLoading();
    ExpectBound(request->asset());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(References, WhatCannotBeBoundIsReportedAndTheTemplateStillArrives) {
    AddTemplate("missing",
                Entry("MeshRenderer", "Material", "none") + "," + Entry("MeshFilter", "MeshFilter", "model"));
    AddTemplate("wrong", Entry("MeshFilter", "Material", "skin"));
    content.Start();
    const RequestPtr missing = Manager::LoadAsync("missing");
    const RequestPtr wrong = Manager::LoadAsync("wrong");
    FinishLoading();
    EXPECT_TRUE(missing->data().As<GameObject>()->RequireComponent<MeshFilter>().sharedMesh);
    // The request delivers the template although its entry does not fit the component, but the
    // manager does not keep it under its name.
    EXPECT_TRUE(wrong->asset() && !Manager::GetAsset("wrong"));
    EXPECT_THAT(log.TakeErrors(), testing::AllOf(Contains("PrefabRef missing: bad asset " + kMaterials + "none"),
                                                 Contains(StartsWith("PrefabRef error : "))));
}

TEST_F(References, NoRequestWaitsForItself) {
    // One template names itself and two name each other. If a request waited for everything it
    // names, none of them would ever finish. Only "a" is asked for below; "b" comes in through its
    // entry.
    AddTemplate("self", Entry("MeshFilter", "Texture", "self"));
    AddTemplate("a", Entry("MeshFilter", "Texture", "b"));
    AddTemplate("b", Entry("MeshFilter", "Texture", "a"));
    content.Asset("bare", R"({"type": "MaterialRef"})").Start();
    for (const char* name : {"self", "a", "bare"}) Manager::CacheAsync(name);
    FinishLoading();
    EXPECT_TRUE(Manager::GetAsset("self") && Manager::GetAsset("a") && Manager::GetAsset("b"));
    EXPECT_THAT(log.TakeErrors(), Contains("bad MaterialRef.mMaterial : bare "));
}

TEST_F(References, MeshRecordsGiveTheirMesh) {
    content.Asset("ref", R"({"type": "MeshRef", "mMesh": "mesh"})").Template(kMeshes + "empty", "{}").Start();
    EXPECT_TRUE(Manager::Load<Mesh>("ref"));
    // A template in the mesh folder stands for the mesh inside it, so one without a mesh loads as
    // null and is reported.
    EXPECT_FALSE(Manager::Load(kMeshes + "empty"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Asset error : Commit Verify null " + kMeshes + "empty"));
}

TEST_F(References, WaitsFinishFasterWhenManyAreLeft) {
    for (int i = 0; i < 30; ++i) AddTemplate(std::to_string(i), Entry("MeshFilter", "Texture", "texture"));
    content.Start();
    // With the texture already there, the requests have nothing left to load and the counts below
    // show only how fast waits are finished.
    Manager::Cache("texture");
    GameGlobal::IsAppStarted = true;
    for (int i = 0; i < 30; ++i) Manager::LoadAsyncBoost(std::to_string(i));
    // Five requests finish in a frame while 30 or 25 are left, but only two once 20 are left.
    for (const int left : {25, 20, 18}) {
        RunFrames();
        EXPECT_EQ(Manager::RequestCount(), left);
    }
}

}  // namespace
}  // namespace veldrane::test
