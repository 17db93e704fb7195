-- The lucky spin: a wheel of eight prizes that turns for a few coins and lands where the draw says.

local DEFINE_SPIN_COINS = 528
local SPIN_SECONDS, TURNS = 4, 5
local DEGREES_PER_PRIZE = 45

-- Clockwise from the top, as the template lays them out. A weight is the prize's share of the draw.
local PRIZES = {
    { item = "coins", count = 50, weight = 22, sprite = "COIN" },
    { item = "bomb", count = 1, weight = 10, sprite = "BOMB" },
    { item = "coins", count = 100, weight = 18, sprite = "COIN" },
    { item = "rocket", count = 1, weight = 6, sprite = "ROCKET" },
    { item = "coins", count = 200, weight = 12, sprite = "COIN" },
    { item = "rainbow", count = 1, weight = 8, sprite = "RAINBOW" },
    { item = "coins", count = 500, weight = 4, sprite = "COIN" },
    { item = "coins", count = 20, weight = 20, sprite = "COIN" },
}

-- The game's one clock is also its one source of chance here, so that a run can be replayed.
local function draw()
    local total = 0
    for _, prize in ipairs(PRIZES) do total = total + prize.weight end
    local roll = Varnok.GetTickCount() % total
    for place, prize in ipairs(PRIZES) do
        if roll < prize.weight then return place end
        roll = roll - prize.weight
    end
end

local function showCoins(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
end

local function award(self, prize)
    self.spinning = false
    Progress.Add(prize.item, prize.count)
    Sound.Play(Sound.COINS)
    Text.Set(self.u_text, "spin.WON_" .. prize.item:upper(), Text.Number(prize.count))
end

-- Eases out, so that the wheel slows to a stop on the prize, which comes to rest under the pointer at the top.
local function spin(self)
    if self.spinning then return end
    if not Progress.Spend("coins", Tables.Define(DEFINE_SPIN_COINS)) then
        UI.Refuse(self.u_spin)
        return Dialog.Open("Store")
    end
    self.spinning = true
    local place = draw()
    local from = self.angle % 360
    local to = 360 * TURNS + (place - 1) * DEGREES_PER_PRIZE
    Text.Set(self.u_text, "spin.GOOD_LUCK")
    Timer.EachFrame(self.gameObject, function(elapsed)
        local share = math.min(elapsed / SPIN_SECONDS, 1)
        local angle = from + (to - from) * (1 - (1 - share) ^ 3)
        self.u_wheel:GO_RotateDegree(angle - self.angle)
        self.angle = angle
        if share < 1 then return true end
        award(self, PRIZES[place])
    end)
end

function OnLoad(self)
    self.angle, self.spinning = 0, false
    for place, prize in ipairs(PRIZES) do
        local slot = self.u_wheel:GO_Find("Prize" .. place)
        slot:GO_GetWdgtTexture("Icon"):SetTexture(prize.sprite)
        slot:GO_GetFontString("Text").text = prize.item == "coins" and Text.Number(prize.count) or "x" .. prize.count
    end
    Text.Set(self.u_spin:GO_GetFontString("Text"), "spin.SPIN", Tables.Define(DEFINE_SPIN_COINS))
    UI.OnTap(self.u_spin, function() spin(self) end)
    Frame.Listen(self, { VELDRANE_FLUSH_GOLD = showCoins })
end

OnEvent = Frame.Dispatch

function OnOpen(self)
    showCoins(self)
    Text.Set(self.u_text, "spin.TEXT")
end

-- A spin that is under way ends with its prize.
function OnDismiss(self)
    if not self.spinning then Dialog.Close(self) end
end
