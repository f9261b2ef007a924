/*
 * Plays a battle between two sides' cards as a chain of timed phases, then gives way to the result
 * on a tap. Loading ends in Start, which makes the card and leader sprites; from there each phase
 * before the last schedules the next, through an action on one of its sprites or on the layer.
 * Card and leader sprites live through the whole show and are hidden and shown again, while
 * effects are made for the phase that needs them. Phases 3 to 6 are one clash routine run with
 * four plans. Touches count only once Phase9 has been reached.
 */
#include "arena/PvPMainLayer.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/PvPBattleData.h"
#include "arena/PvPResultLayer.h"
#include "battle/BattleLoadingLayer.h"
#include "battle/BattleUtil.h"
#include "battle/ShakeAction.h"
#include "data/ZRGameData.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <vector>

namespace {

// The picture at the point and z-order in the parent; null when it cannot be loaded.
gx::Sprite* Place(gx::Node* parent, const char* image, const gx::Point& at, int z) {
    gx::Sprite* sprite = Defaults::MakeSprite(parent, image, at);
    // The sprite is made without a z-order, so it is moved to its own here.
    if (sprite)
        parent->reorderChild(sprite, z);
    return sprite;
}

// Films using this delay run at twelve pictures a second, so 9 pictures take 0.75 seconds.
constexpr float kFrame = 1.0f / 12;
constexpr float kCardScale = 0.843f;
constexpr float kLeaderScale = 0.7f;
constexpr float kShakeTime = 5.0f;
const gx::Size kScreen(640, 960);

std::string Pvp(const std::string& name) {
    return ZRUTIL::GetResDir(0, "p_battle/pvp/" + name);
}

// One clash: the back line's width and rotation, the cards' rotation, both
// cards' start, near and far points, and the sword line's rotation.
struct ClashPlan {
    float lineScale;
    float lineRotation;
    float cardRotation;
    gx::Point player[3];
    gx::Point enemy[3];
    float swordRotation;
    float swordScaleY;
};

// Points are offsets from the frame's centre, and each enemy point is the player's with both signs
// turned. In the second plan the player's card rushes from x 380 to 40, then drifts on to -40,
// while the enemy's goes from -380 to -40 and on to 40.
const ClashPlan kClash[4] = {
    {1.8f, 90, 0, {{51, 400}, {51, 40}, {51, -40}}, {{-51, -400}, {-51, -40}, {-51, 40}}, 0, 1},
    {1.3f, 0, 0, {{380, 139}, {40, 139}, {-40, 139}}, {{-380, -139}, {-40, -139}, {40, -139}}, 90, 0.7f},
    {2.0f, 45, -45, {{-364, 436}, {6, 66}, {66, 6}}, {{364, -436}, {-6, -66}, {-66, -6}}, -45, 1},
    {2.0f, -45, 45, {{-436, -364}, {-66, 6}, {-6, 66}}, {{436, 364}, {66, -6}, {6, -66}}, 45, 1},
};

// Entry k - 1 is the phase that follows clash k: clash 1 runs in Phase3 and leads to Phase4, and
// clash 4 leads out to Phase7. The order must match kClash.
void (PvPMainLayer::*const kAfterClash[4])() = {&PvPMainLayer::Phase4, &PvPMainLayer::Phase5,
                                                &PvPMainLayer::Phase6, &PvPMainLayer::Phase7};

gx::FiniteTimeAction* Seq(std::vector<gx::FiniteTimeAction*> steps) {
    return gx::Sequence::create(steps);
}

} // namespace

PvPMainLayer* PvPMainLayer::create(PvPBattleData* data) {
    return gx::initialised(new PvPMainLayer(), &PvPMainLayer::init, data);
}

bool PvPMainLayer::init(PvPBattleData* data) {
    if (!data || !gx::Layer::init())
        return false;
    // Set before LoadingTextures, which reads the cards and may call Start at once.
    m_pData = data;
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Init_Controls();
    LoadingTextures();
    if (SoundBgm::Player().IsBgmOn())
        SoundBgm::Player().DefRun(2, true);
    return true;
}

std::string PvPMainLayer::PortraitPath(const std::string& name) {
    // A refused name gives an empty path, which the callers test for before they load a portrait.
    return ZRUTIL::IsSafeFileName(name) ? ZRUTIL::GetResDir(3, name) : std::string();
}

std::string PvPMainLayer::PicturePath(const std::string& name, const std::string& grade) {
    // The plain name is checked first; only then is the awakened card's name made from it and the
    // grade.
    return ZRUTIL::IsSafeFileName(name) ? ZRUTIL::GetResDir(1, BattleUtil::GetAwakeCardName(name, grade))
                                        : std::string();
}

void PvPMainLayer::Init_Controls() {
    Defaults::MakeSprite(m_pFrame, Pvp("vs_battle_back_5.jpg").c_str(), gx::Point(0, 0));
    Place(m_pFrame, Pvp("pvp_001.png").c_str(), gx::Point(0, 430), 20);
    if (gx::Sprite* lower = Place(m_pFrame, Pvp("pvp_002.png").c_str(), gx::Point(0, -430), 20)) {
        lower->setFlipX(true);
        lower->setFlipY(true);
    }
}

void PvPMainLayer::LoadingTextures() {
    BattleLoadingLayer* loading =
        BattleLoadingLayer::create(gx::CallFunc::create(this, GX_CALL(PvPMainLayer::Start)), true, 1.0f);
    // Without a loading layer the show starts at once, with nothing cached beforehand.
    if (!loading) {
        Start();
        return;
    }
    addChild(loading, kLoadingZOrder);
    for (const PvPBattleData::Side* side : {&m_pData->player, &m_pData->enemy}) {
        const std::string leader = PicturePath(side->Leader().card_img, side->Leader().awk_grade);
        if (!leader.empty())
            loading->AddFile(leader);
        for (int i = 0; i < side->card_count; ++i) {
            const std::string portrait = PortraitPath(side->cards[i].card_img);
            // Slots with no card (mc_sq of 0) or no usable name are passed over, as they are in
            // SetCardImages.
            if (side->cards[i].mc_sq > 0 && !portrait.empty())
                loading->AddFile(portrait);
        }
    }
    // The patterns and counts here are those the phases play later (22, 11, 9, 5 and 19 pictures).
    // A film made longer there needs its count raised here too, or its last pictures are not
    // cached.
    loading->AddFiles(Pvp("vs/vs_%02d.png").c_str(), 1, 22);
    loading->AddFiles(Pvp("vs_line/vs_line_%02d.png").c_str(), 1, 11);
    loading->AddFiles(Pvp("sword_spark/sword_spark_%02d.png").c_str(), 1, 9);
    loading->AddFiles(Pvp("card_spark_2/card_spark_2_%02d.png").c_str(), 1, 5);
    loading->AddFiles(Pvp("card_spark_3/card_spark_3_%02d.png").c_str(), 1, 19);
    for (const char* still :
         {"back_line_2.png", "card_cut_0000.png", "card_cut_0001.png", "sword_line.png", "text_b.png"})
        loading->AddFile(Pvp(still));
    loading->AddFile(ZRUTIL::GetResDir(12, "battle/pvp/text_a"));
    // Caching is started last, when the list of files is complete.
    loading->RunCaching();
}

gx::Sprite* PvPMainLayer::Effect(const std::string& path, const gx::Point& at, int z) {
    gx::Sprite* sprite = path.empty() ? nullptr : Place(m_pFrame, path.c_str(), at, z);
    // When the path is empty or the picture cannot be loaded, a blank sprite takes its place, so
    // the actions the caller hangs on it, often the step to the next phase, still run. Null comes
    // back only if even that cannot be made.
    if (!sprite && (sprite = gx::Sprite::create())) {
        sprite->setPosition(at);
        m_pFrame->addChild(sprite, z);
    }
    return sprite;
}

gx::FiniteTimeAction* PvPMainLayer::Film(const char* pattern, int count, float delay) {
    if (gx::Animate* film = ControlUtil::CreateAnimate(Pvp(pattern).c_str(), 1, count, delay))
        return film;
    // If the film cannot be made, a wait of the same length stands in, so what follows in the
    // sequence keeps its time: 22 pictures at 1/12 second give about 1.83 seconds.
    return gx::DelayTime::create(count * delay);
}

void PvPMainLayer::Next(float delay, void (PvPMainLayer::*phase)()) {
    // The timer runs on the layer itself, so it needs no sprite to carry it.
    runAction(
        Seq({gx::DelayTime::create(delay), gx::CallFunc::create(this, static_cast<gx::CallFn>(phase))}));
}

void PvPMainLayer::Start() {
    // The sprites must exist before Phase1, which places them and sets them moving.
    SetCardImages();
    Phase1();
}

void PvPMainLayer::SetCardImages() {
    const PvPBattleData::Side* sides[2] = {&m_pData->player, &m_pData->enemy};
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < sides[s]->card_count; ++i) {
            const PvPCard& card = sides[s]->cards[i];
            const std::string path = PortraitPath(card.card_img);
            // A skipped slot leaves its m_pCard entry as it was, so the phases test each entry for
            // null.
            if (card.mc_sq <= 0 || path.empty())
                continue;
            gx::Sprite* sprite = Place(m_pFrame, path.c_str(), gx::Point(0, 0), kCardZOrder);
            if (sprite)
                sprite->setScale(kCardScale);
            // Both sides share one array: the player's cards come first and the enemy's start at
            // kCards, so the enemy's card 2 is at kCards + 2.
            m_pCard[s * PvPBattleData::kCards + i] = sprite;
        }
        const PvPCard& leader = sides[s]->Leader();
        // Made through Effect, so a leader whose picture is missing is still a sprite that can
        // carry actions; LeaderShaking relies on that.
        m_pLeader[s] = Effect(PicturePath(leader.card_img, leader.awk_grade), gx::Point(0, 0), kLeaderZOrder);
        if (m_pLeader[s])
            m_pLeader[s]->setScale(kLeaderScale);
    }
}

// The sprites are hidden and not removed, because later phases show the same ones again.
void PvPMainLayer::HideAll() {
    for (gx::Sprite* sprite : m_pLeader)
        if (sprite)
            sprite->setVisible(false);
    for (gx::Sprite* sprite : m_pCard)
        if (sprite)
            sprite->setVisible(false);
}

void PvPMainLayer::Phase1() {
    m_nPhase = 1;
    for (int i = 0; i < PvPBattleData::kCards; ++i) {
        // Each card travels 650 points, the player's leftward and the enemy's rightward. For card
        // 0, x is 250: the player's goes from 400 to -250 and the enemy's from -400 to 250. Each
        // next card starts 0.1 seconds later.
        const float x = 250 - 125.0f * i;
        if (gx::Sprite* mine = m_pCard[i]) {
            mine->setPosition(gx::Point(650 - x, 230));
            mine->runAction(
                Seq({gx::DelayTime::create(0.1f * i), gx::MoveTo::create(0.1f, gx::Point(-x, 230))}));
        }
        if (gx::Sprite* theirs = m_pCard[PvPBattleData::kCards + i]) {
            theirs->setPosition(gx::Point(x - 650, -230));
            theirs->runAction(
                Seq({gx::DelayTime::create(0.1f * i), gx::MoveTo::create(0.1f, gx::Point(x, -230))}));
        }
    }
    // A 32-point picture stretched 20 times across and 30 times down fills the 640 by 960 screen.
    // It fades in between 0.5 and 0.7 seconds, just before the leaders enter, and goes at 2.7
    // seconds, when Phase2 sends them away.
    if (gx::Sprite* cover = Effect(ZRUTIL::GetResDir(11, "32x32_b"), gx::Point(0, 0), kCardZOrder)) {
        cover->setScaleX(kScreen.width / 32);
        cover->setScaleY(kScreen.height / 32);
        cover->setOpacity(0);
        cover->runAction(Seq({gx::DelayTime::create(0.5f), gx::FadeTo::create(0.2f, 255),
                              gx::DelayTime::create(2.0f), gx::RemoveSelf::create()}));
    }
    const gx::Point from[2] = {gx::Point(-460, 40), gx::Point(460, -40)};
    const gx::Point to[2] = {gx::Point(-160, 40), gx::Point(160, -40)};
    for (int s = 0; s < 2; ++s)
        if (m_pLeader[s]) {
            m_pLeader[s]->setPosition(from[s]);
            m_pLeader[s]->runAction(Seq({gx::DelayTime::create(0.7f), gx::MoveTo::create(0.1f, to[s])}));
        }
    if (gx::Sprite* line = Effect(Pvp("vs_line/vs_line_01.png"), gx::Point(0, 0), kEffectZOrder)) {
        line->setOpacity(150);
        line->runAction(Seq({gx::DelayTime::create(0.7f), Film("vs_line/vs_line_%02d.png", 11, 1.0f / 18),
                             gx::RemoveSelf::create()}));
    }
    if (gx::Sprite* flash = Effect(ZRUTIL::GetResDir(11, "white"), gx::Point(0, 0), kEffectZOrder)) {
        const gx::Size size = flash->getContentSize();
        // Effect may have returned a blank sprite without a size, and dividing by zero must be
        // avoided.
        if (size.width > 0 && size.height > 0) {
            flash->setScaleX(kScreen.width / size.width);
            flash->setScaleY(kScreen.height / size.height);
        }
        flash->setVisible(false);
        // The flash shows from 0.9 to 1.0 seconds and then calls Phase2. RemoveSelf comes after
        // the call, since removing the sprite would end the sequence it is running.
        flash->runAction(Seq({gx::DelayTime::create(0.9f), gx::Show::create(), gx::DelayTime::create(0.1f),
                              gx::Hide::create(), gx::CallFunc::create(this, GX_CALL(PvPMainLayer::Phase2)),
                              gx::RemoveSelf::create()}));
    } else {
        // With no sprite to carry the step, the layer waits the same 1.0 second.
        Next(1.0f, &PvPMainLayer::Phase2);
    }
}

void PvPMainLayer::Phase2() {
    m_nPhase = 2;
    SoundEffect::Player().PlaySE(58, false);
    const struct {
        const char* cut;
        gx::Point cutAt;
        gx::Point nickAt;
        float outX;
    } sides[2] = {{"card_cut_0001.png", gx::Point(-150, 255), gx::Point(-200, 255), -450},
                  {"card_cut_0000.png", gx::Point(150, -255), gx::Point(200, -255), 450}};
    for (int s = 0; s < 2; ++s) {
        // Held as plain nodes, because the cut is a sprite and the name a label, yet both leave by
        // the same actions.
        gx::Node* parts[2] = {Effect(Pvp(sides[s].cut), sides[s].cutAt, kEffectZOrder), nullptr};
        if (parts[0])
            parts[0]->setScale(0.6f);
        // The player's name comes from the local user data, the opponent's from the battle data.
        const std::string nick =
            s == kPlayer ? ZRGameData::GetInst()->m_UserLocal.user_nick : m_pData->opponent.user_nick;
        parts[1] =
            Defaults::MakeLabelTTF(m_pFrame, nick.c_str(), {.size = 32}, sides[s].nickAt, kEffectZOrder);
        for (gx::Node* part : parts)
            if (part)
                part->runAction(
                    Seq({gx::DelayTime::create(1.7f),
                         gx::MoveTo::create(0.1f, gx::Point(sides[s].outX, part->getPosition().y)),
                         gx::RemoveSelf::create()}));
    }
    const gx::Point away[2] = {gx::Point(-460, 40), gx::Point(460, -40)};
    for (int s = 0; s < 2; ++s)
        if (m_pLeader[s])
            m_pLeader[s]->runAction(Seq({gx::DelayTime::create(1.7f), gx::MoveTo::create(0.1f, away[s])}));
    if (gx::Sprite* vs = Effect(Pvp("vs/vs_01.png"), gx::Point(0, 0), kEffectZOrder))
        vs->runAction(
            Seq({Film("vs/vs_%02d.png", 22, kFrame), gx::DelayTime::create(0.2f),
                 gx::CallFunc::create(this, GX_CALL(PvPMainLayer::Phase3)), gx::RemoveSelf::create()}));
}

void PvPMainLayer::Phase3() {
    Clash(1);
}

void PvPMainLayer::Phase4() {
    Clash(2);
}

void PvPMainLayer::Phase5() {
    Clash(3);
}

void PvPMainLayer::Phase6() {
    Clash(4);
}

void PvPMainLayer::Clash(int k) {
    // k must be 1 to 4, since it picks the plan and the following phase as k - 1. Clash 1 is phase
    // 3 and clash 4 is phase 6.
    m_nPhase = k + 2;
    const ClashPlan& plan = kClash[k - 1];
    HideAll();
    const PvPBattleData::Side* sides[2] = {&m_pData->player, &m_pData->enemy};
    for (int s = 0; s < 2; ++s) {
        // A side without cards has nothing to clash with.
        if (sides[s]->card_count <= 0)
            continue;
        // The remainder keeps the index inside the side's cards: five cards give 1, 2, 3, 4 over
        // the four clashes, two give 1, 0, 1, 0, and a single card fights each time. The check
        // above also keeps a count of 0 from being a divisor. An empty slot shows no card for that
        // side.
        gx::Sprite* card = m_pCard[s * PvPBattleData::kCards + k % sides[s]->card_count];
        if (!card)
            continue;
        const gx::Point* path = s == kPlayer ? plan.player : plan.enemy;
        card->setVisible(true);
        card->setRotation(plan.cardRotation);
        card->setPosition(path[0]);
        // The moves take 0.8 seconds and the next clash comes after 0.95, so a card picked twice
        // running has finished its path before it is placed again.
        card->runAction(Seq({gx::MoveTo::create(0.2f, path[1]), gx::MoveTo::create(0.6f, path[2])}));
    }
    if (gx::Sprite* line = Effect(Pvp("back_line_2.png"), gx::Point(0, 0), 5)) {
        line->setRotation(plan.lineRotation);
        line->setScaleX(plan.lineScale);
        // The line starts at a tenth of its height and opens to full in 0.1 seconds.
        line->setScaleY(0.1f);
        line->runAction(Seq({gx::ScaleTo::create(0.1f, plan.lineScale, 1), gx::DelayTime::create(0.9f),
                             gx::RemoveSelf::create()}));
    }
    if (gx::Sprite* sword = Effect(Pvp("sword_line.png"), gx::Point(0, 0), kEffectZOrder)) {
        sword->setRotation(plan.swordRotation);
        sword->setScaleY(plan.swordScaleY);
        sword->setVisible(false);
        // The sword line appears at 0.5 seconds and narrows to nothing along its own x, which the
        // rotation has turned to the plan's angle.
        sword->runAction(Seq({gx::DelayTime::create(0.5f), gx::Show::create(),
                              gx::ScaleTo::create(0.3f, 0, plan.swordScaleY), gx::DelayTime::create(0.2f),
                              gx::RemoveSelf::create()}));
    }
    gx::Sprite* spark = Effect(Pvp("sword_spark/sword_spark_01.png"), gx::Point(0, 0), kEffectZOrder);
    const gx::CallFn next = static_cast<gx::CallFn>(kAfterClash[k - 1]);
    if (!spark) {
        // The same 0.95 seconds the spark's sequence would take, 0.2 plus nine pictures.
        Next(0.2f + 9 * kFrame, kAfterClash[k - 1]);
        return;
    }
    spark->setScale(2.0f);
    spark->setRotation(plan.swordRotation);
    // The 0.2 second wait matches the cards' first move, so the sound and the spark begin as they
    // reach their near points.
    spark->runAction(
        Seq({gx::DelayTime::create(0.2f), gx::CallFunc::create(this, GX_CALL(PvPMainLayer::PlaySound_Spark)),
             Film("sword_spark/sword_spark_%02d.png", 9, kFrame), gx::CallFunc::create(this, next),
             gx::RemoveSelf::create()}));
}

void PvPMainLayer::PlaySound_Spark() {
    SoundEffect::Player().PlaySE(56, false);
}

void PvPMainLayer::Phase7() {
    m_nPhase = 7;
    // Clears the last clash's cards; the leaders, hidden since Phase3, are shown again below.
    HideAll();
    if (gx::Sprite* burst = Effect(Pvp("card_spark_2/card_spark_2_01.png"), gx::Point(0, 0), kEffectZOrder)) {
        burst->setScale(2.0f);
        burst->runAction(
            Seq({Film("card_spark_2/card_spark_2_%02d.png", 5, kFrame), gx::RemoveSelf::create()}));
    }
    const gx::Point from[2] = {gx::Point(-460, 0), gx::Point(460, 0)};
    const gx::Point to[2] = {gx::Point(-134, 0), gx::Point(134, 0)};
    for (int s = 0; s < 2; ++s)
        if (m_pLeader[s]) {
            m_pLeader[s]->setVisible(true);
            m_pLeader[s]->setPosition(from[s]);
            m_pLeader[s]->runAction(gx::MoveTo::create(0.1f, to[s]));
        }
    // Twice the leaders' 0.1 second move, so they have arrived before Phase8 starts their shaking.
    Next(0.2f, &PvPMainLayer::Phase8);
}

void PvPMainLayer::Phase8() {
    m_nPhase = 8;
    if (gx::Sprite* spark =
            Effect(Pvp("card_spark_3/card_spark_3_01.png"), gx::Point(-5, 0), kEffectZOrder)) {
        spark->setScale(2.0f);
        // This film repeats without end and the sprite is never told to remove itself, so it plays
        // behind the later phases until the layer goes. If the film cannot be made, the first
        // picture stays as a still.
        if (gx::Animate* film =
                ControlUtil::CreateAnimate(Pvp("card_spark_3/card_spark_3_%02d.png").c_str(), 1, 19, kFrame))
            spark->runAction(gx::RepeatForever::create(film));
    }
    LeaderShaking();
    Next(1.5f, &PvPMainLayer::Phase9);
}

void PvPMainLayer::LeaderShaking() {
    const gx::Point at[2] = {gx::Point(-135, 0), gx::Point(135, 0)};
    for (int s = 0; s < 2; ++s) {
        if (!m_pLeader[s])
            continue;
        // Old actions are dropped and the place is set afresh, so each round of shaking starts
        // from the same point and does not wander.
        m_pLeader[s]->stopAllActions();
        m_pLeader[s]->setPosition(at[s]);
        gx::FiniteTimeAction* shake = ShakeAction::createWithStrength(kShakeTime, 5, 2, false);
        // Only the enemy's shake ends in a call back here, and that call restarts both leaders.
        // They thus stay in step, in rounds of kShakeTime, until the layer is removed.
        if (s == kEnemy)
            shake = Seq({shake, gx::CallFunc::create(this, GX_CALL(PvPMainLayer::LeaderShaking))});
        m_pLeader[s]->runAction(shake);
    }
}

void PvPMainLayer::Phase9() {
    m_nPhase = kLastPhase;
    if (gx::Sprite* under = Effect(Pvp("text_b.png"), gx::Point(0, 0), kEffectZOrder))
        under->setOpacity(220);
    if (gx::Sprite* touch =
            Effect(ZRUTIL::GetResDir(12, "battle/pvp/text_a"), gx::Point(0, 40), kEffectZOrder)) {
        touch->setRotation(-5);
        touch->runAction(
            gx::RepeatForever::create(Seq({gx::ScaleTo::create(0.1f, 1.3f), gx::ScaleTo::create(0.1f, 1.0f),
                                           gx::DelayTime::create(0.7f)})));
    }
    // Until this point a tap does nothing, so the show cannot be skipped. The flag is set before
    // touches are enabled, because onTouchBegan refuses them without it.
    m_bTouchReady = true;
    setTouchEnabled(true);
    SoundEffect::Player().PlaySE(57, false);
}

void PvPMainLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool PvPMainLayer::onTouchBegan(gx::Touch*) {
    // Once the result has been shown, no new touch is taken.
    return m_bTouchReady && !m_bShown;
}

void PvPMainLayer::onTouchEnded(gx::Touch*) {
    ShowResult();
}

void PvPMainLayer::ShowResult() {
    // Checked again here, because a touch accepted earlier may end after the result has been
    // shown.
    if (!m_bTouchReady || m_bShown)
        return;
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    PvPResultLayer* result = PvPResultLayer::create(m_pData);
    // On failure nothing has changed yet: the layer stays, m_bShown is still false and another tap
    // tries again.
    if (!scene || !result)
        return;
    m_bShown = true;
    scene->addChild(result);
    // This comes last, as leaving the parent may destroy the layer; no member may be used after
    // it. The result hangs on the scene, not on this layer, so it stays.
    removeFromParent();
}
