-- A script's own UI handlers on a dialog's button, met by real touches and then unbound; a position tween that lands
-- on whole units; and the data folder's text files, plain and scrambled, with bytes that are no text.

drive.frames(2)
-- Start-up is not what this scenario looks at.
drive.logs()

local dialog = Dialog.Confirm({title = "menu.PLAY", text = "menu.LEVEL"})
drive.frames(30)
local close = dialog.gameObject:GO_Find("Body/Header/Close")
local clicks, presses = {}, {}
close:GO_SetScript("OnClick", function(object) clicks[#clicks + 1] = object end)
close:GO_SetScript("OnPointerDown", function(_, down) presses[#presses + 1] = down end)

drive.tap("Confirm/Body/Header/Close")
assert(#clicks == 1 and clicks[1] == close, "the click reaches the script's own function, with its object")
assert(#presses == 2 and presses[1] == true and presses[2] == false, "a press is heard going down and coming up")
assert(Qgui.Confirm == dialog, "the script's function replaced the dialog's own")

close:GO_RemoveScript("OnClick")
close:GO_RemoveScript("OnPointerDown")
drive.tap("Confirm/Body/Header/Close")
assert(#clicks == 1 and #presses == 2, "an unbound handler is no longer called")

local body = dialog.gameObject:GO_Find("Body")
local _, _, z = body:GO_GetPosition()
body:GO_TweenPosition({x = 40.4, y = -20.6, z = z}, 0.25, "OutBack")
drive.frames(5)
local x = body:GO_GetPosition()
assert(x ~= 40, "the tween takes its time")
drive.frames(30)
x = body:GO_GetPosition()
local _, y = body:GO_GetPosition()
assert(x == 40 and y == -21, ("the tween ends at whole units, not at %s, %s"):format(x, y))
Dialog.Close(dialog)
drive.frames(30)

local bytes = "one\0two\255\n"
assert(Varnok.SaveDataText("scratch/plain.txt", bytes) == true)
assert(Varnok.LoadDataText("scratch/plain.txt") == bytes, "a file gives back its bytes as they were")
-- A scrambled file holds text: a NUL is kept, bytes that are no UTF-8 are not.
local text = "one\0two \195\169\n"
assert(Varnok.SaveEncryptDataText("scratch/secret.txt", text) == true)
assert(Varnok.LoadDataText("scratch/secret.txt") ~= text, "the scrambled file does not hold the text")
assert(Varnok.LoadEncryptDataText("scratch/secret.txt") == text)
assert(Varnok.IsFileExists("scratch/plain.txt") and Varnok.IsDir("scratch"))
assert(Varnok.DeleteFile("scratch/plain.txt") == true and Varnok.DeleteFile("scratch/plain.txt") == false)
assert(Varnok.LoadDataText("scratch/plain.txt") == false, "a missing file reads false")
local ok, failure = pcall(Varnok.SaveDataText, "", "x")
assert(not ok and failure:find("bad file name", 1, true), tostring(failure))
