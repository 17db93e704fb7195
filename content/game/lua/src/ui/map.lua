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

-- The pin of the current level hangs above its node, unless the road puts something there: then it stands beside the
-- node, on its shoulder or, last, below it, at the first of these places that is free, so that it never marks another
-- level nor hides its stars. Where every place is taken, it goes where it hides the least.
local PIN_ABOVE = { 0, 118 }
local PIN_PLACES = { PIN_ABOVE, { 88, 24 }, { -88, 24 }, { -44, 80 }, { 44, 80 }, { 0, -96 } }
local PIN_HALF = { 32, 32 }
-- Half the size of a node's button, of the star row round its middle, and of the badge of what a level brings in.
local NODE_HALF, STARS_HALF, BADGE_HALF = { 48, 48 }, { 54, 24 }, { 28, 28 }

-- What the pin could cover on the level's page: the other nodes, the star rows that are shown, and its own level's
-- badge.
local function takenBoxes(self, level)
    local boxes, first = {}, math.floor((level - 1) / LEVELS_PER_PAGE) * LEVELS_PER_PAGE + 1
    local ownX, ownY = self.nodes[level]:GO_GetPosition()
    local badge = self.nodes[level]:GO_Find("SPEC/bubble")
    if badge and badge.GO_active then
        local badgeX, badgeY = self.nodes[level]:GO_Find("SPEC"):GO_GetPosition()
        boxes[1] = { ownX + badgeX, ownY + badgeY, BADGE_HALF }
    end
    for other = first, math.min(first + LEVELS_PER_PAGE - 1, Progress.LEVEL_COUNT) do
        if other ~= level then
            local node = self.nodes[other]
            local x, y = node:GO_GetPosition()
            boxes[#boxes + 1] = { x, y, NODE_HALF }
            local stars = node:GO_Find("STAR-3")
            if stars.GO_active then
                local sx, sy = stars:GO_GetPosition()
                boxes[#boxes + 1] = { x + sx, y + sy, STARS_HALF }
            end
        end
    end
    return boxes
end

-- The area of the boxes that a pin at (x, y) would cover.
local function covered(boxes, x, y)
    local area = 0
    for _, box in ipairs(boxes) do
        local w = box[3][1] + PIN_HALF[1] - math.abs(box[1] - x)
        local h = box[3][2] + PIN_HALF[2] - math.abs(box[2] - y)
        if w > 0 and h > 0 then area = area + w * h end
    end
    return area
end

local function placePin(self, level)
    local x, y = self.nodes[level]:GO_GetPosition()
    local boxes, place, least = takenBoxes(self, level), nil, math.huge
    for _, candidate in ipairs(PIN_PLACES) do
        local area = covered(boxes, x + candidate[1], y + candidate[2])
        if area < least then place, least = candidate, area end
        if area == 0 then break end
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
    -- Once every node shows its stars, since the pin keeps clear of them.
    local current = Progress.CurrentLevel()
    if self.nodes[current]:GO_Find("Here").GO_active then placePin(self, current) end
    showCounters(self)
    Text.Set(self.u_play:GO_GetFontString("Text"), "menu.LEVEL", Progress.CurrentLevel())

    local list = ScrollView.GetScrollObjects(self.u_scroll)
    list:RepositionNow()
    list:RestrainScroll(math.floor((Progress.CurrentLevel() - 1) / LEVELS_PER_PAGE))
end

function OnBack()
    Nav.Go("login")
end
