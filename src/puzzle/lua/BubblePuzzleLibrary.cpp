// The Lua library "BubblePuzzle", through which the scripts drive the puzzle. Without a live controller its functions
// do nothing.
#include "boardview/feedback/StarEffectHandler.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/widgets/text/Font.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/tutorial/FingerTutorial.h"
#include "ui/GameResident.h"
#include "ui/animation/WdgtDigitalRoll.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

constexpr float kScoreRollSeconds = 0.8f;
constexpr float kAnimationSeconds = 0.1f;

// Wraps an action as a Lua function that returns nothing. std::invoke lets Action be either a
// member function of BubblePuzzle or a free function that takes the puzzle, and a value that the
// action returns is dropped.
template <auto Action>
int OnPuzzle(lua_State*) {
    if (BubblePuzzle::main) std::invoke(Action, *BubblePuzzle::main);
    return 0;
}

// An argument that reads as no value counts as 0.
int OptionalInt(int index) { return Get<std::optional<int>>(index).value_or(0); }

void LoadLevel(BubblePuzzle& puzzle) {
    // Scripts count levels from 1 and the puzzle from 0, so 1 loads index 0. A number below 1 is
    // ignored.
    if (const int number = Get<int>(1); number >= 1) puzzle.LoadLevel(number - 1);
}

// Switches two static values of BubblesFooter together, so it also takes effect when no puzzle is
// live.
void ClickPixelConst(bool isConstant) {
    BubblesFooter::PixelF = isConstant ? BubblesFooter::T_PixelF : BubblesFooter::k_PixelF;
    BubblesFooter::PixelSizeF = isConstant ? BubblesFooter::T_PixelSizeF : BubblesFooter::k_PixelSizeF;
}

void CircleChange(BubblePuzzle& puzzle) {
    // Both conditions must hold: the shooter is at Stay and at least two remain. Otherwise the
    // call is dropped, not kept for later.
    if (puzzle.mShooterState == ShooterState::Stay && puzzle.remainCount > 1) puzzle.BallChange(false);
}

template <int Type>
int ClickUse(lua_State*) {
    // The script gets the answer as the number of its BoosterAnswer, so the order of that enum is
    // part of what scripts rely on. Without a controller it is told NotAllowed.
    return Put(
        static_cast<int>(BubblePuzzle::main ? BubblePuzzle::main->RequestBooster(Type) : BoosterAnswer::NotAllowed));
}

int ClickGainStars(lua_State*) {
    // Needs no puzzle: the handler comes from the first argument, and without one the second is
    // not read.
    if (auto* stars = GetComponent<StarEffectHandler>(1)) stars->Play(Get<int>(2));
    return 0;
}

void ClickGameStart(BubblePuzzle& puzzle) {
    puzzle.GameStart();
    // The type is tested before the value is read, so a script may leave the argument out. The
    // tutorial check then does not run; when it does, the game has already started.
    if (IsType<bool>(1) && Get<bool>(1)) puzzle.CheckItemTutorial();
}

void ClickEndRadish(BubblePuzzle& puzzle) { puzzle.ShowAwardRadishBoard(false); }

void PopComboScoreRoll(BubblePuzzle& puzzle) {
    auto* roll = GetComponent<WdgtDigitalRoll>(1);
    // The target is the combo score at the moment of the call; a later change needs another call.
    if (roll) roll->ResetToBeginning(static_cast<float>(puzzle.mComboScore.score), kScoreRollSeconds);
}

int GetPopComboScore(lua_State*) {
    // Gives nil without a controller, so the script can tell that from a score.
    return BubblePuzzle::main ? Put(BubblePuzzle::StrComboScore(BubblePuzzle::main->mComboScore, true)) : PutNil();
}

// The game resumes first, then receives the moves of the first argument and the item of the
// second, which may be left out and then counts as 0.
void ContinueGame(BubblePuzzle& puzzle) {
    puzzle.ContinueGame();
    puzzle.AddMove(Get<int>(1));
    puzzle.ContinueAddItem(OptionalInt(2));
}

int AnimationSeconds(lua_State*) { return Put(kAnimationSeconds); }

void StartTuto(BubblePuzzle& puzzle) {
    // Without a game object in the first argument nothing starts. The second may be left out.
    if (GetGameObject(1)) puzzle.StartTuto(GetComponent<FingerTutorial>(1), OptionalInt(2));
}

int GetBookFont(lua_State*) {
    // Names are matched exactly, case included, and one that is not listed gives nil.
    const std::string_view name = RequireString(1);
    if (name == "WORDART-1002") return Put(GameResident::WORDART_1002);
    if (name == "WORDART-2002") return Put(GameResident::WORDART_2002);
    if (name == "PEMBA-2001") return Put(GameResident::PEMBA_2001);
    if (name == "PEMBA-2001-Gray") return Put(GameResident::PEMBA_2001_Gray);
    if (name == "WORDART-TTF-JP") return Put(GameResident::WORDART_TTF_JP);
    if (name == "WORDART-TTF-US") return Put(GameResident::WORDART_TTF_US);
    if (name == "WORDART-TTF-ZH") return Put(GameResident::WORDART_TTF_ZH);
    return PutNil();
}

// ClearAnimation and FadeAnimation start nothing: both only tell the script the 0.1 seconds to
// allow.
constexpr LuaBinding kBubblePuzzle[] = {
    {"LoadLevel", OnPuzzle<LoadLevel>},
    {"ClearBubbleBoard", OnPuzzle<&BubblePuzzle::ClearBubbleBoard>},
    {"ClickPixelConst", Bound<ClickPixelConst>},
    {"CircleChange", OnPuzzle<CircleChange>},
    {"ClickUseRocket", ClickUse<BubbleType::Rocket>},
    {"ClickUseRainbow", ClickUse<BubbleType::Rainbow>},
    {"ClickUseBomb", ClickUse<BubbleType::Bomb>},
    {"ClickItemCancel", OnPuzzle<&BubblePuzzle::RequestItemCancel>},
    {"ClickGainStars", ClickGainStars},
    {"ClickGameStart", OnPuzzle<ClickGameStart>},
    {"ClickEndRadish", OnPuzzle<ClickEndRadish>},
    {"ClickSetItemActive", OnPuzzle<&BubblePuzzle::SetItemActiveCallback>},
    {"PopComboScoreRoll", OnPuzzle<PopComboScoreRoll>},
    {"GetPopComboScore", GetPopComboScore},
    {"ContinueGame", OnPuzzle<ContinueGame>},
    {"ClearAnimation", AnimationSeconds},
    {"FadeAnimation", AnimationSeconds},
    {"StartTuto", OnPuzzle<StartTuto>},
    {"GetBookFont", GetBookFont},
};

}  // namespace

void BubblePuzzle::Register(lua_State*) { RegisterModule(libName, kBubblePuzzle); }

}  // namespace veldrane
