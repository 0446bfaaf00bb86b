// CloneNode: copies a template-built node by re-running its template.
#include "platform/engine/template.h"

namespace Platform {

// Only the root's settings are copied: children and components come out as the template builds
// them, without changes made to the original since.
Node* CloneNode(const Node& original, Node* parent) {
    if (!original.Rebuild()) {
        Log::Error("CloneNode: '" + original.Name() + "' was not built from a template");
        return nullptr;
    }
    Engine::ConstructionScope scope;
    Node* copy = original.Rebuild()(parent);
    if (!copy) return nullptr;
    copy->SetName(original.Name());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    // The rebuild function Instantiate stores places the copy at the origin without rotation, so
    // the pose is copied afterwards.
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    copy->SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace Platform
