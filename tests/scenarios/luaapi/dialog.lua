-- A dialog of the sample game answered with real touches: its frame stands in the dialog strata, and each button
-- closes it, only one of them with the answer.

drive.frames(2)
-- Start-up is not what this scenario looks at.
drive.logs()

local answers = 0
local function ask()
    local dialog = Dialog.Confirm({title = "menu.PLAY", text = "menu.LEVEL", onYes = function() answers = answers + 1 end})
    assert(Qgui.Confirm == dialog and dialog.Component:IsShown())
    assert(dialog.Component:GetFrameStrata() == "DIALOG", dialog.Component:GetFrameStrata())
    drive.frames(30)
end

ask()
drive.tap("Confirm/Body/No")
assert(answers == 0 and Qgui.Confirm == nil, "No closes the dialog without an answer")

ask()
drive.tap("Confirm/Body/Yes")
assert(answers == 1 and Qgui.Confirm == nil, "Yes closes the dialog with the answer")
