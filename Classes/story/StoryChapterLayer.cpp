#include "story/StoryChapterLayer.h"

#include "battle/StoryBattleScene.h"
#include "data/ZRGameData.h"
#include "story/WarningMaxCardsLayer.h"

#include "gx/scene/Director.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

StoryChapterLayer* StoryChapterLayer::create() {
    auto* layer = new StoryChapterLayer();
    layer->m_eKind = g_StoryBattleData.m_eBattleKind;
    if (!Make(layer, layer->m_eKind == ESTORY_BATTLE_KIND_STORY_EVENT ? "StoryChapterLayer (story event)"
                                                                      : "StoryChapterLayer"))
        return nullptr;
    if (gx::Node* frame = layer->GetNameLabel() ? layer->GetNameLabel()->getParent() : nullptr)
        layer->m_pStartButton =
            AddPopupButton(frame, 0, kStartCaption, gx::Point(0, -120), layer,
                           GX_CONTROL(StoryChapterLayer::BtnStartBattle), gx::ControlEvent::TouchUpInside);
    if (layer->m_pStartButton)
        layer->m_pStartButton->setTouchPriority(0);
    return layer;
}

void StoryChapterLayer::BtnStartBattle(gx::Ref*, unsigned) {
    // A battle may bring generals: none starts while the barracks are full.
    if (WarningMaxCardsLayer::ShowIfFull())
        return;
    StoryBattleData& battle = g_StoryBattleData;
    battle.m_eBattleKind = m_eKind;
    battle.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
    battle.m_ChapterData = ChapterData();
    battle.m_ChapterData.chap_no = 1;
    battle.m_SectionData = SectionData();
    battle.m_SectionData.chap_no = 1;
    battle.m_SectionData.sect_no = 1;
    battle.m_FriendData = ZRFriendData();
    for (bool& item : ZRGameData::GetInst()->m_bBattleItem)
        item = false;
    if (StoryBattleScene* scene = StoryBattleScene::CreateStoryBattle())
        gx::Director::getInstance()->replaceScene(scene);
}
