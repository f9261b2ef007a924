#pragma once
// The ETC menu: the hub page behind the bottom bar's sixth button. It asks
// the game server for the badge counters ("/etc/Etc_Update.php"), shows the
// grid of eleven buttons (listETC) once they came, and opens the ETC screens
// in its own place: the menu slides aside, the screen is made when the slide
// ends, and the screen's back button (bound to BtnBack) slides the menu
// back and takes the screen away. Two buttons leave for other hub pages
// instead, two open web pages.
//
// A failed or refused request leaves the page without the menu after the
// standard error box; the bottom bar is usable again either way.
//
// Ownership: a child of the hub; owns the list (one reference) and its
// nodes, the table view and the open screen as children; the screen slots
// point at the screen without retaining it. At most one screen is open.
// Main thread only; the request's reply is handed over on the main thread.

#include "ui/ZRLayer.h"

class listETC;
class layerCredit;
class layerCountryInfo;
class layerETCSerialCode;
class layerETC_Gift;
class layerEtcNotification;
class layerEtcOptionKaKao;
class layerMessageList;

// What NewLayer opens; the page itself is 11 while the menu shows.
enum ELAYER_NAME_ETC_TABLE : int {
    ELAYER_NAME_ETC_NOTICE = 0,
    ELAYER_NAME_ETC_SYSTEM_MESSAGE = 1,
    ELAYER_NAME_ETC_GIFT = 2,
    ELAYER_NAME_ETC_COUNTRY_INFO = 3,
    ELAYER_NAME_ETC_SERIAL_CODE = 4,
    ELAYER_NAME_ETC_OPTION = 5,
    ELAYER_NAME_ETC_GAME_FRIEND = 6,
    ELAYER_NAME_ETC_RECRUIT = 7,
    ELAYER_NAME_ETC_CREDIT = 8,
    ELAYER_NAME_ETC_FIRST = 11,
};

class layerCountryETCTable : public ZRLayer {
public:
    static constexpr float kSlideTime = 0.2f;
    static constexpr const char* kUpdatePath = "/etc/Etc_Update.php";

    // Autoreleased, with the update request sent; null when it cannot be made.
    static layerCountryETCTable* create();
    bool init() override;

    // Takes away an open screen, records the name and slides the menu out;
    // the screen comes (or the hub switches) when the slide ends. Ignored
    // while a slide runs.
    void NewLayer(ELAYER_NAME_ETC_TABLE name);
    // Every screen's back button: slides the menu back (sound effect 1);
    // nothing while the menu shows or slides.
    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    // The same without the sound (the credits call it at the end of their roll).
    void EndBack();
    // Redraws the menu's badges and the bottom bar's ETC badge.
    void UpdateGUICnt();
    // The menu shows, with no screen open or being opened.
    bool IsFirstLayer() const { return m_eLayerName == ELAYER_NAME_ETC_FIRST; }

    void RequestUpdate();
    void finishRequsetUpdate(gx::Ref* sender);
    void EndActionClose();
    void EndActionBackBtn();

    gx::Node* GetNodeFrame() const { return m_pNodeFrame; }
    listETC* GetList() const { return m_pList; }
    int GetLayerName() const { return m_eLayerName; }
    // The open screen, null when none.
    ZRLayer* GetScreen() const;
    layerEtcNotification* GetNotification() const { return m_pNotification; }
    layerETC_Gift* GetGift() const { return m_pGift; }
    layerMessageList* GetMessageList() const { return m_pMessageList; }
    layerEtcOptionKaKao* GetOption() const { return m_pOption; }
    layerCountryInfo* GetCountryInfo() const { return m_pCountryInfo; }
    layerETCSerialCode* GetSerialCode() const { return m_pSerialCode; }
    layerCredit* GetCredit() const { return m_pCredit; }

protected:
    layerCountryETCTable() = default;
    ~layerCountryETCTable() override;

private:
    void RemoveScreen();
    // The slide back, with its end.
    void SlideBack();
    // Opens a screen made for a slot: bound, added, kept.
    template <class T> void Open(T*& slot, T* screen);
    // Leaving with the request still out: the bar is usable again.
    void RequestDropped() override;
    // Stores the counters of an accepted reply.
    static void ReadCounters(const ZRReply& reply);

    gx::Node* m_pNodeFrame = nullptr;
    listETC* m_pList = nullptr; // owned
    int m_eLayerName = ELAYER_NAME_ETC_FIRST;
    layerEtcNotification* m_pNotification = nullptr;
    layerETC_Gift* m_pGift = nullptr;
    layerMessageList* m_pMessageList = nullptr;
    layerEtcOptionKaKao* m_pOption = nullptr;
    layerCountryInfo* m_pCountryInfo = nullptr;
    layerETCSerialCode* m_pSerialCode = nullptr;
    layerCredit* m_pCredit = nullptr;
    bool m_bSliding = false;
};
