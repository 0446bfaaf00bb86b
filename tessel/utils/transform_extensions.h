// TransformExtensions: walking a node's hierarchy and nudging single coordinates of its world position.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/node.h"

namespace Tessel {

// Stateless helpers over a node: lookups that follow parent or child links, and coordinate edits
// on that one node. The two collecting overloads work together: the returning one starts an empty
// list and hands it to the appending one, which recurses with that same list.
class TransformExtensions {
public:
    static Platform::Node& GetRoot(Platform::Node& node);
    static std::vector<Platform::Node*> GetChildren(const Platform::Node& node);

    // Depth first, each child after everything below it; inactive nodes count too.
    template <class T>
    static void GetComponentsInChildrenRecursively(const Platform::Node& node, std::vector<T*>& list) {
        for (Platform::Node* child : node.Children()) {
            GetComponentsInChildrenRecursively(*child, list);
            // At most one entry comes from each child, since a single GetComponent result is
            // taken; the node passed in is not asked.
            if (T* t = child->GetComponent<T>()) list.push_back(t);
        }
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenRecursively(const Platform::Node& node,
                                                              bool includingParent = false) {
        std::vector<T*> list;
        // The starting node's component goes first, although below it children precede their
        // parents.
        if (includingParent)
            if (T* own = node.GetComponent<T>()) list.push_back(own);
        GetComponentsInChildrenRecursively(node, list);
        return list;
    }

    static void SetX(Platform::Node& node, float v);
    static void SetY(Platform::Node& node, float v);
    static void SetZ(Platform::Node& node, float v);
    static void MoveX(Platform::Node& node, float d);
    static void MoveY(Platform::Node& node, float d);
    static void MoveZ(Platform::Node& node, float d);
    static void SetXY(Platform::Node& node, Platform::Vector2 xy);
    static void MoveXY(Platform::Node& node, Platform::Vector2 xy);
};

}  // namespace Tessel
