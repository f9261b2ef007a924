#pragma once
// Base of the reference-counted records that are also values (cards and the
// friend's card): a copy is a new object with a count of its own, and
// assignment copies the fields while each side keeps its count. Same thread
// rules as gx::Ref.

#include "gx/core/Ref.h"

class ZRRecordRef : public gx::Ref {
protected:
    ZRRecordRef() = default;
    ZRRecordRef(const ZRRecordRef&) : gx::Ref() {}
    ZRRecordRef& operator=(const ZRRecordRef&) { return *this; }
};
