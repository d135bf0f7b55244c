#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The persistent key-value store of everything that outlives a run of the game.
//
// Each key holds one value of one kind: a 32-bit integer, a 32-bit float or a string. Keys are
// case-sensitive and form one flat space. Setting a value of another kind replaces the old
// value and its kind.
//
// NOTE: a getter returns the caller's default when the key is missing *or* holds a value of
// another kind (GetInt of a key holding a string gives the default); there is no conversion
// between kinds. HasKey is true whatever the kind. Getters never create keys.
//
// Save makes every earlier change durable. A backend may already be durable after each
// setter; Save is then cheap, but callers still call it.
// NOTE: a backend never makes its caller wait long for a file another process holds locked:
// it keeps the change in memory (reads see it at once) and writes it when the lock goes.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;

    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    virtual void Save() = 0;

    // The store the game reads and writes. Until SetCurrent is called (or after it is called
    // with null) this is an in-memory store that lasts as long as the program.
    // NOTE: SetCurrent destroys the previous store; references obtained from Current() before
    // the call dangle afterwards.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);
};

}  // namespace Platform
