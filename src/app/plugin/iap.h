// The bridge to the phone's native plugin: it sends commands, and turns the plugin's lines into records, log lines and
// events. The one instance hangs under the application's root for the whole run.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/services/phone/Social.h"

#include <deque>
#include <mutex>

namespace veldrane {

class iap : public Behaviour {
public:
    static void Describe(Type<iap>& type);

    struct AsyncMsg {
        std::string data;
    };

    static constexpr std::string_view method_name = "CallbackFromPlugin";

    // None before Init.
    static inline Ref<iap> instance;
    static inline std::string device_id = "PCUUID FOR TST";
    static inline std::string obj_name;

    static void Init();
    static const std::string& GetDevToken() { return device_id; }
    // 8-4-4-4-12 lower-case hexadecimal digits.
    static std::string getGUID();

    // ---- Commands: `iap::instance->BuyItem(id)`.

    void BuyItem(std::string_view itemName);
    void Restore();
    void ShowShop();
    void StartLogin();
    void SwitchAccount();
    // A local notification in `sec` seconds; nothing unless that is above 0.
    void AlertMsg(int sec, std::string_view msg);
    void clearAllNotification();
    void getDebug();

    // The platform's part. These log that there is none and answer 0.
    virtual int do_init(const std::string& obj, std::string_view method);
    virtual int do_setcallback(const std::string& obj, std::string_view method);
    virtual int do_cmd(std::string_view cmd, std::string_view param);
    // do_cmd of the instance; 0 before Init.
    static int Command(std::string_view cmd, std::string_view param = {});

    // ---- Answers.

    // One line: a kind, and after the first blank the rest.
    void CallbackFromPlugin(const std::string& text);
    // The same from any thread. One queued line is handled in each frame.
    void MsgIn(std::string data);
    // Logs how the sharing of a link ended.
    static void ShareCallback(const Social::ShareResult& result);

    void OnUpdate() override;

    // The plugin has reported the device's identifier.
    bool tokenisok = false;

private:
    void DoInit();
    static void GenTstUUID();

    std::mutex mQueueLock;
    std::deque<AsyncMsg> asyncQueue;
};

// The bridge over PhonePlugin.
class iap_apple final : public iap {
public:
    static void Describe(Type<iap_apple>& type);

    int do_init(const std::string& obj, std::string_view method) override;
    int do_setcallback(const std::string&, std::string_view) override { return 0; }
    int do_cmd(std::string_view cmd, std::string_view param) override;
};

}  // namespace veldrane
