// An empty screen on the sample game's templates, with no puzzle on it. Nothing may be logged unless a test takes it.
#pragma once

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "config/MBLoadAssistor.h"
#include "config/records/MBLoader.h"
#include "foundation/GameGlobal.h"
#include "puzzle/board/BubblesFooter.h"
#include "services/AudioSourceMgr.h"
#include "services/GameDefine.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/Screen.h"

namespace veldrane::test {

// The constructor brings up content, configuration and sound and then builds the screen, so a test
// starts with an empty board and adds bubbles with Place. Expected messages have to be taken from
// the logs before the test ends, because the destructor fails on whatever is left.
class BoardViewTest : public testing::Test {
protected:
    BoardViewTest() {
        StartGameContent();
        // As the program sets them.
        Orlin::MBLoader::onStartUpLoaded = &GameDefine::OnGameStart;
        GameGlobal::onMusicSettingChanged = &AudioSourceMgr::UpdateMusicVolume;
        GameGlobal::onSoundSettingChanged = &AudioSourceMgr::UpdateSoundVolume;
        // The hooks above are set first, so they are in place for whatever loading triggers. One
        // pass of FinishLoading need not be enough, hence the loop.
        Orlin::MBLoadAssistor::Init();
        while (!Orlin::MBLoadAssistor::LoadCheck()) FinishLoading();
        AudioSourceMgr::Init();
        BubblesFooter::PixelSizeF = 72;
        BubblesFooter::PixelF = 68;
        // The f keeps this from being an integer division, which would give 0 instead of 0.5625.
        BubblesFooter::PixWideRatio = 720.0f / 1280;
        AudioSourceMgr::onSoundPlayed = [this](int id) { mSounds.push_back(id); };
        const GameObject& screen = Spawn(R"({
            "name": "UI", "layer": "Wdgt", "components": {"UiRoot": {}, "Panel": {}},
            "children": [{"name": "Camera", "components": {"Camera": {"backgroundColor": "#35508f"}}},
                         {"name": "Board", "position": [0, 580]}]})");
        // The name has to match the child in the text above, as the result is used without a
        // check.
        board = screen.GetTransform().Find("Board")->GetGameObject();
        RunFrames();
    }

    ~BoardViewTest() override {
        // The hook is static and holds a pointer to this fixture, so it must not outlive it.
        AudioSourceMgr::onSoundPlayed = nullptr;
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
        EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
        EXPECT_THAT(engineLog.Take(), testing::IsEmpty());
    }

    BubbleWidget& Place(const BubbleData::Bubble& record, int depth = 0) {
        BubbleWidget& bubble = *Ref(BubbleWidget::Create(board.Get()));
        // The data goes in first, so that the bubble has its record when it is moved to its
        // resting place.
        bubble.SetData(record, BubbleState::Stay, depth);
        bubble.SetReStayPosition();
        return bubble;
    }

    // On a behaviour that outlives the bubbles, as the puzzle controller does.
    void Start(Routine routine) { board->GetComponentInParent<Behaviour>()->StartRoutine(std::move(routine)); }

    // Notes the points in `reports` and recycles the bubble.
    BubbleWidget::ReturnPoint Report() {
        // Holds a pointer to the fixture, so it is good only as long as the test runs.
        return [this](BubbleWidget& bubble, int points) {
            reports.push_back(points);
            PrefabPoolExtensions::GreenRecycle(bubble.GetGameObject());
        };
    }

    // As a level load does.
    void EmptyBoard() {
        // Takes the first child until none is left. This ends only because recycling moves a
        // bubble out of the board at once.
        Transform& parent = board->GetTransform();
        while (parent.ChildCount() > 0) PrefabPoolExtensions::GreenRecycle(parent.Child(0).GetGameObject());
    }

    // Empties the list, so each call gives only the sounds played since the last one.
    std::vector<int> TakeSounds() { return std::exchange(mSounds, {}); }

    // The two captures are declared before the Lua host, so they already listen when it is made
    // and still do when it is destroyed.
    LogCapture log;
    EngineLogCapture engineLog;
    Ref<GameObject> board;
    std::vector<int> reports;

private:
    LuaHost mLua;
    std::vector<int> mSounds;
};

}  // namespace veldrane::test
