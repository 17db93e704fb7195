-- The map: every level of the package on a winding path, with its stars or its lock, and the way to the shop, the
-- lucky spin and the settings.

local NODE = "addons/parts/LevelNode"
-- The path swings this far to each side, and this much further with each level.
local SWING_PIXELS, SWING_RADIANS = 210, 0.75
local STEPS = { "Step1", "Step2" }

local function nodeX(level)
    return math.floor(SWING_PIXELS * math.sin((level - 1) * SWING_RADIANS) + 0.5)
end

local function showLevel(row, level)
    local node = row:GO_Find("Node")
    local isOpen, stars = Progress.IsUnlocked(level), Progress.Stars(level)
    local isCurrent = level == Progress.CurrentLevel() and not Progress.IsCleared(level)
    node:GO_SetPosition(nodeX(level), 0)
    node:GO_GetWdgtTexture():SetTexture(not isOpen and "ROUND-GREY" or isCurrent and "ROUND-ORANGE" or "ROUND-GREEN")
    node:GO_GetFontString("Text").text = tostring(level)
    node:GO_Find("Text").GO_active = isOpen
    node:GO_Find("Lock").GO_active = not isOpen
    node:GO_Find("Stars").GO_active = Progress.IsCleared(level)
    node:GO_Find("Here").GO_active = isCurrent
    for place = 1, 3 do
        node:GO_GetWdgtTexture("Stars/" .. place):SetTexture(place <= stars and "STAR" or "STAR-EMPTY")
    end
end

-- Dots lead from each level up to the next, once the list has placed the rows.
local function showPath(rows)
    for level, row in ipairs(rows) do
        local following = rows[level + 1]
        local fromX, toX = nodeX(level), nodeX(level + 1)
        local _, fromY = row:GO_GetPosition()
        local _, toY = (following or row):GO_GetPosition()
        for place, name in ipairs(STEPS) do
            local step = row:GO_Find(name)
            local share = place / (#STEPS + 1)
            step.GO_active = following ~= nil
            step:GO_SetPosition(fromX + (toX - fromX) * share, (toY - fromY) * share)
        end
    end
end

local function showCounters(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
    self.u_stars:GO_GetFontString("Text").text = tostring(Progress.TotalStars())
end

local function tapLevel(self, level)
    if not Progress.IsUnlocked(level) then return UI.Refuse(self.rows[level]:GO_Find("Node")) end
    Nav.Play(level)
end

function OnLoad(self)
    self.rows = {}
    for level = 1, Progress.LEVEL_COUNT do
        local row = self.u_list:GO_AddChild(NODE)
        row.GO_index = level
        self.rows[level] = row
        UI.OnTap(row:GO_Find("Node"), function() tapLevel(self, level) end)
    end

    UI.OnTap(self.u_back, function() Nav.Go("login") end)
    UI.OnTap(self.u_play, function() Nav.Play(Progress.CurrentLevel()) end)
    UI.OnTap(self.u_store, function() Dialog.Open("Store") end)
    UI.OnTap(self.u_spin, function() Dialog.Open("LuckySpin") end)
    UI.OnTap(self.u_settings, function() Dialog.Open("Settings") end)
    Frame.Listen(self, { VELDRANE_FLUSH_GOLD = showCounters })
end

OnEvent = Frame.Dispatch

function OnOpen(self)
    for level, row in ipairs(self.rows) do showLevel(row, level) end
    showCounters(self)
    Text.Set(self.u_play:GO_GetFontString("Text"), "menu.LEVEL", Progress.CurrentLevel())

    local list = ScrollView.GetScrollObjects(self.u_scroll)
    list:Init()
    list:RepositionNow()
    showPath(self.rows)
    list:RestrainScroll(Progress.CurrentLevel() - 1)
end

function OnBack()
    Nav.Go("login")
end
