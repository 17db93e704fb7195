std = "lua51"
max_line_length = 140

-- What the client gives every script.
read_globals = {
    "BubbleCreator", "BubbleGlobal", "BubblePuzzle", "Gmx", "HTTPRequest", "LocalSave", "ScrollView", "Varnok", "WdgtPopup", "cjson", "numunit",
    "BlockFlowing", "BubbleLINE", "LuckySpinPopup", "PembaStore", "RABBIT",
    -- The sample game's shared modules, and the table that holds its frames' addons.
    "Ads", "Analytics", "Dialog", "Frame", "Json", "Nav", "News", "Progress", "Purchases", "Sound", "Tables", "Text", "Timer", "UI", "ui",
}
globals = { "Qgui", "_PreloadMB" }

-- What an addon defines at its top level lands in its module table, where the client looks for it by name.
files["content"] = { allow_defined_top = true, ignore = { "131" } }
files["tests"] = { allow_defined_top = true, ignore = { "131" }, globals = { "drive" } }

-- The updater's script runs in a Lua state of its own, which has only these.
files["content/updater"] = { std = "lua51", read_globals = { "r2aux", "cjson" }, globals = { "onDownloadFinished", "onDialogButtonClick", "updaterText" } }
