// RenderRegistry: the enabled drawables of the running engine, kept by the components themselves so the
// renderer never walks the scene tree.
#pragma once

#include <algorithm>
#include <vector>

namespace Platform {

class Camera;
class DirectionalLight;
class MeshRenderer;
class LineRenderer;
class TextMesh;
class ParticleSystem;
class BlobShadow;

template <class T>
class RenderList {
public:
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    // Keeps the order of the others: the earliest enabled camera or light stays first.
    void Remove(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

struct RenderRegistry {
    RenderList<Camera> cameras;
    RenderList<DirectionalLight> lights;
    RenderList<MeshRenderer> meshes;
    RenderList<LineRenderer> lines;
    RenderList<TextMesh> texts;
    RenderList<ParticleSystem> particles;
    RenderList<BlobShadow> shadows;

    static RenderRegistry& Get();
};

}  // namespace Platform
