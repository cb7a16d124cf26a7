#include "kit/services/ServiceLocator.h"

#include <algorithm>

namespace kit {

std::vector<ServiceLocator::Entry>& ServiceLocator::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ServiceLocator::Remove(std::type_index type) {
    auto& entries = Entries();
    std::erase_if(entries, [type](const Entry& e) { return e.first == type; });
}

}  // namespace kit
