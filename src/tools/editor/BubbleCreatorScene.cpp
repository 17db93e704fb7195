/*
 * Ties the level editor's controls to a BubbleCreator board. Palette clicks and brush keys change
 * the brush, and the mouse and remaining keys go to the board. LoadLevel spreads the level held in
 * mLevel over the board, the conditions and the text boxes, and ConvertToLevel gathers those back
 * into a record for saving, copying and comparing. Scripts come in through the Lua functions at
 * the end, which find the running scene through the static `main`. Input is ignored until a level
 * has been loaded, and unsaved changes are found by comparing serialized text with the text kept
 * at the last load or save.
 */
#include "tools/editor/BubbleCreatorScene.h"

#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/scene/K2UIPrefs.h"
#include "luahost/ticks/ScriptComponents.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/EventCamera.h"
#include "platform/widgets/controls/EventListener.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/controls/Toggle.h"
#include "puzzle/board/CrossBoard.h"
#include "puzzle/level/BubbleGlobal.h"
#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleCreatorScene> kBubbleCreatorSceneType;

using Entry = BubbleCreatorScene::PaletteEntry;
// Marks palette entries that set the type and leave the colour code alone. After OnClickBlue the
// code is 2, and OnClickRocket then gives a rocket that still has code 2.
constexpr int kKeep = BubbleCreatorScene::kKeepColor;

// Every palette handler and the brush it sets.
constexpr Entry kPalette[] = {
    {"OnClickRed", BubbleType::Normal, 0},
    {"OnClickGreen", BubbleType::Normal, 1},
    {"OnClickBlue", BubbleType::Normal, 2},
    {"OnClickYellow", BubbleType::Normal, 3},
    {"OnClickPink", BubbleType::Normal, 4},
    {"OnClickOrange", BubbleType::Normal, 5},
    {"OnClickCyan", BubbleType::Normal, 6},
    {"OnClickRamdomColor", BubbleType::Normal, ColorCode::kRandom},
    {"OnClickFusion", BubbleType::Fusion, 0},
    {"OnClickRandomFusion", BubbleType::Fusion, ColorCode::kRandom},
    {"OnClickColorMine", BubbleType::ColorMine, 0},
    {"OnClickRainbow", BubbleType::BalloonRainbow, 0},
    {"OnClickBomb", BubbleType::BalloonBomb, 0},
    {"OnClickRocket", BubbleType::BalloonRocket, kKeep},
    {"OnClickWood", BubbleType::Wood, 0},
    {"OnClickGoldenkey", BubbleType::FruitPackItem, 0},
    {"OnClickWaterBomb", BubbleType::WaterBomb, 0},
    {"OnClickLeaves", BubbleType::Leaves, 0},
    {"OnClickSpike", BubbleType::Spike, 0},
    {"OnClickRope", BubbleType::Rope, 0},
    {"OnClickWaterballoon", BubbleType::Waterballoon, 0},
    {"OnClickColorBottle", BubbleType::ColorBottle, 0},
    {"OnClickIceCube", BubbleType::IceCube, 0},
    {"OnClickLightning", BubbleType::Lightning, 0},
    {"OnClickCopy", BubbleType::Copy, 0},
    {"OnClickGoldcoin", BubbleType::GoldCoin, 0},
    {"OnClickSpikeEnable", BubbleType::SpikeEnable, 0},
    {"OnClickSpikeDisable", BubbleType::SpikeDisable, 0},
    {"OnClickCloud", BubbleType::Cloud, 0},
    {"OnClickMorph", BubbleType::Morph, kKeep},
    {"OnClickWing", BubbleType::Wing, kKeep},
    {"OnClickGhostEnable", BubbleType::GhostEnable, kKeep},
    {"OnClickGhostDisable", BubbleType::GhostDisable, kKeep},
    {"OnClickSilverKey", BubbleType::JuiceCupItem, kKeep},
    {"OnClickRotary", BubbleType::RotaryWheel, 0},
    {"OnClickPinata", BubbleType::Pinata, 1},
    // Not the paint bubble's own type.
    {"OnClickPaint", 62, kKeep},
    {"OnClickBee", BubbleType::Bee, kKeep},
    {"OnClickLadybird", BubbleType::Ladybird, kKeep},
    {"OnClickBossCat", BubbleType::BlackCat, 0},
    {"OnClickBossDog", BubbleType::Dog, 0},
    {"OnClickBossWorm", BubbleType::Worm, 0},
    {"OnClickBossSparrow", BubbleType::Sparrow, 0},
    {"OnClickBossTree", BubbleType::Tree, 0},
    {"OnClickBossOwl", BubbleType::Owl, 0},
    {"OnClickBossFirefly", BubbleType::Glowworm, 0},
    {"OnClickBossSnake", BubbleType::Snake, 0},
    {"OnClickBossSpider", BubbleType::Spider, 0},
};

enum class Group { Color, Ghost, Spike, Boss };

// The controls of the scene, by group, and the handler that each answers. Handlers without one stay unwired.
struct PaletteControl {
    Group group;
    std::string_view object;
    // Must match a handler in kPalette exactly. The name is looked up at the click, not while
    // wiring, so a misspelt one throws from FindEntry when the control is first used.
    std::string_view handler;
};
constexpr PaletteControl kColorControls[] = {
    {Group::Color, "ClickRed", "OnClickRed"},         {Group::Color, "ClickGreen", "OnClickGreen"},
    {Group::Color, "ClickBlue", "OnClickBlue"},       {Group::Color, "ClickYellow", "OnClickYellow"},
    {Group::Color, "ClickPink", "OnClickPink"},       {Group::Color, "ClickOrange", "OnClickOrange"},
    {Group::Color, "ClickCyan", "OnClickCyan"},       {Group::Color, "ClickRandom", "OnClickRamdomColor"},
    {Group::Color, "ClickFusion", "OnClickFusion"},   {Group::Color, "ClickColorMine", "OnClickColorMine"},
    {Group::Color, "ClickRainbow", "OnClickRainbow"}, {Group::Color, "ClickBomb", "OnClickBomb"},
    {Group::Color, "ClickRocket", "OnClickRocket"},
};
// ClickBomb stands in the colour table too. Each table is searched under its own group object, so
// the two names lead to separate lookups, and both set the same brush.
constexpr PaletteControl kGhostControls[] = {
    {Group::Ghost, "ClickBomb", "OnClickBomb"},
    {Group::Ghost, "ClickWood", "OnClickWood"},
    {Group::Ghost, "ClickGoldkey", "OnClickGoldenkey"},
    {Group::Ghost, "ClickWaterBomb", "OnClickWaterBomb"},
    {Group::Ghost, "ClickLeaves", "OnClickLeaves"},
    {Group::Ghost, "ClickSpikePink", "OnClickSpike"},
    {Group::Ghost, "ClickRope", "OnClickRope"},
    {Group::Ghost, "ClickWaterballoon", "OnClickWaterballoon"},
    {Group::Ghost, "ClickColorBottle", "OnClickColorBottle"},
    {Group::Ghost, "ClickIceCube", "OnClickIceCube"},
    {Group::Ghost, "ClickLightning", "OnClickLightning"},
    {Group::Ghost, "ClickCopy", "OnClickCopy"},
    {Group::Ghost, "ClickGoldcoin", "OnClickGoldcoin"},
};
// Spikes and ghosts are offered here in their enabled form; the A key switches the brush to the
// disabled form and back.
constexpr PaletteControl kSpikeControls[] = {
    {Group::Spike, "ClickSpikeAwake", "OnClickSpikeEnable"},
    {Group::Spike, "ClickCloud", "OnClickCloud"},
    {Group::Spike, "ClickMorph", "OnClickMorph"},
    {Group::Spike, "ClickWing", "OnClickWing"},
    {Group::Spike, "ClickGhost", "OnClickGhostEnable"},
    {Group::Spike, "ClickSilverKey", "OnClickSilverKey"},
    {Group::Spike, "ClickRotary", "OnClickRotary"},
};
constexpr PaletteControl kBossControls[] = {
    {Group::Boss, "ClickBossCat", "OnClickBossCat"},         {Group::Boss, "ClickBossDog", "OnClickBossDog"},
    {Group::Boss, "ClickBossWorm", "OnClickBossWorm"},       {Group::Boss, "ClickBossSparrow", "OnClickBossSparrow"},
    {Group::Boss, "ClickBossTree", "OnClickBossTree"},       {Group::Boss, "ClickBossOwl", "OnClickBossOwl"},
    {Group::Boss, "ClickBossFirefly", "OnClickBossFirefly"}, {Group::Boss, "ClickBossSnake", "OnClickBossSnake"},
    {Group::Boss, "ClickBossSpider", "OnClickBossSpider"},
};

// Object names count from 1 and slots from 0: "ClickColor-1" is slot 0.
constexpr std::string_view kStartColorPrefix = "ClickColor-";
constexpr std::string_view kRemainInput = "RemainInput";
constexpr std::string_view kStarInputPrefix = "StarInput-";
// The modulus of the colour cycles, whose codes run from 0 to 6, as in the first seven palette
// entries.
constexpr int kColors = 7;
constexpr int kIceStates = 4;
constexpr int kWoodStates = 5;
// Two-colour codes read each digit as at most this.
constexpr int kDigitCap = 7;

// The brush keys, tested in this order; the first that went down acts.
constexpr Key kBrushKeys[] = {Key::C, Key::F, Key::A, Key::B, Key::V, Key::G, Key::T};

}  // namespace

// Changes the brush in place and returns true when it did, which tells the caller to redraw it. A
// key that means nothing for the brush's type returns false and leaves the brush as it was.
bool BubbleCreatorScene::ApplyBrushKey(Key key, BubbleData::Bubble& brush) {
    int& code = brush.c;
    int& type = brush.t;
    // A two-colour code holds one colour in each decimal digit: 23 splits into first 2 and second
    // 3. A code below 10 gives first 0, which means that there is no first colour yet.
    const int second = std::min(code % 10, kDigitCap);
    const int first = std::min(code / 10, kDigitCap);
    switch (key) {
        case Key::C:
            // Steps the second colour and keeps the first: 23 becomes 24, and 26 wraps to 20. A
            // plain bubble with a code below 10 falls through to the return of false, since the
            // palette picks its colour directly.
            if (type == BubbleType::Normal && code >= 10) {
                code = first * 10 + (second + 1) % kColors;
                return true;
            }
            if (type == BubbleType::Morph || type == BubbleType::ColorMine || type == BubbleType::GhostEnable ||
                type == BubbleType::GhostDisable || type == BubbleType::Wing) {
                code = (code + 1) % kColors;
                return true;
            }
            return false;
        case Key::F:
            // From code 3 the presses give 23, 43, 63, 13, 33, 53, 73 and then 23 again. Seven is
            // odd, so steps of two still reach each first digit from 1 to 7. The result is at
            // least 10, so C can then step the second colour.
            if (type != BubbleType::Normal) return false;
            // Each press moves the first colour two steps on: the ring digit is one above its colour.
            code = second + 10 * (((first + 1) % kColors) + 1);
            return true;
        case Key::A:
            if (type == BubbleType::GhostEnable || type == BubbleType::GhostDisable) {
                type = type == BubbleType::GhostEnable ? BubbleType::GhostDisable : BubbleType::GhostEnable;
                return true;
            }
            if (type == BubbleType::SpikeEnable || type == BubbleType::SpikeDisable) {
                type = type == BubbleType::SpikeEnable ? BubbleType::SpikeDisable : BubbleType::SpikeEnable;
                return true;
            }
            return false;
        case Key::B:
            // The earlier type is not remembered: a wood brush becomes a large balloon, and a
            // second press makes it a plain bubble, not wood. The colour code is kept throughout.
            type = type == BubbleType::LargeBalloon ? BubbleType::Normal : BubbleType::LargeBalloon;
            return true;
        case Key::V:
            if (type != BubbleType::IceCube) return false;
            // Runs through 0, 1, 2, 3 and back to 0.
            code = (code + 1) % kIceStates;
            return true;
        case Key::G:
            if (type != BubbleType::Wood) return false;
            code = (code + 1) % kWoodStates;
            return true;
        default: return false;
    }
}

namespace {

// The reference points into the constant table, so it stays valid for the whole run. An unknown
// name throws instead of falling back to some default brush.
const Entry& FindEntry(std::string_view handler) {
    const auto found = std::ranges::find(kPalette, handler, &Entry::handler);
    if (found == std::end(kPalette)) throw ClientException(Format("the palette has no handler {0}", handler));
    return *found;
}

// The whole text as a 32-bit decimal number, or a failure that names the box as the designer sees it.
int ReadNumber(const InputField& input, std::string_view box) {
    const std::optional<int> number = ParseNumber<int>(input.Value());
    if (!number) throw ClientException(Format("{0} holds \"{1}\", which is not a whole number", box, input.Value()));
    return *number;
}

std::string_view ColorSprite(int color) {
    // The cast turns a negative colour into a huge index, so the single comparison below catches
    // both ends. Colours outside the table, -1 among them, get its last name.
    const auto index = static_cast<size_t>(color);
    return index < BubbleSprite::mBubbleName.size() ? BubbleSprite::mBubbleName[index]
                                                    : BubbleSprite::mBubbleName.back();
}

// Null while no scene is up; the Lua functions test for that and then do nothing.
BubbleCreatorScene* Live() { return BubbleCreatorScene::main.Get(); }

// What a save would write of the level; the package numbers the levels itself.
std::string SavedText(const BubbleData::LEVEL& level) {
    return BubbleData::Json::Serialize({level}, JsonStyle::Compact);
}

}  // namespace

void BubbleCreatorScene::Describe(Type<BubbleCreatorScene>& type) {
    type.Base<Behaviour>()
        .Field("bubbleControl", &BubbleCreatorScene::bubbleControl)
        .Field("drawControl", &BubbleCreatorScene::drawControl)
        .Field("colorControl", &BubbleCreatorScene::colorControl)
        .Field("ghostControl", &BubbleCreatorScene::ghostControl)
        .Field("spikeControl", &BubbleCreatorScene::spikeControl)
        .Field("bossControl", &BubbleCreatorScene::bossControl)
        .Field("startColorControl", &BubbleCreatorScene::startColorControl)
        .Field("starGainControl", &BubbleCreatorScene::starGainControl);
}

// ---- Set-up ----

void BubbleCreatorScene::OnCreate() {
    // Lets the Lua functions reach this scene. A scene created later takes the place over.
    main = this;
    if (bubbleControl) mCurrentBubble = bubbleControl->GetComponent<BubbleWidget>();
    conditions = {};
    // Keeps OnUpdate idle until LoadLevel has put a level on the board.
    mIsUpdateMouseEvent = false;
    if (drawControl) mCreator.editCtrl = drawControl->GetComponent<CrossBoard>();
    if (mCreator.editCtrl) mCreator.editCtrl->mIsEditorBoard = true;
    mCreator.SetViewCamera();
    WirePalette();
}

// Finds each control by name under its group and attaches its click. A name that isn't found is
// skipped, so a scene laid out without some of the controls still starts.
void BubbleCreatorScene::WirePalette() {
    const Ref<BubbleCreatorScene> self(this);
    const auto wire = [&self](const Ref<GameObject>& group, std::span<const PaletteControl> controls) {
        for (const PaletteControl& control : controls) {
            GameObject* object = K2UIPrefs::GO_FindCall_X(group, control.object);
            if (!object) continue;
            // The click carries the handler's name, not a brush, and OnClickPalette looks the
            // brush up. The captured name is a view of a string literal, so it can't dangle. The
            // scene is held by reference and tested before use.
            EventListener::Get(*object).onClick = [self, handler = control.handler](GameObject&) {
                if (self) self->OnClickPalette(handler);
            };
        }
    };
    wire(colorControl, kColorControls);
    wire(ghostControl, kGhostControls);

    for (int slot = 0; slot < kStartColorCount; ++slot) {
        GameObject* object = K2UIPrefs::GO_FindCall_X(startColorControl, Format("{0}{1}", kStartColorPrefix, slot + 1));
        if (!object) continue;
        // Stores the slot on the object itself; OnBrushKeys reads it back from the active toggle
        // to learn which start colour the T key should change.
        GameMod::GameIndexComponent::CheckArg(*object).gameId = slot;
        mClickStartColor[static_cast<size_t>(slot)] = object;
    }

    wire(spikeControl, kSpikeControls);

    mRemainValue = K2UIPrefs::FindComponent<InputField>(starGainControl, kRemainInput);
    for (int star = 0; star < kStarCount; ++star) {
        mStarGain[static_cast<size_t>(star)] =
            K2UIPrefs::FindComponent<InputField>(starGainControl, Format("{0}{1}", kStarInputPrefix, star + 1));
    }

    wire(bossControl, kBossControls);
}

void BubbleCreatorScene::OnDestroy() {
    // Cleared only if it still points here: when the next scene is created before this one is
    // destroyed, `main` already belongs to the newer one and must stay.
    if (main.Get() == this) main = nullptr;
}

// ---- The brush ----

void BubbleCreatorScene::OnClickPalette(std::string_view handler) {
    // Looked up before the brush is touched, so an unknown handler throws with the brush
    // unchanged.
    const Entry& entry = FindEntry(handler);
    mCreator.currentBubble.t = entry.type;
    if (entry.color != kKeepColor) mCreator.currentBubble.c = entry.color;
    ShowBrush();
}

// Has to follow each change of the brush made by click or key. Besides redrawing the sample bubble
// it records the brush in chosenBrush, from which LoadLevel restores it; a change that skipped
// this would be lost at the next load.
void BubbleCreatorScene::ShowBrush() {
    chosenBrush = mCreator.currentBubble;
    if (mCurrentBubble) mCurrentBubble->SetData(mCreator.currentBubble, BubbleState::Stay, 0);
}

// Handles at most one key a frame, the first in the order of kBrushKeys. It returns true once one
// of them went down, even if that key had no effect on the brush, and the board then gets no input
// in that frame.
bool BubbleCreatorScene::OnBrushKeys() {
    const auto pressed = std::ranges::find_if(kBrushKeys, &Input::KeyDown);
    if (pressed == std::end(kBrushKeys)) return false;

    if (*pressed == Key::T) {
        const Toggle* active = Toggle::ActiveInGroup(kStartColorGroup);
        const GameMod::GameIndexComponent* index =
            active ? active->GetGameObject().GetComponent<GameMod::GameIndexComponent>() : nullptr;
        // With no active toggle, or one whose slot is outside the list, the key still counts as
        // used.
        if (!index || index->gameId < 0 || index->gameId >= static_cast<int>(conditions.fixedBubble.size())) {
            return true;
        }
        const auto slot = static_cast<size_t>(index->gameId);
        // Steps the start colour through 0 to 6: colour 6 goes back to 0.
        conditions.fixedBubble[slot] =
            static_cast<BubbleColor>((static_cast<int>(conditions.fixedBubble[slot]) + 1) % kColors);
        ShowStartColor(slot);
        return true;
    }
    if (ApplyBrushKey(*pressed, mCreator.currentBubble)) ShowBrush();
    return true;
}

void BubbleCreatorScene::ShowStartColor(size_t slot) {
    // The slot is checked against both lists, because the buttons and the colours are filled
    // independently and a button may not have been found.
    if (slot >= mClickStartColor.size() || slot >= conditions.fixedBubble.size() || !mClickStartColor[slot]) return;
    if (auto* sprite = mClickStartColor[slot]->GetComponentInChildren<SpriteWidget>()) {
        sprite->SetSpriteName(ColorSprite(static_cast<int>(conditions.fixedBubble[slot])));
    }
}

// True while the selected object is a text box in edit mode. Selection alone isn't enough, as a
// box can be selected without taking text.
bool BubbleCreatorScene::IsTyping() {
    const GameObject* selected = EventCamera::SelectedObject();
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsEditing();
}

void BubbleCreatorScene::OnUpdate() {
    // While a box is being typed in, neither brush nor board may see the keys; otherwise a
    // keystroke meant for the text would also change the level.
    if (!mIsUpdateMouseEvent || IsTyping()) return;
    if (!OnBrushKeys()) mCreator.OnBoardUpdate();
}

// ---- Levels ----

void BubbleCreatorScene::Init() {
    mCreator.Init();
    conditions.Init();
}

// Shows mLevel, which callers set first; without one nothing happens. The steps depend on their
// order: the board and conditions are reset, then filled, then the boxes are written, and only
// then is the saved state taken.
void BubbleCreatorScene::LoadLevel() {
    if (!mLevel) return;
    const BubbleData::LEVEL& level = *mLevel;
    mIsUpdateMouseEvent = true;
    mCreator.Init();
    mCreator.LoadLevel(level);
    // The board's Init has reset the brush to plain red, so the designer's choice is put back once
    // the level is laid out.
    mCreator.currentBubble = chosenBrush;

    conditions.Init();
    conditions.isSpinner = level.isSpinner;
    conditions.move = level.boardCondition.moveCount;
    // Leaves no colours from Init, so the list ends up holding just the level's own.
    conditions.color.clear();
    for (const int color : level.boardCondition.color) conditions.color.push_back(static_cast<BubbleColor>(color));
    // The spinner flag wins over the duck count: a record with the flag set and a count of 3 loads
    // as a spinner level with count 0. The count is read only when the flag is off.
    if (level.isSpinner) {
        conditions.clearType = EditClearType::Spinner;
        conditions.rubberDuckCount = 0;
    } else if (level.rubberDuckCount > 0) {
        conditions.clearType = EditClearType::CollectRubberDuck;
        conditions.rubberDuckCount = level.rubberDuckCount;
    } else {
        conditions.clearType = EditClearType::AllBurst;
        conditions.rubberDuckCount = 0;
    }
    if (mRemainValue) mRemainValue->SetValue(std::to_string(conditions.move));

    // The list gets exactly kStarCount entries whatever the record holds. Missing scores become 0,
    // and surplus ones are dropped by the min below.
    conditions.starCount.assign(kStarCount, 0);
    const std::vector<int>& stars = level.boardCondition.starScore;
    std::copy_n(stars.begin(), std::min<size_t>(kStarCount, stars.size()), conditions.starCount.begin());
    for (size_t star = 0; star < mStarGain.size(); ++star) {
        if (!mStarGain[star]) continue;
        const std::string text = std::to_string(conditions.starCount[star]);
        mStarGain[star]->SetDefaultText(text);
        mStarGain[star]->SetValue(text);
    }

    // Init has laid in the default start colours; the level's own replace as many as fit.
    const std::vector<int>& start = level.boardCondition.startColor;
    for (size_t slot = 0; slot < std::min<size_t>(kStartColorCount, start.size()); ++slot) {
        conditions.fixedBubble[slot] = static_cast<BubbleColor>(start[slot]);
    }
    // Redraws the slots that kept a default colour too, since their buttons may still show the
    // colours of the level before.
    for (size_t slot = 0; slot < kStartColorCount; ++slot) ShowStartColor(slot);
    ShowBrush();
    // Taken from the editor's own state rather than from mLevel, after board and boxes are filled.
    // What loading normalises, such as missing star scores turned to 0, is then on both sides of
    // the later comparison and doesn't pass for an edit.
    mSavedState = SavedText(ConvertToLevel(false));
    LayOutAgainOnceFitted();
}

void BubbleCreatorScene::LayOutAgainOnceFitted() {
    // One pending callback is enough. If a second level is loaded before the fit, the callback
    // already registered lays out whatever is on the board by then.
    if (mIsAwaitingFit || !mCreator.editCtrl) return;
    StretchedSticker* sticker = StretchedSticker::Of(mCreator.editCtrl->Container);
    // Once the sticker has started, the cell size used by LoadLevel was already the fitted one, so
    // no second layout is needed.
    if (!sticker || sticker->GetIsStarted()) return;
    // The board subscribed when it was made, before any level could be edited, so it is fitted by the time this runs.
    mIsAwaitingFit = true;
    sticker->AddOnAfterStretched(
        *this,
        [this] {
            mIsAwaitingFit = false;
            mCreator.LayOutAgain();
        },
        sticker->runOnlyOnce);
}

// Builds a fresh record from the board, the conditions and the boxes. The numbers read from the
// boxes are also stored in `conditions`, so even a caller that merely compares, such as
// HasUnsavedChanges, updates them. With randomColors, random plain bubbles get real colours in the
// record while the board keeps its random ones.
BubbleData::LEVEL BubbleCreatorScene::ConvertToLevel(bool randomColors) {
    // Every input is read before anything changes, so that a bad one changes nothing.
    const std::optional<int> move =
        mRemainValue ? std::optional(ReadNumber(*mRemainValue, "the box of the moves")) : std::nullopt;
    // An entry stays empty when its box was not found in the scene; that star then keeps the score
    // already in `conditions`.
    std::array<std::optional<int>, kStarCount> stars;
    for (size_t star = 0; star < mStarGain.size(); ++star) {
        if (mStarGain[star]) stars[star] = ReadNumber(*mStarGain[star], Format("the box of star {0}", star + 1));
    }

    BubbleData::LEVEL level;
    level.isSpinner = conditions.isSpinner;
    if (move) conditions.move = *move;
    if (move) level.boardCondition.moveCount = conditions.move;
    conditions.starCount.resize(kStarCount);
    for (size_t star = 0; star < stars.size(); ++star) {
        if (stars[star]) conditions.starCount[star] = *stars[star];
    }
    level.boardCondition.starScore = conditions.starCount;
    // A count is written for duck levels alone, matching the way LoadLevel derives the clear type
    // from it.
    level.rubberDuckCount = conditions.clearType == EditClearType::CollectRubberDuck ? conditions.rubberDuckCount : 0;
    for (const BubbleColor color : conditions.color) level.boardCondition.color.push_back(static_cast<int>(color));
    for (const BubbleColor color : conditions.fixedBubble)
        level.boardCondition.startColor.push_back(static_cast<int>(color));

    // Needs the colour list filled in above, because the random bubbles draw their colours from
    // it.
    level.bubbles = randomColors ? mCreator.GetColorMakeBubbles(level.boardCondition.color) : mCreator.GetBubbles();
    level.covers = mCreator.GetCovers();
    level.creators = mCreator.GetCreators();
    return level;
}

void BubbleCreatorScene::OnClickNewLevel(int number) {
    (void)number;
    Init();
    BubbleData::LEVEL level = ConvertToLevel(false);
    BubbleCreator::Save(level, -1, false);
    // Index -1 put the new level at the end of the package, so the last one is it.
    mLevel = BubbleGlobal::GetLevels().back();
    LoadLevel();
}

// ---- What the scripts ask for ----

void BubbleCreatorScene::LoadLevelDraw(int number) {
    const std::vector<BubbleData::LEVEL>& levels = BubbleGlobal::GetLevels();
    // Numbers count from 1. With five levels, 3 loads the one at index 2, while 0, 6 or 9 creates
    // a sixth level, which also writes the package's file.
    if (number < 1 || number > static_cast<int>(levels.size())) return OnClickNewLevel(number);
    mLevel = levels[static_cast<size_t>(number - 1)];
    LoadLevel();
}

void BubbleCreatorScene::PlayGame() {
    if (!mLevel) throw ClientException("no level is being edited");
    // Stops painting during the test; the next LoadLevel turns input on again.
    mIsUpdateMouseEvent = false;
    // Sends the level's number counted from 1: a `num` of 4 goes out as 5. The board is not saved
    // here, so the event tells of the level by number alone.
    K2UI2DParent::CallOnEvent("VELDRANE_CREATELEVEL_TEST", mLevel->num + 1);
}

void BubbleCreatorScene::SaveLevel(int number) {
    // A number outside the package is ignored silently, before the check for an edited level.
    // Unlike LoadLevelDraw, saving never creates a level.
    if (number < 1 || number > static_cast<int>(BubbleGlobal::GetLevels().size())) return;
    if (!mLevel) throw ClientException("no level is being edited");
    BubbleData::LEVEL level = ConvertToLevel(false);
    // Serialized before the record is moved into Save.
    std::string state = SavedText(level);
    BubbleCreator::Save(std::move(level), number - 1, true);
    // Reached only when Save did not throw, so after a failed write the edits still count as
    // unsaved.
    mSavedState = std::move(state);
}

// Copies the level as the package holds it, so edits on the board that were not saved are not
// included. It needs no running scene.
void BubbleCreatorScene::CopyLevel(int number) {
    const std::vector<BubbleData::LEVEL>& levels = BubbleGlobal::GetLevels();
    if (number < 1 || number > static_cast<int>(levels.size())) return;
    BubbleCreator::CopyToJsonInfo(levels[static_cast<size_t>(number - 1)]);
}

void BubbleCreatorScene::CopyRandomLevel() {
    if (!mLevel) throw ClientException("no level is being edited");
    // Copies the board as it stands, unsaved edits included, with its random plain bubbles fixed
    // to drawn colours. Two copies of one board can therefore differ.
    BubbleCreator::CopyToJsonInfo(ConvertToLevel(true));
}

void BubbleCreatorScene::PasteLevel() {
    std::optional<BubbleData::LEVEL> level = BubbleCreator::ReadFromJsonInfo();
    if (!level) return;
    mLevel = std::move(*level);
    LoadLevel();
    // LoadLevel has just recorded the pasted level as saved, though the package doesn't have it in
    // this place. Dropping the record afterwards makes it count as unsaved until SaveLevel
    // succeeds; done before the load, this would be overwritten.
    mSavedState.reset();
}

// Answers true in doubt: without a saved state, or when a box can't be read as a number, since
// such text can't match what was saved.
bool BubbleCreatorScene::HasUnsavedChanges() {
    if (!mSavedState) return true;
    try {
        return SavedText(ConvertToLevel(false)) != *mSavedState;
    } catch (const ClientException&) {
        return true;
    }
}

// ---- The library ----

namespace {

using namespace LuaRgsHelper;

// The method is a template argument, not a captured value, so each use yields a plain function
// that fits the Lua table. Returning 0 tells Lua that there are no results.
template <void (BubbleCreatorScene::*Action)(int)>
int WithNumber(lua_State*) {
    const int number = Get<int>(1);
    if (BubbleCreatorScene* scene = Live()) (scene->*Action)(number);
    return 0;
}

template <void (BubbleCreatorScene::*Action)()>
int WithNothing(lua_State*) {
    if (BubbleCreatorScene* scene = Live()) (scene->*Action)();
    return 0;
}

int CopyLevel(lua_State*) {
    // Goes to the static method without asking for a live scene.
    BubbleCreatorScene::CopyLevel(Get<int>(1));
    return 0;
}

// Why a save failed is for the designer to read, as it stands.
int SaveLevel(lua_State*) {
    // Written out instead of using WithNumber because it has to turn the exception into a script
    // error.
    const int number = Get<int>(1);
    BubbleCreatorScene* scene = Live();
    if (!scene) return 0;
    try {
        scene->SaveLevel(number);
    } catch (const ClientException& error) {
        throw ScriptError(error.what());
    }
    return 0;
}

int HasUnsavedChanges(lua_State*) {
    BubbleCreatorScene* scene = Live();
    // Without a scene the answer is false: there is nothing to lose.
    return Put(scene && scene->HasUnsavedChanges());
}

// The names on the left are what scripts call, so renaming one breaks the scripts that use it.
constexpr LuaBinding kBubbleCreator[] = {
    {"LoadLevelDraw", WithNumber<&BubbleCreatorScene::LoadLevelDraw>},
    {"PlayGame", WithNothing<&BubbleCreatorScene::PlayGame>},
    {"SaveLevel", SaveLevel},
    {"CopyLevel", CopyLevel},
    {"CopyRandomLevel", WithNothing<&BubbleCreatorScene::CopyRandomLevel>},
    {"PasteLevel", WithNothing<&BubbleCreatorScene::PasteLevel>},
    {"HasUnsavedChanges", HasUnsavedChanges},
};

}  // namespace

// Needs no scene to exist yet, as the functions look for the live one at each call.
void BubbleCreatorScene::Register(lua_State*) { RegisterModule(libName, kBubbleCreator); }

}  // namespace veldrane
