-- The version package's own update script, for an updater bundle that brings none: with nothing to look at, it hands
-- over to the game at once.

function onDownloadFinished()
    return 0
end
