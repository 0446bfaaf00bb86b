// IJsonConverter: values to JSON text and back; EngineJsonConverter does it with the engine's JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace Tessel {

class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;
    virtual std::string WriteText(const Platform::Json& document) = 0;
    // nullopt for text that is not JSON.
    virtual std::optional<Platform::Json> ReadText(std::string_view text) = 0;

    // A plain object (ToJson/FromJson) or anything the JSON library converts (numbers, texts, lists).
    template <class T>
    std::string Serialize(const T& value) {
        if constexpr (requires(const T& v, Platform::Json& j) { v.ToJson(j); }) {
            Platform::Json j = Platform::Json::object();
            value.ToJson(j);
            return WriteText(j);
        } else {
            return WriteText(Platform::Json(value));
        }
    }
    // nullopt when the text is not JSON or not a T.
    template <class T>
    std::optional<T> Deserialize(std::string_view text) {
        std::optional<Platform::Json> j = ReadText(text);
        if (!j) return std::nullopt;
        if constexpr (requires(T & v, const Platform::Json& d) { v.FromJson(d); }) {
            T value{};
            if (!value.FromJson(*j)) return std::nullopt;
            return value;
        } else {
            try {
                return j->template get<T>();
            } catch (const Platform::Json::exception&) {
                return std::nullopt;
            }
        }
    }
};

class EngineJsonConverter final : public IJsonConverter {
public:
    std::string WriteText(const Platform::Json& document) override { return document.dump(); }
    std::optional<Platform::Json> ReadText(std::string_view text) override {
        return Platform::JsonText::Parse(text);
    }
};

}  // namespace Tessel
