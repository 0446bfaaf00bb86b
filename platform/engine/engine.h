// Engine: owns the scenes, the systems and the clocks, and runs one frame per Tick in a fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/event.h"
#include "platform/engine/invoker.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace Platform {

class Resources;

struct EngineOptions {
    uint64_t seed = 0;
    std::string resourcesFolder;  // assets/Resources; empty: no file assets
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; there is at most one at a time.
    static Engine* Current() { return _current; }
    static Engine& Get();
    // Never shared by two engines of one process (from 1): what must stay process-wide keys itself
    // on it, so a new engine, even at the address of an old one, starts clean.
    uint32_t Id() const { return _id; }

    // One frame: input, clocks, physics steps, Start and Update, delayed calls, routines and
    // animation, LateUpdate, render, end-of-frame routines, destruction.
    void Tick(float realDeltaTime);
    Clocks& GetClocks() { return _clocks; }
    const EngineOptions& Options() const { return _options; }

    // Scenes.
    void RegisterScene(SceneDefinition definition);
    bool HasScene(std::string_view name) const;
    Scene& ActiveScene() { return *_activeScene; }
    Scene& PersistentScene() { return *_persistentScene; }
    // Replaces the active scene now; the old scene's nodes are destroyed at the end of the frame.
    // False (and an error logged) for a name that was never registered.
    bool LoadScene(std::string_view name);
    // Builds the scene one step per frame and activates it after the last; nullptr for an unknown name.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Whether a scene is being built over frames and not yet activated.
    bool SceneLoadPending() const { return _pendingLoad != nullptr; }
    // Stops a load that has not activated its scene yet; what it built is destroyed.
    void CancelSceneLoad(const std::shared_ptr<SceneLoad>& load);
    void DontDestroyOnLoad(Node& node);
    Node* CreateNode(std::string name, Node* parent = nullptr);

    // Destruction: Destroy queues until the end of the frame; DestroyImmediate removes at once.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Systems, stepped by their frame stage; systems of one stage in the order they were added.
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        _systemsByType[std::type_index(typeid(T))] = owned.get();
        InsertSystem(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = _systemsByType.find(std::type_index(typeid(T)));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    Resources& GetResources() { return *_resources; }
    Invoker& GetInvoker() { return _invoker; }
    RoutineScheduler& GetRoutines() { return _routines; }
    ObjectTable& Objects() { return *_objects; }
    // The stream Random draws from, seeded from the options.
    RandomState& GetRandom() { return _random; }

    // State of a layer above the engine that must live exactly as long as this engine (a registry,
    // an SDK back-end, a cache): made by T's default constructor on first use, destroyed after the
    // scenes and the systems, the newest first.
    template <class T>
    T& Owned() {
        if (T* existing = FindOwned<T>()) return *existing;
        auto holder = std::make_unique<OwnedHolder<T>>();
        T& value = holder->value;
        AdoptOwned(OwnedSlot<T>(), std::move(holder));
        return value;
    }
    // The same without making it: nullptr until it is first asked for.
    template <class T>
    T* FindOwned() const {
        const size_t slot = OwnedSlot<T>();
        if (slot >= _ownedBySlot.size() || !_ownedBySlot[slot]) return nullptr;
        return &static_cast<OwnedHolder<T>*>(_ownedBySlot[slot])->value;
    }

    // Application notifications (window focus, quit).
    Event<bool> ApplicationPaused;
    Event<> ApplicationQuitting;
    // Raised by the loop once a frame's picture is on screen (a headless frame's, once it is done),
    // before whatever the loop does between frames.
    Event<> FramePresented;
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // A full-screen overlay (an advert) holds the game, as a phone app is paused under one: while
    // any hold is taken, a frame runs the systems' input stage (the UI routes the pointer to overlay
    // canvases only, the game's pointer reads see nothing), their held-frame stage and the render.
    // No clock but the real one advances; no component handler, physics step, delayed call, routine,
    // tween, animator or scene load runs. Holds nest; the change takes effect from the next frame.
    void HoldGame() { ++_gameHolds; }
    void ReleaseGame();
    bool IsGameHeld() const { return _gameHolds > 0; }

    // While a scope lives, new components wait for their Awake until the outermost scope closes, so a
    // template's components all exist before any of them wakes.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    size_t ComponentCount() const { return _liveComponents; }

private:
    friend class Node;
    friend class Component;
    friend class Scene;

    struct OwnedBase {
        virtual ~OwnedBase() = default;
    };
    template <class T>
    struct OwnedHolder final : OwnedBase {
        T value;
    };
    // One number per type that is ever owned, the same for every engine.
    static size_t NextOwnedSlot();
    template <class T>
    static size_t OwnedSlot() {
        static const size_t slot = NextOwnedSlot();
        return slot;
    }
    void AdoptOwned(size_t slot, std::unique_ptr<OwnedBase> owned);
    void DestroyOwned();

    // Only components that override a per-frame handler are in its list, in creation order. A
    // component knows its slot in each list (Component::_handlerSlots[slot]); removed entries are null
    // until the end of the frame, when the list closes up and the survivors learn their new slots.
    struct HandlerList {
        explicit HandlerList(int slotIndex) : slot(slotIndex) {}
        std::vector<Component*> items;
        size_t removed = 0;
        int slot;
    };

    void InsertSystem(std::unique_ptr<EngineSystem> system);
    void OnComponentAttached(Component& component);
    void WakeComponent(Component& component);
    void FlushAwake(std::vector<ObjectHandle>& pending);
    void QueueStart(Component& component);
    void TickHeld(float realDeltaTime);
    void RunFixedStep();
    void RunStarts();
    void StepSceneLoads();
    void ActivateLoadedScene();
    void FlushDestroyed();
    void DestroyNow(Object* object);
    void TouchHierarchyOf(Object& object);
    void DestroyNodeTree(Node& node);
    void DestroyComponent(Component& component);
    void RemoveFromUpdateList(Component& component);
    void CompactUpdateList();
    template <void (Component::*Handler)()>
    void RunHandlers(HandlerList& list);
    Scene& CreationScene() { return *_creationScene; }

    static Engine* _current;
    uint32_t _id;
    // First in, last out: every object of this engine registers here.
    std::unique_ptr<ObjectTable> _objects;
    EngineOptions _options;
    RandomState _random;
    Clocks _clocks;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
    int _gameHolds = 0;
    bool _heldLastFrame = false;

    std::unordered_map<std::string, SceneDefinition> _sceneDefinitions;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;
    Scene* _creationScene = nullptr;
    std::vector<std::unique_ptr<Scene>> _unloadingScenes;

    struct PendingLoad {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        const SceneDefinition* definition = nullptr;
        size_t nextStep = 0;
    };
    std::unique_ptr<PendingLoad> _pendingLoad;

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
    std::unique_ptr<Resources> _resources;

    HandlerList _updateList{0}, _fixedUpdateList{1}, _lateUpdateList{2};
    size_t _liveComponents = 0;
    // Components waiting for Start or Awake, by handle: one destroyed meanwhile simply no longer
    // resolves, so destroying never searches these.
    std::vector<ObjectHandle> _pendingStart;
    std::vector<ObjectHandle> _startBatch;
    std::vector<ObjectHandle> _pendingAwake;
    int _constructionDepth = 0;
    std::vector<ObjectHandle> _destroyQueue;
    Invoker _invoker;
    RoutineScheduler _routines;

    std::vector<OwnedBase*> _ownedBySlot;  // by OwnedSlot<T>(); null where not made
    std::vector<std::pair<size_t, std::unique_ptr<OwnedBase>>> _owned;  // slot and state, oldest first
};

// Shorthands for the running engine.
inline void Destroy(Object* object) {
    Engine::Get().Destroy(object);
}
inline void DestroyImmediate(Object* object) {
    Engine::Get().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(Node& node) {
    Engine::Get().DontDestroyOnLoad(node);
}
inline Node* CreateNode(std::string name, Node* parent = nullptr) {
    return Engine::Get().CreateNode(std::move(name), parent);
}

}  // namespace Platform
