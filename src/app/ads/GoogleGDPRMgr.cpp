/*
 * Passes both consent calls straight to the phone plugin and keeps no state or answer of its own.
 */
#include "app/ads/GoogleGDPRMgr.h"

#include "platform/services/phone/PhonePlugin.h"

namespace veldrane {
namespace {

const RegisteredType<GoogleGDPRMgr> kConsentType;

}  // namespace

void GoogleGDPRMgr::ShowGDPR() { PhonePlugin::Get().Call("ShowGDPR"); }

void GoogleGDPRMgr::OnStart() { PhonePlugin::Get().Call("CheckForConsent"); }

}  // namespace veldrane
