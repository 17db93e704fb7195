// The states of the turn machine. After a shot has parked they follow one another, one step a frame: match, cloud,
// create, end, and then clear, fail or idle. The puzzle controller owns one of each.
#pragma once

#include "puzzle/rules/LooseBubbles.h"

#include <cstdint>

namespace veldrane {

class BubblePuzzle;

enum class PUMP_STATE : uint8_t { PLAY, IDLE, WAIT, DROP, MATCH, CLOUD, CREATE, END, CLEAR, FAIL };

class GamePump {
public:
    explicit GamePump(BubblePuzzle& puzzle) : PC(puzzle) {}
    GamePump(const GamePump&) = delete;
    virtual ~GamePump() = default;

    virtual PUMP_STATE State() const = 0;
    // One step. Gives the pump of the next frame, often itself.
    virtual GamePump& Next() = 0;
    // Before the pump becomes current.
    virtual void ResetPump() {}
    // At the start of play.
    virtual void Init() {}

protected:
    // What follows a finished turn.
    GamePump& GetNext();
    static GamePump& Enter(GamePump& pump);

    BubblePuzzle& PC;
};

// Waits for the shot, which makes the match pump current when it parks.
class IdlePump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::IDLE; }
    GamePump& Next() override;
};

// Matches, waits for the bursts, then drops what came loose.
class MatchPump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::MATCH; }
    GamePump& Next() override;
    void ResetPump() override;
    void Init() override;

    // With false, the turn waits that long for a dying creature.
    void SetBossDeadTime(bool isBossDeadOver, float waitTime);

    LooseBubbles mLoose;
    // How many bubbles the last match handled.
    int matchCount = 0;

private:
    void Callback(float returnDropTime);

    bool mIsWait = false;
    bool mIsDropOver = false;
    bool mIsFinished = false;
    bool mIsBossDeadOver = false;
    float mBossDeadTime = 0;
};

// Bursts the clouds that are left alone.
class CloudPump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::CLOUD; }
    GamePump& Next() override;
    void ResetPump() override;

private:
    bool mIsWait = false;
    float mWaitTime = 0;
};

// The turn of the spawners and the creatures.
class CreateBubblePump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::CREATE; }
    GamePump& Next() override;
};

// Scrolls the board to its new height and hands the shooter back.
class EndPump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::END; }
    GamePump& Next() override;
    void ResetPump() override;

private:
    void Callback();

    bool mIsWait = false;
    bool mIsFinished = false;
};

class ClearStatePump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::CLEAR; }
    GamePump& Next() override;
    void ResetPump() override { SetWaitTime(false, 0); }

    // A pause before the bonus time.
    void SetWaitTime(bool isWait, float waitTime);

private:
    bool mIsWaitOver = false;
    float mWaitTime = 0;
};

class FailPump final : public GamePump {
public:
    using GamePump::GamePump;
    PUMP_STATE State() const override { return PUMP_STATE::FAIL; }
    GamePump& Next() override;
};

}  // namespace veldrane
