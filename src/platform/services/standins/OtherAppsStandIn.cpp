#include "platform/core/Time.h"
#include "platform/services/phone/OtherApps.h"
#include "platform/services/standins/StandIn.h"

#include <SDL.h>

namespace veldrane {
namespace {

// The desktop's browser opens addresses; there is no chooser of programs to share a text with.
class OtherAppsStandIn final : public OtherApps, StandIn {
public:
    void OpenUrl(const std::string& url) override {
        Record("OpenUrl", {url});
        // Runs on the virtual clock are tests, which must not open windows on the developer's desk. No shell is
        // involved, so the address cannot become a command.
        if (!Clock::IsVirtual()) SDL_OpenURL(url.c_str());
    }
    void ShareText(const std::string& title, const std::string& text) override { Record("ShareText", {title, text}); }
};

}  // namespace

std::unique_ptr<OtherApps> OtherApps::MakeStandIn() { return std::make_unique<OtherAppsStandIn>(); }

}  // namespace veldrane
