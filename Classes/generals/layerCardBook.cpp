#include "generals/layerCardBook.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "data/ZRReply.h"
#include "data/ZRSQLite.h"
#include "generals/layerCardBookDetailView.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/layerCountryStreet.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZRGraySprite.h"
#include "ui/ZR_Default.h"
#include <cjson/cJSON.h>

#include "gx/actions/CallFunc.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kThumbKind = 2;
constexpr float kThumb = 97;
constexpr float kPitch = 99;
constexpr int kPerRow = 6;
const char* const kRarityIcon[] = {"icon 033", "icon_052", "icon 035", "icon_053", "icon 037", "icon 039"};
} // namespace

layerCardBook* layerCardBook::create() {
    auto* layer = MakeOpened(new layerCardBook(), "layerCardBook");
    if (!layer || !layer->InitBook())
        return nullptr; // autoreleased already
    return layer;
}

bool layerCardBook::InitBook() {
    m_pContent = gx::Node::create();
    if (!m_pContent)
        return false;
    addChild(m_pContent, 1);
    m_pContent->setVisible(false);
    Defaults::MakeScale9Sprite(m_pContent, ZRUI::CommonImage("box_021").c_str(), gx::Size(616, 550),
                               gx::Point(-2, -53), 0);
    Defaults::MakeSprite(m_pContent, ZRUI::CommonImage("bar 003").c_str(), gx::Point(0, 248.5f));
    Defaults::MakeLabelTTF(m_pContent, 439, ZR_Default::s_FontName, ZR_Default::s_Font22,
                           gx::Color3B(255, 255, 255), gx::Point(-65, 251), 0x11, EFONT_EFF_NONE);
    Defaults::MakeScale9Sprite(m_pContent, ZRUI::CommonImage("box 003").c_str(), gx::Size(107, 32),
                               gx::Point(239.5f, 251), 0);
    m_pCountLabel =
        Defaults::MakeLabelTTF(m_pContent, "", ZR_Default::s_FontNameNumber, ZR_Default::s_Font22,
                               gx::Color3B(255, 255, 255), gx::Point(239.5f, 251), 0x11, EFONT_EFF_NONE);
    scheduleUpdate();
    CreateCardBook();
    return true;
}

void layerCardBook::CreateCardBook() {
    const std::string url = g_strDomain + "/etc/Etc_CardBook.php";
    if (g_pAPICall && g_pAPICall->Call(this, GX_CALLO(layerCardBook::finish_CreateCardBook), url, "") == 0) {
        ZRGameData::GetInst()->CreateWatingLayer(nullptr);
        return;
    }
    ZRRequestAPI* fresh = ZRRequestAPI::Create();
    if (fresh && fresh->Call(this, GX_CALLO(layerCardBook::finish_CreateCardBook), url, "") == 0)
        return;
    ZRGameData::GetInst()->RequestRetryMsg();
}

void layerCardBook::finish_CreateCardBook(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    const auto* reply = dynamic_cast<ZRNetwork*>(sender);
    if (!reply || reply->m_nStatus != ENETWORK_OK || !reply->m_pJSON) {
        data->RequestErrorRetryMsg();
    } else {
        int result = 0;
        ZRJsonField::Int(reply->m_pJSON, "result", result);
        if (result == 1) {
            const cJSON* list = cJSON_GetObjectItem(reply->m_pJSON, "card_data");
            const cJSON* item = nullptr;
            if (cJSON_IsArray(list))
                cJSON_ArrayForEach(item, list) {
                    const cJSON* sq = cJSON_GetObjectItem(item, "card_sq");
                    const cJSON* grade = cJSON_GetObjectItem(item, "awk_grade");
                    if (cJSON_IsString(sq) && cJSON_IsString(grade))
                        m_Owned.AddCardBook(ZRReply(item).Int("card_sq"), ZRReply(item).Int("awk_grade"));
                    else
                        gx::log("layerCardBook: a card_data entry without card_sq or awk_grade");
                }
        } else {
            data->RequestErrorData(result);
        }
    }
    CreateTableView();
}

void layerCardBook::CreateTableView() {
    if (m_pBook)
        m_pBook->removeFromParentAndCleanup(true);
    m_vecCards.clear();
    m_vecBlink.clear();
    m_fBlink = 0;
    if (!g_pDataDB || !g_pDataDB->GetCardDataAll(m_vecCards))
        gx::log("layerCardBook: the card table cannot be read");
    m_pBook = gx::Node::create();
    m_pContent->addChild(m_pBook, 1);
    m_pBook->setPosition(gx::Point(0, 200));
    float y = -35;
    int section = -1, owned = 0, total = 0;
    gx::Label* sectionLabel = nullptr;
    auto closeSection = [&]() {
        if (!sectionLabel)
            return;
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", owned, total);
        sectionLabel->setString(text);
    };
    int column = 0;
    for (size_t i = 0; i < m_vecCards.size(); ++i) {
        const CARD_DATA& card = m_vecCards[i];
        if (card.card_rarity < 1 || card.card_rarity > 6)
            break; // an unknown rarity ends the book
        if (card.card_rarity != section) {
            closeSection();
            if (section != -1)
                y -= (column == 0 ? 0 : kPitch) + 92 - kPitch;
            section = card.card_rarity;
            owned = total = column = 0;
            Defaults::MakeScale9Sprite(m_pBook, ZRUI::CommonImage("bar 001").c_str(), gx::Size(622, 70),
                                       gx::Point(0, y), 0);
            Defaults::MakeSprite(m_pBook, ZRUI::CommonImage(kRarityIcon[section - 1]).c_str(),
                                 gx::Point(0, y + 1));
            sectionLabel =
                Defaults::MakeLabelTTF(m_pBook, "", ZR_Default::s_FontNameNumber, ZR_Default::s_Font24,
                                       gx::Color3B(255, 255, 255), gx::Point(240, y), 0x11, EFONT_EFF_NONE);
            y -= 90 - kPitch;
        }
        if (column == 0)
            y -= kPitch;
        const gx::Point at(-252 + kPitch * static_cast<float>(column), y);
        const std::string thumb = ZRUTIL::GetResDir(kThumbKind, card.card_img);
        ++total;
        const int grade = m_Owned.GradeOf(card.card_sq);
        if (grade != -1) {
            ++owned;
            Defaults::MakeSprite(m_pBook, thumb.c_str(), at, gx::Size(kThumb, kThumb));
            gx::ControlButton* button =
                ZR_Default::MakeIconButton(m_pBook, gx::Rect(), gx::Size(kThumb, kThumb), at);
            if (button) {
                button->setTag(static_cast<int>(i));
                button->addHandler(this, GX_CONTROL(layerCardBook::BtnClickThumb),
                                   gx::ControlEvent::TouchUpInside);
            }
            const std::string tag = listCardBook::RarityTag(card.card_rarity, grade);
            for (gx::Label* label :
                 {Defaults::MakeLabelTTF(m_pBook, tag.c_str(), ZR_Default::s_FontNameNumber,
                                         ZR_Default::s_Font22, gx::Color3B(0, 0, 0), at + gx::Point(2, -35),
                                         0x11, EFONT_EFF_NONE),
                  Defaults::MakeLabelTTF(m_pBook, tag.c_str(), ZR_Default::s_FontNameNumber,
                                         ZR_Default::s_Font22, gx::Color3B(103, 204, 0),
                                         at + gx::Point(0, -33), 0x11, EFONT_EFF_NONE)})
                if (label) {
                    label->setOpacity(0);
                    m_vecBlink.push_back(label);
                }
        } else if (ZRGraySprite* grey = ZRGraySprite::create(thumb)) {
            const gx::Size size = grey->getContentSize();
            if (size.width > 0 && size.height > 0) {
                grey->setScaleX(kThumb / size.width);
                grey->setScaleY(kThumb / size.height);
            }
            grey->setPosition(at);
            m_pBook->addChild(grey);
        }
        column = (column + 1) % kPerRow;
    }
    closeSection();
    UpdateGetCardCnt(m_Owned.OwnedCount(), static_cast<int>(m_vecCards.size()));
    m_pContent->setVisible(true);
}

void layerCardBook::update(float dt) {
    m_fBlink = std::fmod(m_fBlink + dt, listCardBook::kBlinkCycle);
    const auto opacity = static_cast<uint8_t>(listCardBook::BlinkOpacity(m_fBlink));
    for (gx::Label* label : m_vecBlink)
        label->setOpacity(opacity);
}

void layerCardBook::UpdateGetCardCnt(int owned, int total) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", owned, total);
    if (m_pCountLabel)
        m_pCountLabel->setString(text);
}

void layerCardBook::EnableLayer(bool enable) {
    if (m_pContent)
        m_pContent->setVisible(enable);
}

layerCardBookDetailView* layerCardBook::OpenCardBookDetailView(const CARD_DATA* card, int grade) {
    CloseCardBookDetailView();
    layerCardBookDetailView* view = layerCardBookDetailView::create(card, grade);
    if (!view)
        return nullptr;
    EnableLayer(false);
    addChild(view, 10);
    m_pDetail = view;
    for (int i = 0; i < grade; ++i)
        if (gx::ControlButton* b = view->GetGradeButton(i))
            b->addHandler(this, GX_CONTROL(layerCardBook::BtnDetailViewSelect),
                          gx::ControlEvent::TouchUpInside);
    if (gx::ControlButton* back = view->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerCardBook::BtnDetailViewBack), gx::ControlEvent::TouchUpInside);
    return view;
}

void layerCardBook::CloseCardBookDetailView() {
    if (!m_pDetail)
        return;
    m_pDetail->removeFromParentAndCleanup(true);
    m_pDetail = nullptr;
    EnableLayer(true);
}

void layerCardBook::BtnClickThumb(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || m_pDetail)
        return;
    const int index = button->getTag();
    if (index < 0 || static_cast<size_t>(index) >= m_vecCards.size())
        return;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(5, false);
    const CARD_DATA& card = m_vecCards[static_cast<size_t>(index)];
    OpenCardBookDetailView(&card, m_Owned.GradeOf(card.card_sq));
}

void layerCardBook::BtnDetailViewSelect(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !m_pDetail)
        return;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(0, false);
    m_pDetail->RefreshData(button->getTag());
}

void layerCardBook::BtnDetailViewBack(gx::Ref*, unsigned) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(1, false);
    // The view's own button is running its handlers: take it out after them.
    if (!m_pDetail)
        return;
    if (m_pClosing)
        RemoveClosedView();
    m_pClosing = m_pDetail;
    m_pClosing->retain();
    m_pDetail = nullptr;
    m_pClosing->setVisible(false);
    runAction(gx::CallFunc::create(this, GX_CALL(layerCardBook::RemoveClosedView)));
    EnableLayer(true);
}

void layerCardBook::RemoveClosedView() {
    if (!m_pClosing)
        return;
    m_pClosing->removeFromParentAndCleanup(true);
    m_pClosing->release();
    m_pClosing = nullptr;
}

layerCardBook::~layerCardBook() {
    if (m_pClosing)
        m_pClosing->release();
}

void layerCardBook::EnableAction(float seconds, bool show) {
    stopAllActions();
    RemoveClosedView();
    const gx::Point to = show ? gx::Point(0, 0) : gx::Point(-640, 0);
    gx::FiniteTimeAction* slide = gx::EaseOut::create(gx::MoveTo::create(seconds, to), 3);
    if (show)
        runAction(slide);
    else
        runAction(gx::Sequence::create(
            {slide, gx::CallFunc::create(this, GX_CALL(layerCardBook::EndActionBackBtn))}));
}

void layerCardBook::EndActionBackBtn() {
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
