#include "platform/render/gpu/PixelMakers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace veldrane::test {
namespace {

using namespace std::chrono_literals;

constexpr Color32 kRed{255, 0, 0}, kBlue{0, 0, 255};

// Pictures whose making is held until the gate opens, or for three seconds, as a large picture's inflating would be.
// Shared with the threads, which may still be making when a test has failed.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    int inside = 0;
    bool open = false;

    // Until the condition holds or the time is up; whether it held.
    template <class Condition>
    bool WaitFor(Condition condition) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, 3s, [&] { return condition(*this); });
    }
    void Change(const std::function<void(Gate&)>& change) {
        {
            const std::lock_guard guard(lock);
            change(*this);
        }
        changed.notify_all();
    }
    std::function<Image()> Held(Color32 color) {
        return [this, color] {
            Change([](Gate& gate) { ++gate.inside; });
            WaitFor([](const Gate& gate) { return gate.open; });
            return Image(1, 1, color);
        };
    }
};

TEST(PixelMakers, MakeSeveralPicturesAtOnceEachMultipliedByItsAlpha) {
    for (const unsigned cores : {0U, 1U, 2U}) EXPECT_GE(PixelMakers::ThreadsFor(cores), 2) << cores;

    const auto gate = std::make_shared<Gate>();
    PixelMakers makers(2);
    // Each is made only once the other has begun: one thread would make the first wait its three seconds.
    bool sawTheOther[2] = {};
    std::shared_ptr<PreparedUpload> uploads[2];
    for (int which = 0; which < 2; ++which) {
        uploads[which] = std::make_shared<PreparedUpload>();
        makers.Post(uploads[which], [gate, &sawTheOther, which] {
            gate->Change([](Gate& g) { ++g.inside; });
            sawTheOther[which] = gate->WaitFor([](const Gate& g) { return g.inside == 2; });
            return Image(1, 1, Color32{255, 0, 0, 128});
        });
    }
    const auto broken = std::make_shared<PreparedUpload>();
    makers.Post(broken, []() -> Image { throw std::runtime_error("closed"); });

    for (const auto& upload : uploads) upload->WaitUntilMade();
    EXPECT_TRUE(sawTheOther[0] && sawTheOther[1]) << "the two pictures were made one after the other";
    EXPECT_EQ(uploads[1]->pixels.Pixel(0, 0), (Color32{128, 0, 0, 128}));
    broken->WaitUntilMade();
    EXPECT_EQ(broken->failure, "closed");
    EXPECT_TRUE(broken->pixels.IsEmpty());
}

// While every thread is busy with a large picture, one that is drawn now is made at once on the drawing thread; one
// already being made is left to its thread; one whose texture went away is never made.
TEST(PixelMakers, APictureDrawnNowWaitsOnlyForItself) {
    const auto gate = std::make_shared<Gate>();
    PixelMakers makers(2);
    const auto held = std::make_shared<PreparedUpload>(), alsoHeld = std::make_shared<PreparedUpload>();
    makers.Post(held, gate->Held(kBlue));
    makers.Post(alsoHeld, gate->Held(kBlue));
    ASSERT_TRUE(gate->WaitFor([](const Gate& g) { return g.inside == 2; }));

    // Its job still holds it, and so may anyone else.
    const auto gone = std::make_shared<PreparedUpload>();
    const auto goneReads = std::make_shared<std::atomic<int>>(0);
    makers.Post(gone, [goneReads] { return ++*goneReads, Image(1, 1); });
    gone->Abandon();
    const auto drawn = std::make_shared<PreparedUpload>();
    std::thread::id madeOn;
    makers.Post(drawn, [&madeOn] { return madeOn = std::this_thread::get_id(), Image(1, 1, kRed); });

    makers.MakeNow(drawn);
    EXPECT_TRUE(drawn->IsMade());
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_EQ(drawn->pixels.Pixel(0, 0), kRed);
    makers.MakeNow(held);
    EXPECT_FALSE(held->IsMade()) << "a picture being made was made a second time";

    gate->Change([](Gate& g) { g.open = true; });
    held->WaitUntilMade();
    EXPECT_EQ(held->pixels.Pixel(0, 0), kBlue);
    gone->WaitUntilMade();
    EXPECT_EQ(*goneReads, 0);
    EXPECT_TRUE(gone->pixels.IsEmpty());
}

}  // namespace
}  // namespace veldrane::test
