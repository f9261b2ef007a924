#pragma once
// The monkey: plays at random, as a restless player would. Before each frame
// it may act on what is visible and touchable (the nodes `dump` marks so):
// a tap on one, a drag across one, the back key, a tap anywhere, text into
// the field that has the keyboard; now and then it switches one of the
// embedded server's faults on for an endpoint the game has called (one
// request answered 500 or 404, not JSON, cut short or dropped). Its choices
// follow only the seed, so a run is replayed by giving the seed again.
//
// It calls the game stuck when for 60 s of game time no input changed the
// screen (no screen-log line and no change of what can be touched) while
// no request was out. Main thread only; the server, when given, outlives it.

#include "Finger.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zrserver {
class Server;
}

class Monkey {
public:
    static constexpr float kStuckSeconds = 60;

    Monkey(uint64_t seed, zrserver::Server* server);

    // dt: the frame's time; screenLines: the screen log's line count so far;
    // requestOut: a request or download is in flight.
    void beforeFrame(float dt, size_t screenLines, bool requestOut);
    bool stuck() const { return m_stuck; }
    uint64_t seed() const { return m_seed; }
    // What it did last, newest last (a few lines).
    const std::vector<std::string>& lastActions() const { return m_actions; }

private:
    void act();
    void note(const std::string& what);
    float uniform(float a, float b);
    int below(int n);

    uint64_t m_seed;
    zrserver::Server* m_server;
    std::mt19937_64 m_random;
    Finger m_finger;
    float m_untilNext = 1;
    float m_still = 0; // game seconds without a change
    size_t m_lines = 0;
    size_t m_look = 0; // the touchable nodes' signature
    bool m_stuck = false;
    std::vector<std::string> m_actions;
};
