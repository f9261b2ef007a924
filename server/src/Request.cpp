/*
 * Finds request fields and cookies by exact name in lists of name/value pairs, where a form field
 * wins over a query field of the same name.
 */
#include "zrserver/Request.h"

namespace zrserver {

namespace {
// Of duplicate names the first wins. The pointer points into the list, so it must not outlive it.
const std::string* find(const Fields& fields, const std::string& name) {
    for (const auto& f : fields)
        if (f.first == name)
            return &f.second;
    return nullptr;
}
} // namespace

// A field sent empty and one not sent both give an empty string; hasField tells them apart.
std::string Request::field(const std::string& name) const {
    if (const std::string* v = find(form, name))
        return *v;
    if (const std::string* v = find(queryFields, name))
        return *v;
    return "";
}

bool Request::hasField(const std::string& name) const {
    return find(form, name) != nullptr || find(queryFields, name) != nullptr;
}

std::string Request::cookie(const std::string& name) const {
    const std::string* v = find(cookies, name);
    return v ? *v : "";
}

bool Request::hasCookie(const std::string& name) const {
    return find(cookies, name) != nullptr;
}

} // namespace zrserver
