// RenderRegistry: the enabled drawables of the running engine, kept by the components themselves so the
// renderer never walks the scene tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Camera;
class DirectionalLight;
class MeshRenderer;
class SkinnedMeshRenderer;
class LineRenderer;
class TextMesh;
class ParticleSystem;
class BlobShadow;

// A drawable's place in its render list, so leaving the list needs no search. In 32 bits: a component
// may put a field of its own in the rest of the word.
class RenderListEntry {
private:
    template <class>
    friend class RenderList;
    static constexpr uint32_t kNotListed = ~uint32_t(0);
    uint32_t _renderListSlot = kNotListed;
};

// The enabled drawables of one kind in the order they were enabled. Leaving the list leaves a hole,
// closed the next time the list is read (or once half of it is holes, for lists nobody reads
// headless), so the order of the others is kept (the earliest enabled camera or light stays first)
// and leaving costs the same however long the list is.
template <class T>
class RenderList {
public:
    void Add(T* item) {
        RenderListEntry& entry = *item;
        if (entry._renderListSlot != RenderListEntry::kNotListed) return;
        entry._renderListSlot = static_cast<uint32_t>(_items.size());
        _items.push_back(item);
    }
    void Remove(T* item) {
        RenderListEntry& entry = *item;
        if (entry._renderListSlot == RenderListEntry::kNotListed) return;
        _items[entry._renderListSlot] = nullptr;
        entry._renderListSlot = RenderListEntry::kNotListed;
        if (++_holes * 2 > _items.size()) CloseHoles();
    }
    const std::vector<T*>& Items() const {
        if (_holes > 0) CloseHoles();
        return _items;
    }

private:
    void CloseHoles() const {
        size_t next = 0;
        for (T* item : _items) {
            if (!item) continue;
            static_cast<RenderListEntry&>(*item)._renderListSlot = static_cast<uint32_t>(next);
            _items[next++] = item;
        }
        _items.resize(next);
        _holes = 0;
    }

    mutable std::vector<T*> _items;
    mutable size_t _holes = 0;
};

struct RenderRegistry {
    RenderList<Camera> cameras;
    RenderList<DirectionalLight> lights;
    RenderList<MeshRenderer> meshes;
    RenderList<SkinnedMeshRenderer> skins;
    RenderList<LineRenderer> lines;
    RenderList<TextMesh> texts;
    RenderList<ParticleSystem> particles;
    RenderList<BlobShadow> shadows;

    static RenderRegistry& Get();
};

}  // namespace Platform
