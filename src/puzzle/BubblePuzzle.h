// The controller of the puzzle screen: it loads a level onto the board, runs the shooter, the turn machine and every
// rule, and reports to the scripts. Each group below has a source file of its own, named in its heading.
#pragma once

#include "puzzle/board/CrossBoard.h"
#include "puzzle/rules/ComboPopScore.h"
#include "puzzle/shooter/AimTouch.h"
#include "puzzle/turn/GamePump.h"

#include <optional>

struct lua_State;

namespace veldrane {

class BubbleProgress;
struct Bounds;
class Camera;
class FingerChangeShine;
class FingerTutorial;
class Fx_COMPLIMENT;
class GuideAreaHandler;
class ItemStateHandler;
class Label;
class Sequence;
class SpriteWidget;
enum class Clipping;
namespace TutorialData {
struct Tutorial;
}

// Only PLAY steps the turn machine. FINAL is a clear or a fail under way, OVER a failed level.
enum class GAME_STATE : uint8_t { PENDING, PLAY, PAUSE, FINAL, OVER };
// Only Stay lets the player aim. Move: released; None: in flight, or the turn is running; Park: arrived.
enum class ShooterState : uint8_t { Wait, Stay, Move, Park, None };
// Change while bubbles move between the shooter's slots.
enum class BallChangeState : uint8_t { None, Change };
// The numbers are what the scripts get.
enum class BoosterAnswer { Loaded = 0, NotAllowed = -1, NoStock = -2 };

void Describe(EnumType<GAME_STATE>& type);
void Describe(EnumType<ShooterState>& type);

// Where the shot will stop.
struct ParkingStateInfo {
    // In the board's space, half a cell beyond the cell's centre: where the impact comes from.
    Vec3 mParkingPosition{0};
    BlockPoint mParkingPoint;
};

// A bubble that a match reaches, and in which wave, counted from the one that was hit.
struct WaveBubble {
    Ref<BubbleWidget> bubble;
    int wave = 0;
};
using WaveList = SharedList<WaveBubble>;

class BubblePuzzle final : public Behaviour, public BubbleKinds {
public:
    using CONTROL_T = AimTouch;
    // Takes the seconds that a step's effect needs. May be empty.
    using ReturnTime = std::function<void(float)>;

    static constexpr std::string_view libName = "BubblePuzzle";
    // Seconds between the waves of a match, and between the bubbles within one.
    static constexpr float EffectSpace = 0.12f;
    static constexpr float P_EffectSpace2 = 0.1f;
    // How many of the lowest rows decide the shooter's colours.
    static constexpr int mCalculateColorLineCount = 8;
    static constexpr int mBoosterComboCount = 7;
    static constexpr float mNextScale = 0.8f;
    static constexpr int kGuideDots = 40;

    // The live controller, if there is one.
    static inline Ref<BubblePuzzle> main;

    static void Describe(Type<BubblePuzzle>& type);
    // Binds the Lua library.
    static void Register(lua_State* L);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- The level: BubblePuzzle.cpp, turn/BubblePuzzleLoad.cpp ----

    // By its position in the loaded package. The board stands one frame later, and then rises into view.
    void LoadLevel(int index);
    // Ends the level at any moment of a turn, and recycles all that it showed.
    void ClearBubbleBoard();
    void GameStart() { mIsGameState = GAME_STATE::PLAY; }
    bool GetIsGameStart() const { return mIsGameState == GAME_STATE::PLAY; }
    bool GetIsGamePending() const { return mIsGameState == GAME_STATE::PENDING; }
    static void FadeOut(Widget* widget, float duration);

    // ---- The turn machine: turn/BubblePuzzleTurn.cpp ----

    void GameGoMatch();
    // With `isClearPump` a cleared board also prepares the clear pump.
    bool IsClear(bool isClearPump);
    bool IsFailLevel() const { return remainCount <= 0; }
    bool IsAllBubbleStable() const { return mComboScore.matchBubbles.empty(); }
    // Scrolls the board so that its lowest row shows.
    void BoardPosition(bool isStart, std::function<void()> onArrival);
    void ExecuteFail();
    void ContinueGame();
    // Only while the shooter is Stay.
    void AddMove(int addMoveCount);

    // ---- The bonus time after a clear: turn/BubblePuzzleClear.cpp ----

    void ExecuteBonusTime();
    // Credits what is left of the bonus time and ends it. Does nothing at other times.
    void Skip();
    void EndGame();
    // The stars that the level has won once its board is clear, bonus included, however the bonus ends.
    int WonStars() const;

    // ---- Aiming: shooter/BubblePuzzleAim.cpp, shooter/BubblePuzzleGuide.cpp ----

    // From the screen to the space of the touch rectangles.
    Vec3 ScreenPointToLocal(Vec2 screenPoint) const;
    // Whether a square with its lower left corner at the object reaches into one of those rectangles.
    bool Overlaps(const Rect& area, const Transform& object, float side) const;
    void OnFingerDown();
    void OnFingerUp();
    // Both points in world space. The aim keeps 10 degrees from the horizontal, and ignores a point below that.
    void SetShooterDirection(const Vec3& touchPoint, const Vec3& startPoint);
    // Redraws the guide's dots, and works out path and highlights when the aim has changed.
    void DirectionMove(BubbleWidget& shooter);
    // Hides the dots and the highlights.
    void HideGuide();
    void DirectionActive(bool isActive, BubbleWidget* shooter = nullptr);
    void GuideAreaActive(bool isActive);
    // The cells on screen that lie on the line of the aim.
    void GetRocketArea(PointList& list) const;
    // The distance of c from the line through a and b.
    static float CalcDistance(const Vec3& a, const Vec3& b, const Vec3& c);

    // ---- The shot: shooter/BubblePuzzleShot.cpp ----

    // Works out `mLeadMovePath` and `mParkingState` for the current aim.
    void SetParkingPosition();
    // Takes the move and hands the turn to the match pump.
    void Park();

    // ---- The queue of the current and the next bubble: shooter/BubblePuzzleQueue.cpp ----

    static float GetIsShootScale() { return BubblesFooter::zoom * BubblesFooter::zoomTree; }
    static float GetIsNextScale() { return mNextScale * GetIsShootScale(); }
    void GenerateShooter(bool startGame, bool isChangeBallState);
    void CheckComboBooster() { GenerateShooter(false, true); }
    // Swaps the two. Outside play only with `isForce`.
    void BallChange(bool isForce);
    // Puts an extra bubble, with a move for it, in front of the current one.
    void PushShooter(const BubbleData::Bubble& item);
    void ExternalSetShooterState(ShooterState state);
    void ExcludeParkSetShooterState(ShooterState state);

    // ---- Boosters: shooter/BubblePuzzleBoosters.cpp, shooter/BubblePuzzleRadish.cpp ----

    // The player's request for a booster, by its bubble type. The stock is the scripts' to lower.
    BoosterAnswer RequestBooster(int type);
    // The player's request to unload it. Too late once it is fired.
    void RequestItemCancel();
    void BallBomb(bool isActiveCancel) { LoadBooster(BubbleType::Bomb, isActiveCancel); }
    void BallRocket(bool isActiveCancel) { LoadBooster(BubbleType::Rocket, isActiveCancel); }
    void BallRainbow(bool isActiveCancel) { LoadBooster(BubbleType::Rainbow, isActiveCancel); }
    // The type of the loaded booster, or 0.
    int CurrentItemType() const;
    bool IsItemActive(int type) const { return IsItemBubble(type) && type == CurrentItemType(); }
    // Refreshes the three booster buttons.
    void SetItemActiveCallback();
    // Up to two free rockets after a continue.
    void ContinueAddItem(int count);
    // Opening draws a booster to award, and does nothing when the draw is not eligible.
    void ShowAwardRadishBoard(bool isActive);

    // ---- What a shot reaches: rules/BubblePuzzleReach.cpp. The lists are appended to, wave by wave. ----

    // Whether its colour group counts three.
    bool IsMatchable(BubbleWidget& bubble) const;
    static bool IsMatchTarget(const BubbleWidget& bubble, int matchColor);
    void GetWaveMatchBubble(WaveList& waves, BubbleWidget& bubble, int matchColor, bool isContainCopyBubble) const;
    // The groups of each of the bubble's colours. Without `isMatch` it is a preview, and changes only delays.
    void GetColorTypeWaveMatchBubbles(WaveList& waves, bool isMatch, BubbleWidget& target, float offsetTime) const;
    // Gives each bubble in the reach its state and delay. Those in `pending` keep their delay where the rule says so.
    void GetMatchArea(WaveList& area, BubbleWidget& bubble, int matchColor, float offsetTime,
                      const BubbleList& pending) const;

    // ---- The match and its outcomes: rules/BubblePuzzleMatch.cpp, rules/BubblePuzzleBurst.cpp ----

    void Match();
    // Whether a hit on the bubble takes its cover too.
    static bool IsDeleteCover(const BubbleWidget& cover, const BubbleWidget& bubble);
    static bool IsAroundMatchState(const BubbleWidget& bubble);

    // ---- Score and combos: rules/BubblePuzzleScore.cpp ----

    void SetPopCombo();
    void SetDropCombo(float offsetTime);
    static Vec3 GetComboPosition(std::span<const Vec3> positions);
    // Empty unless `endPopScore`: the score shows only when the level is over.
    static std::string StrComboScore(const ComboPopScore& popScore, bool endPopScore);

    // ---- What comes loose: rules/BubblePuzzleDrop.cpp ----

    // Starts the flights and falls, and empties `loose`.
    void Drop(LooseBubbles& loose, ReturnTime returnTime);
    // Drops what came loose outside a match: by a wheel's turn or a creature's move.
    void SetRotaryUnlinkBubbles();

    // ---- Bubbles that act by themselves: rules/BubblePuzzleSpecials.cpp, rules/BubblePuzzleWheels.cpp ----

    void SetRemainCloudState();
    // Bursts the marked clouds, and gives the seconds to wait for them.
    float CloudBubble();
    // Each spawner of `fromType` on screen makes a `toType` at its cell and hops on.
    void CreateBubble(int fromType, int toType);
    // Turns every wheel on screen by one cell.
    void SetRotaryWheelBubble();

    // ---- Creatures: rules/BubblePuzzleCreatures.cpp ----

    // With `isInit` they are told that play starts; otherwise each takes its turn.
    void BossAIBubble_CheckRound(bool isInit);
    // Takes a dead creature off the board. Its own death routine recycles it.
    void BossAIBubble_DeadGrid(BubbleWidget& bubbleItem);
    // Jumps to a random free cell at the edge.
    void BossAIBubble_Wing(BubbleWidget& bubbleItem);
    // The two trade cells.
    void BossAIBubble_Replacement(BubbleWidget& left, BubbleWidget& right);
    // Sends a shot away off a shield.
    void BossAIBubble_Bouncing(BubbleWidget& bubble, const Vec3& inNormal);
    // A shock wave through the bubbles around a creature.
    void BossAIBubble_Expo(BubbleWidget& bubble, float expo);
    // The remaining colours, or failing that the level's.
    void BossAIBubble_GetRemainColor(ColorList& remainColor) const;
    BubbleWidget* GetGridPointGameObject(BlockPoint point) const { return grid->Get(point); }
    // (-1, -1) stands for the shooter; an empty cell gives none.
    void GetGridPointsGameObject(std::vector<Ref<GameObject>>& list, std::span<const BlockPoint> points) const;

    // ---- The tutorial: tutorial/BubblePuzzleTutorial.cpp ----

    // Announces the current level's step to the scripts, or that the level is ready when there is none.
    void ShowTutorial(int step);
    void GameStartTutorial() { ShowTutorial(0); }
    void CheckItemTutorial();
    void ShowItemPopupTutorial();
    void StartTuto(FingerTutorial* fingerTutor, int step);
    void CloseTutorial();
    // Aims at a point in world space.
    void TutorialGuide(const Vec3& position);

    // ---- Set in the scene ----

    Ref<GameObject> kCrossControl;
    Ref<GameObject> kSpinnerBoard;
    // Layers: the queue's bubbles, popups and banners, effects, the guide's dots, and what falls.
    Ref<GameObject> kShooterBoard;
    Ref<GameObject> kGreatBoard;
    Ref<GameObject> kEffectBoard;
    Ref<GameObject> kDIRECTION;
    Ref<GameObject> kDropPosition;
    // The shooter's slots, in the space of `kShooterBoard`, and the bobbing parent of the current bubble.
    Ref<GameObject> kCurrentPosition;
    Ref<GameObject> kNextPosition;
    Ref<GameObject> kShooterUpDown;
    // The HUD. `kComboControl` has the children "TEXT", "GATE" and "PROGRESS"; `kBallCount` has "TEXT".
    Ref<GameObject> kComboControl;
    Ref<GameObject> kGainStarBoard;
    Ref<GameObject> kGoldBoard;
    Ref<GameObject> kBallCount;
    Ref<GameObject> kRibbonControl;
    Ref<GameObject> kRadishBoard;
    // The mascot, which fades away after a clear.
    Ref<GameObject> RECYCLE;
    // The booster bar, and the controls that cancel a booster and swap the queue.
    Ref<GameObject> itemForm;
    Ref<GameObject> itemCancel;
    Ref<GameObject> itemChange;
    // Where collectables fly to, and where the tutorial points.
    Ref<GameObject> kBombItemPosition;
    Ref<GameObject> kRocketItemPosition;
    Ref<GameObject> kRainbowItemPosition;
    Ref<GameObject> kCoinsPosition;
    Ref<GameObject> kSilverItemPosition;
    Ref<GameObject> kPackboxPosition;
    Ref<GameObject> kLeftPosition;
    Ref<GameObject> kBallChangePosition;

    // ---- What the pumps, the view and the creatures read ----

    Ref<CrossBoard> grid;
    BubbleData::LEVEL mCurrentLevel;
    GAME_STATE mIsGameState = GAME_STATE::PLAY;
    // Until the board has first risen into view.
    bool mIsStart = true;
    // Moves left.
    int remainCount = 0;
    ComboPopScore mComboScore;
    // The sides and the top of the drawing area.
    int minX = -5;
    int maxX = 5;
    int maxY = 5;

    IdlePump mIdlePump{*this};
    MatchPump mMatchPump{*this};
    CloudPump mCloudPump{*this};
    CreateBubblePump mCreatePump{*this};
    EndPump mEndPump{*this};
    ClearStatePump mClearPump{*this};
    FailPump mFailPump{*this};
    GamePump* mCurrentPump = &mIdlePump;
    RoutineHandle mBoardCoroutine;

    CONTROL_T mTouchCtrl{*this};
    ShooterState mShooterState = ShooterState::Stay;
    BallChangeState mBallChangeState = BallChangeState::None;
    // None from the shot until the queue moves up.
    Ref<BubbleWidget> mShooter;
    Ref<BubbleWidget> mNextShooter;
    // The loaded booster, shown in place of `mShooter`.
    Ref<BubbleWidget> mItemShooter;
    // The last bubble fired; none when it was lost.
    Ref<BubbleWidget> moveShooter;
    Vec3 mShooterDirection{0};
    // In world space.
    std::vector<Vec3> mLeadMovePath;
    ParkingStateInfo mParkingState;

    // How the rules report to the screen and the scripts. Bound when the controller is created.
    std::function<void(int)> OnRemainCount;
    std::function<void(int)> OnMoveLeft;
    std::function<void(int)> OnClearRemainCount;
    std::function<void(std::function<void()>)> OnPuzzleClearStart;
    std::function<void(const ComboPopScore&)> OnPuzzleClear;
    std::function<void()> OnPuzzleReady;
    std::function<void()> OnPuzzleFail;
    std::function<void()> OnItemReset;

private:
    using Completion = std::function<void(BubbleWidget&, int)>;

    // The name of the routines of the bonus time, which Skip stops.
    static constexpr std::string_view kClearRoutine = "CoClearAnimation";

    struct Booster {
        int type = 0;
        int unlockLevel = 0;
        // What the radish award calls it.
        int awardCode = 0;
        const int* stock = nullptr;
        Ref<ItemStateHandler> button;
        bool isUnlocked = false;

        bool IsFree() const;
    };
    // A fall or a bonus flight that Skip can cut short.
    struct Flight {
        RoutineHandle routine;
        Ref<BubbleWidget> bubble;
    };
    // The lists of one match: the bubbles still to be dealt with, earliest first, and those that count.
    struct MatchLists {
        BubbleList pending;
        BubbleList handled;
    };

    // Starts a routine whose failure is logged under the label.
    void Run(std::string_view label, Routine routine);
    // A completion step, as the callback that a bubble's routine takes.
    template <void (BubblePuzzle::*Step)(BubbleWidget&, int)>
    Completion Then() {
        return [this](BubbleWidget& bubble, int points) { (this->*Step)(bubble, points); };
    }

    // Creation and the callbacks.
    void FindHud();
    void BindCallbacks();
    void OnRemainCountCallback(int value);
    void OnMoveLeftCallback(int count);
    void OnClearRemainCountCallback(int value);
    void OnClearStartCallback(std::function<void()> callback);
    void OnPuzzleClearCallback();
    void ShowGateKeeper(int type);

    // The level.
    void StopLevel();
    void BoardHighYInit();
    void Init();
    void InitBoard();
    Routine CoGenerateBoard();
    void GenerateBoard();
    void CoGenerateBoardCompleteFunc();

    // The turn machine and the end of the level.
    void RestartPumps();
    Routine CoPump();
    Vec3 PrepareScroll();
    void SetBoardPanelClipping(Clipping clipping);
    Routine CoBoardPosition(bool isStart, std::function<void()> onArrival);
    Routine CoExecuteFail();
    Routine CoClearStart(std::function<void()> callback);
    void RemoveUnusedBonusPieces();
    Routine CoClearAnimation();
    BubbleWidget* TakeBonusBubble();
    void LaunchBonusBubble(int sound, int index);
    void CoClearAnimationCompleteFunc(BubbleWidget& bubble, int points);
    void CoClearAnimation2CompleteFunc(BubbleWidget& bubble, int points);
    Routine CoAnimationMirelFadeOut();
    Widget* MascotWidget() const;
    void RestoreMascot();
    void StartFlight(std::vector<Flight>& flights, BubbleWidget& bubble, Routine routine);
    static void ForgetFlight(std::vector<Flight>& flights, const BubbleWidget& bubble);

    // Aiming and the guide.
    void ConstraitTouchBoard();
    Vec3 ScreenPointToWorld(Vec2 screenPoint) const;
    void MouseTouch();
    void ReleaseAim(const BubbleWidget& shooter);
    void ForgetAim();
    void MoveFast();
    static void EndFastForward();
    void SetShine();
    void AnimateTitleBoardFade(bool isFadeIn);
    Vec3 ShooterSpot() const;
    float CeilingY() const;
    std::optional<Vec3> HitWall(const Vec3& from, const Vec3& to, float wallTop) const;
    void CreateGuideBall(GameObject& parent);
    int LayDots(std::span<Vec3> dots, Vec3& step, bool isRocket) const;
    int TrimDots(std::span<Vec3> dots, int laid, const Vec3& step) const;
    void GetPreviewPoints(PointList& list, BlockPoint parking, int shooterType) const;
    void ShowGuideArea(BlockPoint parking, const BubbleWidget& shooter);
    void ResizeGuideAreas(int count);

    // The shot.
    Vec3 TracePath(PointList& cells);
    bool CanParkAt(BlockPoint point) const;
    void Shoot();
    void FireRocket(BubbleWidget& rocket);
    Routine CoShoot(Ref<BubbleWidget> shot, float parkTime);
    bool PassThrough(const Vec3& worldPoint, const Vec3& sweep);
    void Consume(BubbleWidget& bubble, std::string_view label, Completion completion);
    void Land(BubbleWidget& shot);
    void BounceBubbles();

    // The queue.
    void InitShooter();
    void AvoidThirdRepeat(ColorList& colors) const;
    int DrawColor(const ColorList& colors, std::optional<int> avoid = {});
    int NextQueueColor(const ColorList& colors, std::optional<int> avoid = {});
    BubbleWidget* SpawnShooter(const BubbleData::Bubble& record);
    void CreateShooter(bool startGame, const ColorList& colors, bool isChangeBallState);
    void AdvanceQueue(bool isChangeBallState);
    void CreateNextShooter(bool startGame, const ColorList& colors, bool bEdge);
    void CheckRemainColorShooter();
    void CheckActiveShooter();
    Sequence BeginSlotMove(std::string_view id);
    void SeatCurrent(BubbleWidget* bubble);
    void SeatNext(BubbleWidget* bubble);
    void CoAppearShooterCompleteCallback();
    static void SetReadyEffect(BubbleWidget* bubble, bool isActive);
    void ShowReadyEffects();

    // Boosters.
    void InitBoosters();
    const Booster* FindBooster(int type) const;
    // The one that this level brings in, if any.
    const Booster* FindFreeBooster() const;
    void CheckUnlockItem();
    void LoadBooster(int type, bool isActiveCancel);
    void CreateItemShooter(const BubbleData::Bubble& initShooter, bool isActiveCancel);
    void SetQueueAside();
    bool UseItem();
    void ItemCancel();
    void RestoreCurrent();
    void RestoreNext();
    void ShowBoosterBar(bool isShown, bool isActiveCancel);
    Routine CoContinueAddItem(int count);
    void CountMiss();
    void OpenRadishBoard();
    void CloseRadishBoard();
    Routine CoAnimateRadishPopup(int itemType);

    // The reach.
    bool IsShielded(const BubbleWidget& bubble) const;
    void GetRainbowArea(WaveList& area, const BubbleWidget& rainbow, float offsetTime) const;
    void GetReachPoints(PointList& points, const BubbleWidget& special) const;
    bool IsInGentleReach(const BubbleWidget& special, const BubbleWidget& bubble) const;

    // The match.
    void MatchShot(BubbleWidget& shot);
    void CountReached(BubbleWidget& bubble);
    // Makes the turn wait for the bubble's effect; false when it does already. Unmatch ends the wait.
    bool Await(BubbleWidget& bubble);
    void Unmatch(const BubbleWidget& bubble);
    void HitNeighbor(BubbleWidget& shot, BubbleWidget& neighbor, bool isMatchable, BubbleList& pending);
    void FinishMatch(const BubbleWidget& shot, int matchCount);
    void SpikeBubble(BubbleWidget& shot);
    void StripLeaves(BlockPoint point, float delay);
    bool MatchCover(BubbleWidget& bubble);
    void MatchCreator(const BubbleWidget& bubble);

    // Its outcomes.
    void MatchEffect(MatchLists& lists);
    void ResolveBubble(BubbleWidget& bubble, MatchLists& lists);
    void SetOffSpecial(BubbleWidget& special, MatchLists& lists);
    void ResolveByType(BubbleWidget& bubble, MatchLists& lists);
    void HitIceCube(BubbleWidget& ice);
    void AnimationMatchCopyBubble(BubbleWidget& copyBubble);
    void HitByColor(BubbleWidget& bubble);
    // The labels name the effect's routine in the error log.
    void Recolor(BubbleWidget& bubble, bool isScore, int color, std::string_view label = "CoAnimationColorMatch");
    void Burst(BubbleWidget& bubble, int color, std::string_view label = "CoAnimationMatch");
    void BurstPlaceholders(const BubbleWidget& owner, const PointList& points, int type);
    void SetGridUnlink(const BubbleWidget& owner);
    void SetGridDyeingLargeBalloon(const BubbleWidget& bubble, int matchedColor);
    void ClearCell(const BubbleWidget& bubble);

    // The score. The completion steps end a bubble's effect: with points and the object recycled; with points and the
    // bubble staying; recycled without points; and only recycled.
    void InitComboScore();
    void AddScore(int64_t points);
    void Credit(int64_t points);
    void CoAnimationMatchCompleteFunc(BubbleWidget& bubble, int points);
    void CoAnimationMatch2CompleteFunc(BubbleWidget& bubble, int points);
    void CoAnimationMatch3CompleteFunc(BubbleWidget& bubble, int points);
    void CoAnimationLeavesCompleteFunc(BubbleWidget& bubble, int points);
    Routine CoPopComboAnimation();
    Routine CoDropComboAnimation(float offsetTime);
    void ShowCompliment(COMPLIMENT shape, const Vec3& position, float textY);
    // Made but not yet shown, so that its size is known where it is to go.
    Fx_COMPLIMENT* MakeCompliment(COMPLIMENT shape, float textY);
    void PlayCompliment(Fx_COMPLIMENT& banner, const Vec3& position);

    // The drop.
    void SetUnlinkBubbles();
    void TakeLoose(LooseBubbles& loose, const BubbleList& unlinked);
    LooseBubbles::Fall TakeOffBoard(BubbleWidget& bubble);
    void SetRotaryUnlinkHitBubble(BubbleWidget& bubble);
    void AnimationWing(LooseBubbles& loose);
    void FlyToCell(BubbleWidget& bubble, BlockPoint point);
    float StartFall(const LooseBubbles::Fall& fall, float delay);
    void StartFalls(std::vector<LooseBubbles::Fall>& falls, ReturnTime returnTime);
    Routine CoDropBubble(float delay, float fallTime, int soundCount, ReturnTime returnTime);
    float DropAllBubbles(const BubbleList& bubbles);
    void CoDropBubbleCompleteFunc(BubbleWidget& bubble, int points);

    // Bubbles that act by themselves.
    void ChangeTurnBubbles();
    void ChangeMorphBubble();
    void ChangeFlowParticles(bool isLoop);
    BubbleWidget* ChooseHop(BlockPoint from) const;
    void MoveCreator(BubbleWidget& creator, BlockPoint to);
    Routine CoRotaryWheelPump();
    void CoRoundRotaryWheels(BubbleWidget& wheel);
    void BossAIBubble_EyeFromShoot();

    // The tutorial.
    Routine CoStartTutorial(Ref<FingerTutorial> fingerTutor, int step);
    std::vector<Ref<GameObject>> GetTutorialTargets(const TutorialData::Tutorial& tutorial) const;
    void CoStartTutorialCompleteCallback(const TutorialData::Tutorial& tutorial, int step,
                                         ShooterState prevShooterState);

    Ref<Label> mComboText;
    Ref<Label> mRemainCount;
    Ref<SpriteWidget> mComboGateKeeper;
    Ref<BubbleProgress> mBubProgress;
    Ref<FingerChangeShine> changeShine;
    Ref<Camera> mCam;

    // Goes up when a level ends. A script can do that inside any event, and the step that raised it must then stop.
    int mLevelSerial = 0;
    // The level's highest row, counted from the bottom as its file does.
    int mBoardHighY = 0;
    int mInitCount = 0;
    bool mIsBonusTime = false;
    LooseBubbles mRotaryWheelPump;
    std::vector<Flight> mDropCoroutines;
    std::vector<Flight> mClearCoroutines;

    // The aim that was drawn last, and the one before it.
    Vec3 prevShooterDirection{0};
    Vec3 prev2ShooterDirection{0};
    // How long the aim has been held still.
    float mTouchTime = 0;
    // How long the aim had rested when the finger lifted. The lift resets mTouchTime before the release reads it.
    float mLiftTouchTime = 0;
    // How far the dots have flowed towards the next one's place, from 0 to 1.
    float mFlowOffset = 0;
    std::vector<Ref<GameObject>> mLeadDirections;
    int mDirectionCount = 0;
    std::vector<Ref<GuideAreaHandler>> mGuideAreas;
    // The points of the path that lie on a wall.
    std::vector<int> mBounceSound;
    int reflectCount = 0;

    // The last two colours that were drawn at random.
    std::vector<int> mColorList;
    // How many of the level's start colours have been used.
    int mShooterBubbleCreateCount = 0;
    std::string mSwapTweenId;
    // The queue's bubbles while a booster is loaded.
    std::optional<BubbleData::Bubble> mShooterBubble;
    std::optional<BubbleData::Bubble> mNextShooterBubble;
    bool mIsItemFired = false;
    std::array<Booster, 3> mBoosters;
    // Misses in a row, which count only after the tick.
    int mShooterAwardCount = 0;
    uint32_t mRadishAwardTick = 0;

    // Shots since a booster's tutorial was last due; 0 means that it is due.
    int commonShootCount = 0;
    RoutineHandle mTutorialCoroutine;
};

}  // namespace veldrane
