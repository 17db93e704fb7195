// Flat geometry as an asset, and the components that hold and draw it.
#pragma once

#include "platform/render/renderers/Renderer.h"

namespace veldrane {

class Mesh final : public Asset {
public:
    static void Describe(Type<Mesh>& type);
    void OnLoaded() override;

    std::vector<Vec3> vertices;
    // One for each vertex.
    std::vector<Vec2> uvs;
    // Three indices to a triangle.
    std::vector<int> triangles;
    bool isReadable = true;
};

class MeshFilter final : public Component {
public:
    static void Describe(Type<MeshFilter>& type);

    AssetRef<Mesh> sharedMesh;
};

// Draws the mesh of its object's MeshFilter with the material's picture.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

private:
    virtual const Mesh* MeshToDraw() const;
    void Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) override;
};

// Holds its mesh itself. There are no bones: it is drawn at rest.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    AssetRef<Mesh> sharedMesh;

private:
    const Mesh* MeshToDraw() const override { return sharedMesh.Get(); }
};

}  // namespace veldrane
