/*
 * Checks triangle meshes once they are loaded and writes them out as the quads that the renderer's
 * vertex lists hold. `MeshRenderer::Fill` asks `MeshToDraw` for the mesh, by default that of a
 * `MeshFilter` found through `GetComponent`, and draws nothing without one.
 */
#include "platform/render/renderers/Mesh.h"

namespace veldrane {
namespace {

const RegisteredType<Mesh> kMeshType;
const RegisteredType<MeshFilter> kMeshFilterType;
const RegisteredType<MeshRenderer> kMeshRendererType;
const RegisteredType<SkinnedMeshRenderer> kSkinnedMeshRendererType;

}  // namespace

void Mesh::Describe(Type<Mesh>& type) {
    type.Base<Asset>()
        .Engine()
        .Field("vertices", &Mesh::vertices)
        .Field("uvs", &Mesh::uvs)
        .Field("triangles", &Mesh::triangles)
        .Field("isReadable", &Mesh::isReadable);
}

void Mesh::OnLoaded() {
    if (uvs.size() != vertices.size()) Fail("a mesh needs as many uvs as vertices");
    if (triangles.size() % 3 != 0) Fail("a mesh needs three indices for each triangle");
    // Called only for its bounds check. As there are as many uvs as vertices, an index that passes
    // is good for both lists.
    for (const int index : triangles) At(vertices, index);
}

void MeshFilter::Describe(Type<MeshFilter>& type) {
    type.Base<Component>().Engine().Field("sharedMesh", &MeshFilter::sharedMesh);
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) { type.Base<Renderer>().Engine(); }

const Mesh* MeshRenderer::MeshToDraw() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.Get() : nullptr;
}

void MeshRenderer::Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& /*views*/) {
    const Mesh* mesh = MeshToDraw();
    if (!mesh) return;
    const Picture picture = PictureOf(nullptr, nullptr);
    // The material's scroll is added to the mesh's own uvs before they are mapped into the
    // picture.
    const Vec2 offset = SharedMaterial() ? SharedMaterial()->mainTextureOffset : Vec2(0);
    const Color32 tint = Color32::From(Tint());
    item.texture = picture.texture;

    // A triangle is a quad with its last corner twice.
    for (size_t first = 0; first + 3 <= mesh->triangles.size(); first += 3) {
        // Indices 4, 5, 6 go out as 4, 5, 6, 6, and the quad's second half has no area.
        for (const size_t corner : {0, 1, 2, 2}) {
            const int index = mesh->triangles[first + corner];
            vertices.push_back({At(mesh->vertices, index), picture.UvAt(At(mesh->uvs, index) + offset), tint});
        }
    }
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>().Engine().Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
}

}  // namespace veldrane
