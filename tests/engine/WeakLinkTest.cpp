// Delegates, data sources, handler targets and observers that are destroyed
// before what points at them: nothing calls them afterwards (a use after free
// that only an optimised or sanitized build shows otherwise).

#include "ListFixture.h"
#include "World.h"

#include "gx/core/NotificationCenter.h"
#include "gx/core/WeakLink.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TextField.h"
#include "gx/ui/TextFieldDelegate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes what it is told into a log that outlives it.
struct Listener : gx::Ref, gx::TextFieldDelegate, gx::TableViewDataSource, gx::TableViewDelegate {
    // The log is held by plain pointer, so a test must declare its Log before the listener and
    // keep it to the end.
    explicit Listener(Log* log) : log(log) {}
    void textFieldDetached(gx::TextField*) override { log->push_back("detached"); }
    size_t cellCount(gx::TableView*) override { return 3; }
    // Three cells of 60 make 180, well inside the 600 high table used below, so all three are in
    // use at once.
    gx::Size cellSize(gx::TableView*) override { return gx::Size(300, 60); }
    gx::TableViewCell* cellAt(gx::TableView*, size_t) override {
        log->push_back("cell");
        auto* cell = new gx::TableViewCell();
        // The creating reference goes to the autorelease pool. The listener keeps no hold on the
        // cell, so whoever wants it longer has to retain it.
        cell->autorelease();
        return cell;
    }
    void scrollViewScrolled(gx::ScrollView*) override { log->push_back("scrolled"); }
    void onEvent(gx::Ref*, unsigned) { log->push_back("event"); }
    void onPost(gx::Ref*) { log->push_back("posted"); }
    void onInsert() { log->push_back("inserted"); }
    Log* log;
};

TEST(WeakLink, ReadsNullOnceItsTargetIsDestroyed) {
    Log log;
    // A new Ref starts with one reference and nothing else here retains it, so the single
    // release() below destroys it.
    auto* listener = new Listener(&log);
    gx::WeakLink<gx::Ref> asRef(listener);
    gx::WeakLink<gx::TextFieldDelegate> asDelegate(listener);
    gx::WeakLink<gx::TextFieldDelegate> copy = asDelegate;
    EXPECT_EQ(asRef.get(), listener);
    // Listener has several bases, so the delegate link holds the address of that base, which can
    // differ from the address of the Ref base.
    EXPECT_EQ(copy.get(), static_cast<gx::TextFieldDelegate*>(listener));
    listener->release();
    EXPECT_EQ(asRef.get(), nullptr);
    EXPECT_EQ(asDelegate.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    asRef.reset();
    EXPECT_FALSE(asRef);
}

TEST(WeakLink, AFieldWhoseDelegateAndTargetDiedFirstDetachesQuietly) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    auto* listener = new Listener(&log);
    gx::TextField* field =
        gx::TextField::create("name", gx::Size(300, 50), gx::TextHAlignment::Left, "gothic.ttf", 24);
    field->setDelegate(listener);
    // The delegate and the insert callback are two separate paths to the same object, and one
    // release() has to silence both.
    field->setInsertCallback(listener, GX_CALL(Listener::onInsert));
    scene->addChild(field);
    field->attachWithIME();
    // This insertion proves that the callback works while its target lives. Without it, the
    // unchanged log after the release would prove nothing.
    field->insertText("a");
    EXPECT_EQ(log, (Log{"inserted"}));
    listener->release();
    EXPECT_EQ(field->getDelegate(), nullptr);
    field->insertText("b");
    field->removeFromParent(); // detaches: nobody is told
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(log, (Log{"inserted"}));
}

TEST(WeakLink, AControlSkipsAHandlerWhoseTargetDied) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log, kept;
    auto* gone = new Listener(&log);
    Listener stays(&kept);
    gx::ControlButton* button = gx::ControlButton::create("OK", "gothic.ttf", 24);
    scene->addChild(button);
    // The handler that will die is added first, so a dispatch that stopped at it would miss the
    // one on stays.
    button->addHandler(gone, GX_CONTROL(Listener::onEvent), gx::ControlEvent::TouchUpInside);
    button->addHandler(&stays, GX_CONTROL(Listener::onEvent), gx::ControlEvent::TouchUpInside);
    gone->release();
    button->sendEvents(gx::ControlEvent::TouchUpInside);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(kept, (Log{"event"}));
    // A new target bound after the dead one is called, once.
    auto* next = new Listener(&log);
    // The allocator may give next the address that gone had. Exactly one event shows that the old
    // entry did not come back to life through a reused address.
    button->addHandler(next, GX_CONTROL(Listener::onEvent), gx::ControlEvent::TouchUpInside);
    button->sendEvents(gx::ControlEvent::TouchUpInside);
    EXPECT_EQ(log, (Log{"event"}));
    button->removeHandlers(gx::ControlEvent::All);
    next->release();
}

TEST(WeakLink, TheNotificationCentreDropsAnObserverThatDied) {
    zrtest::World world;
    gx::NotificationCenter* centre = gx::NotificationCenter::getInstance();
    Log log;
    auto* observer = new Listener(&log);
    auto* sender = new Listener(&log);
    centre->addObserver(observer, GX_CALLO(Listener::onPost), "weak_test");
    centre->addObserver(observer, GX_CALLO(Listener::onPost), "weak_test_filtered", sender);
    centre->postNotification("weak_test");
    EXPECT_EQ(log, (Log{"posted"}));
    // A filter on a sender that is gone lets nothing through.
    sender->release();
    // The post names no sender and the filter's sender is gone. If a dead filter counted as no
    // filter, or as equal to no sender, this post would get through.
    centre->postNotification("weak_test_filtered");
    EXPECT_EQ(log, (Log{"posted"}));
    observer->release();
    centre->postNotification("weak_test");
    EXPECT_EQ(log, (Log{"posted"}));
    // The dead observer is no longer counted either, so it is not just passed over when a post
    // goes out.
    EXPECT_EQ(centre->observerCount("weak_test"), 0u);
}

TEST(WeakLink, ATableViewWhoseSourceDiedShowsNoCells) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    auto* listener = new Listener(&log);
    gx::TableView* table = gx::TableView::create(listener, gx::Size(300, 600));
    table->setDelegate(listener);
    scene->addChild(table);
    EXPECT_EQ(table->getCellsInUse().size(), 3u);
    listener->release();
    // Building the table has already written to the log, so it is emptied to leave just what comes
    // after the release.
    log.clear();
    // Reloading would ask the source for cells, moving the offset would tell the delegate, and the
    // step lets a frame pass for work put off until then.
    table->reloadData();
    table->setContentOffset(gx::Point(0, -10));
    world.step();
    EXPECT_TRUE(table->getCellsInUse().empty());
    EXPECT_TRUE(log.empty());
}

} // namespace
