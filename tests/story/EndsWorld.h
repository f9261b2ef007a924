#pragma once
// The screens a battle ends in, on a story battle of the veteran against the
// stand-in server (FieldBattleWorld): the module's own end screens, ways to
// reach the boss battle at once or a given end, taps through the real touch
// dispatch, and the boxes the screens show. Main thread only.

#include "../battle/FieldBattleWorld.h"

#include "MsgBoxText.h"
#include "TouchInput.h"

#include "battle/BattleMsgBoxLayer.h"
#include "ui/ShadowLabel.h"
#include "ui/layerMsgBox.h"

#include "gx/text/Label.h"

#include <string>

namespace zrtest {

// Counts the runs of a screen's call-back or button handler.
class CallCount : public gx::Ref {
public:
    void Hit() { ++hits; }
    void Pressed(gx::Ref*, unsigned) { ++hits; }
    int hits = 0;
};

class EndsWorld : public FieldBattleWorld {
protected:
    static constexpr const char* kReport = "/story/Story_SetResult.php";
    static constexpr const char* kContinue = "/store/Story_Continue.php";

    gx::Scene* Running() { return gx::Director::getInstance()->getRunningScene(); }
    template <class T> T* Find() { return findNode<T>(Running()); }

    // The start reply with no field encounter: the battle opens at the boss.
    void ServeBossOnly(const std::function<void(cJSON*)>& edit = nullptr) {
        ServeStart([&](cJSON* reply) {
            cJSON* zako = Path(reply, {"battle_data", "zako"});
            SetText(zako, "bat_cnt", "0");
            SetText(zako, "zr_group", "");
            cJSON* drops = Path(reply, {"droptable"});
            cJSON_DeleteItemFromObjectCaseSensitive(drops, "zako");
            cJSON_AddArrayToObject(drops, "zako");
            if (edit)
                edit(reply);
        });
    }
    // A running boss battle that has begun.
    BossBattleLayer* StartAtBoss() {
        if (!Start())
            return nullptr;
        if (!RunUntil([&] { return Boss() && Boss()->IsStarted(); }, 30))
            return nullptr;
        return Boss();
    }

    // Down and up on the node, through the touch dispatcher.
    void Tap(const gx::Node* node) {
        ASSERT_NE(node, nullptr);
        tapNode(node);
    }

    // The battle box on the running scene (the last one added), or null.
    BattleMsgBoxLayer* BattleBox() {
        auto boxes = findNodes<BattleMsgBoxLayer>(Running());
        return boxes.empty() ? nullptr : boxes.back();
    }
    static std::string Message(BattleMsgBoxLayer* box) {
        return box && box->GetMessageLabel() ? box->GetMessageLabel()->getString() : "";
    }
};

} // namespace zrtest
