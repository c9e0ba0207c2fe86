#pragma once

#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeName.h"

// Base of the game's managers: Instance() hands out the one T, found in the loaded scenes or made on
// first use (then kept across scene loads), and nothing once the app is quitting.
//   class ScoreManager : public engine::Cloneable<ScoreManager, Singleton<ScoreManager>> { ... };
// Do not keep the result across scenes; ask Instance() again.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // Set when the app quits; from then on Instance() answers nothing. Public so a test that quits can
    // start the next case afresh.
    static inline bool m_ShuttingDown = false;

    static T* Instance() {
        if (m_ShuttingDown) {
            engine::Debug::LogWarning("[Singleton] Instance '" + TypeName() +
                                      "' already destroyed. Returning null.");
            return nullptr;
        }
        // Recursive: a manager's Awake, run inside AddComponent below, may itself ask for Instance().
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Instance) m_Instance = engine::FindObjectOfType<T>();
        if (!m_Instance) {
            engine::GameObject* object = engine::GameObject::Create(TypeName() + " (Singleton)");
            m_Instance = object->AddComponent<T>();
            engine::DontDestroyOnLoad(object);
        }
        return m_Instance.get();
    }

    void OnApplicationQuit() override { m_ShuttingDown = true; }

    // T's class name as written in the code, e.g. "ScoreManager".
    static const std::string& TypeName() {
        static const std::string name = engine::TypeName<T>();
        return name;
    }

private:
    static inline std::recursive_mutex m_Lock;
    static inline engine::ObjectRef<T> m_Instance;
};
