// Owns the template pool, and sweeps it for instances and templates that lie unused.
#pragma once

#include "platform/scene/Behaviour.h"

#include <memory>

namespace veldrane {

class PrefabPool;

class PrefabManager final : public Behaviour {
public:
    static void Describe(Type<PrefabManager>& type);
    PrefabManager();
    ~PrefabManager() override;

    static inline Ref<PrefabManager> mInstance;
    // Null before Init, and once the manager is gone.
    static PrefabPool* objectsPool();

    static void Init();
    // Destroys the free instances and lets the templates go. Instances that are handed out stay.
    static void Clear();
    // Starts the pool afresh, forgetting failed names and the instances that are handed out.
    static void RetryPrefabPool();

private:
    Routine CheckIdle();

    std::unique_ptr<PrefabPool> mObjectsPool;
};

}  // namespace veldrane
