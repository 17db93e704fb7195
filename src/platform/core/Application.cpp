/*
 * Places the archive beside the program: "/app/game" gives "/app/base.apk", a bare "game" gives
 * "./base.apk".
 */
#include "platform/core/Application.h"

namespace veldrane {

std::string Application::ArchivePath() {
    const size_t slash = dataPath.rfind('/');
    return (slash == std::string::npos ? "." : dataPath.substr(0, slash)) + "/base.apk";
}

}  // namespace veldrane
