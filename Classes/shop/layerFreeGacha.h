#pragma once
// The free recruit of the street (page 7). Made, it draws one general from the
// server (or, during the first-run tutorial, from the canned reply), adds it
// to the owned cards with its "new" mark, floats the card and opens the card's
// detail view over the street. With the owned cards at their limit it only
// shows the card-limit box. The scout opening film (AniGacha, its frames read
// at once) plays before the float; the detail view is opened through
// ScoutResultView (kind 1, over the street). The draw is a record reply
// (FreeGachaRequest): it keeps the card even when the screen has gone, and a
// screen that leaves while it is out gives the bars back. Owns its nodes as
// children and keeps the film (retained) until it goes. Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

struct cJSON;
class AniGacha;
class ZRReply;
class ZRCardData;
namespace gx {
class Node;
class Sprite;
} // namespace gx

class layerFreeGacha : public ZRLayer {
public:
    // Autoreleased; null only when the base layer fails.
    static layerFreeGacha* create();
    ~layerFreeGacha() override;

    // A reply of the free draw or the tutorial's canned reply.
    void ParserJson(cJSON* json);
    void StartAnimation();
    void EndOpenAnimation();
    void EndAnimation();
    // Buttons of the card-limit box.
    void BtnMsgOK(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgGoUpgrade(gx::Ref* sender, unsigned controlEvent);
    // The detail view's back: empties the recruit result, removes the view
    // and returns the street to its town select page.
    void DetailViewBack();

    // Keeps what a successful reply gives (the card, with its "new" mark, in
    // the owned cards and as the recruit result; the next draw time); on a
    // refusal or a bad reply frees the bars and shows the error box. The
    // card, or null.
    static ZRCardData* StoreReply(cJSON* json);
    // The same for an accepted reply, without boxes: the card, or null (and
    // nothing kept) when the reply holds no new card.
    static ZRCardData* StoreCard(const ZRReply& reply);
    static void EnableBars(bool enable);

    gx::Sprite* GetCardSprite() const { return m_pCardSprite; }
    gx::Node* GetCenterNode() const { return m_pCenter; }
    AniGacha* GetFilm() const { return m_pAniGacha; }

protected:
    layerFreeGacha() = default;
    bool init() override;
    // Left while the draw was out: the bars are the hub's again.
    void RequestDropped() override;

private:
    void ShowCardLimitBox();
    void OpenDetailView(gx::Node* street);

    gx::Node* m_pCenter = nullptr;       // child
    gx::Sprite* m_pCardSprite = nullptr; // child of m_pCenter
    gx::Node* m_pDetailView = nullptr;   // child of the street, not retained
    AniGacha* m_pAniGacha = nullptr;     // retained
};
