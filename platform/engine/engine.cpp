// Engine: the frame loop, scene loading, component lifecycle and deferred destruction.
#include "platform/engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/engine/assert.h"
#include "platform/engine/log.h"
#include "platform/engine/profile.h"
#include "platform/engine/resources.h"

namespace Platform {

// Runs one game frame at a time, and creates, wakes and destroys what lives in its scenes. Tick
// drives the frame: either the full sequence of stages or, while the game is held, the short one
// in TickHeld. A new component goes into the per-frame lists on attachment, then gets Awake, Start
// and its frame handlers in that order. The waiting queues keep handles, so an object freed
// meanwhile drops out by itself. The per-frame lists keep raw pointers, which become null on
// removal and are closed up at the end of the frame, so indices stay valid during a pass.
Engine* Engine::_current = nullptr;

namespace {
// Numbers start at 1, and the counter is atomic, so two callers cannot get the same one.
uint32_t NextEngineId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

// The queues of components waiting for Start or Awake keep handles: a freed component reads as null.
Component* ResolveComponent(ObjectHandle handle) {
    return static_cast<Component*>(ObjectTable::Resolve(handle));
}
}  // namespace

// The object table takes _id, which works because _id is declared before _objects and so is
// initialised first. Everything else is filled in by the body, after _current is set.
Engine::Engine(EngineOptions options)
    : _id(NextEngineId()), _objects(std::make_unique<ObjectTable>(_id)), _options(std::move(options)) {
    PLATFORM_ASSERT(_current == nullptr, "one engine at a time");
    _current = this;
    _random.Seed(_options.seed);
    _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", true);
    _activeScene = std::make_unique<Scene>("", false);
    _creationScene = _activeScene.get();
    _resources = std::make_unique<Resources>(_options.resourcesFolder);
    // Starting capacity, not a limit: the lists may grow past it, which moves their storage.
    // RunHandlers allows for that.
    _updateList.items.reserve(1024);
    _fixedUpdateList.items.reserve(256);
    _lateUpdateList.items.reserve(256);
    _pendingStart.reserve(256);
    _startBatch.reserve(256);
    _destroyQueue.reserve(256);
}

// The order matters: scenes go first, while the systems still exist, then systems from last to
// first, then owned state, then the object table. _current is cleared last, so Engine::Get still
// works in handlers and destructors that run during the teardown.
Engine::~Engine() {
    // Tear down everything the scenes hold while systems still exist, so components can unhook.
    _pendingLoad.reset();
    auto destroyScene = [this](Scene* scene) {
        if (!scene) return;
        for (Node* root : scene->RootNodes()) DestroyImmediate(root);
    };
    destroyScene(_activeScene.get());
    destroyScene(_persistentScene.get());
    for (auto& s : _unloadingScenes) destroyScene(s.get());
    _unloadingScenes.clear();
    _activeScene.reset();
    _persistentScene.reset();
    _resources.reset();
    while (!_systems.empty()) _systems.pop_back();
    _systemsByType.clear();
    DestroyOwned();
    _objects.reset();
    _current = nullptr;
}

size_t Engine::NextOwnedSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Slot numbers are shared by the whole process, so this engine may meet them with gaps. Storing
// slot 5 in an empty table grows it to 6 entries, with null in 0 to 4. _owned keeps the order of
// creation, and _ownedBySlot is just the quick way in.
void Engine::AdoptOwned(size_t slot, std::unique_ptr<OwnedBase> owned) {
    if (slot >= _ownedBySlot.size()) _ownedBySlot.resize(slot + 1, nullptr);
    _ownedBySlot[slot] = owned.get();
    _owned.emplace_back(slot, std::move(owned));
}

void Engine::DestroyOwned() {
    // A destructor that asks for owned state again gets a fresh one, destroyed in its turn.
    while (!_owned.empty()) {
        // Moved out and unlisted before it is destroyed: its destructor may call Owned, which
        // appends to _owned and could move the vector's storage. With the slot already null, such
        // a call makes a new object instead of returning the dying one.
        std::pair<size_t, std::unique_ptr<OwnedBase>> last = std::move(_owned.back());
        _owned.pop_back();
        _ownedBySlot[last.first] = nullptr;
        last.second.reset();
    }
}

// Stops the program in every build when no engine exists, unlike PLATFORM_ASSERT. Code that may
// run without an engine should test Current() instead.
Engine& Engine::Get() {
    if (!_current) {
        std::fputs("fatal: no engine is running\n", stderr);
        std::abort();
    }
    return *_current;
}

// ---- frame -------------------------------------------------------------------------------------------

void Engine::Tick(float realDeltaTime) {
    // Read once, so a hold taken or released in the middle of a frame doesn't change the stages of
    // that frame. Systems hear about a change once, at the start of the next frame, before any of
    // its stages.
    const bool held = IsGameHeld();
    if (held != _heldLastFrame) {
        _heldLastFrame = held;
        for (auto& s : _systems) s->OnGameHeld(held);
    }
    if (held) {
        TickHeld(realDeltaTime);
        return;
    }

    // 1. Input.
    {
        PLATFORM_PROFILE_SCOPE(Input);
        for (auto& s : _systems) s->OnInput();
    }

    // 2. Clocks.
    Clocks& c = _clocks;
    // A long stall counts as at most maximumDeltaTime, which also bounds the number of physics
    // steps owed afterwards; a negative time counts as zero. Only realtimeSinceStartup receives
    // the raw value.
    const float clamped = std::clamp(realDeltaTime, 0.0f, c.maximumDeltaTime);
    c.realtimeSinceStartup += realDeltaTime;
    c.unscaledDeltaTime = clamped;
    c.unscaledTime += clamped;
    c.deltaTime = clamped * c.timeScale;
    c.time += c.deltaTime;
    ++c.frameCount;

    // 3. Physics steps owed by the scaled time.
    {
        PLATFORM_PROFILE_SCOPE(FixedSteps);
        _fixedAccumulator += c.deltaTime;
        // A tolerance keeps 0.02 s of float frame time from being owed as 0.0199999.
        while (_fixedAccumulator + 1e-7 >= c.fixedDeltaTime && c.fixedDeltaTime > 0) {
            // The remainder carries over to later frames. With steps of 0.02 s, a scaled frame of
            // 0.05 s runs two steps and leaves about 0.01 s owed. A time scale of zero adds
            // nothing, so no step becomes due.
            _fixedAccumulator -= c.fixedDeltaTime;
            c.fixedTime += c.fixedDeltaTime;
            RunFixedStep();
        }
    }

    // 4. First frames, then updates in creation order.
    {
        PLATFORM_PROFILE_SCOPE(Update);
        RunStarts();
        RunHandlers<&Component::Update>(_updateList);
    }

    // 5. Delayed calls, scene loads, routines, animation.
    {
        PLATFORM_PROFILE_SCOPE(CallsAndRoutines);
        _invoker.Run(c.time);
        // Loads advance before routines resume, so a routine polling a SceneLoad sees this frame's
        // progress or completion in the same frame.
        StepSceneLoads();
        _routines.ResumeFrameWaits(c);
    }
    {
        PLATFORM_PROFILE_SCOPE(Animate);
        for (auto& s : _systems) s->OnAnimate(c.deltaTime, c.unscaledDeltaTime);
    }

    // 6. Late update, render, end of frame, destruction.
    {
        PLATFORM_PROFILE_SCOPE(LateUpdate);
        RunHandlers<&Component::LateUpdate>(_lateUpdateList);
    }
    {
        PLATFORM_PROFILE_SCOPE(Render);
        for (auto& s : _systems) s->OnRender();
    }
    PLATFORM_PROFILE_SCOPE(EndOfFrame);
    _routines.ResumeEndOfFrame();
    FlushDestroyed();
    CompactUpdateList();
}

// The fixed-step accumulator and the scaled and unscaled clocks stay untouched, so the game
// continues without owing steps for the held time. Systems get the clamped real time through
// OnHeldFrame, since the frame times in the clocks read zero.
void Engine::TickHeld(float realDeltaTime) {
    for (auto& s : _systems) s->OnInput();
    Clocks& c = _clocks;
    c.realtimeSinceStartup += realDeltaTime;
    // What reads the frame time during the render sees a world standing still.
    c.deltaTime = 0;
    c.unscaledDeltaTime = 0;
    const float clamped = std::clamp(realDeltaTime, 0.0f, c.maximumDeltaTime);
    for (auto& s : _systems) s->OnHeldFrame(clamped);
    for (auto& s : _systems) s->OnRender();
    // Only what the overlay itself queued can be waiting here.
    FlushDestroyed();
    CompactUpdateList();
}

void Engine::ReleaseGame() {
    PLATFORM_ASSERT(_gameHolds > 0, "the game is let go more often than it was held");
    // Checked again because the assertion may be compiled out. A count of -1 would make the next
    // HoldGame give 0, which is not a hold.
    if (_gameHolds > 0) --_gameHolds;
}

// All FixedUpdate handlers run before the systems' physics step, so what they change is in place
// for that same step. inFixedStep is true for both parts.
void Engine::RunFixedStep() {
    _clocks.inFixedStep = true;
    RunHandlers<&Component::FixedUpdate>(_fixedUpdateList);
    for (auto& s : _systems) s->OnPhysicsStep(_clocks.fixedDeltaTime);
    _clocks.inFixedStep = false;
}

template <void (Component::*Handler)()>
void Engine::RunHandlers(HandlerList& list) {
    // Components added during the pass wait for the next one (their Start comes first anyway).
    const size_t count = list.items.size();
    Component* const* items = list.items.data();
    for (size_t i = 0; i < count; ++i) {
        Component* comp = items[i];
        // Null means removed during this frame. The _started test also holds back FixedUpdate:
        // physics steps come before RunStarts in a frame, so a component made in the last frame's
        // Update gets no FixedUpdate until its Start has run.
        if (comp && comp->_activeAndEnabled && comp->_started) (comp->*Handler)();
        items = list.items.data();  // a handler may have added components and moved the storage
    }
}

void Engine::RunStarts() {
    // Starts may create components that queue their own Start: those run in the same pass.
    while (!_pendingStart.empty()) {
        // Swapping leaves _pendingStart empty to collect what these Starts queue, while the batch
        // stays fixed during the loop. Both vectors keep their capacity for later frames.
        _startBatch.swap(_pendingStart);
        for (size_t i = 0; i < _startBatch.size(); ++i) {
            Component* comp = ResolveComponent(_startBatch[i]);
            if (!comp) continue;
            // Cleared before the checks below, so a component skipped for being inactive can be
            // queued again.
            comp->_startQueued = false;
            if (comp->_started || comp->_destroying) continue;
            if (!comp->_activeAndEnabled) continue;  // queued again when enabled
            // Set before the call, so QueueStart refuses the component if its own Start switches
            // it off and on.
            comp->_started = true;
            comp->Start();
        }
        _startBatch.clear();
    }
}

void Engine::QueueStart(Component& component) {
    if (component._startQueued || component._started) return;
    component._startQueued = true;
    _pendingStart.push_back(component.Handle());
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
    // upper_bound finds the place after all systems of the same stage, which keeps those in the
    // order they were added.
    auto after = std::upper_bound(_systems.begin(), _systems.end(), system->Stage(),
                                  [](FrameStage stage, const auto& s) { return stage < s->Stage(); });
    _systems.insert(after, std::move(system));
}

// ---- components --------------------------------------------------------------------------------------

void Engine::OnComponentAttached(Component& component) {
    ++_liveComponents;
    for (HandlerList* list : {&_updateList, &_fixedUpdateList, &_lateUpdateList}) {
        // The bit for a list is 1 shifted by its slot: 1 for Update, 2 for FixedUpdate, 4 for
        // LateUpdate. These must match Component's kHas values, and RemoveFromUpdateList relies on
        // the same test.
        if (!(component._handlers & (1 << list->slot))) continue;
        component._handlerSlots[list->slot] = static_cast<uint32_t>(list->items.size());
        list->items.push_back(&component);
    }
    Scene& scene = component.GetNode().GetScene();
    if (!scene.IsActivated())
        scene._pendingAwake.push_back(component.Handle());
    else if (_constructionDepth > 0)
        _pendingAwake.push_back(component.Handle());
    else
        WakeComponent(component);
}

void Engine::WakeComponent(Component& component) {
    if (component._awoken || component._destroying) return;
    // Set before Awake, so a nested flush that reaches this component again doesn't wake it twice.
    component._awoken = true;
    // Awake may remove its own node at once (a second singleton does): then the component is gone.
    const ObjectHandle handle = component.Handle();
    component.Awake();
    if (!ObjectTable::Resolve(handle) || component._destroying) return;
    component.RefreshActive(component.GetNode().ActiveInHierarchy());
}

void Engine::FlushAwake(std::vector<ObjectHandle>& pending) {
    // By index: an Awake that builds a template appends to this list and flushes it again (waking is
    // idempotent); destroyed components no longer resolve.
    for (size_t i = 0; i < pending.size(); ++i)
        if (Component* c = ResolveComponent(pending[i])) WakeComponent(*c);
    // A nested flush also ends here, after waking the rest of the list; the outer loop then finds
    // the size zero and stops.
    pending.clear();
}

Engine::ConstructionScope::ConstructionScope() {
    ++Engine::Get()._constructionDepth;
}
Engine::ConstructionScope::~ConstructionScope() {
    Engine& e = Engine::Get();
    // The depth is already zero during the flush, so a component attached directly by an Awake to
    // an activated scene wakes at once instead of joining the list.
    if (--e._constructionDepth == 0) e.FlushAwake(e._pendingAwake);
}

Node* Engine::CreateNode(std::string name, Node* parent) {
    // Without a parent the node goes to the creation scene: normally the active one, but the scene
    // being built while StepSceneLoads runs a step.
    Scene& scene = parent ? parent->GetScene() : CreationScene();
    return scene.CreateNode(std::move(name), parent);
}

// ---- scenes ------------------------------------------------------------------------------------------

void Engine::RegisterScene(SceneDefinition definition) {
    std::string name = definition.name;
    _sceneDefinitions[name] = std::move(definition);
}

bool Engine::HasScene(std::string_view name) const {
    return _sceneDefinitions.count(std::string(name)) > 0;
}

bool Engine::LoadScene(std::string_view name) {
    auto it = _sceneDefinitions.find(std::string(name));
    if (it == _sceneDefinitions.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    auto scene = std::make_unique<Scene>(it->first, false);
    std::unique_ptr<Scene> old = std::move(_activeScene);
    for (Node* root : old->RootNodes()) Destroy(root);
    // The old scene must outlive its queued nodes, because destroying a node goes through its
    // scene. FlushDestroyed drops the scene once it holds no nodes.
    _unloadingScenes.push_back(std::move(old));
    _activeScene = std::move(scene);
    _creationScene = _activeScene.get();
    {
        ConstructionScope scope;
        for (const auto& step : it->second.steps) step(*_activeScene);
    }
    return true;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto it = _sceneDefinitions.find(std::string(name));
    if (it == _sceneDefinitions.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    if (_pendingLoad) CancelSceneLoad(_pendingLoad->load);
    _pendingLoad = std::make_unique<PendingLoad>();
    _pendingLoad->load = std::make_shared<SceneLoad>();
    _pendingLoad->load->_sceneName = it->first;
    _pendingLoad->scene = std::make_unique<Scene>(it->first, false);
    _pendingLoad->scene->_activated = false;
    // Points into the map; unordered_map keeps its elements in place when it grows, so registering
    // further scenes doesn't invalidate it.
    _pendingLoad->definition = &it->second;
    return _pendingLoad->load;
}

void Engine::CancelSceneLoad(const std::shared_ptr<SceneLoad>& load) {
    // A handle to a finished or replaced load is ignored, so it cannot cancel a newer one.
    if (!_pendingLoad || _pendingLoad->load != load) return;
    load->_cancelled = true;
    Scene* scene = _pendingLoad->scene.get();
    scene->_pendingAwake.clear();
    for (Node* root : scene->RootNodes()) DestroyImmediate(root);
    _pendingLoad.reset();
}

void Engine::StepSceneLoads() {
    if (!_pendingLoad) return;
    PendingLoad& p = *_pendingLoad;
    const size_t total = p.definition->steps.size();
    if (p.nextStep < total) {
        Scene* previousCreation = _creationScene;
        _creationScene = p.scene.get();
        {
            ConstructionScope scope;
            p.definition->steps[p.nextStep](*p.scene);
        }
        _creationScene = previousCreation;
        ++p.nextStep;
        // The extra part in the divisor stands for activation. With four steps, progress goes 0.2,
        // 0.4, 0.6, 0.8, then 1.0 when the scene has been activated. A scene without steps skips
        // this and activates straight away.
        p.load->_progress = static_cast<float>(p.nextStep) / static_cast<float>(total + 1);
        if (p.nextStep < total) return;
    }
    ActivateLoadedScene();
}

void Engine::ActivateLoadedScene() {
    // Taken out of the member first, so an Awake below that starts another load fills an empty
    // place and doesn't cancel this one.
    std::unique_ptr<PendingLoad> p = std::move(_pendingLoad);
    std::unique_ptr<Scene> old = std::move(_activeScene);
    for (Node* root : old->RootNodes()) Destroy(root);
    _unloadingScenes.push_back(std::move(old));
    _activeScene = std::move(p->scene);
    _creationScene = _activeScene.get();
    _activeScene->_activated = true;
    {
        // The scope makes components created by these Awakes wait until every component built with
        // the scene has woken.
        ConstructionScope scope;
        FlushAwake(_activeScene->_pendingAwake);
    }
    p->load->_progress = 1.0f;
    p->load->_done = true;
}

void Engine::DontDestroyOnLoad(Node& node) {
    // The whole tree moves, not just the given node: calling this on a child also keeps its
    // ancestors and siblings.
    Node* root = node.Root();
    if (&root->GetScene() == _persistentScene.get()) return;
    _persistentScene->Adopt(root->GetScene().Release(root));
}

// ---- destruction -------------------------------------------------------------------------------------

void Engine::Destroy(Object* object) {
    if (!object || object->_destroying || object->_destroyQueued) return;
    // Marked now, so that it takes no more events this frame (a snowball hits one target).
    object->_destroyQueued = true;
    TouchHierarchyOf(*object);
    // Queued by handle, so an object already freed along with its parent is simply skipped in the
    // flush.
    _destroyQueue.push_back(object->Handle());
}

void Engine::TouchHierarchyOf(Object& object) {
    // What caches a subtree leaves a destroyed object out from now on, as its own look-ups do.
    if (object._kind == Object::Kind::Node)
        static_cast<Node&>(object).TouchHierarchy();
    else if (object._kind == Object::Kind::Component)
        static_cast<Component&>(object).GetNode().TouchHierarchy();
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    DestroyNow(object);
}

void Engine::FlushDestroyed() {
    // Destruction handlers may destroy more: the queue is walked until it is empty.
    for (size_t i = 0; i < _destroyQueue.size(); ++i)
        if (Object* o = ObjectTable::Resolve(_destroyQueue[i])) DestroyNow(o);
    _destroyQueue.clear();
    std::erase_if(_unloadingScenes, [](const std::unique_ptr<Scene>& s) { return s->NodeCount() == 0; });
}

void Engine::DestroyNow(Object* object) {
    if (object->_kind == Object::Kind::Node) {
        auto* node = static_cast<Node*>(object);
        if (node->_destroying) return;
        // Handlers first (children before parents' removal), then the memory.
        DestroyNodeTree(*node);
        if (node->_parent) {
            std::erase(node->_parent->_children, node);
            node->_parent->TouchHierarchy();
        }
        node->_parent = nullptr;
        node->GetScene().Release(node);  // frees the node; children were released by DestroyNodeTree
    } else if (object->_kind == Object::Kind::Component) {
        auto* comp = static_cast<Component*>(object);
        if (comp->_destroying) return;
        DestroyComponent(*comp);
        Node& owner = comp->GetNode();
        auto& list = owner._components;
        auto it = std::find_if(list.begin(), list.end(), [comp](const auto& p) { return p.get() == comp; });
        if (it != list.end()) list.erase(it);
        owner.TouchHierarchy();
    } else {
        Log::Error("Destroy: object is neither a node nor a component");
    }
}

// Handlers run from the top down and memory is freed from the bottom up. For A holding B holding
// C, the components of A, B and C get their handlers in that order; then C is freed, then B, and
// the caller frees A.
void Engine::DestroyNodeTree(Node& node) {
    node._destroying = true;
    for (size_t i = 0; i < node._components.size(); ++i) DestroyComponent(*node._components[i]);
    // Children are destroyed deepest first; each is removed from the scene as it goes.
    while (!node._children.empty()) {
        Node* child = node._children.back();
        DestroyNodeTree(*child);
        node._children.pop_back();
        child->_parent = nullptr;
        child->GetScene().Release(child);
    }
}

void Engine::DestroyComponent(Component& component) {
    if (component._destroying) return;
    const bool wasActive = component._activeAndEnabled;
    // Both flags change before any handler runs, so destroying the component again from its own
    // OnDisable or OnDestroy returns at once, and a running pass skips it.
    component._destroying = true;
    component._activeAndEnabled = false;
    _routines.StopAll(component);
    _invoker.Cancel(component);
    if (wasActive) component.OnDisable();
    // A component that never woke gets no OnDestroy, for instance one from a scene load cancelled
    // before activation.
    if (component._awoken) component.OnDestroy();
    RemoveFromUpdateList(component);
    --_liveComponents;
}

void Engine::RemoveFromUpdateList(Component& component) {
    // The queues of Start and Awake hold handles, which stop resolving once the component is freed.
    for (HandlerList* list : {&_updateList, &_fixedUpdateList, &_lateUpdateList}) {
        if (!(component._handlers & (1 << list->slot))) continue;
        Component*& entry = list->items[component._handlerSlots[list->slot]];
        PLATFORM_ASSERT(entry == &component, "a frame-hook list lost track of a component's place");
        // Set to null rather than erased, because a handler pass may be walking this list by
        // index.
        entry = nullptr;
        ++list->removed;
    }
}

void Engine::CompactUpdateList() {
    for (HandlerList* list : {&_updateList, &_fixedUpdateList, &_lateUpdateList}) {
        if (list->removed == 0) continue;
        size_t next = 0;
        for (Component* c : list->items) {
            if (!c) continue;
            c->_handlerSlots[list->slot] = static_cast<uint32_t>(next);
            // Writing into the list being read works because next never passes the reading
            // position. For A, null, B: A keeps slot 0, B moves to slot 1, and the list shrinks to
            // two. Order is kept, so updates still follow creation order.
            list->items[next++] = c;
        }
        list->items.resize(next);
        list->removed = 0;
    }
}

}  // namespace Platform
