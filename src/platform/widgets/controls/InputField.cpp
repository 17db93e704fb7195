/*
 * Edits a UTF-8 value at a byte caret and mirrors it in a label. Being selected or pressed starts
 * editing, which turns ticking on; OnUpdate then applies typed text and keys. Insertions,
 * deletions and SetValue all end in Replace, which moves the caret, redraws and runs onChange.
 * Show adds the caret or the default text to the label alone, so neither gets into the value.
 */
#include "platform/widgets/controls/InputField.h"

#include "platform/core/Unicode.h"
#include "platform/input/Input.h"
#include "platform/widgets/controls/EventCamera.h"
#include "platform/widgets/text/Label.h"

namespace veldrane {
namespace {

constexpr float kDefaultTextAlpha = 0.5f;
constexpr std::string_view kCaret = "|";

const RegisteredType<InputField> kInputFieldType;

// The bytes that the first characters of a text take up.
size_t BytesOf(std::string_view text, int characters) {
    std::string_view rest = text;
    // A count of zero or less takes nothing, which Insert relies on when the field is full.
    for (; characters > 0 && !rest.empty(); --characters) TakeCodePoint(rest);
    return text.size() - rest.size();
}

size_t CharacterBefore(std::string_view text, size_t offset) {
    // Bytes of the form 10xxxxxx continue a character. In "aé", of three bytes, the step back from
    // offset 3 passes one of them and stops at 1.
    const auto isContinuation = [](char byte) { return (byte & 0xC0) == 0x80; };
    while (offset > 0) {
        --offset;
        if (!isContinuation(text[offset])) break;
    }
    return offset;
}

size_t CharacterAfter(std::string_view text, size_t offset) { return offset + BytesOf(text.substr(offset), 1); }

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Base<Control>()
        .Field("label", &InputField::mLabel)
        .Field("value", &InputField::mValue)
        .Field("defaultText", &InputField::mDefaultText)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onChange", &InputField::onChange)
        .Field("onSubmit", &InputField::onSubmit);
}

void InputField::SetValue(std::string_view value) {
    std::string valid = ToValidUtf8(value);
    // The limit counts code points, not bytes: 3 cuts the five bytes of "añbc" to the four of
    // "añb".
    if (characterLimit > 0) valid.resize(BytesOf(valid, characterLimit));
    if (valid != mValue) Replace(0, mValue.size(), valid);
}

void InputField::SetDefaultText(std::string_view text) {
    mDefaultText = text;
    Show();
}

Label* InputField::GetLabel() const { return mLabel.Get(); }

void InputField::SetInteractable(bool interactable) {
    Control::SetInteractable(interactable);
    if (!interactable) SetEditing(false);
}

void InputField::OnCreate() { SetEditing(false); }

void InputField::OnDisable() { SetEditing(false); }

void InputField::OnSelect(bool selected) { SetEditing(selected && TakesInput()); }

// Also for a field that has stayed selected since it was last switched off.
void InputField::OnPress(bool pressed) {
    if (pressed && !mEditing) OnSelect(true);
}

void InputField::OnSubmit() {
    if (!mEditing) return;
    // The selection is given up before the callbacks run, so one that selects another field is not
    // undone.
    EventCamera::Select(nullptr);
    onSubmit.Invoke();
}

void InputField::Validate() const {
    if (!mLabel) Fail("an input field needs a label");
    onChange.Validate();
    onSubmit.Validate();
}

void InputField::SetEditing(bool editing) {
    mEditing = editing;
    mCaret = mValue.size();
    SetTicking(editing);
    Show();
}

void InputField::OnUpdate() {
    // The value can also be set as a described field, which does not move the caret.
    mCaret = std::min(mCaret, mValue.size());
    // Text goes in before the keys, so a backspace of the same frame removes the last character
    // typed.
    if (!Input::TypedText().empty()) Insert(Input::TypedText());
    HandleEditingKeys();
}

void InputField::HandleEditingKeys() {
    if (Input::KeyTyped(Key::Backspace) && mCaret > 0) Replace(CharacterBefore(mValue, mCaret), mCaret, {});
    if (Input::KeyTyped(Key::Delete) && mCaret < mValue.size()) Replace(mCaret, CharacterAfter(mValue, mCaret), {});

    const size_t oldCaret = mCaret;
    if (Input::KeyTyped(Key::Left)) mCaret = CharacterBefore(mValue, mCaret);
    if (Input::KeyTyped(Key::Right)) mCaret = CharacterAfter(mValue, mCaret);
    if (Input::KeyTyped(Key::Home)) mCaret = 0;
    if (Input::KeyTyped(Key::End)) mCaret = mValue.size();
    if (mCaret != oldCaret) Show();
}

void InputField::Insert(std::string_view text) {
    // With a limit of 5 and "Zoë" in the field there is room for 2, so "abc" goes in as "ab".
    if (characterLimit > 0)
        text = text.substr(0, BytesOf(text, characterLimit - static_cast<int>(ToUtf32(mValue).size())));
    if (!text.empty()) Replace(mCaret, mCaret, text);
}

void InputField::Replace(size_t from, size_t to, std::string_view text) {
    mValue.replace(from, to - from, text);
    mCaret = from + text.size();
    Show();
    // Last, when value, caret and label agree, so that a callback may correct the text with
    // SetValue.
    onChange.Invoke();
}

void InputField::Show() {
    if (!mLabel) return;
    const bool showsDefault = !mEditing && mValue.empty();
    // A stored alpha marks the label as faded, so showing the default text again does not fade it
    // twice: 0.8 becomes 0.4 and stays there until it is restored.
    if (showsDefault && !mTextAlpha) {
        mTextAlpha = mLabel->Alpha();
        mLabel->SetAlpha(*mTextAlpha * kDefaultTextAlpha);
    } else if (!showsDefault && mTextAlpha) {
        mLabel->SetAlpha(*mTextAlpha);
        mTextAlpha.reset();
    }

    std::string text = showsDefault ? mDefaultText : mValue;
    if (mEditing) text.insert(std::min(mCaret, text.size()), kCaret);
    mLabel->SetText(text);
}

}  // namespace veldrane
