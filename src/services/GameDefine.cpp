#include "services/GameDefine.h"

#include "config/records/MBLoader.h"
#include "config/records/MBRecords.h"
#include "platform/core/Text.h"

namespace veldrane {
namespace {

constexpr int kCoinsInitId = 502;
constexpr int kCoinsDailyId = 503;
constexpr int kCoinsAdsId = 504;
constexpr int kDragForceId = 506;
constexpr int kLuckySpinId = 528;
constexpr int kRadishSecondsId = 529;
constexpr int kAttackId = 530;
constexpr uint32_t kMillisPerSecond = 1000;

template <class Number>
std::vector<Number> NumbersOf(int id) {
    std::vector<Number> numbers;
    for (const std::string_view piece : GameDefine::GetStringArray(id)) {
        numbers.push_back(ParseNumber<Number>(piece).value_or(0));
    }
    return numbers;
}

}  // namespace

void GameDefine::OnGameStart() {
    CoinsInit = GetInt(kCoinsInitId);
    CoinsDaily = GetInt(kCoinsDailyId);
    CoinsAds = GetInt(kCoinsAdsId);
    dragForce = GetInt(kDragForceId);
    LuckySpin = GetInt(kLuckySpinId);
    radishSpin = static_cast<int>(static_cast<uint32_t>(GetInt(kRadishSecondsId)) * kMillisPerSecond);
    attackSpin = GetInt(kAttackId);
}

int GameDefine::GetInt(int nId) { return ParseNumber<int>(GetString(nId)).value_or(0); }
float GameDefine::GetFloat(int nId) { return ParseNumber<float>(GetString(nId)).value_or(0); }

std::string_view GameDefine::GetString(int nId) {
    const mb_data_define* const record = mb_data_define::Find(nId);
    return record ? record->value : "";
}

std::vector<int> GameDefine::GetIntArray(int nId) { return NumbersOf<int>(nId); }
std::vector<float> GameDefine::GetFloatArray(int nId) { return NumbersOf<float>(nId); }

std::vector<std::string_view> GameDefine::GetStringArray(int nId) {
    const mb_data_define* const record = mb_data_define::Find(nId);
    return record ? Split(record->value, '*') : std::vector<std::string_view>();
}

}  // namespace veldrane
