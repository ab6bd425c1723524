#pragma once

#include <functional>

// A block with no arguments and no result, as the kit's helpers take them.
using VXBlock = std::function<void()>;
