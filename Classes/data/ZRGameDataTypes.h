#pragma once
// The enumerations the game-data object keeps or is asked with.

// Order of the general lists (ZRGameData::ChangeSortAllGeneral). Cards in a
// deck always come first.
enum ESORT_KIND : int {
    ESORT_DECK = 0,        // deck position, the rest newest first
    ESORT_AFFIL = 1,       // affiliation code, descending as text
    ESORT_RARITY_HIGH = 2, // rarity, highest first
    ESORT_RARITY_LOW = 3,  // rarity, lowest first
    ESORT_COST_HIGH = 4,   // cost, highest first
    ESORT_COST_LOW = 5,    // cost, lowest first
    ESORT_STR = 6,         // STR, highest first
    ESORT_INT = 7,         // INT, highest first
    ESORT_HP = 8,          // HP, highest first
};

// Order of the treasure and material lists (texts 7212 and 7213).
enum ESORT_EQUIPMENT_KIND : int {
    ESORT_EQUIPMENT_RARITY_HIGH = 0,
    ESORT_EQUIPMENT_RARITY_LOW = 1,
};

// The five towns.
enum ETOWN_VIEWTYPE : int {
    ETOWN_VIEW_HOME = 0,
    ETOWN_VIEW_EMBASSY = 1,
    ETOWN_VIEW_EMPLOY = 2,
    ETOWN_VIEW_COMMANDER = 3,
    ETOWN_VIEW_MANUFACTURE = 4,
};

// A timed town event's number as the server sends it ("evt_type"); the town
// bar reads 6 (manufacture), 7 (employ), 8 and 9 (commander).
enum ETOWN_EVENT_TYPE : int {};

// What a treasure table and its rows list: 0 and 1 owned treasures (1 marks
// those the selected general can use), 2 owned materials.
enum EEQUIPMENT_KIND : int {
    EEQUIPMENT_TREASURE = 0,
    EEQUIPMENT_TREASURE_SELECT = 1,
    EEQUIPMENT_MATERIAL = 2,
};

// The inventory's tabs: 0 treasures, 1 materials.
enum EINVENTORY_KIND : int {
    EINVENTORY_TREASURE = 0,
    EINVENTORY_MATERIAL = 1,
};
