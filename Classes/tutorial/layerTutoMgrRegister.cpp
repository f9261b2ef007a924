// The tutorial driver's checks and requests before the hub: the nickname
// (step 5), the registration (step 10) and the second battle's ally (step 79).

#include "tutorial/layerTutoMgr.h"

#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "social/ZRFriendData.h"
#include "tutorial/TutoStepTable.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoInputNickName.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"

namespace {

// Holds the checks that can stop a row, and picks the second battle's ally. CheckNickName refuses
// a bad name on the spot and otherwise has the nickname screen send it; the answer arrives later
// in NickNameChecked, which resumes the row that RunOp suspended. Register instead waits for its
// result within the row.
constexpr int kBoxTitle = 3555;
constexpr int kBoxButton = 3503;
constexpr int kEmptyName = 3575;
constexpr int kSlangName = 3560;
constexpr int kShortName = 3690;
// A name of length 2 is refused and one of 3 passes.
constexpr int kShortestName = 3;

void RefuseName(int text) {
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kBoxTitle).c_str(),
                  ZRUI::DisplayText(text).c_str(), ZRUI::DisplayText(kBoxButton).c_str(), nullptr);
}

} // namespace

// True means only that the check went out. The empty test comes before the length test, so an
// empty name gets its own message.
bool layerTutoMgr::CheckNickName() {
    auto* screen = dynamic_cast<layerTutoInputNickName*>(m_pLayer[ELAYER_TUTO_NICKNAME]);
    if (!screen || screen->IsChecking())
        return false;
    if (screen->isEmptyName()) {
        RefuseName(kEmptyName);
        return false;
    }
    if (screen->isFilter()) {
        RefuseName(kSlangName);
        return false;
    }
    if (screen->getTextLength() < kShortestName) {
        RefuseName(kShortName);
        return false;
    }
    return SendServerChangeNick();
}

bool layerTutoMgr::SendServerChangeNick() {
    auto* screen = dynamic_cast<layerTutoInputNickName*>(m_pLayer[ELAYER_TUTO_NICKNAME]);
    return screen && screen->SendServerChangeNick();
}

void layerTutoMgr::NickNameChecked(bool accepted) {
    const TutoStep* row = m_pSuspended;
    const int from = m_nResumeAt;
    // Cleared before the row runs, so an answer resumes it once at most. A refusal also drops the
    // row, and the next OK starts it from its first operation.
    m_pSuspended = nullptr;
    if (accepted && row && g_pTutorialMgr && g_pTutorialMgr->m_eTutorialSQ == row->step)
        RunRow(*row, from);
}

bool layerTutoMgr::Register() {
    ZRGameData* data = ZRGameData::GetInst();
    data->CreateWatingLayer(nullptr);
    // The player's key, the checked name and the country just chosen.
    const int result =
        data->DoRegist(data->m_UserLocal.user_udid, data->m_UserLocal.user_nick, data->getAffil());
    data->RemoveWatingLayer();
    // The waiting layer is gone by now whatever the result; anything but 1 stops the row.
    return result == 1;
}

void layerTutoMgr::SecondAlly() {
    if (!g_pTutorialMgr)
        return;
    // Only the first entry counts, and only with a card of its own.
    const ZRReply reply(g_pTutorialMgr->GetJSONData(EJSON_TUTO_STORY_FRIEND2));
    const ZRReply::Rows friends = reply.List("frd_data");
    const ZRReply first = friends.Empty() ? ZRReply() : friends.At(0);
    if (first.Int("mc_sq") <= 0) {
        gx::log("layerTutoMgr: no ally for the second battle; the ally stays");
        return;
    }
    ZRFriendData ally;
    ally.SetDataByJSON(first.Json());
    // Set after the JSON is read, so the reply cannot change the kind.
    ally.kind = ZRFriendData::KIND_FRIEND;
    g_StoryBattleData.m_FriendData = ally;
}
