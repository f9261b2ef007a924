#pragma once
// A hub world for the options and credits screens: the host's stand-in for
// the Java side (recording the Facebook plug-in's calls), a music player in
// g_pSoundBgm, a read folder of the world's own (empty until a test writes
// the credits file), and helpers to open the menu, open one of its screens
// and read the settings row straight from the user database file. Main
// thread only.

#include "HubWorld.h"

#include "HostPlatform.h"
#include "SoundBgm.h"
#include "layerNPC.h"
#include "platform/FacebookInterface.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerCountryETCTable.h"
#include "town/listETC.h"
#include "ui/GdTableView.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/ui/ControlButton.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zrtest {

class EtcSettingsWorld : public HubWorld {
public:
    static constexpr const char* kPush = "/store/push/Push_Setting.php";

    EtcSettingsWorld() : m_host(std::make_unique<HostPlatform>(writableDir())) {
        ZRPlatform::Set(m_host.get());
        m_bgm.InitSoundBgm();
        g_pSoundBgm = &m_bgm;
        m_savedReadDir = ZRUTIL::g_sReadDir;
        ZRUTIL::g_sReadDir = writableDir() + "read/";
        std::filesystem::create_directories(ZRUTIL::g_sReadDir + "etc");
        server().addJson(kPush, R"({"result":1,"result_msg":"saved"})");
    }
    ~EtcSettingsWorld() {
        server().releaseDelays();
        ServerWorld::waitForWorkers();
        advance(0.3f);
        gx::Director::getInstance()->reset();
        FacebookInterface::Reset();
        layerNPC::s_NPCMode = 0;
        g_pSoundBgm = nullptr;
        ZRUTIL::g_sReadDir = m_savedReadDir;
        ZRPlatform::Set(&platform());
    }

    HostPlatform& host() { return *m_host; }
    SoundBgm& bgm() { return m_bgm; }
    static gx::RecordingAudioBackend* audio() {
        return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    }
    // Plays of a file recorded so far.
    static size_t plays(const std::string& file) {
        size_t n = 0;
        for (const auto& r : audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect))
            n += r.name == file;
        return n;
    }

    void writeCredits(const std::string& text) {
        std::ofstream(ZRUTIL::g_sReadDir + "etc/credit.txt", std::ios::binary) << text;
    }

    // A quiet hub, its ETC button and the counters handed over.
    layerCountryETCTable* openMenu() {
        if (!g_pSelectOffice)
            openQuietHub();
        zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
        layerCountryETCTable* menu = g_pSelectOffice->GetCountryETCTable();
        if (!menu || !advanceUntilReplies([&] { return !data()->m_bWaiting; }))
            return nullptr;
        return menu && menu->GetList()->GetCell() ? menu : nullptr;
    }
    // Taps a grid button (scrolled into view) and waits for the slide to end.
    static void tapGrid(layerCountryETCTable* menu, int tag) {
        GdTableView* table = menu->GetList()->GetTableView();
        table->setContentOffset(tag >= 9 ? table->maxContainerOffset() : table->minContainerOffset());
        zrtest::tapNode(menu->GetList()->GetCell()->GetButton(tag));
    }
    // The menu and the screen behind grid button `tag`, open.
    template <class Get> auto openScreen(int tag, Get get) -> decltype(get(nullptr)) {
        layerCountryETCTable* menu = openMenu();
        if (!menu)
            return nullptr;
        m_pMenu = menu;
        tapGrid(menu, tag);
        advanceUntil([&] { return get(menu) != nullptr; }, 1.0f);
        return get(menu);
    }
    layerCountryETCTable* menu() const { return m_pMenu; }

    // One column of the settings row as the file holds it ("" when none).
    std::string storedColumn(const std::string& column) const {
        return DatabaseWorld::querySQL(installedPath("zr_user.db2"),
                                       "SELECT " + column + " FROM tbq8_userdata WHERE user_sq = 1");
    }

private:
    std::unique_ptr<HostPlatform> m_host;
    SoundBgm m_bgm;
    std::string m_savedReadDir;
    layerCountryETCTable* m_pMenu = nullptr;
};

} // namespace zrtest
