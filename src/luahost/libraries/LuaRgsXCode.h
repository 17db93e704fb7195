// Reads a file of constants in the syntax of a C header (#define lines and enum blocks) into named numbers for the
// scripts. One parser serves one text.
#pragma once

#include "platform/core/StringMap.h"

#include <vector>

namespace veldrane {
class LuaRgsTableX;
}

namespace veldrane::GameMod {

class LuaRgsXCode {
public:
    // Logs the first error and throws it.
    void Parse(std::string_view text);
    // Sets every name in the table, and leaves its other keys alone.
    void Register(const LuaRgsTableX& table) const;

    const StringMap<double>& Values() const { return m_kValues; }

private:
    enum class TokenType { None, Define, Enum, Name, Digit, Eq, Add, Sub, Mul, Div, Semi, Comma, LCurly, RCurly };
    struct TokenData {
        TokenType mType = TokenType::None;
        double mValue = 0;
        std::string mName;
    };
    class Scanner;

    const TokenData& Peek() const { return m_Tokens[m_TokenPos]; }
    const TokenData& Next();
    bool Accept(TokenType type);
    const TokenData& Expect(TokenType type);

    void ParseEnum();
    void ParseEnumEntry(const std::string& name);
    // `inEnum` picks the form of the value, which is returned.
    double Define(const std::string& name, bool inEnum);
    void RequireNewName(const std::string& name) const;
    double ParseTerm();

    std::vector<TokenData> m_Tokens;
    size_t m_TokenPos = 0;
    // What the next entry without "=" gets.
    double m_EnumValue = 0;
    StringMap<double> m_kValues;
};

}  // namespace veldrane::GameMod
