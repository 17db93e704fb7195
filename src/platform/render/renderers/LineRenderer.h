// Draws a ribbon through a list of points. The picture's x runs along it.
#pragma once

#include "platform/render/Atlas.h"
#include "platform/render/renderers/Renderer.h"

namespace veldrane {

class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);
    void Validate() const override { Atlas::CheckSprite(mAtlas.Get(), mSprite); }

    // Fewer than two points draw nothing.
    int PointCount() const { return static_cast<int>(mPoints.size()); }
    void SetPointCount(int count);
    // These throw when there is no such point.
    const Vec3& Point(int index) const { return At(mPoints, index); }
    void SetPoint(int index, const Vec3& point) { At(mPoints, index) = point; }

    // Otherwise the points and widths are in the object's own space.
    bool useWorldSpace = true;
    float startWidth = 0.02f;
    float endWidth = 0.02f;
    Color startColor;
    Color endColor;
    // The length after which the picture repeats; 0 stretches it over the whole line.
    float tileLength = 0;

protected:
    void Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) override;

    std::vector<Vec3> mPoints;

private:
    // A place along the ribbon.
    struct Rib {
        Vec3 center;
        // To its upper edge.
        Vec3 side;
        Color color;
        // In whole pictures.
        float along;
    };

    Vec3 NormalAt(size_t index) const;
    static void AddSegment(std::vector<Vertex>& vertices, const Rib& from, const Rib& to, const Picture& picture);

    AssetRef<Atlas> mAtlas;
    std::string mSprite;
};

// A line through the places where its object has lately been.
class TrailRenderer final : public LineRenderer {
public:
    static void Describe(Type<TrailRenderer>& type);

    void Clear();
    void OnLateUpdate() override;

    // How many seconds a point stays.
    float time = 0.3f;

private:
    std::vector<double> mBirthTimes;
};

}  // namespace veldrane
