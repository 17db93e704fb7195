// A line of text that the player edits by keyboard while its object is selected, shown in a label.
#pragma once

#include "platform/widgets/controls/Control.h"

namespace veldrane {

class Label;

class InputField final : public Control {
public:
    static void Describe(Type<InputField>& type);

    const std::string& Value() const { return mValue; }
    // Cut to the character limit. A change runs onChange before this returns.
    void SetValue(std::string_view value);
    // Shown, fainter, while the value is empty. It is no part of the value.
    void SetDefaultText(std::string_view text);

    Label* GetLabel() const;
    // Selected, and taking the keys.
    bool IsEditing() const { return mEditing; }
    void SetInteractable(bool interactable) override;

    void OnCreate() override;
    void OnDisable() override;
    void OnFieldSet() override { Show(); }
    void OnUpdate() override;
    void OnSelect(bool selected) override;
    void OnPress(bool pressed) override;
    void OnSubmit() override;
    void Validate() const override;

    // 0 for none.
    int characterLimit = 0;
    CallbackList onChange;
    CallbackList onSubmit;

private:
    void SetEditing(bool editing);
    void Insert(std::string_view text);
    void HandleEditingKeys();
    void Replace(size_t from, size_t to, std::string_view text);
    void Show();

    Ref<Label> mLabel;
    std::string mValue;
    std::string mDefaultText;
    // The label's own, while the default text fades it.
    std::optional<float> mTextAlpha;
    bool mEditing = false;
    // A byte offset into the value.
    size_t mCaret = 0;
};

}  // namespace veldrane
