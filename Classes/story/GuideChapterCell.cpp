/*
 * Builds a chapter row and refills it for whichever chapter it has to show. Init makes the bar and
 * two empty labels and leaves the rest to UpdateCell, which the layer's FillCell calls too, so
 * whatever depends on the chapter belongs there.
 */
#include "story/GuideChapterCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "story/GuideChapterLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Actions.h"

#include "gx/core/Create.h"
#include "gx/text/Label.h"

GuideChapterCell* GuideChapterCell::Create(const GuideChapterData* chapter, GuideChapterLayer* layer) {
    return gx::initialised(new GuideChapterCell(), &GuideChapterCell::Init, chapter, layer);
}

bool GuideChapterCell::Init(const GuideChapterData* chapter, GuideChapterLayer* layer) {
    if (!gx::TableViewCell::init())
        return false;
    m_pLayer = layer;
    gx::Node* bar = Defaults::MakeNodeFrame(this, gx::Point(315, 42));
    Defaults::MakeSprite(bar, ZRUTIL::GetResDir(0, "p_battle/item_guide/gnbar_002.png").c_str(),
                         gx::Point(0, 0));
    m_pNumberLabel =
        Defaults::MakeLabelTTF(bar, "", {.size = 36, .colour = gx::Color3B(255, 0, 0)}, gx::Point(-240, 4));
    m_pNameLabel = Defaults::MakeLabelTTF(bar, "", {.size = 36}, gx::Point(70, 4), gx::Size(470, 0));
    UpdateCell(chapter);
    return true;
}

// A null chapter empties both labels and ends the blinking.
void GuideChapterCell::UpdateCell(const GuideChapterData* chapter) {
    m_pChapter = chapter;
    ZRCellParts::SetText(m_pNumberLabel,
                         chapter ? ZRUTIL::FillText(ZRUI::DisplayText(1004), {chapter->chap_no}) : "");
    ZRCellParts::SetText(m_pNameLabel, chapter ? ZRUI::DisplayText(chapter->chap_nm_sq) : "");
    if (!m_pNameLabel)
        return;
    const int item = m_pLayer ? m_pLayer->GetHighlightSq() : 0;
    // An item number below 1 means that nothing is highlighted.
    const bool blink = chapter && item >= 1 && chapter->Drops(item);
    // A row that keeps its state keeps its running action, so a refill does not restart the blink.
    if (blink == m_bBlinking)
        return;
    m_bBlinking = blink;
    m_pNameLabel->stopAllActions();
    // A stopped tint can leave the name between white and yellow, so the colour is put back.
    m_pNameLabel->setColor(gx::Color3B::white());
    if (blink)
        ZR_Actions::TextLoopTintTo(m_pNameLabel, kBlinkTime, gx::Color3B::white(), gx::Color3B(255, 255, 0));
}
