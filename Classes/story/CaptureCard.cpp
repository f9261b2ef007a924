/*
 * Builds a capture entry whose count starts at 1 by its initialiser.
 */
#include "story/CaptureCard.h"

CaptureCard* CaptureCard::create(ZRCardData* card) {
    auto* entry = new CaptureCard();
    entry->m_pCard = card;
    entry->autorelease();
    return entry;
}
