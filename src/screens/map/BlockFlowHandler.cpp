/*
 * Turns the distance between two marker objects into a whole width and height in the handler's own
 * space. The measuring runs as the sticker's callback; until then both sizes keep their default of
 * 2. Each request for a point draws a new x from the stored width and no longer needs the markers.
 */
#include "screens/map/BlockFlowHandler.h"

#include "platform/core/Random.h"
#include "ui/stickers/StretchedSticker.h"

#include <cmath>

namespace veldrane {
namespace {

const RegisteredType<BlockFlowHandler> kBlockFlowHandlerType;

// Rounded up, then made positive. A value that is no number measures nothing.
int MeasuredSpan(float from, float to) {
    // The order of the ends matters for fractions: a span of 7.3 becomes 8, but -7.3 is rounded up
    // to -7 and gives 7.
    const float span = std::ceil(to - from);
    if (!std::isfinite(span) || std::abs(span) > float(std::numeric_limits<int>::max())) return 0;
    return std::abs(static_cast<int>(span));
}

}  // namespace

void BlockFlowHandler::Describe(Type<BlockFlowHandler>& type) {
    type.Base<Behaviour>()
        .Field("bottomPosition", &BlockFlowHandler::bottomPosition)
        .Field("topPosition", &BlockFlowHandler::topPosition)
        .Field("Container", &BlockFlowHandler::Container);
}

void BlockFlowHandler::OnCreate() {
    mMain = this;
    mTrans = GetTransform();
    mSticker = StretchedSticker::Of(Container);
    if (StretchedSticker* sticker = mSticker.Get()) {
        sticker->AddOnAfterStretched(*this, [this] { DoSticker(); }, sticker->runOnlyOnce);
    }
}

// A newer handler may have taken the place already.
void BlockFlowHandler::OnDestroy() {
    if (mMain == this) mMain = nullptr;
}

void BlockFlowHandler::DoSticker() {
    if (!mSticker) mSticker = StretchedSticker::Of(Container);
    // With a reference missing, the earlier sizes stay and the markers are left as they are.
    if (!Container || !mSticker || !topPosition || !bottomPosition) return;
    const Transform& own = GetTransform();
    const Vec3 top = own.InverseTransformPoint(topPosition->GetTransform().Position());
    const Vec3 bottom = own.InverseTransformPoint(bottomPosition->GetTransform().Position());
    mRawWidth = MeasuredSpan(bottom.x, top.x);
    const int height = MeasuredSpan(bottom.y, top.y);
    // An odd height grows by one, 7 to 8, so that its half is a whole number.
    mRawHeight = height + height % 2;
    topPosition->SetActive(false);
    bottomPosition->SetActive(false);
}

float BlockFlowHandler::RandomX() const {
    // Integer division: a width of 7 draws from -3 to 3.
    const int half = mRawWidth / 2;
    return Random::Range(static_cast<float>(-half), static_cast<float>(half));
}

Vec2 BlockFlowHandler::GetTopPosition() const { return {RandomX(), -static_cast<float>(mRawHeight) / 2}; }

Vec2 BlockFlowHandler::GetBottomPosition() const { return {RandomX(), static_cast<float>(mRawHeight) / 2}; }

}  // namespace veldrane
