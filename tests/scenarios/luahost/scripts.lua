-- The game's scripts as the client runs them: addons in tables of their own, timers that end themselves, and frames
-- that hear the events they subscribed to, even when a handler takes a frame down.

drive.frames(2)
drive.logs()

-- Named by the manifest that the first manifest names.
local toast = Frame.Open("Toast", "FULLSCREEN", "menu.LEVEL", 7)
assert(rawget(ui.toast, "_M") == ui.toast, "an addon's table names itself")
assert(getmetatable(ui.toast).__index == _G, "an addon reads the globals through its table")
assert(rawget(ui.toast, "OnOpen") and rawget(_G, "OnOpen") == nil, "a file's globals land in its addon's table")

-- Newest first; nil and false end a timer, an error too.
local order, errors = {}, 0
for i = 1, 3 do
    Varnok._Internal_CreateTimer(function()
        order[#order + 1] = i
        return i == 2 and #order < 5
    end, "order", 0)
end
Varnok._Internal_CreateTimer(function()
    errors = errors + 1
    error("on purpose")
end, "failing", 0)
drive.frames(3)
assert(table.concat(order, " ") == "3 2 1 2 2", table.concat(order, " "))
assert(errors == 1, "a failing timer ran " .. errors .. " times")
local logged = {}
for _, line in ipairs(drive.logs()) do
    if line.level == "error" then logged[#logged + 1] = line.text end
end
assert(#logged == 1 and logged[1]:find("on purpose", 1, true), "one logged error")

-- Two subscribers of one event; the first handler destroys the second frame, which then hears nothing.
local confirm = Frame.Open("Confirm", "DIALOG", {title = "menu.YES", text = "menu.NO"})
local heard = {}
local function listen(frame, action)
    frame.Component:RegisterEvent("SCRIPTS_PING")
    rawset(ui[frame.name:lower()], "OnEvent", function(self, name)
        heard[#heard + 1] = self.name .. ":" .. name
        if action then action() end
    end)
end
listen(toast, function() Frame.Close("Confirm") end)
listen(confirm)
Qgui.SendWdgtEvent("SCRIPTS_PING")
assert(table.concat(heard, " ") == "Toast:SCRIPTS_PING", table.concat(heard, " "))
drive.frames(1)

-- The name makes a new frame, which has none of the old one's subscriptions.
local again = Frame.Open("Confirm", "DIALOG", {title = "menu.YES", text = "menu.NO"})
assert(again ~= confirm, "the destroyed frame is not found again by its name")
heard = {}
Qgui.SendWdgtEvent("SCRIPTS_PING")
assert(table.concat(heard, " ") == "Toast:SCRIPTS_PING", table.concat(heard, " "))
Frame.Close("Confirm")
Frame.Close("Toast")
drive.frames(1)
