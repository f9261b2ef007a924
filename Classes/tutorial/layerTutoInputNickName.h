#pragma once
// The tutorial's nickname entry: a box of at most 11 characters whose text
// loses every space and ASCII punctuation character as it is typed (with a
// message box when anything went), an OK button that the tutorial driver
// wires, and the check request "/login/NickCheck.php" that stores the
// accepted nickname in the game data. The driver runs the checks of its
// step 5 (empty, slang, too short) before it asks for the request.
//
// Owned by the tutorial driver; owns its nodes as children and holds the
// entry box (one more reference), which is disabled and removed when the
// screen goes. A check still out when the screen leaves its scene is
// dropped with its waiting layer (ZRLayer). Main thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
}

class GdIMEEditBox;

class layerTutoInputNickName : public ZRLayer {
public:
    static constexpr const char* kNickCheckPath = "/login/NickCheck.php";
    static constexpr int kNameLimit = 11;

    static layerTutoInputNickName* create();
    bool init() override;

    // The entered text.
    std::string GetName() const;
    void SetName(const std::string& name);
    bool isEmptyName() const;
    // The text is a word of the local slang table (ZRSQLite::FindSlang).
    bool isFilter() const;
    // The text's length in UTF-8 characters.
    int getTextLength() const;
    // Sends the check of the entered name (the driver ran its own checks
    // first); the answer goes to the driver (layerTutoMgr::NickNameChecked).
    // False when it could not be sent or one is out already.
    bool SendServerChangeNick();
    void finish_SendServerChangeNick(gx::Ref* request);
    bool IsChecking() const { return IsRequesting(); }
    // Removes spaces and ASCII punctuation from the text; when anything
    // went, the message box (3555, 3560, 3503). Runs after each insertion.
    void CheckIMEFilter();
    // The text without spaces, ASCII punctuation and what passes the limit.
    static std::string Clean(const std::string& text);

    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    GdIMEEditBox* GetEditBox() const { return m_pEditBox; }

protected:
    layerTutoInputNickName() = default;
    ~layerTutoInputNickName() override;

private:
    gx::Node* m_pFrame = nullptr;
    GdIMEEditBox* m_pEditBox = nullptr; // retained
    gx::ControlButton* m_pOKButton = nullptr;
};
