/*
 * Accepts the layout call and ignores both of its arguments.
 */
#include "ui/VisibleRect.h"

void VisibleRect::topY(gx::Node* node, float offset) {
    (void)node;
    (void)offset;
}
