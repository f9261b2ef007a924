#pragma once
// The PvP corner's one rule for a reply it judges itself: none (or one
// without "result") puts the network-error battle box on the running
// scene; a "result" other than 1 the "Error !" box with the server's
// "result_msg" and "result = N"; both centred at z-order 100. Main thread
// only.

class ZRReply;

namespace PvPReplyBox {

constexpr int kZOrder = 100;

// True for "result" 1; otherwise its box is up.
bool Accept(const ZRReply& reply);

} // namespace PvPReplyBox
