-- A frame of the sample game through its life: made once by name, shown over everything, snapshotted, hidden by its
-- own timer, and gone with its entry in Qgui.

drive.frames(2)
-- Start-up is not what this scenario looks at.
drive.logs()

local toast = Frame.Open("Toast", "FULLSCREEN", "menu.LEVEL", 7)
assert(Qgui.Toast == toast, "the frame's self table is kept by its name")
assert(Qgui.CreateFrame("Toast", Qgui.GetWdgtParent()) == toast, "a name makes one frame")
assert(toast.Component:IsShown() and toast.Component:GetFrameStrata() == "FULLSCREEN")
assert(toast.u_text.text == "Level 7", toast.u_text.text)

drive.frames(30)
local width, height = Qgui.ScreenSnapshot(toast.gameObject, Varnok.CONST.dataPath .. "shots/toast.png", true)
assert(width > 100 and height > 20, ("the toast is %sx%s pixels"):format(width, height))

drive.frames(60 * 3)
assert(not toast.Component:IsShown(), "the toast hides itself")
Qgui.DestroyFrame("Toast")
drive.frames(1)
assert(Qgui.Toast == nil)
