/*
 * Lays out the whole information sheet in the constructor, from top to bottom, on one node frame
 * at the cell's centre. Each Build method gets the y of its section's top edge, puts a heading 30
 * below it and steps down from there with small helpers for plates, labels and values. The figures
 * come from ZRGameData, and the value labels are filed in m_pValue by EVALUE so that they can be
 * found again. Only the comment box is read back, through GetComment.
 */
#include "town/ZRCountryInfoTableViewCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "ui/DisplayText.h"
#include "ui/GdIMEEditBox.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TextField.h"

#include <string>

namespace {

constexpr int kMoneyDigits = 12;
constexpr float kThumbSide = 117;
const gx::Color3B kRowColour(255, 204, 51);
const gx::Color3B kRed(255, 0, 0);

// Returns a temporary string. The callers use its c_str() inside the same call expression, which
// keeps it alive long enough; a pointer stored for later would dangle.
std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string Number(long long value) {
    return std::to_string(value);
}

std::string Money(long long value) {
    return Defaults::GetMoneyNumString(value, kMoneyDigits);
}

// Applied to wins and losses separately before they are added, so a negative count cannot eat into
// the other: -3 and 5 give 5, not 2.
long long NotBelowZero(long long value) {
    return value < 0 ? 0 : value;
}

// Centre of a cell part, "top" from the cell's top edge.
float Below(float top, float distance) {
    // y grows upwards, so going down subtracts: 30 below a top of 700 is 670.
    return top - distance;
}

} // namespace

ZRCountryInfoTableViewCell::ZRCountryInfoTableViewCell(int row, const gx::Size& cellSize) : m_nRow(row) {
    setContentSize(cellSize);
    // The frame comes before the sections because every part is added to it.
    m_pNodeFrame = Defaults::MakeNodeFrame(this, gx::Point(cellSize.width / 2, cellSize.height / 2));
    // Positions are relative to the cell's centre, so the top edge lies at half the height. In a
    // cell 1440 high the top is 720 and the buildings section starts at 250.
    const float top = cellSize.height / 2;
    BuildProfile(top);
    BuildCurrencies(Below(top, 270));
    BuildBuildings(Below(top, 470));
    BuildComment(Below(top, 890));
    BuildRecords(Below(top, 1090));
}

// Reads the box as it stands, including typing that has not been saved, and not the comment in the
// game data.
std::string ZRCountryInfoTableViewCell::GetComment() const {
    if (!m_pCommentBox || !m_pCommentBox->getTextFieldTTF())
        return "";
    return m_pCommentBox->getTextFieldTTF()->getString();
}

std::string ZRCountryInfoTableViewCell::RecordLine(long long wins, long long losses) {
    wins = NotBelowZero(wins);
    losses = NotBelowZero(losses);
    const long long battles = wins + losses;
    // Whole-number division drops the fraction: 7 wins and 2 losses give 700 / 9 = 77. With no
    // battles the rate is 0, which also avoids dividing by zero.
    const long long rate = battles > 0 ? wins * 100 / battles : 0;
    return Money(wins) + ZRUI::DisplayText(385) + " " + Money(losses) + ZRUI::DisplayText(386) + " (" +
           ZRUI::DisplayText(410) + ":" + Number(rate) + "%)";
}

// --- parts ------------------------------------------------------------------

void ZRCountryInfoTableViewCell::Heading(float y, int textId, bool wideLine) {
    Defaults::MakeSprite(m_pNodeFrame, Common(wideLine ? "bar 003" : "bar 002").c_str(),
                         gx::Point(0, y - 20));
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common("box 003").c_str(), gx::Size(220, 44), gx::Point(-190, y),
                               0);
    Defaults::MakeLabelTTF(m_pNodeFrame, textId, {.font = EFONT_ROLE_BOX, .size = 26}, gx::Point(-190, y));
}

// Plate and text share one centre; the plate is added first so that the text is drawn over it.
void ZRCountryInfoTableViewCell::RowLabel(const gx::Point& at, int textId, const char* plate, float width) {
    Defaults::MakeScale9Sprite(m_pNodeFrame, Common(plate).c_str(), gx::Size(width, 36), at, 0);
    Defaults::MakeLabelTTF(m_pNodeFrame, textId, {.size = 24, .colour = kRowColour}, at);
}

gx::Label* ZRCountryInfoTableViewCell::Value(const gx::Point& at, const std::string& text, int alignment) {
    return Defaults::MakeLabelTTF(m_pNodeFrame, text.c_str(),
                                  {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = alignment}, at);
}

gx::Label* ZRCountryInfoTableViewCell::Note(const gx::Point& at, int textId) {
    return Defaults::MakeLabelTTF(m_pNodeFrame, textId, {.size = 20, .alignment = 0x10}, at);
}

// --- sections ---------------------------------------------------------------

void ZRCountryInfoTableViewCell::BuildProfile(float top) {
    const ZRGameData* data = ZRGameData::GetInst();
    Heading(Below(top, 30), 356, true);

    // The leader's slot, as the top bar shows it (-1: no leader).
    const ZRCardData* leader =
        data->ld_slot_no >= 0 ? data->GetCardDataBySlotNo(data->m_nCurDeck, data->ld_slot_no) : nullptr;
    const gx::Point portrait(-220, Below(top, 150));
    // Without a leader none of the three pictures is made and m_pPortrait stays null.
    if (leader) {
        Defaults::MakeSprite(m_pNodeFrame, Common("icon 009").c_str(), portrait);
        // Added between the two icons, so it covers the first and is covered by the second.
        m_pPortrait = Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(2, leader->card_img).c_str(),
                                           portrait, gx::Size(116, 117));
        Defaults::MakeSprite(m_pNodeFrame, Common("icon 007").c_str(), portrait);
    }

    struct Row {
        int label;
        EVALUE value;
        std::string text;
    };
    const Row rows[] = {
        {9, EVALUE_LEVEL, Number(data->mem_lvl)},
        {93, EVALUE_COST, Number(data->mem_cost)},
        {399, EVALUE_HP, Number(data->max_hp)},
        {358, EVALUE_EXP, Number(data->mem_exp) + " / " + Number(data->mem_needexp)},
    };
    // The four rows stand 80, 125, 170 and 215 below the section's top, which leaves 55 before the
    // currencies start at 270.
    float y = Below(top, 80);
    for (const Row& row : rows) {
        RowLabel(gx::Point(-40, y), row.label, "box 006", 150);
        m_pValue[row.value] = Value(gx::Point(280, y), row.text, 0x12);
        y -= 45;
    }
    // The cost stands out in red; Thai needs the smaller size to fit.
    if (gx::Label* cost = m_pValue[EVALUE_COST]) {
        cost->setColor(kRed);
        cost->setFontSize(
            static_cast<float>(data->m_eLanguage == 3 ? ZR_Default::s_Font24 : ZR_Default::s_Font28));
    }
}

void ZRCountryInfoTableViewCell::BuildCurrencies(float top) {
    const ZRGameData* data = ZRGameData::GetInst();
    Heading(Below(top, 30), 432, false);
    struct Row {
        int label;
        const char* picture;
        EVALUE value;
        int count;
    };
    const Row rows[] = {
        {31, "icon_077", EVALUE_SEAL, data->mem_seal_cnt},
        {32, "ticket", EVALUE_TICKET, data->mem_gt_cnt},
        {37, "union_pt", EVALUE_HONOR, data->mem_honor_cnt},
    };
    // Rows at 80, 130 and 180 fill this section, which is 200 high; a fourth would run into the
    // buildings' heading.
    float y = Below(top, 80);
    for (const Row& row : rows) {
        Defaults::MakeSprite(m_pNodeFrame, Common(row.picture).c_str(), gx::Point(-255, y));
        RowLabel(gx::Point(-130, y), row.label, "box_015", 170);
        m_pValue[row.value] = Value(gx::Point(170, y), Number(row.count), 0x12);
        Defaults::MakeLabelTTF(m_pNodeFrame, 434, {.size = 24, .alignment = 0x10}, gx::Point(180, y));
        y -= 50;
    }
}

void ZRCountryInfoTableViewCell::BuildBuildings(float top) {
    ZRGameData* data = ZRGameData::GetInst();
    Heading(Below(top, 30), 370, true);
    // A missing card list counts as no cards.
    const int cards = data->m_pCardList ? static_cast<int>(data->m_pCardList->size()) : 0;
    // Two indexes are needed for each building: "building" is the slot in m_pBuildingThumb, "view"
    // the slot in the game data's picture names. They belong to different enums and must not be
    // swapped. A note2 of 0 means there is no second note.
    struct Row {
        EBUILDING building;
        int label;
        ETOWN_VIEWTYPE view;
        float x;
        float y;
        EVALUE value;
        std::string text;
        int note1;
        int note2;
    };
    // Centre lines of the upper and lower pair of pictures. At 117 high, the upper ones end 198.5
    // below the section's top and the lower ones begin at 261.5; the upper pair's notes reach down
    // to 195.
    const float upper = Below(top, 140), lower = Below(top, 320);
    const Row rows[] = {
        {EBUILDING_EMBASSY, 416, ETOWN_VIEW_EMBASSY, -244.5f, upper, EVALUE_EMBASSY,
         ZRUTIL::FillText(ZRUI::DisplayText(401), {data->mem_friend_cnt, data->max_friends}), 402, 0},
        {EBUILDING_EMPLOY, 380, ETOWN_VIEW_EMPLOY, 64.5f, upper, EVALUE_EMPLOY,
         ZRUTIL::FillText(ZRUI::DisplayText(403), {data->emp_full_time / 60}), 404, 405},
        {EBUILDING_COMMANDER, 378, ETOWN_VIEW_COMMANDER, -244.5f, lower, EVALUE_COMMANDER,
         ZRUTIL::FillText(ZRUI::DisplayText(406), {cards, data->card_limit_cnt}), 407, 0},
        {EBUILDING_MANUFACTURE, 376, ETOWN_VIEW_MANUFACTURE, 64.5f, lower, EVALUE_MANUFACTURE,
         ZRUTIL::FillText(ZRUI::DisplayText(408), {data->trea_recipe_count}), 409, 0},
    };
    for (const Row& row : rows) {
        // Everything in a block is placed from the picture's centre. The plate is 160 wide and
        // centred 150 to the right, so its left edge falls at row.x + 70, the same x the value and
        // the notes are given.
        RowLabel(gx::Point(row.x + 150, row.y + 40), row.label, "box 006", 160);
        m_pBuildingThumb[row.building] =
            Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(8, data->m_strBuildingImg[row.view]).c_str(),
                                 gx::Point(row.x, row.y), gx::Size(kThumbSide, kThumbSide));
        m_pValue[row.value] = Value(gx::Point(row.x + 70, row.y), row.text, 0x10);
        Note(gx::Point(row.x + 70, row.y - 30), row.note1);
        if (row.note2)
            Note(gx::Point(row.x + 70, row.y - 55), row.note2);
    }
}

void ZRCountryInfoTableViewCell::BuildComment(float top) {
    const ZRGameData* data = ZRGameData::GetInst();
    Heading(Below(top, 30), 441, false);
    m_pCommentBox = ZR_Default::MakeBox9IMEEditor(
        m_pNodeFrame, Common("box 001").c_str(), gx::Size(580, 56), gx::Point(0, Below(top, 90)),
        gx::Point(0, 0), "", gx::Size(560, 44), gx::TextHAlignment::Left, ZR_Default::s_FontName,
        static_cast<float>(ZR_Default::s_Font24), kCommentLimit);
    // The stored comment goes in once the box exists; both the box and its text field are checked,
    // as in GetComment.
    if (m_pCommentBox && m_pCommentBox->getTextFieldTTF())
        m_pCommentBox->getTextFieldTTF()->setString(data->comment);
    // The button is 70 high, so centred at 165 it ends exactly 200 below the section's top, where
    // the records begin.
    m_pSaveButton =
        ZR_Default::MakeScale9CButton(m_pNodeFrame, Common("button 001").c_str(), gx::Size(180, 70), 442,
                                      gx::Point(195, Below(top, 165)), {});
}

void ZRCountryInfoTableViewCell::BuildRecords(float top) {
    const ZRGameData* data = ZRGameData::GetInst();
    Heading(Below(top, 30), 381, true);
    const std::string battles = ZRUI::DisplayText(382);
    // Puts the number of battles at the given point and the word for battles 10 to its right. The
    // number is the sum of wins and losses, each taken as at least 0, so it agrees with the total
    // RecordLine uses for its rate.
    auto count = [&](const gx::Point& at, EVALUE value, long long wins, long long losses) {
        m_pValue[value] = Value(at, Money(NotBelowZero(wins) + NotBelowZero(losses)), 0x12);
        Defaults::MakeLabelTTF(m_pNodeFrame, battles.c_str(), {.size = 24, .alignment = 0x10},
                               at + gx::Point(10, 0));
    };

    // The arena.
    float y = Below(top, 75);
    // The season shares its line with the arena's battle count; the score and the record follow,
    // 35 apart.
    m_pValue[EVALUE_ARENA_SEASON] =
        Value(gx::Point(-290, y), ZRUTIL::FillText(ZRUI::DisplayText(443), {data->season}), 0x10);
    count(gx::Point(200, y), EVALUE_ARENA_COUNT, data->win, data->lose);
    y -= 35;
    m_pValue[EVALUE_ARENA_SCORE] =
        Value(gx::Point(-290, y), ZRUTIL::FillText(ZRUI::DisplayText(444), {Money(data->score)}), 0x10);
    y -= 35;
    m_pValue[EVALUE_ARENA_RECORD] = Value(gx::Point(-290, y), RecordLine(data->win, data->lose), 0x10);

    // PvP attack and defence.
    struct Row {
        int label;
        EVALUE count;
        EVALUE record;
        int wins;
        int losses;
    };
    const Row rows[] = {
        {383, EVALUE_PVP_ATK_COUNT, EVALUE_PVP_ATK_RECORD, data->pvp_atk_win, data->pvp_atk_lose},
        {384, EVALUE_PVP_DEF_COUNT, EVALUE_PVP_DEF_RECORD, data->pvp_def_win, data->pvp_def_lose},
    };
    // y carries on from the arena record, 145 below the section's top. Each row moves down 50 for
    // its label and count, then 35 for its record: 195 and 230 for attack, 280 and 315 for
    // defence.
    for (const Row& row : rows) {
        y -= 50;
        RowLabel(gx::Point(-200, y), row.label, "box_015", 170);
        count(gx::Point(200, y), row.count, row.wins, row.losses);
        y -= 35;
        m_pValue[row.record] = Value(gx::Point(-290, y), RecordLine(row.wins, row.losses), 0x10);
    }
}
