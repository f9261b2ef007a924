// The game data's other blocking requests over HTTP: registration with the
// player's own text in the body, the push token, the card list and the
// treasure and material lists, and a new player's first run through them.

#include "GameDataWorld.h"

#include "data/ZRSQLite.h"
#include "zrserver/Fault.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using zrtest::CapturedLog;
using zrtest::GameDataWorld;

// Gives the owned-card numbers in list order, so comparing with the result checks the order as
// well as the contents.
std::vector<int> Ids(const gx::RefVector<ZRCardData>& list) {
    std::vector<int> ids;
    for (const ZRCardData* card : list)
        ids.push_back(card->mc_sq);
    return ids;
}

TEST(GameDataRequests, ANicknameWithFormCharactersAndKoreanReachesTheServerAsTyped) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("new-player"));
    // These characters have a meaning in a form body: & and = separate fields, % starts an escape
    // and + stands for a space. Sent as they are, the name would be split or altered; the Korean
    // letters need their UTF-8 bytes escaped.
    const std::string nick = "A&B=C%D+E 장수";
    const std::string key = "guest.a1b2&c=3";
    CapturedLog log;

    EXPECT_EQ(w.data()->DoRegist(key, nick, 3), 1);

    auto sent = w.server().requestsTo("/login/Regist.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].field("fm_nick"), nick);
    EXPECT_EQ(sent[0].field("fm_playerkey"), key);
    EXPECT_EQ(sent[0].field("fm_affil"), "3");
    EXPECT_EQ(sent[0].field("fm_device_type"), "AOS");
    EXPECT_TRUE(sent[0].hasField("fm_device_name"));
    // The five are nickname, player key, affiliation, device type and device name. An unescaped &
    // in the nickname or the key would add a sixth.
    EXPECT_EQ(sent[0].form.size(), 5u) << sent[0].body;
    EXPECT_EQ(sent[0].body.find(" "), std::string::npos) << sent[0].body;
    EXPECT_TRUE(log.contains("Regist query:"));
    // The query line is logged, so this looks for a piece of the key that no escaping would
    // change.
    EXPECT_FALSE(log.contains("a1b2")) << "the player key went to the log";

    // Registered: the settings row holds the new player.
    EXPECT_EQ(w.data()->m_UserLocal.user_udid, key);
    // Read back through the settings database, so this checks what was stored and not just what
    // the record holds in memory.
    USERLOCAL_DATA row;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
    EXPECT_EQ(row.user_udid, key);
    EXPECT_EQ(row.user_nick, nick);
    EXPECT_EQ(row.user_affil, 3);
}

TEST(GameDataRequests, ARefusedRegistrationShowsTheServersText) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("veteran")); // answers -1201: already registered
    // The row is taken before and after the refusal and compared whole, so that a change to any
    // field that takes part in the comparison shows.
    USERLOCAL_DATA before;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(before));
    CapturedLog log;

    // The server's own result comes back as the return value with its sign, while the box shows
    // 1201.
    EXPECT_EQ(w.data()->DoRegist("guest.taken", "Veyra", 2), -1201);

    EXPECT_TRUE(log.contains("error box: kind 0 title 3554 text 1201 buttons 3503"));
    EXPECT_FALSE(log.contains("text 3665"));
    USERLOCAL_DATA after;
    ASSERT_TRUE(g_pUserDB->GetUserInfo(after));
    EXPECT_EQ(after, before);
    // The key is not taken into the record either: that happens only once the server has accepted
    // it.
    EXPECT_EQ(w.data()->m_UserLocal.user_udid, "");
}

// The return value tells two failures apart: -1 when no reply came and 0 when a reply came without
// a result. The box differs too, the network text for the first and the data error for the second.
TEST(GameDataRequests, RegistrationWithoutAReplyReturnsMinusOneAfterTheNetworkBox) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("new-player"));
    w.server().injectFault("/login/Regist.php", zrserver::Fault::drop());
    CapturedLog log;
    EXPECT_EQ(w.data()->DoRegist("guest.x", "Ryn", 3), -1);
    EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503"));

    w.server().addJson("/login/Regist.php", R"({"result_msg":"no result"})");
    EXPECT_EQ(w.data()->DoRegist("guest.x", "Ryn", 3), 0);
    EXPECT_TRUE(log.contains("text \"Error Data... result\""));
}

TEST(GameDataRequests, ThePushTokenNeedsTheLoginSession) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    ZRGameData* data = w.data();
    CapturedLog log;
    // Before login the server refuses the session-less request.
    EXPECT_FALSE(data->UpdateToken("tok/1+2="));
    EXPECT_TRUE(log.contains("title 3554 text 9 "));

    ASSERT_TRUE(data->Receive_Login());
    EXPECT_TRUE(data->UpdateToken("tok/1+2="));
    EXPECT_EQ(data->mem_token, "tok/1+2=");
    auto sent = w.server().requestsTo("/store/push/Push_UpdateToken.php");
    // The refused request was counted too, so the accepted one is at index 1.
    ASSERT_EQ(sent.size(), 2u);
    // The token holds /, + and =, which have to be escaped in the form and arrive unchanged.
    EXPECT_EQ(sent[1].field("fm_token"), "tok/1+2=");
    EXPECT_EQ(sent[1].field("fm_devicetype"), "AOS");
    EXPECT_FALSE(log.contains("tok/1")) << "the token went to the log";

    w.server().addJson("/store/push/Push_UpdateToken.php", R"({"result":-3})", true);
    EXPECT_FALSE(data->UpdateToken("tok2"));
    EXPECT_TRUE(log.contains("title 3554 text 3 "));
    // The record takes a token only after the server has accepted it, so tok2 leaves the earlier
    // one in place.
    EXPECT_EQ(data->mem_token, "tok/1+2=");
    w.server().injectFault("/store/push/Push_UpdateToken.php", zrserver::Fault::drop());
    EXPECT_FALSE(data->UpdateToken("tok3"));
    EXPECT_TRUE(log.contains("text 3665"));
}

TEST(GameDataRequests, TheCardListFillsTheOwnedCardsAndTheCurrentDeck) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    ZRGameData* data = w.data();
    ASSERT_TRUE(data->Receive_Login());
    // Opened before the cards arrive, because receiving them also builds the current deck and its
    // team bonuses, which are checked at the end.
    data->OpenTeamBonusDB();
    ASSERT_TRUE(data->Receive_MyCards());

    // The list keeps the order of the reply and is not sorted: four cards of the first deck, five
    // of the second, 50010 of the third, then two that are in no deck.
    EXPECT_EQ(Ids(*data->m_pCardList), (std::vector<int>{50001, 50002, 50003, 50009, 50006, 50004, 50005,
                                                         50007, 50008, 50010, 50011, 50012}));
    const ZRCardData* leader = data->GetCardDataByMcSq(50006);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->card_sq, 1003);
    EXPECT_EQ(leader->awk_grade, 3);
    EXPECT_EQ(leader->card_img, "card_1003_3");
    EXPECT_EQ(leader->GetSTR(), 424 + 48);
    EXPECT_FLOAT_EQ(leader->GetSPD(), 2.15f);
    EXPECT_EQ(leader->GetMaxHP(), 6420);
    EXPECT_EQ(data->GetCardDataByMcSq(50001)->card_img, "card_1001_2");
    // The current deck is deck 1; its members and totals are built.
    EXPECT_EQ(data->m_nDeckMemberCount, 5);
    EXPECT_EQ(data->m_pDeckMember[1][0], leader);
    // The costs of the five members, 70 in total, in slot order.
    EXPECT_EQ(data->m_nDeckCost[1], 17 + 17 + 17 + 11 + 8);
    // Its leader, 1003, completes bonus 5 with 1012 and 1023.
    EXPECT_EQ(data->GetTeamBonus(0)->nIndex, 4);
    EXPECT_EQ(data->GetTeamBonus(0)->nState, STeamBonus::STATE_IN_DECK);
    EXPECT_EQ(w.server().requestsTo("/home/EditHero_Heroes.php").at(0).method, "GET");
}

// A reload replaces the card objects, so pointers held elsewhere must be moved to the new object
// with the same mc_sq, or cleared if there is none. The selected card, the multi-selection and the
// deck members are checked.
TEST(GameDataRequests, ReloadingCardsKeepsSelectionsOnTheSameOwnedCards) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    ZRGameData* data = w.data();
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_TRUE(data->Receive_MyCards());
    // Receiving the cards built the current deck, which is 1; this builds deck 0 as well, so that
    // two decks hold pointers when the list is replaced.
    data->UpdateMembers(0);
    data->m_pSelectCard = data->GetCardDataByMcSq(50004);
    data->AddMultiSelectCardData(data->GetCardDataByMcSq(50011));
    data->AddMultiSelectCardData(data->GetCardDataByMcSq(50012));
    // A card that was never in the owned list. The reload finds no owner for it to follow and must
    // leave its entry as it is.
    ZRCardData outsider;
    data->AddMultiSelectCardData(&outsider);

    ASSERT_TRUE(data->Receive_MyCards());
    ASSERT_NE(data->m_pSelectCard, nullptr);
    EXPECT_EQ(data->m_pSelectCard->mc_sq, 50004);
    // Compares the object and not just its number, which shows that the pointer leads into the new
    // list.
    EXPECT_TRUE(data->m_pCardList->contains(data->m_pSelectCard));
    ASSERT_EQ(data->m_vecMultiSelect.size(), 3u);
    EXPECT_TRUE(data->m_pCardList->contains(data->m_vecMultiSelect[0]));
    EXPECT_EQ(data->m_vecMultiSelect[1]->mc_sq, 50012);
    EXPECT_EQ(data->m_vecMultiSelect[2], &outsider);
    // Four slots, because the fifth slot of deck 0 is empty.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(data->m_pCardList->contains(data->m_pDeckMember[0][slot])) << slot;
        EXPECT_TRUE(data->m_pCardList->contains(data->m_pDeckMember[1][slot])) << slot;
    }
    EXPECT_EQ(data->m_pDeckMember[0][0]->mc_sq, 50001);

    // A list without 50004 and 50012: what pointed at them is cleared.
    w.server().addJson("/home/EditHero_Heroes.php", R"({"result":1,"cards_data_count":2,"cards_data":[
        {"mc_sq":"50011","card_sq":"1015","card_affil":"ZASHU"},
        {"mc_sq":"50001","card_sq":"1001","card_affil":"ZAWEI"}]})",
                       true);
    ASSERT_TRUE(data->Receive_MyCards());
    EXPECT_EQ(data->m_pSelectCard, nullptr);
    // The multi-selection closes up when 50012 goes, from three entries to two, with the others in
    // their old order. Deck slots do not close up: the missing card leaves a null in its place.
    ASSERT_EQ(data->m_vecMultiSelect.size(), 2u);
    EXPECT_EQ(data->m_vecMultiSelect[0]->mc_sq, 50011);
    EXPECT_EQ(data->m_vecMultiSelect[1], &outsider);
    EXPECT_EQ(data->m_pDeckMember[0][0]->mc_sq, 50001);
    EXPECT_EQ(data->m_pDeckMember[0][1], nullptr);
    EXPECT_EQ(data->m_pDeckMember[1][0], nullptr);
    // The list still points at outsider, which is destroyed before the world because it was
    // declared later. The pointer has to go first.
    data->ClearMultiSelectCardData();
}

// Each case starts with cards 50001 and 50002 in the list. If those two are expected afterwards,
// the reply must leave the list alone, which a count of 0 and a missing array do while still
// returning true. An empty log text means that no line is checked.
TEST(GameDataRequests, CardListRepliesThatKeepOrCutTheList) {
    struct {
        const char* what;
        std::string reply;
        bool ok;
        std::vector<int> cards;
        const char* log;
    } cases[] = {
        {"a count larger than the array",
         R"({"result":1,"cards_data_count":9,"cards_data":[
            {"mc_sq":"7","card_sq":"1001","card_affil":"ZAWEI"},"x",{"mc_sq":"8","card_sq":"1002"}]})",
         true,
         {7, 8},
         "reply list cards_data: count 9, 3 elements"},
        {"numbers beyond the int range",
         R"({"result":1,"cards_data_count":"99999999999","cards_data":[
            {"mc_sq":"99999999999","card_sq":"1001","card_affil":"ZAWEI"}]})",
         true,
         {INT_MAX},
         "\"mc_sq\" out of range"},
        {"a count of 0",
         R"({"result":1,"cards_data_count":0,"cards_data":[{"mc_sq":"7"}]})",
         true,
         {50001, 50002},
         ""},
        {"no array", R"({"result":1,"cards_data_count":3})", true, {50001, 50002}, ""},
        {"result 0",
         R"({"result":0,"cards_data_count":1,"cards_data":[{"mc_sq":"7"}]})",
         false,
         {50001, 50002},
         "title 3554 text 0 "},
        {"a refusal", R"({"result":-412})", false, {50001, 50002}, "title 3554 text 412 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that neither cards nor replies carry over.
        GameDataWorld w;
        ASSERT_TRUE(w.loadScenario("veteran"));
        ZRGameData* data = w.data();
        for (int mc : {50001, 50002}) {
            auto* card = new ZRCardData();
            card->mc_sq = mc;
            data->m_pCardList->pushBack(card);
            // The list holds its own reference after pushBack, so the one from new is given back
            // here and the card lives on in the list.
            card->release();
        }
        w.server().addJson("/home/EditHero_Heroes.php", c.reply);
        CapturedLog log;
        EXPECT_EQ(data->Receive_MyCards(), c.ok);
        EXPECT_EQ(Ids(*data->m_pCardList), c.cards);
        if (*c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.log;
        }
    }
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    w.server().injectFault("/home/EditHero_Heroes.php", zrserver::Fault::notJson());
    CapturedLog log;
    EXPECT_FALSE(w.data()->Receive_MyCards());
    EXPECT_TRUE(log.contains("title 3557 text 3665"));
    // The reply handler called directly with no JSON returns false.
    EXPECT_FALSE(w.data()->Res_Mycards(nullptr));
}

TEST(GameDataRequests, TheThingsListFillsTreasuresAndMaterials) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    ZRGameData* data = w.data();
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_TRUE(data->Receive_MyThings());

    // Pairs of number and count, in list order, so one comparison covers both lists' contents and
    // order.
    std::vector<std::pair<int, int>> treasures, materials;
    for (const ZRTreasureData* t : *data->m_pTreasureList)
        treasures.emplace_back(t->trea_sq, t->trea_cnt);
    for (const ZRMaterialData* m : *data->m_pMaterialList)
        materials.emplace_back(m->item_sq, m->item_cnt);
    EXPECT_EQ(treasures, (std::vector<std::pair<int, int>>{{1, 2}, {4, 1}, {8, 3}}));
    EXPECT_EQ(materials,
              (std::vector<std::pair<int, int>>{{1000001, 14}, {1000005, 3}, {1000012, 1}, {1000031, 2}}));
    const ZRMaterialData* piece = data->m_pMaterialList->at(2);
    EXPECT_EQ(piece->itm_type, "HAPIC");
    EXPECT_EQ(piece->trea_piece, "B01");
    EXPECT_EQ(piece->itm_trea_sq, 1);
    EXPECT_EQ(piece->bg_img, "item_1000012");

    // Two treasures and no materials: the treasures are replaced, the
    // materials kept, and the selected treasure follows its number.
    data->SetSelectTreasureData(data->m_pTreasureList->at(1));
    w.server().addJson("/manufacture/Mf_MyThings.php", R"({"result":1,"trea_count":2,"trea_data":[
        {"trea_sq":"4","trea_cnt":"6"},{"trea_sq":"2","trea_cnt":"1"}],"mat_count":0,"mat_data":[]})",
                       true);
    ASSERT_TRUE(data->Receive_MyThings());
    EXPECT_EQ(data->m_pTreasureList->size(), 2u);
    ASSERT_NE(data->GetSelectTreasureData(), nullptr);
    EXPECT_EQ(data->GetSelectTreasureData()->trea_cnt, 6);
    // mat_count is 0, which keeps the four materials, just as a count of 0 keeps the card list.
    EXPECT_EQ(data->m_pMaterialList->size(), 4u);

    // Counts larger than the arrays read the arrays.
    w.server().addJson("/manufacture/Mf_MyThings.php", R"({"result":1,"trea_count":"4","trea_data":[
        {"trea_sq":"5","trea_cnt":"1"}],"mat_count":3,"mat_data":[{"item_sq":"1000002","item_cnt":"8"}]})",
                       true);
    CapturedLog log;
    ASSERT_TRUE(data->Receive_MyThings());
    EXPECT_EQ(data->m_pTreasureList->size(), 1u);
    // Treasure 4 is not in this reply, so the selection is cleared and does not point at a
    // replaced object.
    EXPECT_EQ(data->GetSelectTreasureData(), nullptr);
    ASSERT_EQ(data->m_pMaterialList->size(), 1u);
    EXPECT_EQ(data->m_pMaterialList->at(0)->item_cnt, 8);
    EXPECT_TRUE(log.contains("reply list trea_data: count 4, 1 elements"));

    // Anything but 1 is refused and keeps both lists.
    w.server().addJson("/manufacture/Mf_MyThings.php", R"({"result":2,"trea_count":0,"mat_count":0})", true);
    EXPECT_FALSE(data->Receive_MyThings());
    EXPECT_TRUE(log.contains("title 3554 text 2 "));
    EXPECT_EQ(data->m_pTreasureList->size(), 1u);
    w.server().injectFault("/manufacture/Mf_MyThings.php", zrserver::Fault::drop());
    EXPECT_FALSE(data->Receive_MyThings());
    EXPECT_TRUE(log.contains("title 3557 text 3665"));
}

// The order of the calls matters: registration puts the player key into the record, the login
// sends it, and the deck is formed last from the cards received. One log covers the whole run, so
// an error box at any step would be found.
TEST(GameDataRequests, ANewPlayersFirstRunRegistersLogsInAndFormsADeck) {
    GameDataWorld w;
    ASSERT_TRUE(w.loadScenario("new-player"));
    ZRGameData* data = w.data();
    CapturedLog log;
    ASSERT_EQ(data->DoRegist("guest.new-0001", "Ryn", 3), 1);
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_TRUE(data->Receive_MyCards());
    ASSERT_TRUE(data->Receive_MyThings());
    data->OptimaizeTeam();
    EXPECT_FALSE(log.contains("error box"));

    // The test never sets the key itself, so this shows that the login used the one left by
    // DoRegist.
    EXPECT_EQ(w.server().requestsTo("/login/Login.php").at(0).field("fm_playerkey"), "guest.new-0001");
    EXPECT_EQ(data->m_UserLocal.user_nick, "Ryn");
    EXPECT_EQ(data->getAffil(), 3);
    EXPECT_EQ(data->mem_lvl, 1);
    EXPECT_EQ(data->m_pCardList->size(), 3u);
    EXPECT_TRUE(data->m_pTreasureList->empty());
    EXPECT_TRUE(data->m_pMaterialList->empty());
    // Three cards of cost 11, 8 and 5 fit the starting limit of 32, strongest first.
    EXPECT_EQ(data->m_nDeckSlot[0][0], 70001);
    EXPECT_EQ(data->m_nDeckSlot[0][1], 70002);
    EXPECT_EQ(data->m_nDeckSlot[0][2], 70003);
    // There is no fourth card, so the slot stays 0 although 32 - 24 = 8 points of cost are free.
    EXPECT_EQ(data->m_nDeckSlot[0][3], 0);
    EXPECT_EQ(data->m_nDeckCost[0], 24);
    EXPECT_EQ(data->m_vecReward.size(), 1u);
}

} // namespace
