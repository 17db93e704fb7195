// Emits, moves and draws particles. It is its own renderer. Lengths are in its object's space, so scaling the object
// scales the effect; times are scaled seconds and angles degrees.
#pragma once

#include "platform/core/Random.h"
#include "platform/render/Atlas.h"
#include "platform/render/animation/Curve.h"
#include "platform/render/renderers/Mesh.h"

namespace veldrane {

enum class EmitterShape { Point, Circle, Ring, Box };
void Describe(EnumType<EmitterShape>& type);

struct ParticleBurst {
    static void Describe(Type<ParticleBurst>& type);

    float time = 0;
    int count = 0;
};

class ParticleSystem final : public Renderer {
public:
    static void Describe(Type<ParticleSystem>& type);
    void Validate() const override;

    // These three act on the systems of its children too.
    // Starts emitting from the beginning, unless it is emitting already.
    void Play();
    // Ends the emission; the particles live out their lives.
    void Stop();
    void Clear();

    bool IsPlaying() const { return mEmitting || !mParticles.empty(); }
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    // When it emits.
    bool playOnEnable = true;
    bool loop = false;
    float duration = 1;
    float delay = 0;
    float rate = 0;
    // Particles for each unit that the object moves.
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;

    // Where, and which way. From a circle or a ring, particles fly outwards.
    EmitterShape shape = EmitterShape::Point;
    float radius = 0;
    Vec2 box{0};
    // 0 is to the right and 90 up; they leave within half the spread to either side.
    float direction = 90;
    float spread = 360;
    // Whether they stay behind when the object moves.
    bool worldSpace = false;

    // How each starts. The size is its width; its height follows from the picture.
    FloatRange lifetime{1};
    FloatRange speed;
    FloatRange size{0.05f};
    FloatRange rotation;
    FloatRange spin;
    Color startColor;
    // When given, each particle also takes one of these at random.
    std::vector<Color> colors;

    // How it goes on. The curves run from birth (0) to death (1).
    // Downwards, on the screen.
    float gravity = 0;
    // The rate at which speed decays: it falls by e in 1 / drag seconds.
    float drag = 0;
    Curve sizeOverLife;
    Curve alphaOverLife;
    Gradient colorOverLife;
    // Turns the picture's top the way it flies, and makes it longer by `stretch` seconds of its flight.
    bool alignToVelocity = false;
    float stretch = 0;
    // Turns a second that it makes about its own x axis, as confetti does.
    FloatRange tumble;

    // Each particle takes one of the sprites at random, or, with `animateSprites`, runs through them all.
    // With none it shows the material's picture.
    AssetRef<Atlas> atlas;
    std::vector<std::string> sprites;
    bool animateSprites = false;

    // Held for reference records; particles are always flat pictures from the shapes above.
    AssetRef<Mesh> mesh;
    AssetRef<Mesh> shapeMesh;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, spin, tumble;
        Color color;
        uint32_t sprite;
    };

    static void ForFamily(Transform& root, void (ParticleSystem::*action)());
    void PlayAlone();
    void StopAlone() { mEmitting = false; }
    void ClearAlone() { mParticles.clear(); }

    void Move(float seconds);
    void Emit(float seconds);
    int CountBursts(float from, float to) const;
    int ParticleLimit() const;
    // `toWorld` is the object's matrix for particles left behind in the world, else null; `unit` is UnitLength().
    void Spawn(Vec2 origin, const Mat4* toWorld, float unit);
    float Pick(const FloatRange& range) { return mRandom.Range(range.low, range.high); }
    float UnitLength() const;
    bool HasQuads() const override { return !mParticles.empty(); }
    void Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) override;

    Vec2 UpOf(const Particle& particle) const;
    size_t PictureIndexOf(const Particle& particle) const;
    void FindPictures();

    std::vector<Particle> mParticles;
    std::vector<Picture> mPictures;
    // The size of each picture, in pixels.
    std::vector<Vec2> mPictureSizes;
    // Where each of `sprites` was last found in its atlas's list.
    std::vector<size_t> mSpritePlaces;
    RandomStream mRandom;
    bool mEmitting = false;
    float mTime = 0;
    float mOwed = 0;
    std::optional<Vec2> mLastPosition;
};

}  // namespace veldrane
