-- Dialogs are frames that extend addons/ui/_Dialog. They stack, and only the top one takes touches. A cover over the
-- whole screen, such as an advert's, joins the stack in front of them, so that Escape goes to it as to a dialog.

local Dialog = {}
_G.Dialog = Dialog

-- A dialog's own panels keep their depths below this.
local DEPTHS_PER_DIALOG = 10

local stack = {}

local function placeOf(name)
    for place, dialog in ipairs(stack) do
        if dialog.name == name then return place end
    end
end

-- Covers stay in front: a dialog that opens while one is up goes in below it.
local function push(frame, isCover)
    local place = #stack + 1
    while not isCover and place > 1 and stack[place - 1].isCover do place = place - 1 end
    local below = stack[place - 1]
    frame.Component:SetFrameLevel(below and below.Component:GetFrameLevel() + DEPTHS_PER_DIALOG or 0)
    frame.isCover = isCover
    table.insert(stack, place, frame)
    return frame
end

-- What the close button and Escape do: the addon's OnDismiss(self) if it has one, and otherwise Dialog.Close.
function Dialog.Dismiss(dialog)
    local onDismiss = rawget(ui[dialog.name:lower()], "OnDismiss") or Dialog.Close
    onDismiss(dialog)
end

-- Opens a dialog on top of the others. The further arguments go to its addon's OnOpen(self, ...).
function Dialog.Open(name, ...)
    if placeOf(name) then return Frame.Find(name) end

    local dialog = push(Frame.Open(name, "DIALOG", ...))
    dialog.gameObject:GO_Find("Body/Header/Close"):GO_SetScript("OnClick", function() Dialog.Dismiss(dialog) end)
    dialog.gameObject:GO_TweenWdgtFade(0.01, 1, 0.15, "Linear")
    WdgtPopup.ShowPopup(dialog.gameObject, nil, Sound.OPEN)
    return dialog
end

-- Opens a frame over the whole screen and everything on it. Escape goes to its addon's OnDismiss(self), or closes it.
function Dialog.Cover(name, ...)
    if placeOf(name) then return Frame.Find(name) end
    return push(Frame.Open(name, "FULLSCREEN", ...), true)
end

local function remove(name)
    local place = placeOf(name)
    if not place then return false end
    table.remove(stack, place)
    Frame.Close(name)
    return true
end

function Dialog.Close(dialog)
    if remove(dialog.name) then Sound.Play(Sound.CLOSE) end
end

-- Takes a cover away, without the sound of a closing dialog.
function Dialog.Uncover(name)
    remove(name)
end

function Dialog.CloseAll()
    while stack[1] do Frame.Close(table.remove(stack).name) end
end

-- The dialog in front, or nil.
function Dialog.Top()
    return stack[#stack]
end

-- Asks a question: { title = id, text = id, values = list, yes = id, no = id, onYes = function }. The values fill in
-- the text's {0}, {1}, ...; they and the buttons' ids are optional.
function Dialog.Confirm(question)
    return Dialog.Open("Confirm", question)
end
