/*
 * Types out the label on the same object by raising its count of visible characters a little each
 * late update. Restart and Finish both record the label's text version, and a version that differs
 * from the recorded one is how a new text is noticed. Restart hides the text and starts the count,
 * OnLateUpdate advances it, and Finish shows everything and reports the end.
 */
#include "platform/widgets/text/Typewriter.h"

#include "platform/core/Time.h"
#include "platform/core/Unicode.h"
#include "platform/widgets/text/Label.h"

namespace veldrane {
namespace {

const RegisteredType<Typewriter> kTypewriterType;

}  // namespace

void Typewriter::Describe(Type<Typewriter>& type) {
    type.Base<Behaviour>()
        .Field("charactersPerSecond", &Typewriter::charactersPerSecond)
        .Field("onFinished", &Typewriter::onFinished);
}

bool Typewriter::HasNewText() const {
    const Label* label = GetComponent<Label>();
    return label && label->TextVersion() != mTextVersion;
}

// Also true for a text that was set after the last late update and has not been started yet.
bool Typewriter::IsTyping() const { return IsActiveAndEnabled() && (mTyping || HasNewText()); }

void Typewriter::Restart() {
    Label* label = GetComponent<Label>();
    if (!label || !IsActiveAndEnabled()) return;
    mTextVersion = label->TextVersion();
    mLength = static_cast<int>(ToUtf32(label->Text()).size());
    mTyped = 0;
    // An empty text has nothing to type, so the late update returns early and does not reach
    // Finish.
    mTyping = mLength > 0;
    label->SetVisibleCharacters(0);
}

void Typewriter::Finish() {
    Label* label = GetComponent<Label>();
    if (!label) return;
    // Read before the two lines below, which would make it false and lose the callback.
    const bool wasTyping = IsTyping();
    mTyping = false;
    mTextVersion = label->TextVersion();
    label->SetVisibleCharacters(Label::kAllCharacters);
    if (wasTyping) onFinished.Invoke();
}

void Typewriter::OnDisable() { Finish(); }

// Late, so that a text set during the frame is never seen whole first.
void Typewriter::OnLateUpdate() {
    if (HasNewText()) Restart();
    if (!mTyping) return;
    // Fractions add up across frames: at 20 per second, frames of 0.03 seconds give 0.6, then 1.2,
    // and the first character shows on the second.
    mTyped += Time::UnscaledDelta() * charactersPerSecond;
    if (charactersPerSecond <= 0 || mTyped >= mLength) return Finish();
    if (Label* label = GetComponent<Label>()) label->SetVisibleCharacters(FloorToInt(mTyped));
}

void Typewriter::Validate() const {
    GetGameObject().RequireComponent<Label>();
    onFinished.Validate();
}

}  // namespace veldrane
