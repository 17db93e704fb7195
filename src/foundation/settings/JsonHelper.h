// JSON files, and collections as JSON text: a list is {"target":[...]}, a dictionary {"keys":[...],"values":[...]}.
// An element is anything that a described record can have as a field.
#pragma once

#include "foundation/FWDebugUtil.h"
#include "platform/core/Files.h"
#include "platform/core/JsonRecord.h"

#include <memory>
#include <vector>

namespace veldrane {

class JsonHelper {
public:
    static constexpr std::string_view INDENT_STRING = "    ";

    template <class T>
    struct Wrapper {
        static void Describe(Type<Wrapper>& type) { type.Field("target", &Wrapper::target); }
        const std::vector<T>& ToList() const { return target; }

        std::vector<T> target;
    };

    // A dictionary as two lists in matching order.
    template <class Dictionary>
    struct Serialization {
        static void Describe(Type<Serialization>& type) {
            type.Field("keys", &Serialization::keys).Field("values", &Serialization::values);
        }
        const Dictionary& ToDictionary() const { return target; }

        void OnBeforeWrite() {
            keys.clear();
            values.clear();
            for (const auto& [key, value] : target) {
                keys.push_back(key);
                values.push_back(value);
            }
        }
        // What the longer list has to spare is ignored.
        void OnAfterRead() {
            target.clear();
            for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
                if (!target.emplace(keys[i], values[i]).second) Fail("key {} of the dictionary is a repeat", i);
            }
        }

        Dictionary target;
        std::vector<typename Dictionary::key_type> keys;
        std::vector<typename Dictionary::mapped_type> values;
    };

    // Both log a failure and give nothing.
    static std::shared_ptr<Json> Reader(const std::string& file);
    template <class T>
    static std::optional<T> Reader(const std::string& file) {
        try {
            return ReaderFromMemory<T>(Files::Read(file));
        } catch (const std::exception& exception) {
            LogReaderError(exception);
            return std::nullopt;
        }
    }

    // The rest throw.
    template <class T>
    static T ReaderFromMemory(std::string_view text) {
        return FromJson<T>(text);
    }
    template <class T>
    static std::vector<T> GetJsonArray(std::string_view text) {
        return FromJson<Wrapper<T>>(text).target;
    }
    template <class T>
    static std::string Serialize(const std::vector<T>& list, bool prettyPrint = false) {
        return ToJson(Wrapper<T>{list}, StyleOf(prettyPrint));
    }
    template <class Dictionary, class = Dictionary::mapped_type>
    static std::string Serialize(const Dictionary& dictionary, bool prettyPrint = false) {
        return ToJson(Serialization<Dictionary>{dictionary}, StyleOf(prettyPrint));
    }

    // Indents by the brackets alone, without parsing. Throws when more of them close than open.
    static std::string FormatJson(std::string_view text);

private:
    static JsonStyle StyleOf(bool prettyPrint) { return prettyPrint ? JsonStyle::Indented : JsonStyle::Compact; }
    static void LogReaderError(const std::exception& exception);
};

}  // namespace veldrane
