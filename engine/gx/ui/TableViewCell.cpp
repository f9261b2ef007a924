/*
 * Makes autoreleased cells; one lives on only if something retains it.
 */
#include "gx/ui/TableViewCell.h"

namespace gx {

TableViewCell* TableViewCell::create(const std::string& identifier) {
    auto* c = new TableViewCell(identifier);
    c->autorelease();
    return c;
}

} // namespace gx
