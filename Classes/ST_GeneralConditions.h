#pragma once
// One entry of the terms list: a heading and a body. Made autoreleased; the
// list retains what it keeps. Main thread only.

#include "gx/core/Ref.h"

#include <string>

class ST_GeneralConditions : public gx::Ref {
public:
    static ST_GeneralConditions* create(const std::string& title, const std::string& body) {
        auto* row = new ST_GeneralConditions();
        row->m_strTitle = title;
        row->m_strBody = body;
        row->autorelease();
        return row;
    }

    std::string m_strTitle;
    std::string m_strBody;

protected:
    ST_GeneralConditions() = default;
};
