-- The level editor's controls: which level of the package to draw, and testing, saving, copying and pasting it.
-- The board and the palette are the client's own; this frame only steers them through BubbleCreator.

local PACKAGE = "NOVICE"
-- The screens are laid out in at least 720 by 1280 units, so a screen of a wider shape is more units across, up to
-- 960 at 3 by 4: the board is as wide as that, and a wider screen is letterboxed. The board is drawn ten cells to 720
-- units on it too, as on a phone, so that as many of its rows show between the bars as on a phone. Its bottom row
-- stays where it is.
local BOARD_UNITS, SCREEN_HEIGHT_UNITS, WIDEST_SHAPE = 720, 1280, 3 / 4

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

-- Runs `action` at once when nothing would be lost by it, and otherwise asks first: `text` says what is lost, and
-- `yes` names the button that goes ahead.
local function unlessUnsaved(self, text, yes, action)
    if not BubbleCreator.HasUnsavedChanges() then return action() end
    Dialog.Confirm({ title = "editor.UNSAVED_TITLE", text = text, values = { self.level }, yes = yes,
                     no = "editor.KEEP_EDITING", onYes = action })
end

-- A save that fails says why on the screen, and on standard error for whoever started the editor from a shell.
local function save(self)
    local saved, failure = pcall(BubbleCreator.SaveLevel, self.level)
    if saved then return UI.Toast("editor.SAVED", self.level) end
    local reason = tostring(failure)
    io.stderr:write(("veldrane: the level editor did not save level %d: %s\n"):format(self.level, reason))
    io.stderr:flush()
    Dialog.Confirm({ title = "editor.NOT_SAVED_TITLE", text = "editor.NOT_SAVED_TEXT", values = { self.level, reason },
                     yes = "editor.SAVE_AGAIN", no = "menu.OK", onYes = function() save(self) end })
end

local function onTest(self, level)
    Nav.Play(level, { index = level, onLeave = function() Nav.Go("editor", self.level) end })
end

local function fitBoard(self)
    local shape = math.min(Varnok.CONST.ScreenWidth / Varnok.CONST.ScreenHeight, WIDEST_SHAPE)
    local across = math.max(BOARD_UNITS, SCREEN_HEIGHT_UNITS * shape)
    local scale = BOARD_UNITS / across
    self.gameObject:GO_Find("Scene/Stage/Board"):GO_SetScale(scale, scale, 1)
end

function OnLoad(self)
    fitBoard(self)
    UI.OnTap(self.u_back, function() OnBack(self) end)
    UI.OnTap(self.u_previous, function()
        unlessUnsaved(self, "editor.UNSAVED_LEAVE_TEXT", "editor.DROP_CHANGES", function() edit(self, self.level - 1) end)
    end)
    UI.OnTap(self.u_next, function()
        unlessUnsaved(self, "editor.UNSAVED_LEAVE_TEXT", "editor.DROP_CHANGES", function() edit(self, self.level + 1) end)
    end)
    -- The test plays the level as the package holds it.
    UI.OnTap(self.u_test, function()
        unlessUnsaved(self, "editor.UNSAVED_TEST_TEXT", "editor.TEST_ANYWAY", function() BubbleCreator.PlayGame() end)
    end)
    UI.OnTap(self.u_save, function() save(self) end)
    UI.OnTap(self.u_copy, function()
        BubbleCreator.CopyLevel(self.level)
        UI.Toast("editor.COPIED", self.level)
    end)
    UI.OnTap(self.u_paste, function() BubbleCreator.PasteLevel() end)
    Frame.Listen(self, { VELDRANE_CREATELEVEL_TEST = onTest })
end

OnEvent = Frame.Dispatch

-- The back button and Escape.
function OnBack(self)
    unlessUnsaved(self, "editor.UNSAVED_LEAVE_TEXT", "editor.DROP_CHANGES", function() Nav.Go("login") end)
end

function OnOpen(self, level)
    if BubbleGlobal.GetPackageName() ~= PACKAGE or not BubbleGlobal.IsValidLevel(1) then BubbleGlobal.LoadPackage(PACKAGE) end
    edit(self, level or 1)
end
