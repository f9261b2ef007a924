/*
 * Lays out the detail sheet of one card and closes or enlarges it on a touch. Init copies the
 * card, places the layer at the game centre and has Init_Controls build the parts, with names
 * resolved from text ids and the skills and magic read from g_pDataDB. A missing text, picture,
 * skill or magic gives a log line and an empty place, and the rest of the sheet is still built.
 * Afterwards the sheet only reacts to input: both buttons remove it, and a touch on the picture
 * opens CardFullLayer over the running scene.
 */
#include "ui/CardDetailLayer.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "ui/CardFullLayer.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {

// Values of m_eLanguage that get font sizes of their own; Thai also gets a wider box for the
// magic's name.
constexpr int kEnglish = 2;
constexpr int kThai = 3;
constexpr float kPictureWidth = 246;
constexpr int kNameLength = 18;
constexpr int kMagicCaptionText = 318;
constexpr int kMagicCostText = 55;
constexpr int kOKText = 1074;
constexpr int kMaxMarks = 2;
constexpr float kMarkStep = 23;
// Where a tap opens the full picture.
constexpr gx::Rect kPictureArea(-300, -93, 260, 360);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string Language(const std::string& name) {
    return ZRUTIL::GetResDir(12, name);
}

float FontSize(int size) {
    return static_cast<float>(size);
}

int DisplayLanguage() {
    return ZRGameData::GetInst()->m_eLanguage;
}

// Returns the label it was given, so creating, attaching and storing fit in one expression. A null
// label is not attached but is still returned, so the members filled this way may be null.
gx::Label* AddLabel(gx::Node* parent, gx::Label* label) {
    if (label)
        parent->addChild(label);
    return label;
}

// The sprite stretched along x to the width, as the bars of the sheet are.
void StretchTo(gx::Sprite* sprite, float width) {
    // Only x is scaled, so the height of the bar stays. The width test also keeps an empty picture
    // from causing a division by zero.
    if (sprite && sprite->getContentSize().width > 0)
        sprite->setScaleX(width / sprite->getContentSize().width);
}

// The text of a game-data id, "" (and a log line) when the table has none.
std::string DataText(int textId, const char* what, int owner) {
    bool found = false;
    std::string text = ZRUI::DisplayTextIfAny(textId, found);
    if (!found)
        gx::log("CardDetailLayer: no text %d for the %s of %d", textId, what, owner);
    return text;
}

// How one rarity is drawn: the tag picture, the picture repeated for each mark, and the offset of
// the first mark from the tag's position.
struct RarityLook {
    const char* tag;
    const char* mark;
    gx::Point firstMark;
};

// Indexed by rarity minus one. Neighbouring pairs share a mark picture: rarities 1 and 2 both use
// "icon 034" and differ in the tag and in where the marks begin.
const RarityLook kRarityLooks[6] = {
    {"icon 033", "icon 034", gx::Point(28, 7)}, {"icon_052", "icon 034", gx::Point(40, 7)},
    {"icon 035", "icon 036", gx::Point(28, 7)}, {"icon_053", "icon 036", gx::Point(40, 7)},
    {"icon 037", "icon 038", gx::Point(40, 7)}, {"icon 039", "icon 038", gx::Point(46, 7)},
};

} // namespace

CardDetailLayer* CardDetailLayer::Create(ZRCardData card) {
    return gx::initialised(new CardDetailLayer(), &CardDetailLayer::Init, card);
}

CardDetailLayer::~CardDetailLayer() = default;

bool CardDetailLayer::Init(ZRCardData card) {
    if (!gx::Layer::init())
        return false;
    // The layer keeps its own copy because the touch handler needs the card's picture and text ids
    // long after creation.
    m_Card = card;
    // Puts the layer's origin at the game centre, so the coordinates used for the parts below are
    // offsets from there.
    setPosition(RVP::GetGameCenter());
    Init_Controls();
    setTouchEnabled(true);
    return true;
}

// Works from the back to the front: each background is made before the text or icon that lies on
// it, and that order should be kept when parts are added.
void CardDetailLayer::Init_Controls() {
    const gx::Color3B white = gx::Color3B::white();

    Defaults::MakeSprite(this, Common("bg_001").c_str(), gx::Point(0, 0));
    Defaults::MakeScale9Sprite(this, Common("nbox_011").c_str(), gx::Size(640, 663), gx::Point(0, 15), 0);
    Defaults::MakeSprite(this, Common("bar 006").c_str(), gx::Point(0, 309));
    Defaults::MakeSprite(this, Language("icon_065").c_str(), gx::Point(0, 312));

    // A name the table refuses as a path gives no file: the picture is left out.
    const std::string picture = ZRUTIL::GetResDir(1, m_Card.card_img);
    if (picture.empty())
        gx::log("CardDetailLayer: no picture for card %d", m_Card.card_sq);
    else
        m_pPicture = Defaults::MakeSprite(this, picture.c_str(), gx::Point(-187, 87));
    // One scale for both axes keeps the proportions: a picture 492 wide gets 0.5, and its height
    // follows.
    if (m_pPicture && m_pPicture->getContentSize().width > 0)
        m_pPicture->setScale(kPictureWidth / m_pPicture->getContentSize().width);

    Defaults::MakeScale9Sprite(this, Common("box 011").c_str(), gx::Size(243, 32), gx::Point(-187, 251), 0);
    const std::string name = DataText(m_Card.card_nm_sq, "name", m_Card.card_sq);
    m_pNameLabel = ShadowLabel::Create(ZRUTIL::StringEllipsis(name.c_str(), kNameLength).c_str(),
                                       FontSize(ZR_Default::s_Font30), gx::Point(-187, 251), white);
    if (m_pNameLabel)
        addChild(m_pNameLabel);

    Defaults::MakeScale9Sprite(this, Common("nbox_012").c_str(), gx::Size(371, 325), gx::Point(127, 73), 0);
    // The bar shares its centre x with the panel, which is 371 wide, so at 383 it sticks out by 6
    // on each side.
    StretchTo(Defaults::MakeSprite(this, Common("bar 004").c_str(), gx::Point(127, 247)), 383);
    // Takes the bar's centre; the tag goes to its left part, and the cost box made next fills the
    // right.
    DrawRarity(gx::Point(127, 247));

    Defaults::MakeScale9Sprite(this, gx::Rect(), gx::Rect(14, 10, 4, 13), Common("box 003").c_str(),
                               gx::Size(128, 32), gx::Point(205, 250), 0);
    Defaults::MakeSprite(this, Common("icon 006").c_str(), gx::Point(182, 250));
    m_pCostLabel = AddLabel(this, ControlUtil::CreateNumLabel(ZRUTIL::Format("%d", m_Card.card_cost).c_str(),
                                                              FontSize(ZR_Default::s_Font28),
                                                              gx::Point(237, 251), white));

    MakeStatRows();
    MakeSkillRows();
    MakeMagic();
    MakeButtons();
}

// Makes four rows, 33 apart, each with a caption and a "current / maximum" value. m_aStatLabels
// follows the order of the table: STR, HP, INT, SPD. The speed is a fraction and is shown with one
// decimal, such as "1.5 / 2.0".
void CardDetailLayer::MakeStatRows() {
    struct Row {
        int textId;
        float y;
        std::string value;
    };
    const Row rows[4] = {
        {97, 203, ZRUTIL::Format("%d / %d", m_Card.GetSTR(), m_Card.GetMaxSTR())},
        {96, 170, ZRUTIL::Format("%d / %d", m_Card.GetHP(), m_Card.GetMaxHP())},
        {98, 137, ZRUTIL::Format("%d / %d", m_Card.GetINT(), m_Card.GetMaxINT())},
        {618, 104,
         ZRUTIL::Format("%0.1f / %0.1f", static_cast<double>(m_Card.GetSPD()),
                        static_cast<double>(m_Card.GetMaxSPD()))},
    };
    const gx::Color3B white = gx::Color3B::white();
    for (size_t i = 0; i < 4; ++i) {
        // Caption and value are placed relative to this node: with the row at x 35, the caption
        // sits at 5 and the value at 185 on the sheet.
        gx::Node* row = Defaults::MakeNodeFrame(this, gx::Point(35, rows[i].y));
        Defaults::MakeScale9Sprite(row, Common("nbox_010").c_str(), gx::Size(234, 31), gx::Point(155, 0), 0);
        if (ShadowLabel* caption =
                ShadowLabel::Create(ZRUI::DisplayText(rows[i].textId).c_str(), FontSize(ZR_Default::s_Font28),
                                    gx::Point(-30, 2), white))
            row->addChild(caption);
        m_aStatLabels[i] =
            AddLabel(row, ControlUtil::CreateNumLabel(rows[i].value.c_str(), FontSize(ZR_Default::s_Font24),
                                                      gx::Point(150, 0), white));
    }
}

// A slot with an id of 0 or less is skipped but keeps its place, so a third skill stays in the
// third row when the second is empty. The two vectors grow together and hold only the rows made,
// so an index into them is not a slot number; a label in them may be null.
void CardDetailLayer::MakeSkillRows() {
    const int language = DisplayLanguage();
    const int size = language == kEnglish ? ZR_Default::s_Font24
                     : language == kThai  ? ZR_Default::s_Font22
                                          : ZR_Default::s_Font28;
    const int skills[3] = {m_Card.skl1_sq, m_Card.skl2_sq, m_Card.skl3_sq};
    for (int i = 0; i < 3; ++i) {
        if (skills[i] <= 0)
            continue;
        SKILL_DATA skill;
        // With no database or no such skill, the row still gets its bars, but no icon and an empty
        // name.
        const bool found = g_pDataDB && g_pDataDB->GetSkillData(skills[i], skill);
        if (!found)
            gx::log("CardDetailLayer: no skill %d for card %d", skills[i], m_Card.card_sq);
        // Rows lie 61 apart, at y 60, -1 and -62.
        const gx::Point base(144, 60 - 61.0f * i);
        // The row node sits at the layer's origin, so base and the offsets added to it are sheet
        // coordinates.
        gx::Node* row = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
        StretchTo(Defaults::MakeSprite(row, Common("nbox_008").c_str(), base + gx::Point(-168, 0)), 62);
        // The icon number is padded to two digits: 7 gives "skill_07", taken from the language
        // folder.
        if (found)
            Defaults::MakeSprite(row, Language(ZRUTIL::Format("skill_%02d", skill.skl_icon)).c_str(),
                                 base + gx::Point(-168, 0));
        Defaults::MakeScale9Sprite(row, Common("nbox_009").c_str(), gx::Size(301, 38),
                                   base + gx::Point(13, 0), 0);
        const std::string name = found ? DataText(skill.skl_nm_sq, "skill", skills[i]) : std::string();
        gx::Label* label =
            AddLabel(row, ControlUtil::CreateLabel(name.c_str(), FontSize(size), base + gx::Point(13, 0),
                                                   gx::Color3B::white()));
        m_vecSkillRows.push_back(row);
        m_vecSkillLabels.push_back(label);
    }
}

// Draws the magic's panel, caption and boxes in every case; when the database has no such magic,
// only its name, cost and description stay empty.
void CardDetailLayer::MakeMagic() {
    const bool thai = DisplayLanguage() == kThai;
    const gx::Color3B white = gx::Color3B::white();
    MAGIC_DATA magic;
    const bool found = g_pDataDB && g_pDataDB->GetMagicData(m_Card.magic_no, magic);
    if (!found)
        gx::log("CardDetailLayer: no magic %d for card %d", m_Card.magic_no, m_Card.card_sq);

    Defaults::MakeScale9Sprite(this, gx::Rect(), gx::Rect(12, 2, 6, 14), Common("nbox_012").c_str(),
                               gx::Size(603, 77), gx::Point(0, -182), 0);
    Defaults::MakeSprite(this, Common("bar 003").c_str(), gx::Point(0, -124));

    Defaults::MakeScale9Sprite(this, Common("box 003").c_str(), gx::Size(91, 38), gx::Point(-230, -122), 0);
    AddLabel(this, ControlUtil::CreateLabel(ZRUI::DisplayText(kMagicCaptionText).c_str(),
                                            FontSize(ZR_Default::s_Font28), gx::Point(-230, -122),
                                            gx::Color3B(255, 127, 0)));

    // Even at 300 the name box ends at x 150, clear of the cost box, which begins at 184.5 (230
    // less half of 91).
    Defaults::MakeScale9Sprite(this, Common("box 003").c_str(), gx::Size(thai ? 300 : 215, 32),
                               gx::Point(0, -122), 0);
    const std::string name = found ? DataText(magic.magic_nm_sq, "magic", m_Card.magic_no) : std::string();
    m_pMagicName = AddLabel(this, ControlUtil::CreateLabel(name.c_str(), FontSize(ZR_Default::s_Font28),
                                                           gx::Point(0, -122), white));

    Defaults::MakeScale9Sprite(this, Common("box 003").c_str(), gx::Size(91, 32), gx::Point(230, -122), 0);
    if (gx::Sprite* icon = Defaults::MakeSprite(this, Common("icon_21").c_str(), gx::Point(210, -121)))
        icon->setScale(0.8f);
    // The caption is a database text: an argument, never the format.
    const std::string cost =
        found ? ZRUTIL::Format("%s %d", ZRUI::DisplayText(kMagicCostText).c_str(), magic.magic_moral)
              : std::string();
    m_pMagicCost = AddLabel(this, ControlUtil::CreateNumLabel(cost.c_str(), FontSize(ZR_Default::s_Font24),
                                                              gx::Point(245, -122), white));

    std::string description =
        found ? DataText(magic.magic_expl_sq, "magic description", m_Card.magic_no) : std::string();
    // Removes a line break written out as two characters, a backslash and an n, which the label
    // would otherwise show as text. Nothing is put in its place; the fixed width set below breaks
    // the lines instead.
    ZRUTIL::ReplaceString(description, "\\n", "");
    m_pMagicExpl =
        AddLabel(this, ControlUtil::CreateLabel(description.c_str(),
                                                FontSize(thai ? ZR_Default::s_Font26 : ZR_Default::s_Font30),
                                                gx::Point(0, -182), white));
    // The width of 600 stays just inside the panel of 603, and a height of 0 leaves the number of
    // lines open.
    if (m_pMagicExpl)
        m_pMagicExpl->setDimensions(gx::Size(600, 0));
}

// Both buttons end in the same removal of the sheet. The OK caption is a child of the layer and
// not of the button, so it is added after the button to lie on top and has to be moved along with
// it.
void CardDetailLayer::MakeButtons() {
    Defaults::MakeSprite(this, Common("button 003").c_str(), gx::Point(-260, 312));
    m_pBackButton =
        ControlUtil::CreateButton(Language("button 004_1").c_str(), gx::Point(-260, 312), gx::Size(111, 74),
                                  this, GX_CONTROL(CardDetailLayer::BackButton), 1);
    m_pOKButton =
        ControlUtil::CreateButton(Common("button 001").c_str(), gx::Point(0, -273), gx::Size(230, 94), this,
                                  GX_CONTROL(CardDetailLayer::OKButton), 0);
    for (gx::ControlButton* button : {m_pBackButton, m_pOKButton}) {
        if (!button)
            continue;
        // The buttons get a priority of their own because the layer itself claims touches over
        // nearly the whole sheet, the area of the buttons included.
        button->setTouchPriority(kButtonPriority);
        addChild(button);
    }
    if (ShadowLabel* caption =
            ShadowLabel::Create(ZRUI::DisplayText(kOKText).c_str(), FontSize(ZR_Default::s_Font30),
                                gx::Point(-2, -269), gx::Color3B::white()))
        addChild(caption);
}

// Draws nothing for a rarity outside 1 to 6, which also guards the table index. From the bar's
// centre (127, 247) the tag goes to (17, 250); a card of rarity 3 and grade 3 then gets two marks,
// at (45, 257) and (68, 257).
void CardDetailLayer::DrawRarity(const gx::Point& point) {
    if (m_Card.card_rarity < 1 || m_Card.card_rarity > 6)
        return;
    const RarityLook& look = kRarityLooks[m_Card.card_rarity - 1];
    const gx::Point tag = point + gx::Point(-110, 3);
    m_pRarityTag = Defaults::MakeSprite(this, Common(look.tag).c_str(), tag);
    // Grades run 1..3: no mark at the first, two at most.
    const int marks = std::clamp(m_Card.awk_grade - 1, 0, kMaxMarks);
    for (int i = 0; i < marks; ++i) {
        const gx::Point at = tag + look.firstMark + gx::Point(kMarkStep * i, 0);
        if (gx::Sprite* mark = Defaults::MakeSprite(this, Common(look.mark).c_str(), at))
            m_vecMarks.push_back(mark);
    }
}

void CardDetailLayer::OKButton(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Has to stay the last statement: the parent may hold the last reference, and the layer is
    // then gone after this call.
    removeFromParent();
}

void CardDetailLayer::BackButton(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void CardDetailLayer::registerWithTouchDispatcher() {
    // The last argument makes the handler swallow what it claims, so a touch accepted by
    // onTouchBegan doesn't go on to the screen beneath.
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

// Works in the layer's own coordinates, those its parts are placed in. A touch above kTouchTop is
// left to whatever lies behind; the rest is claimed whether or not it hits something. The picture
// opens as soon as the finger goes down, within x -300 to -40 and y -93 to 267.
bool CardDetailLayer::onTouchBegan(gx::Touch* touch) {
    const gx::Point p = convertToNodeSpace(touch->getLocation());
    if (p.y > kTouchTop)
        return false;
    if (kPictureArea.containsPoint(p))
        OpenFullPicture();
    return true;
}

// The full picture is added to the running scene and not to this layer, so it doesn't take on the
// sheet's position and isn't removed with it. Without a running scene the touch has no effect.
void CardDetailLayer::OpenFullPicture() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    if (CardFullLayer* full = CardFullLayer::Create(m_Card.card_img, m_Card.card_nm_sq, m_Card.card_expl_sq))
        scene->addChild(full);
}
