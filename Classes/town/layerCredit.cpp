/*
 * Shows the credits as a roll of sections read from a JSON file. init builds the labels and the
 * guide, GetJSON fills m_vecCreditData, and StartAnimation enters a loop: EndAction puts up the
 * next section and Play fades it in and out, then calls EndAction again. After the last section
 * the parent menu is asked to slide back.
 */
#include "town/layerCredit.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRReply.h"
#include "layerNPC.h"
#include "town/layerCountryETCTable.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>

namespace {

constexpr int kCreditsMode = 2;
constexpr int kTitleMode = 0;

} // namespace

layerCredit* layerCredit::create() {
    return gx::initialised(new layerCredit());
}

bool layerCredit::init() {
    if (!ZRLayer::init())
        return false;
    m_pNodeFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "bg_004").c_str(), gx::Point(0, 0));
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeFrame, ZRUTIL::GetResDir(12, "nicon_040").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.credits.back");
    m_pSectionLabel =
        Defaults::MakeLabelTTF(m_pNodeFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 32}, gx::Point(-3, 200));
    m_pNamesLabel = Defaults::MakeLabelTTF(m_pNodeFrame, "", {.font = EFONT_ROLE_TALK, .alignment = 0x21},
                                           gx::Point(19, 117));
    if (m_pNamesLabel)
        m_pNamesLabel->setHorizontalAlignment(gx::TextHAlignment::Left);

    // Set before create() so the guide finds the credits mode from the start. onEnter sets it
    // again because onExit puts it back to 0.
    layerNPC::s_NPCMode = kCreditsMode;
    m_pNPC = layerNPC::create();
    if (m_pNPC) {
        m_pNPC->setScale(0.6f);
        m_pNPC->setPosition(gx::Point(-40, 56));
        addChild(m_pNPC);
    }
    GetJSON();
    StartAnimation();
    return true;
}

void layerCredit::GetJSON() {
    m_vecCreditData.clear();
    const std::string path = ZRUTIL::g_sReadDir + kCreditFile;
    std::vector<unsigned char> bytes;
    if (!gx::FileUtils::getInstance()->getFileData(path, bytes)) {
        gx::log("layerCredit: %s cannot be read, no credits", path.c_str());
        return;
    }
    if (!ReadSections(std::string(bytes.begin(), bytes.end())))
        gx::log("layerCredit: %s is not a credits file", path.c_str());
}

bool layerCredit::ReadSections(const std::string& text) {
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    if (!root)
        return false;
    for (const ZRReply section : ZRReply(root).List("data")) {
        SCreaditData entry;
        // A section without a class is skipped whole. One without names is kept and shows its
        // heading over an empty list.
        if (!section.Read("class", entry.strClass))
            continue;
        for (const ZRReply person : section.List("names")) {
            std::string name;
            // Each name closes its own line, so the names A and B become two lines and the text
            // ends with a line break.
            if (person.Read("name", name))
                entry.strNames += name + "\n";
        }
        m_vecCreditData.push_back(std::move(entry));
    }
    // The entries hold their own copies of the strings by now, so the parsed tree can go. Nothing
    // may read through a ZRReply made from it after this.
    cJSON_Delete(root);
    return true;
}

void layerCredit::StartAnimation() {
    // Both labels start invisible, so the first section fades in instead of flashing up at full
    // opacity.
    if (m_pSectionLabel)
        m_pSectionLabel->setOpacity(0);
    if (m_pNamesLabel)
        m_pNamesLabel->setOpacity(0);
    // EndAction counts up before it shows anything, so -1 makes section 0 the first.
    m_nIndex = -1;
    EndAction();
}

void layerCredit::EndAction() {
    const int count = static_cast<int>(m_vecCreditData.size());
    // The index stops at count: with 3 sections it runs 0, 1, 2, 3 and stays at 3. That end value
    // is how onEnter recognises a finished roll, and a further call just asks the menu again.
    if (m_nIndex < count)
        ++m_nIndex;
    if (m_nIndex < count) {
        const SCreaditData& section = m_vecCreditData[m_nIndex];
        if (m_pSectionLabel)
            m_pSectionLabel->setString(section.strClass);
        if (m_pNamesLabel)
            m_pNamesLabel->setString(section.strNames);
        Play(kFadeIn, kHold, kFadeOut);
        return;
    }
    // The cast gives null when there is no parent yet or the parent is another kind of node; the
    // call then has no effect.
    if (auto* menu = dynamic_cast<layerCountryETCTable*>(getParent()))
        menu->EndBack();
}

void layerCredit::Play(float fadeIn, float hold, float fadeOut) {
    if (m_pSectionLabel) {
        // Only this label's sequence carries the callback. With it on both labels EndAction would
        // run twice for each section and skip every other one. The names label uses the same three
        // times, so both have faded out when the texts change.
        m_pSectionLabel->runAction(gx::Sequence::create(
            {gx::FadeIn::create(fadeIn), gx::DelayTime::create(hold), gx::FadeOut::create(fadeOut),
             gx::CallFunc::create(this, GX_CALL(layerCredit::EndAction))}));
    }
    if (m_pNamesLabel) {
        m_pNamesLabel->runAction(gx::Sequence::create(
            {gx::FadeIn::create(fadeIn), gx::DelayTime::create(hold), gx::FadeOut::create(fadeOut)}));
    }
}

void layerCredit::onEnter() {
    ZRLayer::onEnter();
    layerNPC::s_NPCMode = kCreditsMode;
    // An empty roll ended inside create(), before the menu had added the screen.
    if (m_nIndex >= static_cast<int>(m_vecCreditData.size()))
        runAction(gx::CallFunc::create(this, GX_CALL(layerCredit::EndAction)));
}

void layerCredit::onExit() {
    // The guide reads the mode while it talks; the title's guide needs its own.
    layerNPC::s_NPCMode = kTitleMode;
    ZRLayer::onExit();
}
