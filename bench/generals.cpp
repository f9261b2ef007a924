// The generals' screens on the null back-end, pinned to one core.
//
// BM_GeneralListScroll: one frame (the whole director step) of the general
// list with 500 generals (100 rows of five) while its table is scrolled 9
// points a frame, up and down across the whole list, so that rows leave and
// come back refilled for other cards; the sort values blink meanwhile.
// Target: under 0.2 ms a frame.
//
// BM_CardBookBuild: the card book's one cell built for a 1000-card table
// (six rarities, every other card owned with a grade, the rest grey): the
// headers, thumbnails, buttons and rarity tags. Target: under 20 ms.
//
// BM_CardBookFrame: one frame of that cell in the book's table, scrolled a
// little every frame, with its tags blinking. Target: under 0.5 ms a frame.

#include "ZRUTIL.h"
#include "data/CARD_DATA.h"
#include "data/ZRGameData.h"
#include "generals/ZRCardBookTableViewCell.h"
#include "generals/layerGeneralList.h"
#include "generals/listCardBook.h"

#include "gx/platform/FileUtils.h"
#include "gx/platform/GLView.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <sched.h>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

// A fresh director at 640 x 960 on the null back-end with placeholders for
// the pictures, writing into a folder of its own.
struct Stage {
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
    Stage() {
        const std::string dir = (std::filesystem::temp_directory_path() / "zr-bench-generals").string() + "/";
        std::filesystem::create_directories(dir);
        gx::Director* d = gx::Director::getInstance();
        d->reset();
        auto* view = new gx::GLView();
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        d->setOpenGLView(view);
        d->setRenderer(&renderer);
        gx::FileUtils::getInstance()->setWritablePath(dir);
        ZRUTIL::g_sWriteDir = dir;
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
        scene = gx::Scene::create();
        d->runWithScene(scene);
        d->step(kFrame);
    }
    ~Stage() {
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
        ZRUTIL::g_sWriteDir.clear();
    }
};

void OwnGenerals(int count) {
    ZRGameData* data = ZRGameData::GetInst();
    data->m_pCardList->clear();
    for (int i = 0; i < count; ++i) {
        auto* card = new ZRCardData();
        card->mc_sq = 10000 + i;
        card->card_sq = 1001 + i % 40;
        card->card_affil = "ZAWEI";
        card->card_rarity = 1 + i % 6;
        card->awk_grade = 1 + i % 3;
        card->card_cost = 5 + i % 20;
        card->first_hp = 1000 + i;
        card->first_str = 200 + i % 50;
        card->SetCardImgBase("card_" + std::to_string(1001 + i % 40));
        data->m_pCardList->pushBack(card);
        card->release();
    }
}

std::vector<CARD_DATA> CardTable(int count) {
    std::vector<CARD_DATA> cards;
    for (int i = 0; i < count; ++i) {
        CARD_DATA c;
        c.card_sq = 1 + i;
        c.card_rarity = 6 - i * 6 / count;
        c.card_img = "card_" + std::to_string(1001 + i % 40);
        cards.push_back(c);
    }
    return cards;
}

std::map<int, int> Owned(int count) {
    std::map<int, int> owned;
    for (int i = 0; i < count; i += 2)
        owned[1 + i] = 1 + i % 3;
    return owned;
}

// Moves the table's content 9 points along, turning at either end.
struct Scroller {
    explicit Scroller(GdTableView* table)
        : table(table), lo(table->minContainerOffset().y), hi(table->maxContainerOffset().y), y(lo) {}
    void Step() {
        y += dy;
        if (y > hi || y < lo) {
            dy = -dy;
            y += 2 * dy;
        }
        table->setContentOffset(gx::Point(0, y));
    }
    GdTableView* table;
    float lo, hi, y;
    float dy = 9;
};

void BM_GeneralListScroll(benchmark::State& state) {
    Stage stage;
    OwnGenerals(500);
    ZRGameData::GetInst()->m_eSortKind = ESORT_STR;
    layerGeneralList::s_eType = 5;
    layerGeneralList* list = layerGeneralList::create();
    stage.scene->addChild(list);
    gx::Director* d = gx::Director::getInstance();
    for (int i = 0; i < 30; ++i)
        d->step(kFrame);
    Scroller scroll(list->GetList()->GetTableView());
    for (auto _ : state) {
        scroll.Step();
        d->step(kFrame);
    }
    state.counters["rows"] = static_cast<double>(list->GetList()->RowCount());
}

void BM_CardBookBuild(benchmark::State& state) {
    Stage stage;
    const std::vector<CARD_DATA> cards = CardTable(1000);
    const std::map<int, int> owned = Owned(1000);
    size_t tags = 0;
    for (auto _ : state) {
        auto* cell = new ZRCardBookTableViewCell(0, owned, nullptr, nullptr, cards);
        tags = cell->GetBlinkLabels().size();
        cell->release();
    }
    state.counters["tags"] = static_cast<double>(tags);
}

void BM_CardBookFrame(benchmark::State& state) {
    Stage stage;
    auto* list = new listCardBook();
    for (const auto& [sq, grade] : Owned(1000))
        list->AddCardBook(sq, grade);
    gx::Node* parent = gx::Node::create();
    stage.scene->addChild(parent);
    list->CreateTableView(nullptr, parent, 0, -50, gx::Size(640, 550), CardTable(1000));
    gx::Director* d = gx::Director::getInstance();
    for (int i = 0; i < 30; ++i)
        d->step(kFrame);
    Scroller scroll(list->GetTableView());
    for (auto _ : state) {
        scroll.Step();
        list->UpdateActionText(kFrame);
        d->step(kFrame);
    }
    list->Detach();
    list->release();
}

} // namespace

BENCHMARK(BM_GeneralListScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardBookBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardBookFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &cpus)) {
                CPU_ZERO(&cpus);
                CPU_SET(c, &cpus);
                sched_setaffinity(0, sizeof cpus, &cpus);
                break;
            }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
