/*
 * Numbers distinct strings from 0 by the map's size before insertion, and appends each new one to
 * fresh_ with a closing zero byte.
 */
#include "platform/web/StringIds.h"

namespace platform {

int StringIds::Id(std::string_view text) {
    const auto found = ids_.find(text);
    if (found != ids_.end()) return found->second;
    const int id = static_cast<int>(ids_.size());
    ids_.emplace(std::string(text), id);
    fresh_.append(text);
    fresh_.push_back('\0');
    return id;
}

}  // namespace platform
