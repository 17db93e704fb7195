/*
 * Rolls a label from 0 to a number by letting a tween call the text setter with each value in
 * between.
 */
#include "ui/animation/WdgtDigitalRoll.h"

#include "platform/core/Format.h"
#include "platform/widgets/text/Label.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtDigitalRoll> kWdgtDigitalRollType;

}  // namespace

void WdgtDigitalRoll::Describe(Type<WdgtDigitalRoll>& type) { type.Base<Behaviour>(); }

void WdgtDigitalRoll::ResetToBeginning(float num, float animationTime) {
    const std::string id = TwxExtension::IdOf(GetGameObject());
    Tweens::Kill(id);
    Tweens::FromTo(*this, &WdgtDigitalRoll::DOSetterRoll, 0.0f, num, animationTime).SetId(id);
}

void WdgtDigitalRoll::DOSetterRoll(float value) {
    // The pattern shows no digit for zero, so everything from 0 to just under 1 is written as "0"
    // here.
    GetGameObject().RequireComponent<Label>().SetText(FloorToInt(value) == 0 ? "0" : Format("{0:#,###}", value));
}

}  // namespace veldrane
