// The level editor's scene component: it sets the scene up, turns palette clicks and keys into brush changes, carries a
// level record into the editor and back out, and gives the scripts the library "BubbleCreator". One at a time.
#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "puzzle/level/EditBoardConditions.h"
#include "tools/editor/BubbleCreator.h"

#include <array>

struct lua_State;

namespace veldrane {

class BubbleWidget;
class InputField;

class BubbleCreatorScene final : public Behaviour {
public:
    static constexpr std::string_view libName = "BubbleCreator";
    // The toggle group of the start-colour slots.
    static constexpr int kStartColorGroup = 99;
    static constexpr int kStartColorCount = 5;
    static constexpr int kStarCount = 3;

    // One palette entry: the brush that its handler sets.
    struct PaletteEntry {
        std::string_view handler;
        int type;
        // kKeepColor leaves the brush's colour code as it is.
        int color;
    };
    static constexpr int kKeepColor = -1;

    static void Describe(Type<BubbleCreatorScene>& type);
    static void Register(lua_State* L);

    // The live editor scene, or null.
    static inline Ref<BubbleCreatorScene> main;

    // ---- What the scripts ask for ----

    // Edits level `number` (from 1) of the loaded package, or appends a new level when there is none.
    void LoadLevelDraw(int number);
    void PlayGame();
    void SaveLevel(int number);
    static void CopyLevel(int number);
    void CopyRandomLevel();
    void PasteLevel();
    // Whether the board, the start colours or the inputs differ from what was last loaded or saved. A pasted level
    // is not in the package, and a moves or star box that holds no whole number cannot have been saved: both count.
    bool HasUnsavedChanges();

    // ---- The brush ----

    // Sets the brush of the palette entry and shows it. Throws for a handler the palette lacks.
    void OnClickPalette(std::string_view handler);
    // The keys of the brush and the start colours; true when one of them went down this frame.
    bool OnBrushKeys();
    // What C, F, A, B, V and G do to a brush; false when the key does not apply to its type.
    static bool ApplyBrushKey(Key key, BubbleData::Bubble& brush);

    // ---- Levels ----

    void Init();
    // Edits `mLevel`.
    void LoadLevel();
    // The editor's state as a level record. Throws when an input does not hold a whole number.
    BubbleData::LEVEL ConvertToLevel(bool randomColors);
    void OnClickNewLevel(int number);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // ---- Set in the scene ----

    Ref<GameObject> bubbleControl;
    Ref<GameObject> drawControl;
    Ref<GameObject> colorControl;
    Ref<GameObject> ghostControl;
    Ref<GameObject> spikeControl;
    Ref<GameObject> bossControl;
    Ref<GameObject> startColorControl;
    Ref<GameObject> starGainControl;

    // ---- State ----

    BubbleCreator mCreator;
    Ref<BubbleWidget> mCurrentBubble;
    EditBoardConditions conditions;
    std::optional<BubbleData::LEVEL> mLevel;
    Ref<InputField> mRemainValue;
    std::array<Ref<InputField>, kStarCount> mStarGain;
    std::array<Ref<GameObject>, kStartColorCount> mClickStartColor;
    bool mIsUpdateMouseEvent = false;
    // The level record, as text, that the editor's state gave when the level was last loaded or saved; none after
    // a paste.
    std::optional<std::string> mSavedState;
    // A level was laid out before the board was fitted to the screen, and waits for it.
    bool mIsAwaitingFit = false;
    // The designer's brush outlives the level and the scene: a test leaves the editor and comes back to it.
    static inline BubbleData::Bubble chosenBrush{};

private:
    void WirePalette();
    void ShowBrush();
    void ShowStartColor(size_t slot);
    // The board is fitted to the screen when its sticker first measures it, at the scene's first frame; a level
    // edited before then is laid out again once it is fitted.
    void LayOutAgainOnceFitted();
    // Whether a box has the keys, which are then not the editor's.
    static bool IsTyping();
};

}  // namespace veldrane
