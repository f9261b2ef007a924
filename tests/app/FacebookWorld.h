#pragma once
// A title world with the Graph API: the host's plug-in hands out the token
// of Graph user 77 and answers "OPENING" twice before "OPENED"; the game
// server answers the ID check of a new player. Helpers open the title for a
// stored key or up to the SNS button of a player without one, and read what
// the login asked of the plug-in and of the two servers. Main thread only.

#include "GraphStandIn.h"
#include "TitleWorld.h"

#include "layerGeneralConditions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zrtest {

class FacebookWorld : public TitleWorld {
public:
    static constexpr const char* kIDCheck = "/login/IDCheck.php";

    explicit FacebookWorld(const std::string& storedKey = "",
                           const zrserver::GraphSetup& setup = GraphStandIn::DefaultSetup())
        : TitleWorld(storedKey), m_graph(server(), setup) {
        platform().setFacebookToken(GraphStandIn::kUserToken);
        platform().setFacebookStatuses({"OPENING", "OPENING", "OPENED"});
        loadScenario("veteran");
        server().addJson(kIDCheck, "{\"result\":1,\"mem_nick\":\"\",\"tutorial_yn\":\"N\"}");
        servePatch(PatchIni());
    }

    // The title with its start button (a stored key) or, past the terms,
    // with its SNS and guest buttons shown (no key).
    gsMainMenu* readyTitle() {
        gsMainMenu* t = openTitle();
        if (!t)
            return nullptr;
        if (auto* terms = dynamic_cast<layerGeneralConditions*>(t->GetCurrentLayer()))
            terms->BtnYes(nullptr, gx::ControlEvent::TouchDown);
        EXPECT_TRUE(passEventPopups());
        // The SNS buttons show a second after they are made.
        stepUntil(
            [t] { return t->GetStartButton() || (t->GetSNSButton() && t->GetButtonFrame()->isVisible()); });
        server().clearRecord();
        platform().clearCalls();
        return t;
    }
    // The button that starts the Facebook login on that title.
    static gx::ControlButton* loginButton(gsMainMenu* t) {
        return t->GetStartButton() ? t->GetStartButton() : t->GetSNSButton();
    }

    // The Graph and login requests, oldest first.
    std::vector<std::string> loginPaths() {
        std::vector<std::string> out;
        for (const std::string& p : paths())
            if (p.rfind("/graph/", 0) == 0 || p.rfind("/login/", 0) == 0)
                out.push_back(p);
        return out;
    }
    bool sent(const std::string& path) { return !server().requestsTo(path).empty(); }
    // Frames until the ID check went out or a message box shows.
    bool loginEnds() {
        return stepUntil([&] { return sent(kIDCheck) || box(); });
    }
    // How often the plug-in was asked for a call ("getStatus(1)").
    long plugin(const std::string& call) {
        const auto& calls = platform().calls();
        return std::count(calls.begin(), calls.end(), call);
    }

private:
    GraphStandIn m_graph;
};

} // namespace zrtest
