// Node: hierarchy, active state and the transform with cached world matrices.
#include "platform/engine/node.h"

#include <algorithm>

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace Platform {

Node::Node(Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene) {
    _kind = Kind::Node;
}

Node::~Node() = default;

Node* Node::Child(int index) const {
    const bool valid = index >= 0 && static_cast<size_t>(index) < _children.size();
    PLATFORM_ASSERT(valid, "child index out of range");
    return valid ? _children[static_cast<size_t>(index)] : nullptr;
}

bool Node::IsDestroying() const {
    // A node's own flags may be unset while an ancestor is on its way out, so the whole chain up
    // to the root counts.
    for (const Node* n = this; n; n = n->_parent)
        if (n->_destroying || n->_destroyQueued) return true;
    return false;
}

void Node::SetLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    ReportChange();
}

void Node::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Node* c : _children) c->SetLayerRecursively(layer);
}

void Node::Watch(NodeWatcher* watcher, int slot) {
    _watcher = watcher;
    _watchSlot = slot;
    // Re-arms the report: after this call the next change is told once, even if watcher and slot
    // are the same as before.
    _changeReported = false;
}

void Node::ReportChange() {
    if (!_watcher || _changeReported) return;
    // Set before the call, so a change made inside OnNodeChanged does not report again. Until the
    // flag is cleared, ten moves make one notice.
    _changeReported = true;
    _watcher->OnNodeChanged(_watchSlot);
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    TouchHierarchy();
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // When this node's effective state stays the same, so does that of its subtree, and the walk
    // stops here. Example: under an inactive parent, switching _activeSelf changes nothing below.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Engine& engine = Engine::Get();
    // Indexed, with the size read afresh, because a component attached during RefreshActive would
    // grow the vector and invalidate iterators.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Routines stop before the component is told that it is inactive.
        if (!now) engine.GetRoutines().StopAll(*c);
        c->RefreshActive(now);
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy(now);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before the links change, as it is computed through the old
    // parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    if (_parent) {
        std::erase(_parent->_children, this);
        // TouchHierarchy climbs from the node it is called on, so the old ancestors are counted
        // here and the new ones by the call at the end.
        _parent->TouchHierarchy();
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        if (&parent->GetScene() != _scene) {
            // Parents hold plain pointers and the scene owns the node, so moving under a parent of
            // another scene also hands over the ownership.
            std::unique_ptr<Node> owned = _scene->Release(this);
            parent->GetScene().Adopt(std::move(owned));
        }
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // Per axis: a world scale of 6 under a parent scale of 2 gives a local 3. The lower bound
        // keeps a parent scale of 0 from dividing by zero.
        _localScale = worldScale / glm::max(parentScale, Vector3(1e-6f));
    }
    // Needed although SetPositionAndRotation marks too: the scale was written after it, and
    // without worldPositionStays nothing has been marked yet.
    MarkPoseDirty();
    TouchHierarchy();
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Node::TouchHierarchy() {
    // Reaches the root, so a version read at any node also moves with changes deep in its subtree;
    // siblings and descendants keep theirs.
    for (Node* n = this; n; n = n->_parent) ++n->_hierarchyVersion;
}

// Follows "a/b" one child name at a time; an empty path gives this node. The first child of a name
// is taken for good: if it has no "b", the result is null even when a later "a" has one.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (Node* c : current->_children)
            if (c->_name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // The last part needs its own case: npos + 1 wraps to 0, and substr(0) would give the same
        // path again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

// Depth first: a match deep under the first child wins over a second child of that name. The node
// itself is not tested.
Node* Node::FindDeep(std::string_view name) const {
    for (Node* c : _children) {
        if (c->_name == name) return c;
        if (Node* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

Node* Node::Root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == &ancestor) return true;
    return false;
}

void Node::MarkPoseDirty() {
    ++_poseVersion;
    _worldDirty = true;
    ReportChange();
    // Goes down even where a child is already dirty, since each move has to raise its version and
    // reach its watcher.
    for (Node* c : _children) c->MarkPoseDirty();
}

void Node::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkPoseDirty();
}
void Node::SetLocalRotation(const Quaternion& r) {
    _localRotation = r;
    MarkPoseDirty();
}
void Node::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkPoseDirty();
}
void Node::SetLocalPose(const Vector3& p, const Quaternion& r, const Vector3& s) {
    _localPosition = p;
    _localRotation = r;
    _localScale = s;
    // Marking once after all three writes walks the subtree once instead of three times.
    MarkPoseDirty();
}

const Matrix4& Node::LocalToWorld() const {
    if (_worldDirty) {
        // Translation, rotation and scale written straight into the matrix; the world rotation is
        // kept beside it, so Rotation() need not multiply its way up the parents.
        const glm::mat3 rotation = glm::mat3_cast(_localRotation);
        Matrix4 local(1.0f);
        // Each column is a rotated axis times its scale: without rotation, an x scale of 2 gives
        // the first column (2, 0, 0).
        for (int i = 0; i < 3; ++i) local[i] = Vector4(rotation[i] * _localScale[i], 0.0f);
        local[3] = Vector4(_localPosition, 1.0f);
        if (_parent) {
            // Both are affine: the bottom rows are 0 0 0 1, so only the upper three rows multiply.
            const Matrix4& p = _parent->LocalToWorld();
            const glm::mat3 basis(p);
            for (int i = 0; i < 3; ++i) _localToWorld[i] = Vector4(basis * Vector3(local[i]), 0.0f);
            // Example: a parent at x = 10 with scale 2 puts a child with local x = 1 at 2 * 1 + 10
            // = 12.
            _localToWorld[3] = Vector4(basis * _localPosition + Vector3(p[3]), 1.0f);
            // The parent's LocalToWorld() above has already brought its _worldRotation up to date;
            // reading it without that call could give a stale one.
            _worldRotation = _parent->_worldRotation * _localRotation;
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
        }
        _worldDirty = false;
    }
    return _localToWorld;
}

Matrix4 Node::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Node::Position() const {
    if (!_parent) return _localPosition;
    return Vector3(LocalToWorld()[3]);
}

Quaternion Node::Rotation() const {
    if (!_parent) return _localRotation;
    // Called for its effect: it refreshes _worldRotation if the pose is dirty.
    LocalToWorld();
    return _worldRotation;
}

Vector3 Node::LossyScale() const {
    // A plain product per axis up the chain, not cached; rotations between the levels take no
    // part.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Vector3 Node::LocalPositionFor(const Vector3& world) const {
    if (!_parent) return world;
    // The parent's matrix is affine: inverting its 3x3 part is enough.
    const Matrix4& m = _parent->LocalToWorld();
    // Undoes the parent's translation, then its rotation and scale: world x = 12 under a parent at
    // 10 with scale 2 gives local 1.
    return glm::inverse(glm::mat3(m)) * (world - Vector3(m[3]));
}

Quaternion Node::LocalRotationFor(const Quaternion& world) const {
    // Normalized so that rounding does not build up over repeated conversions; a root takes the
    // rotation as given.
    return _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : world;
}

void Node::SetPosition(const Vector3& p) {
    _localPosition = LocalPositionFor(p);
    MarkPoseDirty();
}

void Node::SetRotation(const Quaternion& r) {
    _localRotation = LocalRotationFor(r);
    MarkPoseDirty();
}

void Node::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    _localPosition = LocalPositionFor(p);
    _localRotation = LocalRotationFor(r);
    MarkPoseDirty();
}

void Node::SetPoseForWatcher(const Vector3& position, const Quaternion& rotation) {
    const bool reported = _changeReported;
    // With the flag already up, ReportChange returns early for this node, so the watcher does not
    // hear of its own write. Children still report to theirs, and the old flag comes back
    // afterwards, so a pending report is neither lost nor invented.
    _changeReported = true;
    SetPositionAndRotation(position, rotation);
    _changeReported = reported;
}

Vector3 Node::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}
Vector3 Node::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}
Vector3 Node::TransformDirection(const Vector3& local) const {
    // Rotation only: scale and translation leave a direction alone, so its length is kept.
    return Rotation() * local;
}

void Node::LookAt(const Vector3& worldTarget, const Vector3& up) {
    SetRotation(LookRotation(worldTarget - Position(), up));
}

void Node::Attach(std::unique_ptr<Component> component, uint8_t handlers) {
    // Taken before the move below empties the pointer; the component itself stays where it is in
    // memory.
    Component& c = *component;
    c._node = this;
    c._handlers = handlers;
    _components.push_back(std::move(component));
    TouchHierarchy();
    // Comes last, so the engine meets a component that already has its node and handlers and
    // stands in the list.
    Engine::Get().OnComponentAttached(c);
}

}  // namespace Platform
