#pragma once
// The base of every screen: a node as big as the design area, placed by its
// lower-left corner. Touch and key handling are added by the input layer.
// Main thread only.

#include "gx/scene/Node.h"

namespace gx {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

} // namespace gx
