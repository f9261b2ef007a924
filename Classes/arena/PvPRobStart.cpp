/*
 * Keeps one opponent alive between the request for a robbery and its reply. Hold takes a
 * reference, Finish moves it out of the members and drops it once the scene is made, and the
 * destructor releases it if no reply was ever finished.
 */
#include "arena/PvPRobStart.h"

#include "arena/BattleUser.h"
#include "arena/PvPBattleData.h"
#include "arena/PvPScene.h"

#include "gx/scene/Director.h"
#include "gx/ui/ControlButton.h"

PvPRobStart::~PvPRobStart() {
    if (m_pOpponent)
        m_pOpponent->release();
}

void PvPRobStart::Hold(BattleUser* opponent, gx::Ref* button) {
    // Retained before the old one is released, so holding the same opponent again cannot free it
    // in between.
    if (opponent)
        opponent->retain();
    if (m_pOpponent)
        m_pOpponent->release();
    m_pOpponent = opponent;
    m_pButton = dynamic_cast<gx::ControlButton*>(button);
}

PvPScene* PvPRobStart::Finish(int kind, int itemSq, const ZRReply& reply) {
    BattleUser* opponent = m_pOpponent;
    gx::ControlButton* button = m_pButton;
    m_pOpponent = nullptr;
    m_pButton = nullptr;
    if (!opponent)
        return nullptr;
    PvPScene* scene = kind == PvPBattleData::kTreasure
                          ? PvPScene::CreateTreasureBattle(opponent, itemSq, reply)
                          : PvPScene::CreateSilverBattle(opponent, reply);
    // Init_Battle has copied the opponent into the scene's record, so the reference is no longer
    // needed.
    opponent->release();
    if (scene)
        Show(scene, button);
    return scene;
}

void PvPRobStart::Show(PvPScene* scene, gx::ControlButton* button) {
    if (button)
        button->setEnabled(false);
    gx::Director::getInstance()->replaceScene(scene);
}
