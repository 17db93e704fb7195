// Hands something to another program of the device. Neither call waits or reports back.
#pragma once

#include "platform/services/phone/Service.h"

#include <string>

namespace veldrane {

class OtherApps : public Service<OtherApps> {
public:
    virtual void OpenUrl(const std::string& url) = 0;
    // Lets the player choose a program to send a plain text with.
    virtual void ShareText(const std::string& title, const std::string& text) = 0;

private:
    friend Service;
    static std::unique_ptr<OtherApps> MakeStandIn();
};

}  // namespace veldrane
