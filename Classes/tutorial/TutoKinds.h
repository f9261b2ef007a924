#pragma once
// The names the tutorial's layers share: the tutorial driver's children and
// the pointer's parts. Constants only.

// The tutorial driver's children (layerTutoMgr::NewLayer).
enum ELAYER_TUTO_KIND : int {
    ELAYER_TUTO_INTRO_NPC = 0,     // the guide, on the driver
    ELAYER_TUTO_NPC_TALK = 1,      // the talk popup, on the running scene
    ELAYER_TUTO_NICKNAME = 2,      // the nickname entry, on the driver
    ELAYER_TUTO_COUNTRY = 3,       // the country choice, on the driver
    ELAYER_TUTO_ARROW = 4,         // the pointer, on the running scene at z-order 3
    ELAYER_TUTO_GACHA = 5,         // the tutorial recruit, on the driver
    ELAYER_TUTO_STORY_SECTION = 6, // the story section screen, on the driver
    ELAYER_TUTO_STORY_ALLY = 7,    // the ally selection, on the driver
    ELAYER_TUTO_BOSS_BATTLE1 = 8,  // the first scripted boss battle, on the driver's parent
    ELAYER_TUTO_BOSS_BATTLE2 = 9,  // the second, likewise
    ELAYER_TUTO_KIND_COUNT = 10,
};

// The pointer's parts (layerTutoArrow::Enable).
enum ETUTO_ARROW_TYPE : int {
    ETUTO_ARROW_ARROW = 0,
    ETUTO_ARROW_HAND = 1,
    ETUTO_ARROW_FRAME1 = 2,
    ETUTO_ARROW_FRAME2 = 3,
    ETUTO_ARROW_ALL = 4,
};
