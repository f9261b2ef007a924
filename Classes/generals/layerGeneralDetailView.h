#pragma once
// The full-screen card of one general: picture, name, rarity and awakening
// marks, cost, the four stats against their limits, three skills and the
// magic, with the buttons of the kind it was made for. The opener picks the
// kind with SetType just before create:
//   - result kinds (1 free scout, 2 scout, 3 tutorial recruit, 11
//     composition, 12 scout banner) show the game data's recruit result:
//     slot 0 of a single card, else slot s_nGachaCardIndex, which must hold
//     a card (0 <= index < count); a count above 1 makes the result
//     walkable (BtnNextCard);
//   - every other kind shows the game data's selected card.
// create gives null when there is no such card or its awakening grade is
// outside 1..3. Kinds 1, 2, 11 and 12 close themselves (BtnBackTouchInsideUp,
// BtnDEFOKTouchInsideUp); the others expose GetBackButton and
// GetFirstButton .. GetThirdButton (tags: kind 6 0, 1, 2; kind 14 0, 1) for
// the opener's handlers, and the opener removes the view.
//
// Ownership: owned by its parent; owns its nodes as children. The shown
// card is not retained: it points into the game data's lists (or, kind 8,
// the opener's record, which must outlive the view); a sale takes it out of
// the owned list and forgets it. A sale's request goes when the view goes.
// Main thread only.

#include "generals/CardPictureZoom.h"
#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class ZRCardData;
class layerTownUpgrade;

enum ELAYER_GENERAL_DETAIL_KIND : int {
    ELAYER_GENERAL_DETAIL_KIND_PARTY_CHOICE = 0,    // general list, party mode
    ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA = 1,      // free scout result
    ELAYER_GENERAL_DETAIL_KIND_GACHA = 2,           // paid scout result
    ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA = 3,      // tutorial recruit
    ELAYER_GENERAL_DETAIL_KIND_LIST = 6,            // general list, browse modes
    ELAYER_GENERAL_DETAIL_KIND_DEFAULT = 7,         // the value at load
    ELAYER_GENERAL_DETAIL_KIND_OTHER_PLAYER = 8,    // another player's card
    ELAYER_GENERAL_DETAIL_KIND_CHOICE = 9,          // general list, choice modes
    ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT = 11, // composition result
    ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER = 12,   // card of a scout banner
    ELAYER_GENERAL_DETAIL_KIND_PARTY_MEMBER = 14,   // party member
};

class layerGeneralDetailView : public ZRLayer {
public:
    static constexpr const char* kSellPath = "/commander/MgrHero_Remove.php";
    // The tutorial recruit walks three cards.
    static constexpr int kTutoGachaCards = 3;

    static ELAYER_GENERAL_DETAIL_KIND s_eType;
    // Index of the shown card in the recruit result; -1 at load.
    static int s_nGachaCardIndex;

    static void SetType(ELAYER_GENERAL_DETAIL_KIND kind) { s_eType = kind; }
    // Autoreleased; null when the card cannot be shown.
    static layerGeneralDetailView* create();
    bool init() override;

    // The card of a kind as the data model picks it; null when none.
    static ZRCardData* CardForKind(ELAYER_GENERAL_DETAIL_KIND kind);
    // The ';'-separated share description of a card; each field's own ';'
    // and '\' are escaped with a '\', so a name cannot add fields.
    static std::string ShareDescription(const ZRCardData& card, const std::string& magicName,
                                        const std::string& magicDesc);
    static std::string EscapeShareField(const std::string& field);
    // "[N] " .. "[SSR] " for rarity 1..6, "" otherwise.
    static const char* ShareRarityTag(int rarity);
    // A card's stat line as the view shows it (0 STR, 1 HP, 2 INT, 3 SPD).
    static std::string StatText(const ZRCardData& card, int stat);
    // The compose button's rule: HP at its limit, cost not 99, grade 3, in
    // no deck's slots.
    static bool CanCompose(const ZRCardData& card);

    ELAYER_GENERAL_DETAIL_KIND GetKind() const { return m_eKind; }
    ZRCardData* GetCard() const { return m_pCard; }
    bool IsWalkable() const { return m_bWalkable; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetFirstButton() const { return m_pBtn[0]; }
    gx::ControlButton* GetSecondButton() const { return m_pBtn[1]; }
    gx::ControlButton* GetThirdButton() const { return m_pBtn[2]; }
    gx::ControlButton* GetSellButton() const { return m_pBtnSell; }
    gx::ControlButton* GetShareButton() const { return m_pBtnFB; }
    gx::Label* GetStatLabel(int i) const { return i >= 0 && i < 4 ? m_pStat[i] : nullptr; }
    gx::Label* GetCounterLabel() const { return m_pCounter; }
    gx::Label* GetMagicNameLabel() const { return m_pMagicName; }
    gx::Label* GetMagicDescLabel() const { return m_pMagicDesc; }
    gx::Label* GetNameLabel() const { return m_pName; }
    gx::Sprite* GetPicture() const { return m_pPicture; }
    gx::Sprite* GetMark(int i) const { return i >= 0 && i < 2 ? m_pMark[i] : nullptr; }
    gx::Node* GetSkillRow(int i) const { return i >= 0 && i < 3 ? m_pSkillRow[i] : nullptr; }
    int GetZoomState() const { return m_Zoom.GetState(); }
    const CardPictureZoom& GetZoom() const { return m_Zoom; }
    layerTownUpgrade* GetUpgrade() const { return m_pUpgrade; }
    // Zooming back leaves the hub's bars away (an arena ranking opener).
    void KeepBarsHiddenAfterZoom(bool keep) { m_bKeepBarsHidden = keep; }

    // Own handlers (touch-down).
    void BtnBackTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnDEFOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void EndTouchActionOn();
    void onTouchesEnded(const gx::TouchSet& touches) override;

    // Actions.
    void CreateSellSilverBox(ZRCardData* card);
    void BtnSell(gx::Ref* sender, unsigned controlEvent);
    void RequestDeleteCard();
    void BtnYesTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void finish_fire(gx::Ref* sender);
    void BtnGachaTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnAgainGacha(gx::Ref* sender, unsigned controlEvent);
    void BtnBuyGold(gx::Ref* sender, unsigned controlEvent);
    void BtnGoUpgradeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnUpgradeBack(gx::Ref* sender, unsigned controlEvent);
    void BtnNextCard(gx::Ref* sender, unsigned controlEvent);
    void NextCard(bool afterSale);
    void BtnFBPost(gx::Ref* sender, unsigned controlEvent);

protected:
    layerGeneralDetailView() = default;

private:
    static bool IsResultKind(ELAYER_GENERAL_DETAIL_KIND kind);
    bool Build();
    void BuildStats(gx::Node* main);
    void BuildSkills(gx::Node* main);
    void BuildMagic(gx::Node* main);
    void BuildButtons(gx::Node* main);
    void NameButtons();
    void BuildPicture(gx::Node* main);
    // Fills every label, mark and picture from m_pCard.
    void FillCard(bool plainStats);
    gx::ControlButton* AddButton(gx::Node* main, const char* image, const gx::Size& size, int textId,
                                 const gx::Point& at, int slot);
    // The shown card's buttons after a zoom-out.
    void ReenableButtons();
    void EnableButtons(bool on);
    // The card the actions work on: the selected card without a result,
    // slot 0 of a single card, else the shown slot.
    ZRCardData* SaleCard() const;
    void CloseResult();
    void RemoveSelf();
    void ShowBox(int title, int text, int button, bool redNote);

    ELAYER_GENERAL_DETAIL_KIND m_eKind = ELAYER_GENERAL_DETAIL_KIND_DEFAULT;
    ZRCardData* m_pCard = nullptr;
    bool m_bWalkable = false;
    bool m_bKeepBarsHidden = false;
    gx::Node* m_pMain = nullptr;    // child
    gx::Node* m_pOverlay = nullptr; // child of the main group
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtn[3] = {};
    gx::ControlButton* m_pBtnSell = nullptr;
    gx::ControlButton* m_pBtnFB = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::Node* m_pNameBox = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pFullName = nullptr;
    gx::Sprite* m_pRarity = nullptr;
    gx::Sprite* m_pMark[2] = {};
    gx::Label* m_pCost = nullptr;
    gx::Label* m_pStat[4] = {};
    gx::Node* m_pSkillRow[3] = {};
    gx::Sprite* m_pSkillIcon[3] = {};
    gx::Label* m_pSkillName[3] = {};
    gx::Node* m_pMagicRow = nullptr;
    gx::Label* m_pMagicName = nullptr;
    gx::Label* m_pMagicCost = nullptr;
    gx::Label* m_pMagicDesc = nullptr;
    gx::Label* m_pCounter = nullptr;
    gx::Label* m_pSellPrice = nullptr;
    CardPictureZoom m_Zoom;
    layerTownUpgrade* m_pUpgrade = nullptr; // child while open
    ZRCardData* m_pSelling = nullptr;       // the card of the sale out
};
