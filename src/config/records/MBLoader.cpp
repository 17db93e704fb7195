/*
 * Walks the table index and loads each table marked for the client, all within one load scope so
 * that they share the caches.
 */
#include "config/records/MBLoader.h"

#include "config/records/MBContext.h"
#include "config/text/RawConfig.h"
#include "config/text/Table.h"
#include "config/text/TableUse.h"

namespace veldrane::Orlin {

void MBLoader::LoadAll() {
    const MBLoadScope load;
    Excel::Table index;
    if (!index.LoadJson(kTableIndexUri, kTableDataDir)) return;
    const int useColumn = index.Fields.Item("use")[0].Index;
    const int fileColumn = index.Fields.Item("file")[0].Index;

    MBContext context;
    for (const Excel::Line& line : index.Lines) {
        const TableUse use(line.Item(useColumn).value_or(""));
        if (use.useCS && context.Init(line.Item(fileColumn).value_or(""))) context.Load();
    }
}

void MBLoader::PostLoad() {
    // Set before the hook runs, so a load started from the hook already merges.
    mIsForceDoReload = true;
    if (onStartUpLoaded) onStartUpLoaded();
}

}  // namespace veldrane::Orlin
