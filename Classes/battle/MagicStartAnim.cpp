/*
 * Shows a magic's cut-in and uses the time to load the pictures its effect will need. Init builds
 * the screen, queues the files that EffectFiles names and starts loading them. Two independent
 * signals follow: IntroDone when the flash in front has ended, and CachingCallBack for the loaded
 * files. Each sets its flag and looks at the other's, so whichever comes last calls Finish, which
 * runs the caller's call-back and removes the layer.
 */
#include "battle/MagicStartAnim.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "data/ZRSQLite.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"

namespace {

const char* const kEffectDir = "p_battle/effect_magic/";
const gx::Color3B kWhite(255, 255, 255);

// Both ends are included: a pattern with %02d from 1 to 3 gives 01, 02 and 03, and a first above
// last adds nothing. The counter is wider than int, so the loop also ends when last is the
// greatest int.
void Numbered(std::vector<std::string>& out, const char* pattern, int first, int last) {
    for (long long i = first; i <= last; ++i)
        out.push_back(ZRUTIL::FillText(pattern, {i}));
}

// Null for a type without a picture here, which EffectFiles takes as nothing to add. The strings
// are literals, so the caller must not free them.
const char* DotFile(int magicType) {
    switch (magicType) {
    case MAGICTYPE_CSZMB:
        return "magic_dot/cs_zombie.png";
    case MAGICTYPE_CCPRL:
        return "magic_dot/cc_paralyze.png";
    case MAGICTYPE_CCSLC:
        return "magic_dot/cc_silence.png";
    case MAGICTYPE_CCSTU:
        return "magic_dot/cc_stu.png";
    case MAGICTYPE_CCBLD:
        return "magic_dot/cc_blind.png";
    case MAGICTYPE_CCSLP:
        return "magic_dot/cc_sleep.png";
    case MAGICTYPE_CCWPB:
        return "magic_dot/dt_weaponbreak.png";
    case MAGICTYPE_CCCNF:
        return "magic_dot/cc_confuse.png";
    case MAGICTYPE_CCFER:
        return "magic_dot/cc_fear.png";
    case MAGICTYPE_CCKNB:
        return "magic_dot/dt_knockback.png";
    case MAGICTYPE_DTFIR:
        return "magic_dot/dt_fire.png";
    case MAGICTYPE_DTWAT:
        return "magic_dot/dt_water.png";
    case MAGICTYPE_DTSTN:
        return "magic_dot/dt_stone.png";
    case MAGICTYPE_DTTHU:
        return "magic_dot/dt_thunder.png";
    case MAGICTYPE_DTPSN:
        return "magic_dot/dt_poison.png";
    case MAGICTYPE_DTRID:
    case MAGICTYPE_DTARC:
    case MAGICTYPE_DTLAN:
    case MAGICTYPE_DTPHS:
        return "magic_dot/dt_blood.png";
    case MAGICTYPE_DTHEL:
        return "magic_dot/dt_heal.png";
    default:
        return nullptr;
    }
}

} // namespace

// Names are relative to kEffectDir until the last loop puts the directory in front. An unknown
// type, or a buff type outside 1 to 3, gives an empty list; the cut-in then waits for its intro
// alone.
std::vector<std::string> MagicStartAnim::EffectFiles(int magicType, int buffType) {
    std::vector<std::string> files;
    switch (magicType) {
    case MAGICTYPE_DEWAT:
        files = {"magic_water2/water.png", "magic_water2/waterfall2.png", "magic_water2/smoke5.png"};
        break;
    case MAGICTYPE_DEFIR:
        Numbered(files, "magic_explosion/firemagic_%02d.png", 1, 7);
        files.push_back("magic_explosion/fireparticle.png");
        break;
    case MAGICTYPE_DETHU:
        Numbered(files, "magic_lightning/thunder%02d.png", 1, 3);
        Numbered(files, "magic_lightning/thunderext%02d.png", 1, 2);
        for (const char* f : {"magic_lightning/spark.png", "magic_lightning/thunderbottom.png",
                              "magic_lightning/thunderparticle.png", "magic_lightning/thunderparticle2.png"})
            files.push_back(f);
        break;
    case MAGICTYPE_DEPSN:
        files = {"magic_poison2/backspin_00024.png", "magic_poison2/Comp 3_00013.png",
                 "magic_poison2/dots_00044.png", "magic_poison2/skull_00044.png"};
        break;
    case MAGICTYPE_DESTN:
        Numbered(files, "magic_stone/stone_%02d.png", 1, 16);
        break;
    case MAGICTYPE_DEHEL:
        Numbered(files, "magic_heal/healing_%02d.png", 1, 46);
        break;
    case MAGICTYPE_DEDSP:
        Numbered(files, "magic_dispel/dispel_%02d.png", 1, 12);
        break;
    case MAGICTYPE_DEBUF:
        if (buffType == 1)
            Numbered(files, "magic_buff/atk/buff_red_%02d.png", 1, 9);
        else if (buffType == 2)
            Numbered(files, "magic_buff/int/buff_green_%02d.png", 1, 9);
        else if (buffType == 3)
            Numbered(files, "magic_buff/spd/buff_blue_%02d.png", 1, 9);
        break;
    case MAGICTYPE_DEDBF:
        // The method is not told which target the magic will hit, so both sets are listed, 24 + 24
        // = 48 pictures.
        Numbered(files, "magic_debuff/debuff_%02d.png", 1, 24);
        Numbered(files, "magic_debuff_boss/debuff_boss_%02d.png", 1, 24);
        break;
    default:
        if (const char* dot = DotFile(magicType))
            files.push_back(dot);
        break;
    }
    for (std::string& f : files)
        f = kEffectDir + f;
    return files;
}

// Without a magic nothing is created. The call-back may be null; the cut-in then just plays and
// removes itself.
MagicStartAnim* MagicStartAnim::Create(const std::string& cardImage, const MAGIC_DATA* magic,
                                       gx::FiniteTimeAction* callBack) {
    if (!magic)
        return nullptr;
    return gx::initialised(new MagicStartAnim(), &MagicStartAnim::Init, cardImage, *magic, callBack);
}

// Matters when the layer goes before Finish has run; Finish itself leaves the pointer null.
MagicStartAnim::~MagicStartAnim() {
    GX_SAFE_RELEASE(m_pCallBack);
}

bool MagicStartAnim::Init(const std::string& cardImage, const MAGIC_DATA& magic,
                          gx::FiniteTimeAction* callBack) {
    if (!gx::Layer::init())
        return false;
    m_strCardImage = cardImage;
    m_Magic = magic;
    m_pCallBack = callBack;
    // Held by the layer because Finish hands it on only after the intro and the loading, when this
    // call has long returned.
    GX_SAFE_RETAIN(m_pCallBack);
    m_bIntroDone = false;
    // Starts as done: with no file queued no call-back would come to set it, and IntroDone must be
    // able to finish alone. QueueFile turns it off with the first file.
    m_bCachingDone = true;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    BuildScreen();
    const int type = BattleUtil::GetMagicTypeNumber(m_Magic.magic_code);
    for (const std::string& file : EffectFiles(type, BattleUtil::GetBuffType(&m_Magic)))
        QueueFile(file);
    // Comes after every file is queued, because CachingCallBack compares its count with the size
    // of the list; a call-back arriving against a half-filled list would end the wait too soon.
    RunCaching();
    setTouchEnabled(true);
    return true;
}

// Starts two animations: the glow loops for as long as the layer lives, while the flash runs once.
// A missing card picture is left out, and without the data base the texts are empty.
void MagicStartAnim::BuildScreen() {
    CutInUtil::Stretched(this, 11, "32x32_b", 640, 960, gx::Point(0, 0));
    m_pBackGlow = gx::Sprite::create();
    m_pBackGlow->setScale(2.0f);
    m_pBackGlow->setPosition(0, 40);
    addChild(m_pBackGlow);
    if (gx::Animate* glow = CutInUtil::Frames(
            0, "p_battle/animation/magic_start_back/magic_start_back_%02d.png", 6, 14, kFrameTime))
        m_pBackGlow->runAction(gx::RepeatForever::create(glow));

    std::string card;
    BattleUtil::GetCardImageFile(m_strCardImage, card);
    m_pCard = CutInUtil::Picture(card);
    if (m_pCard) {
        m_pCard->setScale(2.0f / 3);
        m_pCard->setPosition(-150, 10);
        addChild(m_pCard);
    }

    const std::string name = g_pDataDB ? g_pDataDB->GetTextFromID(m_Magic.magic_nm_sq) : "";
    m_pName = gx::Label::create(name, ZR_Default::s_FontName, ZR_Default::s_Font38);
    m_pName->setColor(kWhite);
    m_pName->setPosition(-150, 255);
    addChild(m_pName);

    CutInUtil::Stretched(this, 11, "32x32_b", 640, 100, gx::Point(0, -284));
    const std::string description = g_pDataDB ? g_pDataDB->GetTextFromIDCharLF(m_Magic.magic_expl_sq) : "";
    m_pDescription = gx::Label::create(description, ZR_Default::s_FontName, ZR_Default::s_Font32,
                                       gx::Size(600, 0), gx::TextHAlignment::Center);
    m_pDescription->setColor(kWhite);
    m_pDescription->setPosition(0, -284);
    addChild(m_pDescription);

    m_pFrontFlash = gx::Sprite::create();
    m_pFrontFlash->setScale(2.0f);
    m_pFrontFlash->setPosition(0, 20);
    addChild(m_pFrontFlash);
    // This sequence is the intro's clock: the flash, or a delay of kFrontFrames times kFrameTime,
    // then 0.1 seconds more, then IntroDone. Without that last step the cut-in would never end.
    std::vector<gx::FiniteTimeAction*> steps;
    if (gx::Animate* flash = CutInUtil::Frames(12, "animation/magic_start_front/magic_start_front_%02d", 1,
                                               kFrontFrames, kFrameTime))
        steps.push_back(flash);
    else
        // Without its pictures the intro still lasts as long.
        steps.push_back(gx::DelayTime::create(kFrontFrames * kFrameTime));
    steps.push_back(gx::DelayTime::create(0.1f));
    steps.push_back(gx::CallFunc::create(this, GX_CALL(MagicStartAnim::IntroDone)));
    m_pFrontFlash->runAction(gx::Sequence::create(steps));
}

void MagicStartAnim::QueueFile(const std::string& file) {
    m_vecFiles.push_back(ZRUTIL::GetResDir(0, file));
    m_bCachingDone = false;
}

void MagicStartAnim::RunCaching() {
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    for (const std::string& file : m_vecFiles)
        cache->addImageAsync(file, this, GX_CALLO(MagicStartAnim::CachingCallBack));
}

// Counts arrivals without looking at the object handed in. With the 3 + 2 + 4 = 9 files of
// MAGICTYPE_DETHU the first eight calls return early and the ninth sets the flag; a call beyond
// the total changes nothing.
void MagicStartAnim::CachingCallBack(gx::Ref*) {
    if (m_bCachingDone)
        return;
    ++m_nLoaded;
    if (static_cast<size_t>(m_nLoaded) < m_vecFiles.size())
        return;
    m_bCachingDone = true;
    if (m_bIntroDone)
        Finish();
}

void MagicStartAnim::IntroDone() {
    m_bIntroDone = true;
    if (m_bCachingDone)
        Finish();
}

void MagicStartAnim::Finish() {
    // A cut-in taken off the screen by its parent ends with it.
    if (m_bFinished || !isRunning())
        return;
    m_bFinished = true;
    std::vector<gx::FiniteTimeAction*> steps;
    // The call-back goes in front of RemoveSelf, so it starts while the layer is still in its
    // parent.
    if (m_pCallBack)
        steps.push_back(m_pCallBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    // Given up only once the sequence has been built and started with it; the null then keeps the
    // destructor from releasing a second time.
    GX_SAFE_RELEASE(m_pCallBack);
    m_pCallBack = nullptr;
}

void MagicStartAnim::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}

// Claims each touch so that none passes to the handlers behind; a tap does not cut the intro
// short.
bool MagicStartAnim::onTouchBegan(gx::Touch*) {
    return true;
}
