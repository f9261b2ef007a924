#pragma once
// The small icons of one buff over its unit's card: a status icon for a
// status or damage-over-time magic and an icon per stat the magic changes
// (ATK, INT, SPD), each in its buff or debuff form. The unit lays them out
// in two columns of places; they blink in the buff's last seconds.
//
// Owned by its BuffObject. The icon sprites are children of the unit's card
// node (the unit owns them); Remove takes them off. The icon object itself
// is kept as a child of the unit so that it goes with the unit. Not owning
// the unit or the magic. Main thread only.

#include "gx/scene/Node.h"

#include <string>
#include <vector>

class BattleUnit;
struct MAGIC_DATA;

namespace gx {
class Sprite;
}

class BuffIcon : public gx::Node {
public:
    static constexpr float kBlinkHalf = 0.15f;
    static constexpr int kBlinkTag = 7001;

    // Autoreleased; null without a magic or a unit.
    static BuffIcon* Create(MAGIC_DATA* magic, BattleUnit* unit);
    ~BuffIcon() override;

    // Places start, start + 1, ... of the status columns (statusColumn) for
    // the status icons, or of the stat columns for the stat icons.
    void AdjustPositions(int start, bool statusColumn);
    void Blink();
    void NoBlink();
    bool IsBlink() const { return m_bBlink; }
    // The number of stat icons.
    int GetIconCount() const { return static_cast<int>(m_vecStatIcons.size()); }
    // Takes the icons off the card; the unit's status loses this magic's
    // type. Later calls do nothing.
    void Remove();

    const std::vector<gx::Sprite*>& GetStatIcons() const { return m_vecStatIcons; }
    const std::vector<gx::Sprite*>& GetStatusIcons() const { return m_vecStatusIcons; }
    // The picture each icon was made from, in the order of the lists.
    const std::vector<std::string>& GetStatIconFiles() const { return m_vecStatFiles; }
    const std::vector<std::string>& GetStatusIconFiles() const { return m_vecStatusFiles; }
    bool IsRemoved() const { return m_bRemoved; }

    // The picture of the status icon of a MagicType, "" for a type without.
    static std::string StatusIconFile(int magicType);
    // The stat icon pictures of a magic's formulas, ATK, INT, SPD in order.
    static std::vector<std::string> StatIconFiles(const MAGIC_DATA& magic);

private:
    BuffIcon() = default;
    void Init_Icons();
    void MakeIcon(const std::string& file, bool statusColumn);

    std::vector<gx::Sprite*> m_vecStatIcons;   // children of the card node
    std::vector<gx::Sprite*> m_vecStatusIcons; // children of the card node
    std::vector<std::string> m_vecStatFiles;
    std::vector<std::string> m_vecStatusFiles;
    MAGIC_DATA* m_pMagic = nullptr; // not owned
    BattleUnit* m_pUnit = nullptr;  // not owned
    bool m_bBlink = false;
    bool m_bRemoved = false;
};
