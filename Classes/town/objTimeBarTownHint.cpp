// The hint line of the town header bar: the tips that roll through, the
// town event that stands in their place while it is on, and the windows of
// the timed town events.

#include "town/objTimeBarTown.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <vector>

// Tip text ids, one table for each tab. RandomOf takes the length from the array type, so an id
// can be added without changing a count elsewhere.
const int g_nTextNumMsgCmd[] = {604, 2557, 2558, 2559, 751, 752, 753, 754, 755, 756};
const int g_nTextNumMsgMfc[] = {805, 2560, 2561, 2562, 2563, 2564, 887, 888, 889, 890};
const int g_nTextNumMsgHome[] = {303, 418, 419, 420, 421, 422, 423, 424, 425, 426};
const int g_nTextNumMsgEmb[] = {322, 25553, 960, 961, 962, 963};
const int g_nTextNumMsgEmp[] = {2555, 2556};

namespace {

constexpr int kTextCommander8 = 2611;
constexpr int kTextCommander9 = 2612;
constexpr int kTextEmploy = 2613;
constexpr int kTextManufacture = 2614;
constexpr int kEventSpeaker = 4;
const gx::Color3B kTipColour(180, 180, 180);
const gx::Color3B kEventColour(255, 255, 0);
const gx::Point kSpeakerAt(222.5f, -84.5f);
const gx::Point kEventMarkAt(104, 47);

template <size_t N> int RandomOf(const int (&ids)[N]) {
    return ids[ZR_Random::Range(0, static_cast<int>(N) - 1)];
}

int RandomTip(int tab) {
    switch (tab) {
    case ETOWN_TOP_COMMANDER:
        return RandomOf(g_nTextNumMsgCmd);
    case ETOWN_TOP_MANUFACTURE:
        return RandomOf(g_nTextNumMsgMfc);
    case ETOWN_TOP_EMBASSY:
        return RandomOf(g_nTextNumMsgEmb);
    case ETOWN_TOP_EMPLOY:
        return RandomOf(g_nTextNumMsgEmp);
    default:
        return RandomOf(g_nTextNumMsgHome);
    }
}

// Fills the first "%f" or "%.Nf" of a display text with the value; the text
// is never a printf format, so every other "%" goes through FillText.
std::string FillFloat(const std::string& text, float value) {
    // Stopping at i + 1 < size keeps text[i + 1] in range, also for an empty text. For "Up %.1f
    // times" and 1.2 the match is at i = 3, precision becomes 1, end stops on the f at 6, and the
    // result is "Up 1.2 times".
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // An escaped percent is stepped over as a pair, so the f in "%%f" is not taken for a
        // placeholder.
        if (text[i + 1] == '%') {
            ++i;
            continue;
        }
        int precision = 6;
        size_t end = i + 1;
        // Just one precision digit is understood. In "%.10f" end lands on the 0, the test for f
        // fails and that mark is left to FillText.
        if (end + 1 < text.size() && text[end] == '.' && text[end + 1] >= '0' && text[end + 1] <= '9') {
            precision = text[end + 1] - '0';
            end += 2;
        }
        if (end >= text.size() || text[end] != 'f')
            continue;
        char number[64];
        std::snprintf(number, sizeof number, "%.*f", precision, static_cast<double>(value));
        return ZRUTIL::FillText(text.substr(0, i), {}) + number + ZRUTIL::FillText(text.substr(end + 1), {});
    }
    return ZRUTIL::FillText(text, {});
}

} // namespace

void objTimeBarTown::BuildHintLine() {
    const int language = ZRGameData::GetInst()->m_eLanguage;
    ZRTextStyle style{.size = 30, .colour = gx::Color3B::black(), .alignment = 0x10};
    int lines = 4;
    float strip = 95;
    if (language == 2) {
        style.font = EFONT_ROLE_NUMBER;
        style.size = 24;
    } else if (language == 3) {
        style.size = 24;
        lines = 6;
        strip = 115;
    }
    const gx::Size box(450, lines * style.FontSize());

    m_pTextBG = Defaults::MakeScale9Sprite(m_pBarFrame, ZRUTIL::GetResDir(11, "black1x1").c_str(),
                                           gx::Size(640, strip), gx::Point(0, -107.5f), 0);
    if (m_pTextBG)
        m_pTextBG->setOpacity(128);
    m_pRandomText = Defaults::MakeLabelTTF(m_pBarFrame, "", style, gx::Point(kTextX, kTextY), box);
    if (m_pRandomText) {
        m_pRandomText->retain();
        // The label's own corner is its origin: the copy sits 2 left and 2 up.
        style.colour = kTipColour;
        // A child of the label, so it follows the label's moves and the roll actions run on
        // m_pRandomText alone. Text does not pass down, which is why ChangeRandomText sets it on
        // both.
        m_pRandomTextCopy = Defaults::MakeLabelTTF(m_pRandomText, "", style,
                                                   gx::Point(box.width / 2 - 2, box.height / 2 + 2), box);
    }

    gx::TextureCache* cache = gx::TextureCache::getInstance();
    for (int i = 0; i < kSpeakerCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "nc_sd_%d", i + 1);
        // Picture number n sits in slot n - 1. ChangeRandomText asks for numbers up to 6, so
        // kSpeakerCount must not fall below 6.
        m_pSpeakerTex[i] = cache->addImage(ZRUTIL::GetResDir(11, name));
        if (m_pSpeakerTex[i])
            m_pSpeakerTex[i]->retain();
    }
    m_pSpeaker = Defaults::MakeSprite(m_pBarFrame, kSpeakerAt, m_pSpeakerTex[0]);
    if (m_pSpeaker) {
        m_pSpeaker->retain();
        // Attached to the speaker, so the mark hops along with it. It stays hidden until
        // ChecktownEventType finds an event running.
        m_pEventMark = Defaults::MakeSprite(m_pSpeaker, ZRUTIL::GetResDir(11, "icon_102").c_str(),
                                            kEventMarkAt, gx::Size(50, 18));
        if (m_pEventMark) {
            m_pEventMark->retain();
            m_pEventMark->setVisible(false);
        }
    }
}

// Tells whether the event is on at the given time, in seconds since the epoch. Clock time and
// weekday are read in the local time zone, while the dates are compared as plain seconds, both
// ends included.
bool objTimeBarTown::ChecktownEventDay(const SEVENT_DATA& event, long now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    if (!localtime_r(&t, &local)) {
        gx::log("objTimeBarTown: server time %ld has no calendar date", now);
        return false;
    }
    // Hours and minutes are each tested on their own, as the event tables
    // are written for.
    const bool timeOfDay =
        event.open_time.nHour <= local.tm_hour && local.tm_hour <= event.close_time.nHour &&
        event.open_time.nMinute <= local.tm_min && local.tm_min <= event.close_time.nMinute;
    const bool dates = event.open_dttm <= now && now <= event.close_dttm;
    switch (event.date_type) {
    case 0:
        return dates;
    case 1:
        return dates && timeOfDay;
    case 2:
        // Weekday bits start at 1, not 0: Sunday (tm_wday 0) tests 1 << 1 = 2, Wednesday 1 << 4 =
        // 16 and Saturday 1 << 7 = 128. The dates are not consulted for this type.
        return (event.week_val & (1 << (local.tm_wday + 1))) != 0 && timeOfDay;
    default:
        return false;
    }
}

bool objTimeBarTown::IsTownEventActive(int type) {
    const ZRGameData* data = ZRGameData::GetInst();
    const SEVENT_DATA* event = data->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(type));
    return event && ChecktownEventDay(*event, data->m_GlobalTimer.NowTime());
}

void objTimeBarTown::CheckTownEvent() {
    if (m_pBarFrame)
        m_pBarFrame->setVisible(m_eCurTab != ETOWN_TOP_HOME);
    bool event = false;
    switch (m_eCurTab) {
    case ETOWN_TOP_COMMANDER:
        // The check also shows the event, so the order is a priority: when both are on,
        // kEventCommander gets the line and the second check does not run.
        event = ChecktownEventType(kEventCommander) || ChecktownEventType(kEventCommander2);
        break;
    case ETOWN_TOP_MANUFACTURE:
        event = ChecktownEventType(kEventManufacture);
        break;
    case ETOWN_TOP_EMPLOY:
        event = ChecktownEventType(kEventEmploy);
        break;
    case ETOWN_TOP_HOME:
        // The line is hidden: nothing rolls behind it.
        StopEventMark();
        if (m_pRandomText)
            m_pRandomText->stopAllActions();
        return;
    default:
        break;
    }
    if (event)
        return;
    // Set before the roll starts, because ChangeRandomText chooses between event and tip by this
    // state.
    m_nTextState = kTextTips;
    StopEventMark();
    StartRollingRandomText();
}

bool objTimeBarTown::ChecktownEventType(int type) {
    const ZRGameData* data = ZRGameData::GetInst();
    const SEVENT_DATA* event = data->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(type));
    if (!event || !ChecktownEventDay(*event, data->m_GlobalTimer.NowTime()))
        return false;
    // State and type come first since ChangeRandomText reads both. When the event is off, the
    // method has returned before changing anything.
    m_nTextState = kTextEvent;
    m_nEventType = type;
    if (m_pRandomText) {
        // Ends a running tip roll together with its pending callback, which would otherwise
        // replace the event text. The position is reset because the label may have been halfway
        // through a slide.
        m_pRandomText->stopAllActions();
        m_pRandomText->setPosition(gx::Point(kTextX, kTextY));
    }
    ChangeRandomText(event->evt_value);
    // A mark already visible is already jumping, so a repeated check does not add a second jump.
    if (m_pEventMark && !m_pEventMark->isVisible()) {
        m_pEventMark->setVisible(true);
        ZR_Actions::JumpBy(m_pEventMark, 5, gx::Point(0, 0), 2, 10, true);
    }
    return true;
}

void objTimeBarTown::StopEventMark() {
    if (!m_pEventMark)
        return;
    m_pEventMark->stopAllActions();
    m_pEventMark->setVisible(false);
    // Stopping in mid-jump can leave the mark off its place, so it is put back for the next event.
    m_pEventMark->setPosition(kEventMarkAt);
}

// Chooses text, speaker picture and colour from the tab and m_nTextState, then writes the text to
// both labels. A value of 0 or less leaves the text as DisplayText gave it, with no placeholder
// filled.
void objTimeBarTown::ChangeRandomText(float value) {
    const int tab = m_eCurTab;
    int textId = 0;
    int speaker = 1;
    gx::Color3B colour = kTipColour;
    if (m_nTextState == kTextEvent && tab != ETOWN_TOP_HOME && tab != ETOWN_TOP_EMBASSY) {
        switch (tab) {
        case ETOWN_TOP_COMMANDER:
            if (m_nEventType == kEventCommander) {
                textId = kTextCommander8;
            } else if (m_nEventType == kEventCommander2) {
                textId = kTextCommander9;
            } else {
                gx::log("Out of Range... ETOWN_EVENT_TYPE");
                return;
            }
            break;
        case ETOWN_TOP_MANUFACTURE:
            textId = kTextManufacture;
            break;
        default:
            textId = kTextEmploy;
            break;
        }
        speaker = kEventSpeaker;
        colour = kEventColour;
    } else {
        textId = RandomTip(tab);
        static const int kTipSpeakers[] = {1, 2, 3, 5, 6};
        static const int kEmploySpeakers[] = {1, 2, 5, 6};
        speaker = tab == ETOWN_TOP_EMPLOY ? RandomOf(kEmploySpeakers) : RandomOf(kTipSpeakers);
    }

    const std::string raw = ZRUI::DisplayText(textId);
    std::string text = raw;
    if (value > 0) {
        // Percentages above and below normal from a rate such as 1.2 or 0.8.
        const int percent = static_cast<int>((value + 0.001f) * 100);
        // A rate of 1.2 gives percent 120 and the manufacture text gets 120 - 100 = 20; 0.8 gives
        // 80 and the employ text gets 100 - 80 = 20. The added 0.001 keeps a rate stored just
        // below its decimal value from being cut to the next lower percent. The commander text
        // takes the rate itself.
        switch (tab) {
        case ETOWN_TOP_COMMANDER:
            text = FillFloat(raw, value);
            break;
        case ETOWN_TOP_MANUFACTURE:
            text = ZRUTIL::FillText(raw, {percent - 100});
            break;
        case ETOWN_TOP_EMPLOY:
            text = ZRUTIL::FillText(raw, {100 - percent});
            break;
        default:
            break;
        }
    }
    if (m_pRandomText)
        m_pRandomText->setString(text);
    if (m_pRandomTextCopy) {
        m_pRandomTextCopy->setString(text);
        m_pRandomTextCopy->setColor(colour);
    }

    if (m_pSpeaker) {
        // A missing picture leaves the former one in place, and the speaker still hops.
        if (gx::Texture2D* texture = m_pSpeakerTex[speaker - 1]) {
            m_pSpeaker->setTexture(texture);
            m_pSpeaker->setTextureRect(gx::Rect(gx::Point(0, 0), texture->getContentSize()));
        }
        HopSpeaker();
    }
}

// Lets the speaker drift while holding it near its place: at x = 219 it goes right by 2, at x =
// 261 left by 2, and between the limits the step is random. In the same way y is turned back above
// -40 and below -110. The caller must have checked m_pSpeaker for null.
void objTimeBarTown::HopSpeaker() {
    m_pSpeaker->stopAllActions();
    const gx::Point at = m_pSpeaker->getPosition();
    float dx = 0;
    if (at.x <= 220)
        dx = 2;
    else if (at.x >= 260)
        dx = -2;
    else
        dx = static_cast<float>(2 * ZR_Random::Range(-1, 2));
    float dy = 0;
    if (at.y > -40)
        dy = -2;
    else if (at.y < -110)
        dy = 2;
    else
        dy = ZR_Random::Range(0, 1) ? 2.0f : -2.0f;
    ZR_Actions::JumpBy(m_pSpeaker, 0.5f, gx::Point(dx, dy), 2, 2, false);
}

void objTimeBarTown::StartRollingRandomText() {
    if (!m_pRandomText)
        return;
    m_pRandomText->stopAllActions();
    m_pRandomText->setPosition(gx::Point(kTextX, kTextY));
    ChangeRandomText(0);
    UpdateRandomText();
}

// First half of the tip loop: wait, slide out to the left, then let EndActionChangeRandomText
// change the tip. With a content width of 450 the target is -(450 + 320) = -770. The loop goes on
// until stopAllActions cuts the sequence.
void objTimeBarTown::UpdateRandomText() {
    if (!m_pRandomText)
        return;
    const float away = -(m_pRandomText->getContentSize().width + 320);
    m_pRandomText->runAction(gx::Sequence::create(
        {gx::DelayTime::create(kTipStay), gx::MoveTo::create(kTipMove, gx::Point(away, kTextY)),
         gx::CallFunc::create(this, GX_CALL(objTimeBarTown::EndActionChangeRandomText))}));
}

void objTimeBarTown::EndActionChangeRandomText() {
    if (!m_pRandomText)
        return;
    // The new tip is set while the label is away to the left. It then comes in from x = 640, and
    // UpdateRandomText starts the next round.
    ChangeRandomText(0);
    m_pRandomText->setPosition(gx::Point(640, kTextY));
    m_pRandomText->runAction(
        gx::Sequence::create({gx::MoveTo::create(kTipMove, gx::Point(kTextX, kTextY)),
                              gx::CallFunc::create(this, GX_CALL(objTimeBarTown::UpdateRandomText))}));
}
