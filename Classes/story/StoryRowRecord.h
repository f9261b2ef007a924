#pragma once
// A row of the story lists: one reply record (a chapter, a section, a guide
// chapter) held by value in a reference-counted object, as the row lists
// keep their records. It hands itself to the autorelease pool when made; the
// list that keeps it retains it. Main thread only.

#include "gx/core/Ref.h"

template <class T> class StoryRowRecord : public gx::Ref {
public:
    explicit StoryRowRecord(const T& value) : m_Value(value) { autorelease(); }

    const T& Value() const { return m_Value; }

private:
    T m_Value;
};
