-- The play screen: it loads a level of the package, starts it once the board is ready, keeps the HUD's stocks current,
-- and answers the end of the level with the clear or fail dialog.

local PACKAGE = "NOVICE"
local DEFINE_GOLD_COINS = 508

-- What BubblePuzzle.ClickUse... answers.
local BOOSTER_LOADED, BOOSTER_NONE_LEFT = 0, -2
local BOOSTER_EVENTS = { BOMB = "bomb", ROCKET = "rocket", RAINBOW = "rainbow" }
local RADISH_AWARDS = { [21001] = "bomb", [21002] = "rocket", [21003] = "rainbow" }
local USE_BOOSTER = {
    bomb = function() return BubblePuzzle.ClickUseBomb() end,
    rocket = function() return BubblePuzzle.ClickUseRocket() end,
    rainbow = function() return BubblePuzzle.ClickUseRainbow() end,
}

-- The levels that are won by collecting their gatekeepers rather than by clearing the board.
local GATEKEEPER_LEVELS = { [20] = true, [33] = true, [36] = true, [38] = true }

local function pushStocks(self)
    local stock = self.stock
    BubbleGlobal.SetBombItemCount(stock.bomb)
    BubbleGlobal.SetRocketItemCount(stock.rocket)
    BubbleGlobal.SetRainbowItemCount(stock.rainbow)
    BubbleGlobal.SetSilverKeyNum(stock.keys)
    BubblePuzzle.ClickSetItemActive()
end

-- A trial keeps its stocks to itself; otherwise every change is the player's own.
local function changeStock(self, item, count)
    self.stock[item] = self.stock[item] + count
    if not self.isTrial then Progress.Add(item, count) end
    pushStocks(self)
end

local function showCoins(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
end

-- The save changed: the coins, and boosters that the store may just have sold. A trial keeps its own stocks.
local function onSaveChanged(self)
    showCoins(self)
    if self.isTrial then return end
    for item in pairs(self.stock) do self.stock[item] = Progress.Count(item) end
    pushStocks(self)
end

local function score()
    local text = BubblePuzzle.GetPopComboScore() or "0"
    return tonumber((text:gsub("%D", ""))) or 0
end

-- The puzzle keeps its own score label blank until the level ends, so the gauge shows the running score itself.
local function followScore(self)
    Timer.EachFrame(self.gameObject, function()
        local text = BubblePuzzle.GetPopComboScore()
        if text and text ~= self.u_points.text then self.u_points.text = text end
        return true
    end)
end

local function leave(self)
    if self.options.onLeave then return self.options.onLeave() end
    Nav.Go("map")
end

-- A level that brings something in says what it asks, for a while from its start.
local NEWS_SECONDS, NEWS_FADE_SECONDS = 6, 0.4

local function hideNews(self)
    Timer.Stop(self.newsTimer)
    self.u_news.GO_active = false
end

local function showNews(self)
    local line = self.newsLine
    self.u_news.GO_active = line ~= nil
    if not line then return end
    Text.Set(self.u_newsText, line)
    self.u_news:GO_TweenWdgtFade(0, 1, NEWS_FADE_SECONDS, "OutQuad")
    Timer.Stop(self.newsTimer)
    self.newsTimer = Timer.After(self.u_news, NEWS_SECONDS, function()
        self.u_news:GO_TweenWdgtFade(1, 0, NEWS_FADE_SECONDS, "InQuad")
        self.newsTimer = Timer.After(self.u_news, NEWS_FADE_SECONDS, function() self.u_news.GO_active = false end)
    end)
end

local function onReady(self)
    showNews(self)
    self.u_tutorial.GO_active = false
    -- True asks the puzzle to show a booster's tutorial on the level that brings it in.
    BubblePuzzle.ClickGameStart(true)
    self.started = true
end

local function onTutorial(self, step)
    self.u_tutorial.GO_active = true
    BubblePuzzle.StartTuto(self.u_tutorial, step)
end

-- Coins owed for the clear and its new stars add up over the two records, and the dialog hands out their sum.
local function recordClear(self)
    if not self.isTrial then Progress.RecordClear(self.index, self.stars, score()) end
end

-- The board is clear and the level won, whatever happens during the bonus that follows: it is kept at once, with the
-- stars that the whole bonus gives, and a question to leave that is still open no longer applies.
local function onClearStart(self, stars)
    self.isWon = true
    self.stars = math.max(self.stars, tonumber(stars) or 0)
    hideNews(self)
    recordClear(self)
    if self.leaving then Dialog.Close(self.leaving) end
    self.leaving = nil
end

local function skipBonus(self)
    self.u_puzzle:GO_GetComponent("BubblePuzzle"):Skip()
end

local function onCleared(self)
    self.u_ribbon.GO_active = false
    local stars, points = self.stars, score()
    recordClear(self)
    local coins = self.isTrial and 0 or Progress.PayClear(self.index)
    if not self.isTrial then
        Analytics.LevelUp(self.index)
        Ads.OnLevelCleared()
    end
    Sound.Play(Sound.CLEARED)
    Dialog.Open("Cleared", {
        level = self.index, stars = stars, score = points, coins = coins, isTrial = self.isTrial,
        onNext = function()
            if self.isTrial or self.index >= Progress.LEVEL_COUNT then return leave(self) end
            Nav.Play(self.index + 1)
        end,
        onLeave = function() leave(self) end,
    })
end

local function onFailed(self)
    Sound.Play(Sound.FAILED)
    Dialog.Open("Failed", {
        level = self.index, stars = self.stars, isTrial = self.isTrial,
        onContinue = function(moves) BubblePuzzle.ContinueGame(moves) end,
        onRetry = function() Nav.Play(self.level, self.isTrial and self.options or nil) end,
        onLeave = function() leave(self) end,
    })
end

local function onBoosterUsed(self, name)
    local item = BOOSTER_EVENTS[name]
    if item then changeStock(self, item, -1) end
end

local function onRadish(self, code)
    self.radish = RADISH_AWARDS[code]
end

local function takeRadish(self)
    if not self.radish then return end
    changeStock(self, self.radish, 1)
    self.radish = nil
    BubblePuzzle.ClickEndRadish()
end

local function tapBooster(self, item)
    local opens = Progress.UNLOCK_LEVEL[item]
    if self.index < opens then
        UI.Refuse(self["u_" .. item])
        return UI.Toast("play.LOCKED_" .. item:upper(), opens)
    end
    local answer = USE_BOOSTER[item]()
    if answer == BOOSTER_LOADED then return end
    if answer == BOOSTER_NONE_LEFT and not self.isTrial then return Dialog.Open("Store") end
    UI.Refuse(self["u_" .. item])
end

-- A won level has nothing to lose: from the clear's start on, back and pause only hurry the bonus, if it still runs.
local function askToLeave(self)
    if self.isWon then return skipBonus(self) end
    self.leaving = Dialog.Confirm({ title = "play.LEAVE_TITLE", text = "play.LEAVE_TEXT", yes = "play.LEAVE",
                                    no = "play.STAY", onYes = function() leave(self) end })
end

function OnLoad(self)
    UI.OnTap(self.u_pause, function() askToLeave(self) end)
    UI.OnTap(self.u_swap, function() BubblePuzzle.CircleChange() end)
    UI.OnTap(self.u_cancel, function() BubblePuzzle.ClickItemCancel() end)
    for item in pairs(USE_BOOSTER) do
        UI.OnTap(self["u_" .. item], function() tapBooster(self, item) end)
    end
    self.gameObject:GO_Find("Radish/01"):GO_SetScript("OnClick", function() takeRadish(self) end)
    -- A tap on the line puts it away; it is no shot.
    UI.OnTap(self.gameObject:GO_Find("News/Back"), function() hideNews(self) end)

    followScore(self)
    Frame.Listen(self, {
        VELDRANE_PUZZLE_READY = onReady,
        VELDRANE_INIT_TUTORIAL = onTutorial,
        VELDRANE_FINGER_CLOSE = function() self.u_tutorial.GO_active = false end,
        VELDRANE_GAINSTAR = function(_, stars) self.stars = math.max(self.stars, stars) end,
        VELDRANE_PUZZLE_CLEARSTART = onClearStart,
        VELDRANE_PUZZLE_CLEARED = onCleared,
        VELDRANE_PUZZLE_FAIL = onFailed,
        VELDRANE_USEITEM = onBoosterUsed,
        VELDRANE_RADISH_REWARD = onRadish,
        VELDRANE_ADD_COINS = function() if not self.isTrial then Progress.Add("coins", Tables.Define(DEFINE_GOLD_COINS)) end end,
        VELDRANE_ADD_SILVERKEY = function() changeStock(self, "keys", 1) end,
        VELDRANE_ADDITEM_BOMB = function() changeStock(self, "bomb", 1) end,
        VELDRANE_ADDITEM_ROCKET = function() changeStock(self, "rocket", 1) end,
        VELDRANE_ADDITEM_RAINBOW = function() changeStock(self, "rainbow", 1) end,
        VELDRANE_FLUSH_GOLD = onSaveChanged,
    })
end

OnEvent = Frame.Dispatch

-- level: a number of the package. Options as for Nav.Play.
function OnOpen(self, level, options)
    self.level, self.options = level, options or {}
    self.isTrial = options ~= nil
    self.index = self.options.index or level
    self.stars, self.started, self.radish, self.isWon = 0, false, nil, false
    -- The client shows the bonus ribbon at a clear and leaves it on; the screen is reused for the next level.
    self.u_ribbon.GO_active = false
    self.stock = {}
    for _, item in ipairs({ "bomb", "rocket", "rainbow", "keys" }) do
        self.stock[item] = self.options[item] or (self.isTrial and 0 or Progress.Count(item))
    end

    Text.Set(self.u_level, "menu.LEVEL", self.index)
    self.u_goal.GO_active = GATEKEEPER_LEVELS[self.index] == true
    self.u_tutorial.GO_active = false
    -- Read while the level loads: the first read goes through the whole package.
    self.newsLine = News.LineOf(self.index)
    hideNews(self)
    showCoins(self)

    BubbleGlobal.SetGameLevelIndex(self.index)
    pushStocks(self)
    if BubbleGlobal.GetPackageName() ~= PACKAGE or not BubbleGlobal.IsValidLevel(1) then BubbleGlobal.LoadPackage(PACKAGE) end
    BubblePuzzle.LoadLevel(level)
end

function OnBack(self)
    askToLeave(self)
end
