// The controller's life, and the callbacks through which the rules reach the HUD and the scripts.
#include "puzzle/BubblePuzzle.h"

#include "boardview/feedback/BubbleComboHandler.h"
#include "boardview/feedback/BubbleProgress.h"
#include "boardview/feedback/Fx_COMPLIMENT.h"
#include "foundation/CoroutineTool.h"
#include "foundation/touch/TouchInputProvider.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/render/Camera.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/EventCamera.h"
#include "platform/widgets/text/Label.h"
#include "puzzle/PuzzleSound.h"
#include "services/GameDefine.h"
#include "ui/animation/FingerChangeShine.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

constexpr Color kWarningRed{1, 0, 0, 1};
constexpr float kCounterPopScale = 1.2f;
constexpr int kMovesLeftBanner = 1;
constexpr Vec3 kMovesLeftTextPosition{0, -64, 0};

const RegisteredType<BubblePuzzle> kBubblePuzzleType;

// A type without a case of its own shows the fruits.
constexpr std::string_view GateKeeperSprite(int type) {
    switch (type) {
        case BubbleType::Tree: return "TREE";
        case BubbleType::Owl: return "OWL";
        case BubbleType::Snake: return "SNAKE";
        default: return "FRUITS";
    }
}

}  // namespace

void Describe(EnumType<GAME_STATE>& type) {
    using enum GAME_STATE;
    type.Value("PENDING", PENDING).Value("PLAY", PLAY).Value("PAUSE", PAUSE).Value("FINAL", FINAL).Value("OVER", OVER);
}

void Describe(EnumType<ShooterState>& type) {
    using enum ShooterState;
    type.Value("Wait", Wait).Value("Stay", Stay).Value("Move", Move).Value("Park", Park).Value("None", None);
}

void BubblePuzzle::Describe(Type<BubblePuzzle>& type) {
    type.Base<Behaviour>()
        .Field("kCrossControl", &BubblePuzzle::kCrossControl)
        .Field("kSpinnerBoard", &BubblePuzzle::kSpinnerBoard)
        .Field("kShooterBoard", &BubblePuzzle::kShooterBoard)
        .Field("kGreatBoard", &BubblePuzzle::kGreatBoard)
        .Field("kEffectBoard", &BubblePuzzle::kEffectBoard)
        .Field("kDIRECTION", &BubblePuzzle::kDIRECTION)
        .Field("kDropPosition", &BubblePuzzle::kDropPosition)
        .Field("kCurrentPosition", &BubblePuzzle::kCurrentPosition)
        .Field("kNextPosition", &BubblePuzzle::kNextPosition)
        .Field("kShooterUpDown", &BubblePuzzle::kShooterUpDown)
        .Field("kComboControl", &BubblePuzzle::kComboControl)
        .Field("kGainStarBoard", &BubblePuzzle::kGainStarBoard)
        .Field("kGoldBoard", &BubblePuzzle::kGoldBoard)
        .Field("kBallCount", &BubblePuzzle::kBallCount)
        .Field("kRibbonControl", &BubblePuzzle::kRibbonControl)
        .Field("kRadishBoard", &BubblePuzzle::kRadishBoard)
        .Field("RECYCLE", &BubblePuzzle::RECYCLE)
        .Field("itemForm", &BubblePuzzle::itemForm)
        .Field("itemCancel", &BubblePuzzle::itemCancel)
        .Field("itemChange", &BubblePuzzle::itemChange)
        .Field("kBombItemPosition", &BubblePuzzle::kBombItemPosition)
        .Field("kRocketItemPosition", &BubblePuzzle::kRocketItemPosition)
        .Field("kRainbowItemPosition", &BubblePuzzle::kRainbowItemPosition)
        .Field("kCoinsPosition", &BubblePuzzle::kCoinsPosition)
        .Field("kSilverItemPosition", &BubblePuzzle::kSilverItemPosition)
        .Field("kPackboxPosition", &BubblePuzzle::kPackboxPosition)
        .Field("kLeftPosition", &BubblePuzzle::kLeftPosition)
        .Field("kBallChangePosition", &BubblePuzzle::kBallChangePosition)
        .Method("Skip", &BubblePuzzle::Skip)
        .Method("GameStart", &BubblePuzzle::GameStart);
}

// The order matters in places: FindHud has to run before the shine is started, because it is what
// finds it.
void BubblePuzzle::OnCreate() {
    main = this;
    BindCallbacks();
    // The instance id keeps the swap tweens of two controllers apart while both are alive:
    // instance 12 uses "12Change".
    mSwapTweenId = fmt::format("{}Change", InstanceId());
    grid = K2UIPrefs::FindComponent<CrossBoard>(kCrossControl, "");
    if (grid) grid->mIsEditorBoard = false;
    FindHud();
    // The screen opens while its scene loads: the score popups' digits are made now, not at the first burst.
    BubbleComboHandler::PrepareGlyphs(kGreatBoard.Get());
    InitBoosters();
    // This hands out a pointer to a member, so OnDestroy has to take it back before the controller
    // is gone.
    TouchInputProvider::RegisterTouch(&mTouchCtrl);
    // All the dots of the guide are made once here, 40 of them.
    for (int i = 0; i < kGuideDots; ++i) CreateGuideBall(*kDIRECTION);
    if (K2UI2DParent::WdgtCamera) mCam = K2UI2DParent::WdgtCamera->GetCamera();
    if (changeShine) changeShine->StartAnimation();
    kRadishBoard->SetActive(false);
}

// The exchange empties the member first, so it no longer names the routine while that is being
// stopped.
void BubblePuzzle::OnDisable() { StopRoutine(std::exchange(mBoardCoroutine, {})); }

void BubblePuzzle::OnDestroy() {
    // The next scene's controller may have been made before this one goes.
    if (main == this) main = nullptr;
    TouchInputProvider::UnregisterTouch(&mTouchCtrl);
    EndFastForward();
}

void BubblePuzzle::Run(std::string_view label, Routine routine) {
    CoroutineToolX::X_StartBoostCoroutine(*this, label, std::move(routine));
}

// A lookup may come back empty. The move counter, the gate keeper and the shine are therefore
// tested before each use in the callbacks and in OnCreate.
void BubblePuzzle::FindHud() {
    mComboText = K2UIPrefs::FindCallText(kComboControl, "TEXT");
    mComboGateKeeper = K2UIPrefs::FindCallSprite(kComboControl, "GATE");
    mBubProgress = K2UIPrefs::FindComponent<BubbleProgress>(kComboControl, "PROGRESS");
    mRemainCount = K2UIPrefs::FindCallText(kBallCount, "TEXT");
    changeShine = K2UIPrefs::FindComponent<FingerChangeShine>(itemChange, "");
    ShowGateKeeper(BubbleType::FruitPackItem);
}

void BubblePuzzle::ShowGateKeeper(int type) {
    if (!mComboGateKeeper) return;
    mComboGateKeeper->SetSpriteName(GateKeeperSprite(type));
    // After the name, since the size has to fit the new sprite.
    mComboGateKeeper->MakePixelPerfect();
}

// Fades to an alpha of 0 over the given seconds. A null widget is ignored, so callers need not
// check.
void BubblePuzzle::FadeOut(Widget* widget, float duration) {
    if (widget) TwxExtension::DOFade(*widget, 0, duration);
}

// Most of these capture the controller, so a copy of one must not be called after the controller
// is destroyed. They are bound early in OnCreate, before the board and the HUD are looked up.
void BubblePuzzle::BindCallbacks() {
    OnRemainCount = [this](int value) { OnRemainCountCallback(value); };
    OnMoveLeft = [this](int count) { OnMoveLeftCallback(count); };
    OnClearRemainCount = [this](int value) { OnClearRemainCountCallback(value); };
    OnPuzzleClearStart = [this](std::function<void()> callback) { OnClearStartCallback(std::move(callback)); };
    // The score is dropped here: the scripts are told only that the level is cleared.
    OnPuzzleClear = [this](const ComboPopScore&) { OnPuzzleClearCallback(); };
    OnPuzzleReady = [this] { GameStartTutorial(); };
    OnPuzzleFail = [] { K2UI2DParent::CallOnEvent("VELDRANE_PUZZLE_FAIL"); };
    OnItemReset = [this] { SetItemActiveCallback(); };
}

// Shows the number passed in, but judges the colour by remainCount. With a warning limit of 10, a
// remainCount of 11 gives white and no pop, while 10 or less gives red and a pop on each call.
void BubblePuzzle::OnRemainCountCallback(int value) {
    if (!mRemainCount) return;
    const bool isLow = remainCount <= GameDefine::GetInt(GameDefine::kShotsLeftWarning);
    mRemainCount->SetText(std::to_string(value));
    // Set on every call, so the counter turns white again once added moves lift it above the
    // limit.
    mRemainCount->SetColor(isLow ? kWarningRed : kWhite);
    if (isLow) TwxExtension::DOPopScale(*kBallCount, kCounterPopScale);
}

// Acts only when the count equals the limit exactly, so a countdown warns once and not on each
// later move. With a limit of 10 and an mInitCount of 25, the call with 10 warns and the call with
// 9 does not; with an mInitCount of 10 the call with 10 is passed over as well.
void BubblePuzzle::OnMoveLeftCallback(int count) {
    if (count != GameDefine::GetInt(GameDefine::kShotsLeftWarning) || count == mInitCount) return;
    if (mRemainCount) mRemainCount->SetColor(kWarningRed);
    BubbleSound::Play(PuzzleSound::kMovesWarning);
    Fx_COMPLIMENT* banner = Fx_COMPLIMENT::CreateMovesLeft(kEffectBoard.Get(), kMovesLeftBanner);
    // Without a banner the red counter and the sound still stand as the warning.
    if (!banner) return;
    // The text is shifted within the banner, while the banner itself goes to the world's origin.
    // Both are placed before it plays.
    if (banner->mComboTrans) banner->mComboTrans->SetLocalPosition(kMovesLeftTextPosition);
    banner->GetTransform().SetPosition(Vec3(0));
    banner->Play();
}

// Leaves the colour as it is and pops on every call, whatever the value.
void BubblePuzzle::OnClearRemainCountCallback(int value) {
    if (!mRemainCount) return;
    mRemainCount->SetText(std::to_string(value));
    TwxExtension::DOPopScale(*kBallCount, kCounterPopScale);
}

void BubblePuzzle::OnClearStartCallback(std::function<void()> callback) {
    // Copied before the event, because a script may end the level inside it. If the serial was 4
    // and is 5 afterwards, the routine must not start on a board that has been cleared.
    const int level = mLevelSerial;
    K2UI2DParent::CallOnEvent("VELDRANE_PUZZLE_CLEARSTART", WonStars());
    // The bonus time is checked as well, since a script can end it with Skip while the level
    // stays. In either case the callback is dropped without being called. The routine runs under
    // kClearRoutine so that Skip can stop it by that name.
    if (level == mLevelSerial && mIsBonusTime) StartRoutine(kClearRoutine, CoClearStart(std::move(callback)));
}

// Raises the event first and fades the mascot only if the same level is still there, by the same
// comparison as in OnClearStartCallback.
void BubblePuzzle::OnPuzzleClearCallback() {
    const int level = mLevelSerial;
    K2UI2DParent::CallOnEvent("VELDRANE_PUZZLE_CLEARED");
    if (level == mLevelSerial) Run("CoAnimationRabbitFadeOut", CoAnimationMirelFadeOut());
}

}  // namespace veldrane
