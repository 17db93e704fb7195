#include "luahost/libraries/LuaRgsXCode.h"

#include "foundation/FWDebugUtil.h"
#include "luahost/binding/LuaRgsTableX.h"
#include "platform/core/Text.h"

namespace veldrane::GameMod {
namespace {

[[noreturn]] void Reject(const char* message) {
    FWDebugUtil::LogError(message);
    throw ClientException(message);
}

constexpr bool StartsName(char c) { return IsAsciiLetter(c) || c == '_'; }

}  // namespace

// Turns the text into tokens. Characters that it does not know, brackets among them, are skipped.
class LuaRgsXCode::Scanner {
public:
    explicit Scanner(std::string_view text) : mRest(text) {}

    std::vector<TokenData> Scan() {
        while (!mRest.empty()) ScanToken();
        mTokens.emplace_back();
        return std::move(mTokens);
    }

private:
    static constexpr std::pair<std::string_view, TokenType> kSymbols[] = {
        {"#define", TokenType::Define}, {"=", TokenType::Eq},     {"+", TokenType::Add},  {"-", TokenType::Sub},
        {"*", TokenType::Mul},          {"/", TokenType::Div},    {";", TokenType::Semi}, {",", TokenType::Comma},
        {"{", TokenType::LCurly},       {"}", TokenType::RCurly},
    };

    bool Skip(std::string_view text) {
        if (!mRest.starts_with(text)) return false;
        mRest.remove_prefix(text.size());
        return true;
    }

    void ScanToken() {
        if (Skip("/*")) return SkipBlockComment();
        if (Skip("//")) return SkipLineComment();
        if (IsDigit(mRest.front())) return ScanNumber();
        if (StartsName(mRest.front())) return ScanName();
        for (const auto& [symbol, type] : kSymbols) {
            if (Skip(symbol)) return mTokens.push_back({type});
        }
        if (mRest.front() == '#') Reject("bad format.");
        mRest.remove_prefix(1);
    }

    void SkipBlockComment() {
        const size_t end = mRest.find("*/");
        if (end == mRest.npos || mRest.substr(0, end).find('\0') != mRest.npos) Reject("unknown comment format.");
        mRest.remove_prefix(end + 2);
    }

    void SkipLineComment() {
        constexpr std::string_view kEnds("\r\n\0", 3);
        mRest.remove_prefix(std::min(mRest.find_first_of(kEnds), mRest.size()));
    }

    // Numbers wrap at 32 bits.
    void ScanNumber() {
        const bool isHex = Skip("0x");
        const std::string_view digits = isHex ? "0123456789abcdef" : "0123456789";
        uint32_t number = 0;
        for (size_t digit; !mRest.empty() && (digit = digits.find(ToLower(mRest.front()))) != digits.npos;) {
            number = static_cast<uint32_t>(number * digits.size() + digit);
            mRest.remove_prefix(1);
        }
        if (!isHex && !Skip("L") && !Skip("U")) Skip("f");
        mTokens.push_back({TokenType::Digit, static_cast<double>(static_cast<int32_t>(number))});
    }

    void ScanName() {
        constexpr std::string_view kKeyword = "enum";
        // Any name that begins with it, unless the text ends right there.
        const bool isKeyword = mRest.starts_with(kKeyword) && mRest.size() > kKeyword.size();
        const auto end = std::ranges::find_if_not(mRest, [](char c) { return StartsName(c) || IsDigit(c); });
        mTokens.push_back({isKeyword ? TokenType::Enum : TokenType::Name, 0, std::string(mRest.begin(), end)});
        mRest = {end, mRest.end()};
    }

    std::string_view mRest;
    std::vector<TokenData> mTokens;
};

void LuaRgsXCode::Parse(std::string_view text) {
    m_Tokens = Scanner(text).Scan();
    while (Peek().mType != TokenType::None) {
        if (Accept(TokenType::Define)) {
            Define(Expect(TokenType::Name).mName, false);
        } else if (Accept(TokenType::Enum)) {
            ParseEnum();
        } else {
            Reject("bad token.");
        }
    }
}

void LuaRgsXCode::Register(const LuaRgsTableX& table) const {
    for (const auto& [name, value] : m_kValues) table.Add(name, value);
}

// Stays on the last token, which is always None.
const LuaRgsXCode::TokenData& LuaRgsXCode::Next() {
    const TokenData& token = Peek();
    if (token.mType != TokenType::None) ++m_TokenPos;
    return token;
}

bool LuaRgsXCode::Accept(TokenType type) {
    if (Peek().mType != type) return false;
    Next();
    return true;
}

const LuaRgsXCode::TokenData& LuaRgsXCode::Expect(TokenType type) {
    if (Peek().mType != type) Reject("missing token.");
    return Next();
}

void LuaRgsXCode::ParseEnum() {
    Accept(TokenType::Name);
    Expect(TokenType::LCurly);
    m_EnumValue = 0;
    while (!Accept(TokenType::RCurly)) {
        if (Peek().mType != TokenType::Name) Reject("bad enum value name.");
        ParseEnumEntry(Next().mName);
    }
    Expect(TokenType::Semi);
}

void LuaRgsXCode::ParseEnumEntry(const std::string& name) {
    if (Accept(TokenType::Eq)) {
        m_EnumValue = Define(name, true) + 1;
        return;
    }
    if (Accept(TokenType::Comma)) {
        Accept(TokenType::Comma);
    } else if (Peek().mType != TokenType::RCurly) {
        Reject("bad enum");
    }
    RequireNewName(name);
    m_kValues[name] = m_EnumValue++;
}

double LuaRgsXCode::Define(const std::string& name, bool inEnum) {
    RequireNewName(name);
    // In an enum, terms add up even without an operator between them.
    const auto continues = [&](TokenType next) {
        return inEnum ? next != TokenType::Comma && next != TokenType::RCurly
                      : next == TokenType::Add || next == TokenType::Sub;
    };
    double value = 0;
    do {
        value += ParseTerm();
    } while (continues(Peek().mType));
    Accept(TokenType::Comma);
    return m_kValues[name] = value;
}

void LuaRgsXCode::RequireNewName(const std::string& name) const {
    if (m_kValues.contains(name)) Reject("dup name.");
}

double LuaRgsXCode::ParseTerm() {
    const double sign = !Accept(TokenType::Add) && Accept(TokenType::Sub) ? -1 : 1;
    const TokenData& token = Next();
    if (token.mType == TokenType::Digit) return sign * token.mValue;
    if (token.mType != TokenType::Name) Reject("bad value token.");
    const auto known = m_kValues.find(token.mName);
    if (known == m_kValues.end()) Fail("the name {} is not defined", token.mName);
    return sign * known->second;
}

}  // namespace veldrane::GameMod
