#pragma once
// Callbacks are a reference-counted target plus a member function of it. The
// module's classes derive from Ref, so their member functions convert to these
// types with the GX_* casts below.

namespace gx {

class Ref;
class Node;

using TimerFn = void (Ref::*)(float dt);
using CallFn = void (Ref::*)();
using NodeFn = void (Ref::*)(Node* node);
using NodeDataFn = void (Ref::*)(Node* node, void* data);
using ObjectFn = void (Ref::*)(Ref* object);
using ControlFn = void (Ref::*)(Ref* sender, unsigned controlEvent);

} // namespace gx

#define GX_TIMER(f) static_cast<gx::TimerFn>(&f)
#define GX_CALL(f) static_cast<gx::CallFn>(&f)
#define GX_CALLN(f) static_cast<gx::NodeFn>(&f)
#define GX_CALLND(f) static_cast<gx::NodeDataFn>(&f)
#define GX_CALLO(f) static_cast<gx::ObjectFn>(&f)
#define GX_CONTROL(f) static_cast<gx::ControlFn>(&f)
