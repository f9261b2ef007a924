#pragma once
// A general a reply gives the player (a draw, a composition): its record
// "card_data" read as a card not owned yet, then added to the owned list as
// the recruit result's one card. Replies that carry no record, an empty one,
// one without a number or one owned already add nothing, so a reply seen
// twice never adds the same general twice.
//
// Ownership: Read hands its caller the one reference of a new card; Own
// gives that reference to the owned list. Main thread only.

class ZRCardData;
class ZRReply;

namespace ZRNewCard {

// The reply's "card_data" as a new card (the caller's reference), or null
// after logging `refused` when it is no card the player may gain.
ZRCardData* Read(const ZRReply& reply, const char* refused);

// Marks the card new, adds it to the owned list (taking the caller's
// reference) and makes it the recruit result's only card.
void Own(ZRCardData* card);

} // namespace ZRNewCard
