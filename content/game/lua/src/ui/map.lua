-- The map: every level of the package on a winding road, eight to a page, with its stars or its lock and the new
-- element it brings in; and the way to the shop, the lucky spin and the settings. Behind the road, bubbles float up
-- the screen from random points of its lower edge.

local PAGE = "addons/parts/MapPage"
local LEVELS_PER_PAGE = 8
local FLOATER = "addons/parts/Floater"
local FLOAT_SECONDS, SECONDS_BETWEEN_FLOATERS = 9, 1.2
local COLOURS = { "BBL-BLUE", "BBL-PINK", "BBL-YELLOW", "BBL-GREEN", "BBL-CYAN", "BBL-ORANGE", "BBL-RED" }

-- The flow area's "top" edge is the one at its negative half height, the lower one on screen.
local function float(self)
    self.floated = self.floated % #COLOURS + 1
    local fromX, fromY = BlockFlowing.GetTopPosition()
    local toX, toY = BlockFlowing.GetBottomPosition()
    local floater = self.u_flow:GO_AddChild(FLOATER)
    floater:GO_GetWdgtTexture():SetTexture(COLOURS[self.floated])
    floater:GO_SetPosition(fromX, fromY)
    floater:GO_TweenPosition(UI.Vector(toX, toY), FLOAT_SECONDS, "InOutSine")
    Timer.After(floater, FLOAT_SECONDS, function() floater:GO_DestroySelf() end)
end

-- The pin of the current level hangs above its node, unless the road puts the next node there: then it stands beside
-- the node, on the side that is free, so that it never marks another level.
local PIN_ABOVE, PIN_BESIDE = { 0, 118 }, { 88, 24 }
local NODE_HALF, PIN_HALF = 48, 40

local function isTaken(self, level, x, y)
    local first = math.floor((level - 1) / LEVELS_PER_PAGE) * LEVELS_PER_PAGE + 1
    for other = first, math.min(first + LEVELS_PER_PAGE - 1, Progress.LEVEL_COUNT) do
        local ox, oy = self.nodes[other]:GO_GetPosition()
        if other ~= level and math.abs(ox - x) < NODE_HALF + PIN_HALF and math.abs(oy - y) < NODE_HALF + PIN_HALF then
            return true
        end
    end
    return false
end

local function placePin(self, level)
    local x, y = self.nodes[level]:GO_GetPosition()
    local place = PIN_ABOVE
    if isTaken(self, level, x + PIN_ABOVE[1], y + PIN_ABOVE[2]) then
        local side = isTaken(self, level, x + PIN_BESIDE[1], y + PIN_BESIDE[2]) and -1 or 1
        place = { side * PIN_BESIDE[1], PIN_BESIDE[2] }
    end
    -- The pin's holder bobs up and down from where the node template put it, above the node.
    self.nodes[level]:GO_Find("Here/Pin"):GO_SetPosition(place[1] - PIN_ABOVE[1], place[2] - PIN_ABOVE[2])
end

local function showLevel(self, level)
    local line, node = self.lines[level], self.nodes[level]
    local place = (level - 1) % LEVELS_PER_PAGE
    local isOpen, isCleared = Progress.IsUnlocked(level), Progress.IsCleared(level)
    local isCurrent = level == Progress.CurrentLevel() and not isCleared
    -- A level that is open shows what it brings in as a badge at its node's shoulder (where the node template puts
    -- the holder). The line hides the number for it, but the number stays: it is how the player finds the level. The
    -- client's table of new elements goes by level number, as the level package and the boosters' levels do.
    if isOpen then line:SetItemSpecial(place, level) end
    node:GO_GetWdgtTexture():SetTexture(not isOpen and "ROUND-GREY" or isCurrent and "ROUND-ORANGE" or "ROUND-GREEN")
    node:GO_GetFontString("TEXT").text = tostring(level)
    node:GO_Find("TEXT").GO_active = isOpen
    node:GO_Find("Lock").GO_active = not isOpen
    node:GO_Find("Here").GO_active = isCurrent
    if isCurrent then placePin(self, level) end
    line:SetItemGainStar(place, Progress.Stars(level))
    node:GO_Find("STAR-3").GO_active = isCleared
end

local function showCounters(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
    self.u_stars:GO_GetFontString("Text").text = tostring(Progress.TotalStars())
end

local function tapLevel(self, level)
    if not Progress.IsUnlocked(level) then return UI.Refuse(self.nodes[level]) end
    Nav.Play(level)
end

-- One page for each eight levels; the page after the last level is still under a cloud.
local function addPages(self)
    local pageCount = math.ceil(Progress.LEVEL_COUNT / LEVELS_PER_PAGE)
    for page = 1, pageCount do
        local object = self.u_list:GO_AddChild(PAGE)
        object.GO_index = page
        local line = object:GO_GetComponent("BubbleLINE")
        line:SetLinePosition((page - 1) * LEVELS_PER_PAGE)
        line:SetComeSoon(page == pageCount)
        local nodes = line:GetRadioArray()
        for place = 0, LEVELS_PER_PAGE - 1 do
            local level = (page - 1) * LEVELS_PER_PAGE + place + 1
            if level <= Progress.LEVEL_COUNT then
                self.lines[level], self.nodes[level] = line, nodes[place]
                UI.OnTap(nodes[place], function() tapLevel(self, level) end)
            else
                nodes[place].GO_active = false
            end
        end
    end
end

function OnLoad(self)
    self.lines, self.nodes = {}, {}
    addPages(self)
    ScrollView.GetScrollObjects(self.u_scroll):Init()

    UI.OnTap(self.u_back, function() Nav.Go("login") end)
    UI.OnTap(self.u_play, function() Nav.Play(Progress.CurrentLevel()) end)
    UI.OnTap(self.u_store, function() Dialog.Open("Store") end)
    UI.OnTap(self.u_spin, function() Dialog.Open("LuckySpin") end)
    UI.OnTap(self.u_settings, function() Dialog.Open("Settings") end)
    Frame.Listen(self, { VELDRANE_FLUSH_GOLD = showCounters })
    self.floated = 0
    Timer.Every(self.gameObject, SECONDS_BETWEEN_FLOATERS, function() float(self) end)
end

OnEvent = Frame.Dispatch

function OnOpen(self)
    for level = 1, Progress.LEVEL_COUNT do showLevel(self, level) end
    showCounters(self)
    Text.Set(self.u_play:GO_GetFontString("Text"), "menu.LEVEL", Progress.CurrentLevel())

    local list = ScrollView.GetScrollObjects(self.u_scroll)
    list:RepositionNow()
    list:RestrainScroll(math.floor((Progress.CurrentLevel() - 1) / LEVELS_PER_PAGE))
end

function OnBack()
    Nav.Go("login")
end
