-- The level editor's controls: which level of the package to draw, and testing, saving, copying and pasting it.
-- The board and the palette are the client's own; this frame only steers them through BubbleCreator.

local PACKAGE = "NOVICE"

local function levelCount()
    local count = 0
    while BubbleGlobal.IsValidLevel(count + 1) and count < 1000 do count = count + 1 end
    return count
end

local function edit(self, level)
    -- One past the last level starts a new one.
    self.level = math.max(1, math.min(level, levelCount() + 1))
    Text.Set(self.u_level, "menu.LEVEL", self.level)
    BubbleCreator.LoadLevelDraw(self.level)
end

local function onTest(self, level)
    Nav.Play(level, { index = level, onLeave = function() Nav.Go("editor", self.level) end })
end

function OnLoad(self)
    UI.OnTap(self.u_back, function() Nav.Go("login") end)
    UI.OnTap(self.u_previous, function() edit(self, self.level - 1) end)
    UI.OnTap(self.u_next, function() edit(self, self.level + 1) end)
    UI.OnTap(self.u_test, function() BubbleCreator.PlayGame() end)
    UI.OnTap(self.u_save, function()
        BubbleCreator.SaveLevel(self.level)
        UI.Toast("editor.SAVED", self.level)
    end)
    UI.OnTap(self.u_copy, function()
        BubbleCreator.CopyLevel(self.level)
        UI.Toast("editor.COPIED", self.level)
    end)
    UI.OnTap(self.u_paste, function() BubbleCreator.PasteLevel() end)
    Frame.Listen(self, { VELDRANE_CREATELEVEL_TEST = onTest })
end

OnEvent = Frame.Dispatch

function OnOpen(self, level)
    if BubbleGlobal.GetPackageName() ~= PACKAGE or not BubbleGlobal.IsValidLevel(1) then BubbleGlobal.LoadPackage(PACKAGE) end
    edit(self, level or 1)
end
