/*
 * Lays out one ally row once and refills it whenever the table reuses it. Init creates the parts
 * with blank contents, then calls UpdateCell, which is also the way a reused row gets its new
 * ally. UpdateCell copies the ally into the row first, because the Facebook step reads that copy.
 * A press on the choose button is passed to the list layer as the row's current index, so the
 * layer looks up the record itself.
 */
#include "story/SelectAllyCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "platform/FacebookInterface.h"
#include "story/SelectAllyLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

namespace {

constexpr float kThumbSize = 100;
constexpr float kFacebookPictureWidth = 57;
// This table and the two below share one index, in the order STR, INT, HP, SPD; UpdateCell builds
// its texts in that order too, so all four must change together.
constexpr int kStatText[4] = {1130, 1131, 1132, 1133};
const gx::Point kStatPlace[4] = {{200, 60}, {300, 60}, {200, 34}, {300, 34}};
const gx::Color3B kStatColour[4] = {{255, 0, 0}, {0, 216, 255}, {103, 204, 0}, {255, 255, 255}};

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// The marker may stand anywhere in the key, not just at its start.
bool IsFacebook(const std::string& key) {
    return key.find("fbook.") != std::string::npos;
}

} // namespace

SelectAllyCell* SelectAllyCell::Create(const ZRFriendData& ally, SelectAllyLayer* listLayer) {
    return gx::initialised(new SelectAllyCell(), &SelectAllyCell::Init, ally, listLayer);
}

// The picture frame was handed to the picture cache, which may still have a picture on its way for
// it. The call is made here because this body runs before the base class destructor, while the
// frame still exists.
SelectAllyCell::~SelectAllyCell() {
    if (m_pFacebookPicture)
        FacebookInterface::getFBAppUserImage(this, "", m_pFacebookPicture);
}

bool SelectAllyCell::Init(const ZRFriendData& ally, SelectAllyLayer* listLayer) {
    if (!gx::TableViewCell::init())
        return false;
    m_pListLayer = listLayer;
    Defaults::MakeScale9Sprite(this, Common("box 011").c_str(), gx::Size(kWidth, 116), gx::Point(305, 60), 0);
    m_pThumbnail = ZRCellParts::MakePicture(this, "", gx::Point(57, 60), gx::Size(kThumbSize, kThumbSize));
    m_pFacebookMark = ZRCellParts::MakePicture(this, ZRUTIL::GetResDir(13, "facebook_logo"),
                                               gx::Point(148, 88.5f), gx::Size());
    m_pFacebookPicture =
        ZRCellParts::MakePicture(this, Common("abox_011"), gx::Point(148, 30.5f), gx::Size());
    // The width test avoids a division by zero when the placeholder has no size. A placeholder 114
    // wide would get a scale of 0.5.
    if (m_pFacebookPicture && m_pFacebookPicture->getContentSize().width > 0)
        m_pFacebookPicture->setScale(kFacebookPictureWidth / m_pFacebookPicture->getContentSize().width);
    Defaults::MakeScale9Sprite(this, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(236, 102), gx::Point(298, 59), 0);
    m_pNick = ShadowLabel::Create("", 26, gx::Point(295, 91), gx::Color3B(230, 190, 120));
    if (m_pNick)
        addChild(m_pNick);
    for (int i = 0; i < 4; ++i)
        m_pStat[i] = Defaults::MakeLabelTTF(
            this, "", {.size = 20, .colour = kStatColour[i], .alignment = 0x10}, kStatPlace[i]);
    Defaults::MakeScale9Sprite(this, Common("box_027").c_str(), gx::Size(85, 46), gx::Point(458, 90), 0);
    m_pLevel = Defaults::MakeLabelTTF(
        this, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .colour = gx::Color3B(0, 255, 0)},
        gx::Point(457, 92));
    // The friend and random marks lie on the same spot; UpdateCell shows exactly one of them.
    m_pFriendMark =
        ZRCellParts::MakePicture(this, ZRUTIL::GetResDir(12, "icon_088"), gx::Point(552, 90), gx::Size());
    m_pRandomMark =
        ZRCellParts::MakePicture(this, ZRUTIL::GetResDir(12, "icon_089"), gx::Point(552, 90), gx::Size());
    m_pChoose = ZR_Default::MakeScale9CButton(this, Common("button 005").c_str(), gx::Size(180, 62), 1057,
                                              gx::Point(510, 36), {.size = 26}, -2);
    if (m_pChoose) {
        m_pChoose->setName("btn.ally.choose");
        m_pChoose->addHandler(this, GX_CONTROL(SelectAllyCell::ButtonUpAction),
                              gx::ControlEvent::TapWithoutDrag);
    }
    // Filling goes through the same path as for a reused row, so a new row can't differ from a
    // refilled one.
    UpdateCell(ally);
    return true;
}

void SelectAllyCell::UpdateCell(const ZRFriendData& ally) {
    // Must precede ShowFacebook, which takes the player key from m_Ally and would otherwise ask
    // for the previous ally's picture.
    m_Ally = ally;
    // Without a card image the path itself is left empty, rather than being a resource path with
    // no file name.
    ZRCellParts::SetPicture(m_pThumbnail, ally.card_img.empty() ? "" : ZRUTIL::GetResDir(2, ally.card_img),
                            gx::Size(kThumbSize, kThumbSize));
    ShowFacebook();
    if (m_pNick)
        m_pNick->setString(ally.frd_nick);
    // SPD is turned into text here to fix it at two decimals, so 1.5 shows as 1.50; the other
    // three stats are passed on as they are.
    char spd[32];
    std::snprintf(spd, sizeof spd, "%.2f", static_cast<double>(ally.GetSPD()));
    const std::string stats[4] = {ZRUTIL::FillText(ZRUI::DisplayText(kStatText[0]), {ally.GetSTR()}),
                                  ZRUTIL::FillText(ZRUI::DisplayText(kStatText[1]), {ally.GetINT()}),
                                  ZRUTIL::FillText(ZRUI::DisplayText(kStatText[2]), {ally.GetHP()}),
                                  ZRUTIL::FillText(ZRUI::DisplayText(kStatText[3]), {std::string(spd)})};
    for (int i = 0; i < 4; ++i)
        ZRCellParts::SetText(m_pStat[i], stats[i]);
    ZRCellParts::SetText(m_pLevel, ZRUTIL::FillText("%s %d", {ZRUI::DisplayText(1082), ally.mem_lvl}));
    ZRCellParts::SetVisible(m_pFriendMark, ally.kind == ZRFriendData::KIND_FRIEND);
    // Every kind other than friend counts as a random player here.
    ZRCellParts::SetVisible(m_pRandomMark, ally.kind != ZRFriendData::KIND_FRIEND);
    // ChooseAlly turns the pressed button off during a tutorial, and a reused row would carry that
    // state over to its next ally.
    if (m_pChoose)
        m_pChoose->setEnabled(true);
}

void SelectAllyCell::ShowFacebook() {
    const bool facebook = IsFacebook(m_Ally.mem_playerkey);
    ZRCellParts::SetVisible(m_pFacebookMark, facebook);
    if (!m_pFacebookPicture)
        return;
    if (!facebook) {
        // A reused row waits for no picture of the player it showed before.
        FacebookInterface::getFBAppUserImage(this, "", m_pFacebookPicture);
        m_pFacebookPicture->setVisible(false);
        return;
    }
    // The frame is shown or hidden by what the request returns, so a reused row also recovers from
    // having been hidden for a non-Facebook ally.
    m_pFacebookPicture->setVisible(
        FacebookInterface::getFBAppUserImage(this, m_Ally.mem_playerkey, m_pFacebookPicture));
}

void SelectAllyCell::ButtonUpAction(gx::Ref* sender, unsigned) {
    // The index is read at the moment of the press, since a reused row stands for different
    // records over time. A sender that isn't a button becomes null, which ChooseAlly accepts.
    if (m_pListLayer)
        m_pListLayer->ChooseAlly(static_cast<int>(getIdx()), dynamic_cast<gx::ControlButton*>(sender));
}

bool SelectAllyCell::IsOnChooseButton(const gx::Point& point) const {
    // The button is a direct child of the row, so its bounding box is already in the row's space
    // and needs no conversion.
    return m_pChoose && m_pChoose->boundingBox().containsPoint(point);
}
