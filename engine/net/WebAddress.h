#pragma once
// Whether outside text is an address the game may send to: http or https, with a host.
#include <string>

namespace engine {

// True for a usable address; otherwise false with the reason in `reason`.
bool IsWebAddress(const std::string& url, std::string& reason);

}  // namespace engine
