/*
 * Fetches the start data of a story or PvP battle and turns it into the state the battle runs on,
 * kept in one global object. Both Receive functions take the same path: get a reply, require
 * result 1, clear the last battle, copy the reply into the members, then prepare the cards. The
 * cards come last because they depend on the encounters, bosses and team bonuses just read. A
 * failure returns false before anything is cleared, so the earlier battle's lists and cards are
 * still there.
 */
#include "battle/StoryBattleData.h"

#include "AppGlobals.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/BattleUtil.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/DisplayText.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdlib>

StoryBattleData g_StoryBattleData;

namespace {

constexpr int kBoxZOrder = 100;
constexpr int kTutorialFirstBattleStep = 22;
constexpr int kTutorialSecondBattleStep = 80;

// Lookups can be chained without checks: cJSON returns null for a null parent, and a value of
// another type also becomes null here. The result belongs to the reply's tree and is valid only as
// long as that is.
const cJSON* Object(const cJSON* parent, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(parent, key);
    return cJSON_IsObject(item) ? item : nullptr;
}

// A null result is fine for the callers, since cJSON_ArrayForEach runs no round on it and
// cJSON_GetArrayItem returns null.
const cJSON* Array(const cJSON* parent, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(parent, key);
    return cJSON_IsArray(item) ? item : nullptr;
}

void AddToRunningScene(gx::Node* box) {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (scene)
        scene->addChild(box, kBoxZOrder);
    else
        gx::log("StoryBattleData: no running scene for the error box");
}

} // namespace

// The lists are created once and afterwards only cleared and refilled, which is why the other
// methods use them without a null check.
StoryBattleData::StoryBattleData()
    : m_pCaptureCardList(std::make_unique<gx::RefVector<ZRCardData>>()),
      m_pZakoList(std::make_unique<gx::RefVector<ZakoData>>()),
      m_pTeamBonusList(std::make_unique<gx::RefVector<TeamBonusData>>()) {}

StoryBattleData::~StoryBattleData() = default;

// A story event has one start path whatever the level. An empty string means the level has no
// start, and the caller gives up before sending a request.
std::string StoryBattleData::StoryStartPath() const {
    if (m_eBattleKind == ESTORY_BATTLE_KIND_STORY_EVENT)
        return "/story/StoryEvt_Start.php";
    switch (m_eBattleLevel) {
    case EBTN_BATTLE_LEVEL_PLAIN:
        return "/story/Story_Start.php";
    case EBTN_BATTLE_LEVEL_NORMAL:
        return "/story/Story_StartNormal.php";
    case EBTN_BATTLE_LEVEL_HARD:
        return "/story/Story_StartHard.php";
    default:
        return "";
    }
}

// Items are numbered from 1 and joined by bars: flags 0 and 2 build "fm_item=1|3|", and the final
// pop_back drops the last bar. With no item chosen it drops the equals sign instead and leaves a
// bare "fm_item", a case the caller handles.
std::string StoryBattleData::BattleItemField() {
    std::string field = "fm_item=";
    if (ZRGameData* data = g_pGameData) {
        for (int i = 0; i < 4; ++i) {
            if (data->m_bBattleItem[i])
                field += std::to_string(i + 1) + "|";
        }
    }
    field.pop_back();
    return field;
}

// Overwrites the player's choice with what the server says was used: "1|3" sets flags 0 and 2 and
// clears the other two, and an empty text clears all four. The search is for a single digit, which
// works only while item numbers stay below 10.
void StoryBattleData::TakeUsedItems(const cJSON* reply) {
    ZRGameData* data = ZRGameData::GetInst();
    std::string used;
    ZRJsonField::String(reply, "use_item", used);
    for (int i = 0; i < 4; ++i)
        data->m_bBattleItem[i] = used.find(static_cast<char>('1' + i)) != std::string::npos;
}

// True only means that a result number was read; whether it stands for success is left to the
// caller.
bool StoryBattleData::ReadResult(const cJSON* reply, int& result) {
    if (!reply || !ZRJsonField::Int(reply, "result", result)) {
        gx::log("StoryBattleData: the reply has no result");
        return false;
    }
    return true;
}

void StoryBattleData::ShowNetworkErrorBox() {
    if (BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_NetworkError, true))
        AddToRunningScene(box);
}

void StoryBattleData::ShowErrorBox(int result) {
    BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true);
    if (!box)
        return;
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int; that one case falls back to text 0. A result of -105 looks up text 105, while the
    // box still shows "-105".
    const long long code = std::llabs(static_cast<long long>(result));
    const int textId = code > 0x7fffffff ? 0 : static_cast<int>(code);
    box->SetTitleAndMessage("Error !", ZRUI::DisplayText(textId).c_str(), std::to_string(result).c_str());
    AddToRunningScene(box);
}

// The reply comes either from the tutorial manager, chosen by its current step, or from a request
// to the server; from the result check on, both share one path. A tutorial reply leaves items,
// battle key and silver untouched.
bool StoryBattleData::Receive_StoryBattleData() {
    ZRGameData* data = ZRGameData::GetInst();
    ZRNetwork* request = nullptr;
    const cJSON* reply = nullptr;
    const bool tutorial = g_pTutorialMgr != nullptr;
    if (tutorial) {
        const int step = g_pTutorialMgr->m_eTutorialSQ;
        // At any other tutorial step there is no reply to use, and the call fails without showing
        // a box.
        if (step == kTutorialFirstBattleStep)
            reply = g_pTutorialMgr->GetJSONData(EJSON_TUTO_STORY_BATTLE_INFO1);
        else if (step == kTutorialSecondBattleStep)
            reply = g_pTutorialMgr->GetJSONData(EJSON_TUTO_STORY_BATTLE_INFO2);
        else
            return false;
        if (!reply) {
            ShowNetworkErrorBox();
            return false;
        }
    } else {
        const std::string path = StoryStartPath();
        if (path.empty()) {
            gx::log("Receive_StoryBattleData: no start for difficulty %d", m_eBattleLevel);
            return false;
        }
        ZRFormBody body;
        body.add("fm_chapno", m_ChapterData.chap_no)
            .add("fm_sectno", m_SectionData.sect_no)
            .add("fm_frdsq", m_FriendData.frd_sq);
        // The flags stay as chosen until a reply says what was used: a
        // lost or refused start takes no item.
        const std::string items = BattleItemField();
        // Split at the equals sign so that only the value, such as "1|3", goes through Encode and
        // the field name stays as it is. Without an equals sign no item was chosen, and the bare
        // field is sent.
        const size_t equals = items.find('=');
        std::string text = body.str();
        if (equals == std::string::npos)
            text += "&" + items;
        else
            text += "&fm_item=" + ZRFormBody::Encode(items.substr(equals + 1));
        const std::string url = g_strDomain + path;
        request = ZRNetwork::loadJSONSynchronous(url.c_str(), text);
        reply = request ? request->getResultJSONSynchronous() : nullptr;
        if (!reply) {
            gx::log("%s: calling failed.", path.c_str());
            ShowNetworkErrorBox();
            return false;
        }
    }

    int result = 0;
    if (!ReadResult(reply, result)) {
        ShowNetworkErrorBox();
        return false;
    }
    if (result != 1) {
        gx::log("Receive_StoryBattleData: return:%d", result);
        ShowErrorBox(result);
        return false;
    }
    // Has to come before SetBattleCardData: ResetCard reads these flags for the item bonuses, so
    // the cards are raised by what the server used and not by what the player had ticked.
    if (!tutorial)
        TakeUsedItems(reply);
    // This order matters. Clearing after the copy would wipe the new encounters and bonuses, and
    // preparing the cards before it would use the last battle's.
    ResetBattleData();
    SetStoryBattleData(reply);
    SetBattleCardData();
    ZRJsonField::Int(reply, "mem_ap", data->mem_ap);
    if (!tutorial) {
        ZRJsonField::String(reply, "battle_time", m_strBattleKey);
        // The items' price: the balance the server gives, else what it says it took.
        int used = 0;
        // use_silver is looked at only when the reply has no mem_silv: a balance of 500 with 120
        // used becomes 380, and a price above the balance stops at 0.
        if (!ZRJsonField::Int(reply, "mem_silv", data->mem_silv) &&
            ZRJsonField::Int(reply, "use_silver", used) && used > 0)
            data->mem_silv = std::max(data->mem_silv - used, 0);
    }
    return true;
}

// Unlike the story start, this always asks the server, and sends neither items nor chapter. The
// battle kind is set before the request, so it stays PvP even when the start fails.
bool StoryBattleData::Receive_PvPBattleData() {
    m_eBattleKind = ESTORY_BATTLE_KIND_PVP_BOSS;
    const char* path = g_pPageTutorialMgr ? "/pvp/PVP_Boss_Start_Tutorial.php" : "/pvp/PVP_Boss_Start.php";
    ZRFormBody body;
    body.add("fm_frdsq", m_FriendData.frd_sq).add("fm_batno", m_nPvPBattleNo);
    const std::string url = g_strDomain + path;
    ZRNetwork* request = ZRNetwork::loadJSONSynchronous(url.c_str(), body.str());
    const cJSON* reply = request ? request->getResultJSONSynchronous() : nullptr;
    int result = 0;
    if (!reply || !ReadResult(reply, result)) {
        gx::log("%s: calling failed.", path);
        ShowNetworkErrorBox();
        return false;
    }
    if (result != 1) {
        gx::log("Receive_PvPBattleData: return:%d", result);
        ShowErrorBox(result);
        return false;
    }
    ResetBattleData();
    SetPvPBattleData(reply);
    SetBattleCardData();
    // Set after ResetBattleData, which would otherwise put the morale back to 0.
    m_nMoral = kPvPStartMoral;
    if (!g_pTutorialMgr)
        ZRJsonField::String(reply, "battle_time", m_strBattleKey);
    return true;
}

// A card_sq of 0 is what SetBattleCardData reads as no such enemy, so both sub-bosses count as
// absent until a reply fills them in. The main boss, the card slots and the battle key are not
// touched here.
void StoryBattleData::ResetBattleData() {
    m_pZakoList->clear();
    m_pTeamBonusList->clear();
    m_SubBoss1.card_sq = 0;
    m_SubBoss2.card_sq = 0;
    m_nMoral = 0;
    m_bMagicUsed = false;
    m_nMagicCount = 0;
    m_nRemainTime = 0;
    m_nContinueCount = 0;
}

// The encounters are spread over two parts of the reply: battle_data.zako gives their number and
// the scene, while droptable.zako holds one entry for each encounter.
void StoryBattleData::SetStoryBattleData(const cJSON* reply) {
    using namespace ZRJsonField;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, Array(reply, "team_bonus_data")) {
        TeamBonusData* bonus = TeamBonusData::create();
        bonus->SetData(ZRReply(item));
        m_pTeamBonusList->pushBack(bonus);
    }

    const cJSON* battle = Object(reply, "battle_data");
    if (const cJSON* zako = Object(battle, "zako")) {
        Int(zako, "bat_sq", m_nBattleSQ);
        Int(zako, "chap_no", m_nChapNo);
        Int(zako, "sect_no", m_nSectNo);
        Int(zako, "bat_cnt", m_nBattleCount);
        String(zako, "story_type", m_strStoryType);
        String(zako, "story_affil", m_strStoryAffil);
        String(zako, "zr_group", m_strTalkGroup);
        if (String(zako, "bg_img", m_strBgImg))
            m_strBgImg = BattleUtil::PlainPictureName(m_strBgImg);
    }
    m_BossData.SetData(Object(battle, "boss"));
    m_SubBoss1.SetData(Object(battle, "subboss1"));
    m_SubBoss2.SetData(Object(battle, "subboss2"));

    const cJSON* drops = Object(reply, "droptable");
    m_pZakoList->clear();
    const cJSON* zakos = Array(drops, "zako");
    // Loading stops at the first entry that is missing or not an object, so there are no gaps and
    // list positions match encounter numbers. If 5 are announced and 3 arrive, 3 are loaded and
    // the count below drops to 3; a negative count loads none and becomes 0.
    for (int i = 0; i < m_nBattleCount; ++i) {
        const cJSON* element = cJSON_GetArrayItem(zakos, i);
        if (!cJSON_IsObject(element))
            break;
        ZakoData* zako = ZakoData::create();
        zako->SetData(element);
        m_pZakoList->pushBack(zako);
    }
    // The field battle walks bat_cnt encounters: never more than arrived.
    const int arrived = static_cast<int>(m_pZakoList->size());
    if (m_nBattleCount != arrived) {
        gx::log("SetStoryBattleData: %d encounters announced, %d arrived", m_nBattleCount, arrived);
        m_nBattleCount = arrived;
    }
    // A drop the reply leaves out is not the last battle's.
    m_BossDropData = BossDropData();
    m_BossDropData.SetData(Object(drops, "boss"), true, true);
}

// A PvP battle has bosses only, hence the count of 0. Its drops are read from drop_data at the top
// of the reply, not from droptable.
void StoryBattleData::SetPvPBattleData(const cJSON* reply) {
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, Array(reply, "team_bonus_data")) {
        TeamBonusData* bonus = TeamBonusData::create();
        bonus->SetData(ZRReply(item));
        m_pTeamBonusList->pushBack(bonus);
    }
    const cJSON* battle = Object(reply, "battle_data");
    m_BossData.SetData(Object(battle, "boss"));
    m_SubBoss1.SetData(Object(battle, "subboss1"));
    m_SubBoss2.SetData(Object(battle, "subboss2"));
    m_nBattleCount = 0;
    m_BossDropData = BossDropData();
    m_BossDropData.SetData(Object(reply, "drop_data"), false, false);
}

// An index out of range gives null just as an empty slot does, so one null check covers both.
ZRCard* StoryBattleData::GetBattleCard(int slot) const {
    return slot >= 0 && slot < EBATTLE_CARD_COUNT ? m_pBattleCard[slot] : nullptr;
}

// Fills the battle slots with pointers, not copies: the friend and the bosses are members of this
// object, and the deck cards come from the game data. Resetting a slot's card therefore changes
// that object itself.
void StoryBattleData::SetBattleCardData() {
    // Enemies get their rates cleared and their skill ratio set, but no team or item bonus; those
    // are added in ResetCard, for the player's side.
    auto prepareEnemy = [](ZRCard* card) {
        card->str_rate = 0;
        card->int_rate = 0;
        card->hp_rate = 0;
        BattleUtil::SetSkillRatio(card);
        card->ResetActiveHP();
        card->ResetActiveSTR();
        card->ResetActiveINT();
        card->ResetActiveSPD();
        card->SetCardClass();
    };
    for (ZakoData* zako : *m_pZakoList)
        prepareEnemy(zako);

    ZRGameData* data = ZRGameData::GetInst();
    for (int slot = 0; slot < ZRGameData::kDeckSlots; ++slot)
        m_pBattleCard[slot] = data->GetCardDataBySlotNo(data->m_nCurDeck, slot);
    // A card_sq of 0 or less means no friend was chosen, and the ally slot stays null.
    m_pBattleCard[EBATTLE_CARD_ALLY] = m_FriendData.card_sq > 0 ? &m_FriendData : nullptr;
    for (int slot = 0; slot <= EBATTLE_CARD_ALLY; ++slot) {
        if (m_pBattleCard[slot])
            ResetCard(m_pBattleCard[slot]);
    }

    // The array follows the slot order from EBATTLE_CARD_SUBBOSS1 on, so the main boss sits
    // between its sub-bosses, at offset 1. Reordering it would move enemies to other slots.
    BossData_v4* bosses[3] = {&m_SubBoss1, &m_BossData, &m_SubBoss2};
    for (int i = 0; i < 3; ++i) {
        BossData_v4* boss = bosses[i];
        m_pBattleCard[EBATTLE_CARD_SUBBOSS1 + i] = boss->card_sq > 0 ? boss : nullptr;
        if (boss->card_sq > 0)
            prepareEnemy(boss);
    }

    // The king takes its HP from the player's max_hp and has fixed base values of 1000. Team and
    // item bonuses do not reach it.
    m_KingCard.first_hp = data->max_hp;
    m_KingCard.plus_hp = 0;
    m_KingCard.first_str = 1000;
    m_KingCard.plus_str = 0;
    m_KingCard.first_int = 1000;
    m_KingCard.plus_int = 0;
    m_KingCard.ResetActiveHP();
    m_KingCard.ResetActiveSTR();
    static const char* const kAffil[3][2] = {{BattleUtil::kAffilWei, BattleUtil::kClassRider},
                                             {BattleUtil::kAffilShu, BattleUtil::kClassLancer},
                                             {BattleUtil::kAffilKur, BattleUtil::kClassArcher}};
    // Affiliations count from 1, the table from 0: 2 picks Shu with the lancer class. Any other
    // value leaves the card's affiliation and class as they were.
    const int affil = data->getAffil();
    if (affil >= 1 && affil <= 3) {
        m_KingCard.card_affil = kAffil[affil - 1][0];
        m_KingCard.card_class = kAffil[affil - 1][1];
        m_KingCard.SetCardClass();
    }
}

// The rates restart from 0 on each call, so preparing a card again does not stack its bonuses.
// Team and item bonuses are summed first, and the active values are reset only once the rates are
// complete.
void StoryBattleData::ResetCard(ZRCard* card) {
    if (!card)
        return;
    card->str_rate = 0;
    card->int_rate = 0;
    card->hp_rate = 0;
    for (TeamBonusData* bonus : *m_pTeamBonusList) {
        SetTeamBonusByParty(bonus->bonus_type, card, bonus->bonus_value);
        SetTeamBonusByParty(bonus->bonus_type2, card, bonus->bonus_value2);
        SetTeamBonusByParty(bonus->bonus_type3, card, bonus->bonus_value3);
    }
    // Only the first two items act on the rates here, strength and HP; flags 2 and 3 have no
    // effect in this method.
    const ZRGameData* data = ZRGameData::GetInst();
    if (data->m_bBattleItem[0])
        card->str_rate += kItemBonusRate;
    if (data->m_bBattleItem[1])
        card->hp_rate += kItemBonusRate;
    BattleUtil::SetSkillRatio(card);
    card->ResetActiveHP();
    card->ResetActiveSTR();
    card->ResetActiveINT();
    card->ResetActiveSPD();
    card->SetCardClass();
}

// Matches by substring and takes the first hit in the order ATK, INT, HP, so a type holding both
// ATK and HP raises only strength. A type with none of them, such as an unused second or third
// bonus, adds nothing.
void StoryBattleData::SetTeamBonusByParty(const std::string& type, ZRCard* card, int value) {
    if (!card)
        return;
    if (type.find("ATK") != std::string::npos)
        card->str_rate += value;
    else if (type.find("INT") != std::string::npos)
        card->int_rate += value;
    else if (type.find("HP") != std::string::npos)
        card->hp_rate += value;
}
