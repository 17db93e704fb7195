/*
 * Runs a particle effect from birth to drawing. While the system ticks, each late update ages and
 * moves the live particles, then emits new ones, and stops the ticking once emission has ended and
 * the list is empty; PlayAlone starts it again. Emission keeps a clock that begins at minus the
 * delay and a fraction of a particle still owed, both carried from frame to frame. Fill later
 * turns the same list into quads, in world space or the object's space according to where Spawn
 * put the particles.
 */
#include "platform/render/renderers/ParticleSystem.h"

#include "platform/core/Time.h"

namespace veldrane {
namespace {

constexpr int kMostParticles = 10'000;
constexpr float kShortestDuration = 0.01f;

const RegisteredType<ParticleSystem> kParticleSystemType;

Vec2 Heading(float degrees) { return {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)}; }

}  // namespace

void Describe(EnumType<EmitterShape>& type) {
    type.Value("Point", EmitterShape::Point)
        .Value("Circle", EmitterShape::Circle)
        .Value("Ring", EmitterShape::Ring)
        .Value("Box", EmitterShape::Box);
}

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Renderer>()
        .Engine()
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("delay", &ParticleSystem::delay)
        .Field("rate", &ParticleSystem::rate)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("box", &ParticleSystem::box)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("size", &ParticleSystem::size)
        .Field("rotation", &ParticleSystem::rotation)
        .Field("spin", &ParticleSystem::spin)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colors", &ParticleSystem::colors)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("alphaOverLife", &ParticleSystem::alphaOverLife)
        .Field("colorOverLife", &ParticleSystem::colorOverLife)
        .Field("alignToVelocity", &ParticleSystem::alignToVelocity)
        .Field("stretch", &ParticleSystem::stretch)
        .Field("tumble", &ParticleSystem::tumble)
        .Field("atlas", &ParticleSystem::atlas)
        .Field("sprites", &ParticleSystem::sprites)
        .Field("animateSprites", &ParticleSystem::animateSprites)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("shapeMesh", &ParticleSystem::shapeMesh);
}

void ParticleSystem::Play() { ForFamily(GetTransform(), &ParticleSystem::PlayAlone); }
void ParticleSystem::Stop() { ForFamily(GetTransform(), &ParticleSystem::StopAlone); }
void ParticleSystem::Clear() { ForFamily(GetTransform(), &ParticleSystem::ClearAlone); }

// Visits the object and then all its descendants, depth first. A system that is inactive is
// reached too, but PlayAlone turns it away.
void ParticleSystem::ForFamily(Transform& root, void (ParticleSystem::*action)()) {
    for (Component* component : root.GetGameObject().Components()) {
        if (ParticleSystem* system = component->As<ParticleSystem>()) (system->*action)();
    }
    for (Transform* child : root.Children()) ForFamily(*child, action);
}

void ParticleSystem::PlayAlone() {
    if (mEmitting || !IsActiveAndEnabled()) return;
    mEmitting = true;
    // The clock starts below zero and Emit produces nothing until it has passed zero. With a delay
    // of 0.5 it starts at -0.5.
    mTime = -delay;
    mOwed = 0;
    // Forgotten so that a move made while it was not emitting leaves no trail when
    // rateOverDistance is set.
    mLastPosition.reset();
    SetTicking(true);
}

// Seeded by instance, so that systems with equal settings do not all throw the same particles.
void ParticleSystem::OnCreate() { mRandom = RandomStream(InstanceId()); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) PlayAlone();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    StopAlone();
    ClearAlone();
}

void ParticleSystem::OnLateUpdate() {
    // Moving comes before emitting, so a new particle is first drawn where it was born, at age 0.
    Move(Time::Delta());
    if (mEmitting) Emit(Time::Delta());
    if (!IsPlaying()) SetTicking(false);
}

// Particles left behind in the world are measured in its units, the others in the object's.
float ParticleSystem::UnitLength() const { return worldSpace ? glm::length(Vec3(GetTransform().WorldMatrix()[0])) : 1; }

void ParticleSystem::Move(float seconds) {
    const Vec3 down(0, -1, 0);
    // Gravity pulls down the screen however the object is turned: for particles in its own space
    // the downward direction is first turned into that space.
    const Vec2 pull = gravity == 0 ? Vec2(0)
                                   : Vec2(worldSpace ? down : GetTransform().InverseTransformDirection(down)) *
                                         (gravity * UnitLength() * seconds);
    // Exponential decay does not depend on the frame rate: with a drag of 2, one step of 0.5 s
    // keeps about 0.37 of the speed, and so do two steps of 0.25 s.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : mParticles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept + pull;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Written as a negation so that a particle whose age or lifetime is NaN is dropped too,
    // instead of living for ever.
    std::erase_if(mParticles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
}

void ParticleSystem::Emit(float seconds) {
    // Kept above zero because the looping clock is divided by it below.
    const float period = std::max(kShortestDuration, duration);
    const float from = mTime;
    mTime += seconds;
    const Vec2 position = GetTransform().Position();
    // In the first frame after a start there is no last position; the present one stands in and
    // the distance is zero. This runs during the delay as well, so movement made then is not owed
    // for later.
    const Vec2 lastPosition = std::exchange(mLastPosition, position).value_or(position);
    if (mTime <= 0) return;

    int burst = CountBursts(from, mTime);
    // Only the part of the frame inside the emission counts. At a rate of 20 and a duration of 1,
    // a frame from 0.98 to 1.03 owes 0.4 particles without looping, and 1 with it.
    mOwed += rate * ((loop ? mTime : std::min(mTime, period)) - std::max(from, 0.0f));
    if (rateOverDistance > 0) {
        // The object lies at the origin of its own space, so the length of its last position there
        // is the distance it moved, in its own units.
        mOwed += rateOverDistance * glm::length(Vec2(GetTransform().InverseTransformPoint(Vec3(lastPosition, 0))));
    }
    if (mTime >= period && loop) {
        // The clock wraps and the start of the new round is searched for bursts: 1.03 becomes
        // 0.03, and a burst at time 0 fires again in this same frame.
        mTime = std::fmod(mTime, period);
        burst += CountBursts(0, mTime);
    } else if (mTime >= period) {
        mEmitting = false;
    }

    const int steady = std::clamp(TruncateTo(mOwed), 0, kMostParticles);
    // The fraction waits for a later frame: of 2.7 owed, 2 leave now and 0.7 stays. Anything
    // beyond the cap is forgotten, not paid back later.
    mOwed = Clamp01(mOwed - steady);
    // Room for the frame's particles at once, so that a burst does not grow the list one particle at a time.
    const auto limit = static_cast<size_t>(ParticleLimit());
    const size_t wanted = std::min(mParticles.size() + steady + burst, limit);
    // Growing at least twofold, up to the limit, spares a steady stream a reallocation each frame.
    // With a capacity of 64 and 65 wanted it reserves 128, or 100 if that is the limit.
    if (wanted > mParticles.capacity())
        mParticles.reserve(std::max(wanted, std::min(mParticles.capacity() * 2, limit)));
    if (steady + burst == 0) return;
    // The object's pose is the same for all of them.
    const Mat4* const toWorld = worldSpace ? &GetTransform().WorldMatrix() : nullptr;
    const float unit = UnitLength();
    // Spread along the frame's path, so that a fast object leaves an even trail.
    for (int i = 0; i < steady; ++i) Spawn(glm::mix(lastPosition, position, (i + 1.0f) / steady), toWorld, unit);
    // Bursts all leave from the present position. They come after the steady ones, so they are the
    // first to be cut when the limit is reached.
    for (int i = 0; i < burst; ++i) Spawn(position, toWorld, unit);
}

int ParticleSystem::ParticleLimit() const { return std::clamp(maxParticles, 0, kMostParticles); }

int ParticleSystem::CountBursts(float from, float to) const {
    int count = 0;
    for (const ParticleBurst& burst : bursts) {
        // The start is included and the end is not, so a burst that falls exactly between two
        // frames fires once, in the later one. The clamp ignores negative counts and keeps the sum
        // within kMostParticles, so it cannot overflow.
        if (burst.time >= from && burst.time < to) count += std::clamp(burst.count, 0, kMostParticles - count);
    }
    return count;
}

// In the object's space `origin` is not used, since positions are then relative to the object. A
// full system drops the new particle and leaves the old ones alone.
void ParticleSystem::Spawn(Vec2 origin, const Mat4* toWorld, float unit) {
    if (ParticleCount() >= ParticleLimit()) return;
    // One heading serves both the place on a circle or ring and the velocity, which is what makes
    // them fly outwards. A direction of 90 with a spread of 90 gives angles from 45 to 135.
    const Vec2 heading = Heading(direction + Pick({-spread / 2, spread / 2}));
    Vec2 position(0);
    if (shape == EmitterShape::Ring) position = heading * radius;
    // The root spreads them evenly over the area.
    if (shape == EmitterShape::Circle) position = heading * radius * std::sqrt(Pick({0, 1}));
    if (shape == EmitterShape::Box) position = box * Vec2{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
    Vec2 velocity = heading * Pick(speed);
    if (toWorld) {
        // The zero w leaves out the matrix's translation, so only rotation and scale apply. The
        // place comes from `origin`, which may lie anywhere along the frame's path.
        position = origin + Vec2(*toWorld * Vec4(position, 0, 0));
        velocity = *toWorld * Vec4(velocity, 0, 0);
    }

    // The unit is multiplied into the size at birth, so later scaling of the object does not
    // resize particles left in the world. The sprite is a raw random number, reduced to an index
    // only when drawn, so the number of pictures may change meanwhile.
    mParticles.push_back({
        .position = position,
        .velocity = velocity,
        .age = 0,
        .lifetime = Pick(lifetime),
        .size = Pick(size) * unit,
        .rotation = Pick(rotation),
        .spin = Pick(spin),
        .tumble = Pick(tumble),
        .color = colors.empty() ? startColor : startColor * colors[mRandom.Next() % colors.size()],
        .sprite = mRandom.Next(),
    });
}

Vec2 ParticleSystem::UpOf(const Particle& particle) const {
    const Vec2 flight = alignToVelocity ? Normalized(particle.velocity) : Vec2(0);
    // A particle at rest has no flight direction and falls back to its rotation. The 90 makes a
    // rotation of 0 point up.
    return flight != Vec2(0) ? flight : Heading(particle.rotation + 90);
}

// Needs at least one picture, which Fill checks first. When animated, a particle halfway through
// its life shows index 2 of 4; the minimum holds the last picture should the ratio reach 1.
size_t ParticleSystem::PictureIndexOf(const Particle& particle) const {
    const size_t count = mPictures.size();
    if (!animateSprites) return particle.sprite % count;
    return std::min(TruncateTo<size_t>(particle.age / particle.lifetime * count), count - 1);
}

void ParticleSystem::FindPictures() {
    mPictures.clear();
    mPictureSizes.clear();
    // New places start at the largest index, meaning none known yet, while those found in earlier
    // frames stay as hints for Find.
    mSpritePlaces.resize(sprites.size(), std::numeric_limits<size_t>::max());
    Atlas* const sheet = atlas.Get();
    for (size_t i = 0; i < sprites.size() && sheet; ++i) {
        if (const AtlasSprite* sprite = sheet->Find(sprites[i], mSpritePlaces[i]))
            mPictures.push_back(PictureOf(sheet, sprite));
    }
    // The material's picture serves only when no sprites are named. If names are given but none is
    // found, the list stays empty and Fill draws nothing.
    if (sprites.empty()) mPictures.push_back(PictureOf(nullptr, nullptr));
    for (const Picture& picture : mPictures) mPictureSizes.push_back(picture.Size());
}

void ParticleSystem::Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) {
    if (mParticles.empty()) return;
    FindPictures();
    if (mPictures.empty()) return;
    // One texture does for the whole item, because all its sprites come from the same atlas.
    item.texture = mPictures.front().texture;
    // These particles already hold world positions, so the object's matrix must not be applied
    // again; only its depth is kept. It has to be replaced before Aim, which works in the item's
    // space.
    if (worldSpace) {
        const float depth = item.toWorld[3].z;
        item.toWorld = Mat4(1);
        item.toWorld[3].z = depth;
    }
    views.Aim(item);

    const Color tint = Tint();
    // Most particles live about as long as the one before them, so each curve's search starts where the last ended.
    size_t sizeHint = 0, alphaHint = 0, colorHint = 0;
    const size_t first = vertices.size();
    // Makes room for every particle up front. `quad` advances only past those written, so skipped
    // ones leave no gaps, and the unused tail is cut off after the loop.
    vertices.resize(first + mParticles.size() * 4);
    Vertex* quad = vertices.data() + first;
    for (const Particle& particle : mParticles) {
        const float life = particle.age / particle.lifetime;
        const size_t pictureIndex = PictureIndexOf(particle);
        const Picture& picture = mPictures[pictureIndex];
        const Vec2 pictureSize = mPictureSizes[pictureIndex];
        const float width = particle.size * sizeOverLife.Evaluate(life, 1, sizeHint);
        // A picture of 64 by 32 pixels at a width of 0.1 gets a height of 0.05.
        float height = width * pictureSize.y / pictureSize.x;
        if (stretch != 0) height += stretch * glm::length(particle.velocity);
        // Past a quarter turn the cosine is negative, which turns the picture over. At one turn a
        // second the height is zero after 0.25 s and fully inverted after 0.5 s.
        if (particle.tumble != 0) height *= std::cos(2 * kPi * particle.tumble * particle.age);
        // Whichever way it turns, its corners lie within half its width and height of its middle on each axis.
        const float reach = (std::abs(width) + std::abs(height)) / 2;
        if (views.Misses(particle.position, Vec2(reach))) continue;
        Color shade = particle.color * colorOverLife.Evaluate(life, colorHint) * tint;
        shade.a *= alphaOverLife.Evaluate(life, 1, alphaHint);

        const Vec2 up = UpOf(particle);
        // The right vector is `up` turned a quarter clockwise: (0, 1) gives (1, 0).
        WriteQuad(quad, Vec3(particle.position, 0), Vec3(up.y, -up.x, 0) * (width / 2), Vec3(up, 0) * (height / 2),
                  picture.uv, Color32::From(shade));
        quad += 4;
    }
    vertices.resize(static_cast<size_t>(quad - vertices.data()));
}

void ParticleSystem::Validate() const {
    for (const std::string& name : sprites) Atlas::CheckSprite(atlas.Get(), name);
}

}  // namespace veldrane
