// What a load gives: an object of the engine, a raw asset, or nothing. It keeps what it holds alive.
#pragma once

#include "assets/raw/RawAsset.h"

#include <memory>

namespace veldrane::Orlin {

class LoadedAsset {
public:
    LoadedAsset() = default;
    LoadedAsset(AssetRef<Object> object) : mObject(std::move(object)) {}
    LoadedAsset(Object* object) : mObject(object) {}
    LoadedAsset(std::shared_ptr<RawAsset> raw) : mRaw(std::move(raw)) {}

    // False, too, once the object was destroyed or the raw asset disposed.
    explicit operator bool() const { return mObject || (mRaw && !mRaw->IsDisposed()); }

    // Each is null for the other kind.
    Object* object() const { return mObject.Get(); }
    const std::shared_ptr<RawAsset>& raw() const { return mRaw; }

    // A T* for a type of the engine, a shared pointer for RawAsset; null when it is something else.
    template <class T>
    auto As() const {
        if constexpr (std::same_as<T, RawAsset>) {
            return mRaw;
        } else {
            return mObject.As<T>();
        }
    }

private:
    AssetRef<Object> mObject;
    std::shared_ptr<RawAsset> mRaw;
};

}  // namespace veldrane::Orlin
